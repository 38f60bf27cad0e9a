// bench_watch_tick ROOT: the CPU (all threads) of one tick of the drive
// watch while the program is in the background, both panes on the fixture's
// 100,000-entry folder, and the disk busy: before each tick another file
// grows, so the free space of the panes' drive moves every time, while
// nothing in the panes' folder changes. Against the tick's period of 10 s
// that is the share of a core the watch costs (goal < 0.1 %). For scale,
// the row after it: one read of both panes, which each such tick used to
// cost. The drive table is loaded as at a start, so the mount watch runs
// beside it: its thread waits in poll() and takes nothing while no mount
// changes.
#include "app/filer_app.h"
#include "app/filer_window.h"
#include "platform/dos/dos.h"
#include "platform/win/user.h"
#include "res/program_instance.h"
#include "tests/support/harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int TICKS = 9;
constexpr int ENTRIES = 100000;

double CpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

FileEntry* First(EntryList& list)
{
    list.Rewind();
    return list.Next();
}

// Grows the busy file by 1 MiB and waits until its blocks are taken.
void Busy(int fd)
{
    static std::vector<char> block(1 << 20, 'b');
    if (write(fd, block.data(), block.size()) < 0 || fdatasync(fd) != 0)
        std::perror("bench_watch_tick: busy file");
}

// Median CPU ms of a background tick, or -1 when a tick read a pane or the
// free space did not move.
double TickMs(support::Harness& harness, TFilerWindow* main, char letter, int busyFd)
{
    std::string path = std::string(1, letter) + ":\\N100000\\*.*";
    main->config.path1 = PanePath::Parse(path.c_str()).value();
    main->config.path2 = PanePath::Parse(path.c_str()).value();
    SendMessage(main->HWindow, WM_REFRESH, 0, 0);
    if (main->list1.Count() != ENTRIES) {
        std::fprintf(stderr, "bench_watch_tick: %s has %d entries\n", path.c_str(), int(main->list1.Count()));
        return -1;
    }
    harness.Activate(main->HWindow);
    harness.Deactivate();
    harness.Pump();
    FileEntry* first1 = First(main->list1);
    FileEntry* first2 = First(main->list2);
    std::vector<double> ms;
    for (int i = 0; i < TICKS; ++i) {
        DiskFree before, after;
        DosGetDiskFree(letter - 'A' + 1, &before);
        Busy(busyFd);
        DosGetDiskFree(letter - 'A' + 1, &after);
        if (after.availClusters == before.availClusters) {
            std::fprintf(stderr, "bench_watch_tick: the free space did not move\n");
            return -1;
        }
        double start = CpuMs();
        harness.Advance(WATCH_INTERVAL);
        ms.push_back(CpuMs() - start);
        if (First(main->list1) != first1 || First(main->list2) != first2) {
            std::fprintf(stderr, "bench_watch_tick: tick %d on %c: read a pane with nothing changed\n", i, letter);
            return -1;
        }
    }
    return Median(ms);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_watch_tick ROOT\n");
        return 2;
    }
    namespace fs = std::filesystem;
    fs::path root = argv[1];
    fs::path home = root / ("watch-" + std::to_string(::getpid()));
    fs::create_directories(home / "config" / "tarvolin");
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("TARVOLIN_MEDIA_DIR", (home / "media").c_str(), 1);
    {
        std::ofstream ini(home / "config" / "tarvolin" / "drives.ini");
        ini << "[drives]\nC = " << root.string() << "\n";
    }
    DosLoadDriveTable();
    int busyFd = open((home / "busy").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int status = 0;
    {
        support::Harness harness(
            1024, 768, [](const std::string& m) { std::fprintf(stderr, "bench_watch_tick: %s\n", m.c_str()); });
        TFilerApp app("Tarvolin", res::ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
        app.InitApplication();
        app.InitInstance();
        harness.Pump();
        auto* main = static_cast<TFilerWindow*>(app.MainWindow);
        double inotifyMs = TickMs(harness, main, 'C', busyFd);
        main->config.path1 = PanePath::Parse("C:\\N100000\\*.*").value();
        main->config.path2 = PanePath::Parse("C:\\N100000\\*.*").value();
        std::vector<double> reads;
        for (int i = 0; i < 3; ++i) {
            double start = CpuMs();
            SendMessage(main->HWindow, WM_REFRESH, 0, 0);
            harness.Pump();
            reads.push_back(CpuMs() - start);
        }
        if (inotifyMs < 0 || busyFd < 0) {
            std::printf("the background CPU of a watch tick with nothing changed failed\t-\t-\t-\t-\n");
            status = 1;
        } else {
            std::printf("the background CPU of a watch tick with nothing changed\t%d\t%.3f\t%d\t0.001\n", ENTRIES,
                inotifyMs, WATCH_INTERVAL);
            std::printf("both panes read again, as each such tick did before\t%d\t%.3f\t%d\t-\n", ENTRIES,
                Median(reads), WATCH_INTERVAL);
        }
        main->list1.Clear();
        main->list2.Clear();
    }
    if (busyFd >= 0)
        close(busyFd);
    fs::remove_all(home);
    return status;
}

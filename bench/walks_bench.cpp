// bench_walks ROOT: the walks whose cost is the folders rather than the
// bytes, each beside the host command that does the same work, in pairs
// taken in turns (every other pair reversed): the delete of a wide tree of
// 4,000 folders (rm -rf) and the count of a tree of 1,000 folders (du -s),
// the Info count. It makes its trees in ROOT/walks-PID and removes them.
// Prints "label<TAB>entries<TAB>ms<TAB>floor ms<TAB>goal" lines.
#include "bench/host_command.h"
#include "bench/host_tree.h"
#include "bench/op_engine.h"
#include "platform/dos/dos.h"
#include "platform/dos/name_cache.h"
#include "platform/win/user.h"
#include "tests/support/harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int PAIRS = 5; // after one warm-up pair

std::string failures; // any message box fails the figure

bool MakeFile(const std::string& path, size_t size)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    std::string data(size, 'w');
    bool ok = write(fd, data.data(), data.size()) == ssize_t(data.size());
    return close(fd) == 0 && ok;
}

// tops × subs folders below root, each with files small files.
bool MakeTree(const std::string& root, int tops, int subs, int files)
{
    if (mkdir(root.c_str(), 0755) != 0)
        return false;
    char name[64];
    for (int t = 0; t < tops; ++t) {
        std::snprintf(name, sizeof name, "/Part %02d", t);
        std::string top = root + name;
        if (mkdir(top.c_str(), 0755) != 0)
            return false;
        for (int s = 0; s < subs; ++s) {
            std::snprintf(name, sizeof name, "/folder-%03d", s);
            std::string sub = top + name;
            if (mkdir(sub.c_str(), 0755) != 0)
                return false;
            for (int f = 0; f < files; ++f) {
                std::snprintf(name, sizeof name, "/note %d.txt", f);
                if (!MakeFile(sub + name, 512 + 97 * size_t(f)))
                    return false;
            }
        }
    }
    return true;
}

// One figure: the program's step and the host command, each after its
// setup (outside the timing), in pairs whose order turns every time.
struct Pair {
    std::function<void()> setup;
    std::function<bool()> program;
    std::function<bool()> host;
    std::vector<double> programMs, hostMs;
    bool ok = true;

    double Time(const std::function<bool()>& fn)
    {
        setup();
        sync();
        auto start = std::chrono::steady_clock::now();
        if (!fn())
            ok = false;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    void Run()
    {
        for (int pair = 0; pair <= PAIRS; ++pair) {
            double p, h;
            if (pair % 2) {
                h = Time(host);
                p = Time(program);
            } else {
                p = Time(program);
                h = Time(host);
            }
            if (pair > 0) {
                programMs.push_back(p);
                hostMs.push_back(h);
            }
        }
    }
    static double Median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    void Print(const char* label, const char* floorLabel, const char* entries, const char* goal)
    {
        double p = Median(programMs), h = Median(hostMs);
        std::printf("%s\t%s\t%.1f\t%.1f\t-\n", floorLabel, entries, h, h);
        if (ok)
            std::printf("%s\t%s\t%.1f\t%.1f\t%s\n", label, entries, p, h, goal);
        else
            std::printf("%s failed\t%s\t-\t-\t-\n", label, entries);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_walks ROOT\n");
        return 2;
    }
    const std::string work = std::string(argv[1]) + "/walks-" + std::to_string(getpid());
    const std::string wide = work + "/wide", victim = work + "/victim", counted = work + "/counted";
    bench::RemoveTree(work);
    mkdir(work.c_str(), 0755);
    mkdir((work + "/config").c_str(), 0755);
    setenv("XDG_CONFIG_HOME", (work + "/config").c_str(), 1);
    setenv("HOME", (work + "/config").c_str(), 1);
    // 4,000 folders of two files each, and 1,000 folders of ten.
    if (!MakeTree(wide, 40, 100, 2) || !MakeTree(counted, 10, 100, 10)) {
        std::fprintf(stderr, "bench_walks: cannot make the trees in %s\n", work.c_str());
        bench::RemoveTree(work);
        return 1;
    }
    DosClearDrives();
    DosMapDrive('D', work, DRIVE_FIXED);

    support::Harness harness(1024, 768, [](const std::string& m) { failures += m + "; "; });
    HWND owner = bench::MakeOwner(harness);
    bench::OpEngine engine(owner);
    int status = 0;

    // The wide tree deleted: a fresh copy each time, the view's caches empty.
    Pair del;
    del.setup = [&] {
        bench::RemoveTree(victim);
        bench::Run({ "cp", "-a", wide, victim });
        dos::NameCache::Instance().Clear();
    };
    del.program = [&] { return engine.DeleteTree("VICTIM", "D:\\") && failures.empty() && !bench::Exists(victim); };
    del.host = [&] { return bench::Run({ "rm", "-rf", victim }) && !bench::Exists(victim); };
    del.Run();
    del.Print("DeleteTree, wide tree, to rm -rf", "rm -rf, wide tree", "4000 folders", "1.2");
    status |= del.ok ? 0 : 1;

    // The count, as Info makes it.
    int64_t files = 0, folders = 0, bytes = 0;
    Pair count;
    count.setup = [] { dos::NameCache::Instance().Clear(); };
    count.program = [&] {
        return engine.CountTree("COUNTED", "D:\\*.*", &files, &folders, &bytes) && files == 10000 && folders == 1010;
    };
    count.host = [&] { return bench::Run({ "du", "-s", counted }); };
    count.Run();
    count.Print("CountTree, 1,000 folders, to du -s", "du -s, 1,000 folders", "1010 folders", "1.1");
    status |= count.ok ? 0 : 1;

    if (!failures.empty())
        std::fprintf(stderr, "bench_walks: %s\n", failures.c_str());
    bench::RemoveTree(work);
    return status;
}

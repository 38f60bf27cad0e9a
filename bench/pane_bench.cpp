// bench_pane FOLDER ENTRIES: a full paint of the visible area, a hit test,
// a click on an icon (press, release, the selection's clearing, the menu's
// update and the repaint; CPU time) and a key's move of the focus entry
// (its rows repainted; CPU time) in the upper pane over ENTRIES entries
// and over 100, in one run, on the headless back end. The pane
// walks only the rows it shows and the lists count their selection, so
// both should cost nearly the same (goal: within 2 x). FOLDER is not read;
// the lists are filled in memory.
#include "app/filer_app.h"
#include "app/filer_window.h"
#include "bench/bench_timer.h"
#include "pane/filer_pane.h"
#include "pane/pane_grid.h"
#include "platform/dos/dos.h"
#include "platform/owl/scroller.h"
#include "platform/win/user.h"
#include "res/program_instance.h"
#include "tests/support/harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Figures {
    double paintMs;
    double hitMs;
    double clickCpuMs;
    double keyCpuMs;
};

double CpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Fill(EntryList& list, long n)
{
    list.Clear();
    for (long i = 0; i < n; ++i) {
        char name[13];
        std::snprintf(name, sizeof name, "N%06ld.TXT", i % 1000000);
        list.Append(FileEntry::Make(KIND_FILE, 0, 0, 0, 0, name, HINSTANCE(), "C:\\*.*"));
    }
}

Figures Measure(support::Harness& harness, TFilerWindow* main, long n)
{
    TFilerPane* pane = main->pane1;
    Fill(main->list1, n);
    pane->UpdateScrollRange();
    // Halfway down: a walk from the start would cost the most there.
    pane->Scroller->ScrollTo(0, pane->Scroller->YRange / 2);
    harness.Pump();
    HWND hwnd = pane->HWindow;
    long y = 10 + 55 * ((pane->Scroller->YPos * 8 + 60) / 55);
    int px = 39 + 16;
    int py = int(y + 16);
    Figures f;
    f.paintMs = bench::MedianMs(
                    [&] {
                        for (int i = 0; i < 20; ++i) {
                            InvalidateRect(hwnd, nullptr, TRUE);
                            UpdateWindow(hwnd);
                        }
                    },
                    7)
        / 20;
    volatile bool found = false;
    f.hitMs = bench::MedianMs(
                  [&] {
                      for (int i = 0; i < 20000; ++i)
                          found = pane->HitTest(px, py + (i % 3)) != nullptr;
                  },
                  7)
        / 20000;
    if (!found)
        std::fprintf(stderr, "bench_pane: the hit test found nothing at %d,%d\n", px, py);
    // Clicks on two icons in turn, each selecting its own; CPU time, so
    // the other processes of the machine count less.
    int clientY = py - SCROLL_UNIT * int(pane->Scroller->YPos);
    constexpr int CLICKS = 40;
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        double start = CpuMs();
        for (int i = 0; i < CLICKS; ++i) {
            harness.Click(hwnd, px + (i % 2) * GRID_STEP_X, clientY);
            harness.Pump();
        }
        times.push_back((CpuMs() - start) / CLICKS);
    }
    std::sort(times.begin(), times.end());
    f.clickCpuMs = times[times.size() / 2];
    if (main->list1.SelectedCount(KIND_FILE) != 1)
        std::fprintf(stderr, "bench_pane: the clicks left %d files selected\n", main->list1.SelectedCount(KIND_FILE));
    // The focus entry right and back again from the entry clicked last.
    int32_t clicked = pane->FocusIndex();
    constexpr int KEYS = 40;
    times.clear();
    for (int run = 0; run < 7; ++run) {
        double start = CpuMs();
        for (int i = 0; i < KEYS; ++i)
            harness.Key(i % 2 ? VK_LEFT : VK_RIGHT);
        times.push_back((CpuMs() - start) / KEYS);
    }
    std::sort(times.begin(), times.end());
    f.keyCpuMs = times[times.size() / 2];
    if (!pane->FocusEntry() || pane->FocusIndex() != clicked)
        std::fprintf(stderr, "bench_pane: the keys left the focus entry at %d, not %d\n", pane->FocusIndex(), clicked);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_pane FOLDER ENTRIES\n");
        return 2;
    }
    long entries = std::strtol(argv[2], nullptr, 10);
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("tarvolin-pane-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "c");
    fs::create_directories(root / "config");
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("HOME", root.c_str(), 1);
    DosClearDrives();
    DosMapDrive('C', (root / "c").string(), DRIVE_FIXED);
    {
        support::Harness harness(
            1024, 768, [](const std::string& m) { std::fprintf(stderr, "bench_pane: %s\n", m.c_str()); });
        TFilerApp app("Tarvolin", res::ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
        app.InitApplication();
        app.InitInstance();
        harness.Pump();
        auto* main = static_cast<TFilerWindow*>(app.MainWindow);
        // The keys go to the main window; its rescan on the focus comes
        // before the lists are filled.
        harness.Activate(main->HWindow);
        Figures small = Measure(harness, main, 100);
        Figures large = Measure(harness, main, entries);
        // Each against the same at 100 entries, measured just before.
        std::printf("pane paint, visible area, against 100 entries\t%.4f\t2\t%.4f\n", large.paintMs, small.paintMs);
        std::printf("pane hit test, against 100 entries\t%.6f\t2\t%.6f\n", large.hitMs, small.hitMs);
        std::printf("click on an icon, CPU, against 100 entries\t%.4f\t2\t%.4f\n", large.clickCpuMs, small.clickCpuMs);
        std::printf("a key's move of the focus entry, CPU, against 100 entries\t%.4f\t2\t%.4f\n", large.keyCpuMs,
            small.keyCpuMs);
        main->list1.Clear();
    }
    fs::remove_all(root);
    return 0;
}

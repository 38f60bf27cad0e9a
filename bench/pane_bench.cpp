// bench_pane FOLDER ENTRIES: a full paint of the visible area and a hit test
// of the upper pane over ENTRIES entries and over 100, in one run, on the
// headless back end. The pane walks only the rows it shows, so both should
// cost nearly the same (goal: within 2 x). FOLDER is not read; the lists are
// filled in memory.
#include "app/filer_app.h"
#include "app/filer_window.h"
#include "bench/bench_timer.h"
#include "pane/filer_pane.h"
#include "platform/dos/dos.h"
#include "platform/owl/scroller.h"
#include "platform/win/user.h"
#include "res/program_instance.h"
#include "tests/support/harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct Figures {
    double paintMs;
    double hitMs;
};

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
    int status = 0;
    {
        support::Harness harness(
            1024, 768, [](const std::string& m) { std::fprintf(stderr, "bench_pane: %s\n", m.c_str()); });
        TFilerApp app("Tarvolin", res::ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
        app.InitApplication();
        app.InitInstance();
        harness.Pump();
        auto* main = static_cast<TFilerWindow*>(app.MainWindow);
        Figures small = Measure(harness, main, 100);
        Figures large = Measure(harness, main, entries);
        double paintRatio = large.paintMs / small.paintMs;
        double hitRatio = large.hitMs / small.hitMs;
        std::printf("pane paint, visible area, 100 entries\t%.4f\t-\n", small.paintMs);
        std::printf("pane paint, visible area (x%.2f of 100 entries)\t%.4f\t-\n", paintRatio, large.paintMs);
        std::printf("pane hit test, 100 entries\t%.6f\t-\n", small.hitMs);
        std::printf("pane hit test (x%.2f of 100 entries)\t%.6f\t-\n", hitRatio, large.hitMs);
        bool ok = paintRatio <= 2.0 && hitRatio <= 2.0;
        std::fprintf(stderr, "bench_pane: %ld entries against 100: paint x%.2f, hit test x%.2f (goal <= 2): %s\n",
            entries, paintRatio, hitRatio, ok ? "ok" : "OVER");
        status = ok ? 0 : 1;
        main->list1.Clear();
    }
    fs::remove_all(root);
    return status;
}

// The main window for the gallery (make gallery) and the README: the real
// program, headless, on a sample drive made for it in a temporary folder
// (never the user's home), the upper pane on C:\ with a file selected, the
// lower pane on the drives view. The same picture on every run.
//   tarvolin-main-window-gallery FILE.png
#include "app/filer_app.h"
#include "app/filer_window.h"
#include "pane/filer_pane.h"
#include "platform/dos/dos.h"
#include "platform/win/user.h"
#include "res/program_instance.h"
#include "tests/support/harness.h"
#include "tests/support/temp_drives.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvolin-main-window-gallery FILE.png\n");
        return 2;
    }
    int failures = 0;
    support::Harness h(1024, 768, [&](const std::string& m) {
        std::fprintf(stderr, "%s\n", m.c_str());
        ++failures;
    });
    support::TempDrives drives;
    for (const char* folder : { "DOCS", "GAMES", "PROJECTS" })
        drives.MakeFolder(folder);
    const struct {
        const char* name;
        const char* text;
    } files[] = {
        { "AUTOEXEC.BAT", "@echo off\n" },
        { "Holiday Photo.jpg", "" },
        { "NOTES.TXT", "Tarvolin\n" },
        { "README.TXT", "Read me first.\n" },
        { "SETUP.EXE", "" },
    };
    for (const auto& f : files)
        drives.MakeFile(f.name, f.text);
    drives.Map('A', DRIVE_REMOVABLE);

    auto app = std::make_unique<TFilerApp>("Tarvolin", res::ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
    app->InitApplication();
    app->InitInstance();
    h.Pump();
    auto* main = static_cast<TFilerWindow*>(app->MainWindow);
    if (!main) {
        std::fprintf(stderr, "no main window\n");
        return 1;
    }
    main->config.path1 = PanePath::Root('C');
    main->config.path2 = PanePath();
    SendMessage(main->HWindow, WM_REFRESH, 0, 0);
    main->list1.Rewind();
    while (FileEntry* e = main->list1.Next())
        if (std::strcmp(e->name, "README.TXT") == 0)
            main->list1.Select(e, 1);
    InvalidateRect(main->pane1->HWindow, nullptr, TRUE);
    h.Pump();
    if (!h.SavePng(main->HWindow, argv[1])) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s\n", argv[1]);
    app.reset();
    return failures == 0 ? 0 : 1;
}

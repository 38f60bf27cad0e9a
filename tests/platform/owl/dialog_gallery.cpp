// The dialog gallery (make gallery): a PNG of every dialog of the program's
// resource script, of the input dialog as the program opens it, and of each
// message-box style, for review. Run headless: tarvolin-dialog-gallery DIR.
#include "platform/bwcc/bwcc.h"
#include "platform/dialogs/dialogs.h"
#include "platform/owl/owl.h"
#include "platform/resource/resource.h"
#include "platform/win/user.h"
#include "res/program_instance.h"
#include "tests/support/harness.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Raised by each PNG that cannot be written and each message the harness reports. Anything above
// zero makes the exit status 1.
int failures = 0;

// Pumps first, so that pending paint messages are handled before the pixels are taken. A failed
// write is counted but does not stop the run, so the remaining pictures are still made.
void Save(support::Harness& h, HWND window, const std::string& path)
{
    h.Pump();
    if (h.SavePng(window, path)) {
        std::printf("%s\n", path.c_str());
    } else {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        ++failures;
    }
}

// A template without a name goes by its number, so id 503 would give dialog_503.png.
std::string DialogName(const resource::DialogTemplate& t)
{
    return t.name ? std::string(t.name) : std::to_string(t.id);
}

} // namespace

int main(int argc, char** argv)
{
    std::string dir = argc > 1 ? argv[1] : "gallery";
    std::filesystem::create_directories(dir);
    support::Harness h(1024, 768, [](const std::string& m) {
        std::fprintf(stderr, "%s\n", m.c_str());
        ++failures;
    });
    HINSTANCE instance = res::ProgramInstance();
    BWCCGetVersion();
    TApplication app("Tarvolin", instance, HINSTANCE(), "", SW_SHOW);
    TWindow* main = new TWindow(nullptr, "Tarvolin");
    main->Attr.X = 0;
    main->Attr.Y = 0;
    main->Attr.W = 600;
    main->Attr.H = 405;
    app.MainWindow = app.MakeWindow(main);
    if (!app.MainWindow) { // MakeWindow disposed of it
        std::fprintf(stderr, "no main window\n");
        return 1;
    }
    main->Show(SW_SHOW);
    h.Activate(main->HWindow);

    const resource::Module* module = resource::FindModule(instance);
    // The null test inside the condition skips this part when no module is found for the instance.
    for (int i = 0; module && i < module->dialogCount; ++i) {
        const resource::DialogTemplate& t = module->dialogs[i];
        std::string path = dir + "/dialog_" + DialogName(t) + ".png";
        // Queued before the dialog opens, because the call below returns only when the dialog has
        // closed; without the Cancel press the run would hang here. The captured path and h
        // outlive that call, so holding them by reference works.
        h.QueueModal([&](HWND dialog) {
            Save(h, dialog, path);
            support::Harness::Press(dialog, IDCANCEL);
        });
        // With no dialog procedure, the controls show the texts and states of the template itself.
        DialogBoxIndirectParam(instance, &t, main->HWindow, nullptr, 0);
    }

    // Twelve characters and a terminator, the room an 8.3 file name needs: 8 + 1 + 3 + 1.
    char buffer[13] = "README.TXT";
    h.QueueModal([&](HWND dialog) {
        Save(h, dialog, dir + "/input_dialog.png");
        support::Harness::Press(dialog, IDCANCEL);
    });
    app.ExecDialog(new TInputDialog(main, "Rename", "Enter New Name for README.TXT", buffer, sizeof buffer));

    struct Box {
        UINT style;
        const char* caption;
        const char* text;
    };
    // In each style the lowest hex digit picks the buttons, the next the icon and the third the
    // default button. 0x124 is Yes and No (4) with a question mark (0x20) and the second button as
    // default (0x100).
    const Box boxes[] = {
        { 0x10, "Copy Error", "Unable to open the source file\nC:\\DOS\\README.TXT" },
        { 0x24, "Copy Warning", "C:\\DIR\\README.TXT already exists.\nOverwrite it?" },
        { 0x30, "Tarvolin Error", " Windows Unable to Create Child Window " },
        { 0x35, "Copy Error",
            "The disk in drive A: is write-protected or not ready. Insert a writable disk and "
            "choose Retry, or Cancel to stop the whole copy." },
        { 0x124, "Delete Warning", "README.TXT is read-only.\nDelete it anyway?" },
    };
    for (const Box& b : boxes) {
        char name[32];
        // Padded to three digits: 0x10 gives /message_box_010.png, 20 characters, which fits the
        // array with its terminator.
        std::snprintf(name, sizeof name, "/message_box_%03x.png", b.style);
        std::string path = dir + name;
        // A question is only ever answered by a button: No.
        int answer = (b.style & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
        h.QueueModal([&, answer](HWND box) {
            Save(h, box, path);
            support::Harness::Press(box, answer);
        });
        BWCCMessageBox(main->HWindow, b.text, b.caption, b.style);
    }
    return failures == 0 ? 0 : 1;
}

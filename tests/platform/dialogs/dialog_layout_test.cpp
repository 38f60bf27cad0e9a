// Dialogs from templates: where they and their controls land, the dialog
// procedure's messages, and the focus around a modal run.
#include "owner_window.h"

#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

using test::OwnerWindow;
using test::TemplateBuilder;

namespace {

// GetWindowRect answers in screen coordinates, so both corners are converted to the dialog's
// client area, the space that template positions are measured in.
RECT ClientRectOf(HWND child, HWND dialog)
{
    RECT r;
    GetWindowRect(child, &r);
    POINT a { r.left, r.top }, b { r.right, r.bottom };
    ScreenToClient(dialog, &a);
    ScreenToClient(dialog, &b);
    return RECT { a.x, a.y, b.x, b.y };
}

// The width is the average of the 52 letters, rounded to the nearest pixel: dividing by 26 gives
// twice the average, and adding one before halving rounds. An extent of 338 gives 13, then 14 / 2
// = 7; an extent of 312 gives 12, then 13 / 2 = 6.
SIZE FontBase(HFONT font)
{
    HDC dc = CreateCompatibleDC(HDC());
    SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SIZE letters;
    GetTextExtentPoint(dc, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 52, &letters);
    DeleteDC(dc);
    return SIZE { (letters.cx / 26 + 1) / 2, tm.tmHeight };
}

// The list outlives a single test, so a test that compares it has to clear it first.
std::vector<UINT>& ProcLog()
{
    static std::vector<UINT> log;
    return log;
}

// Ends the dialog with 41 or 42 rather than the button's id, so a caller that gets 41 knows the
// result came through EndDialog. The 77 expected here is the init parameter the test passes when
// it runs the dialog.
BOOL LoggingProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG) {
        ProcLog().push_back(msg);
        // The controls exist by now.
        EXPECT_TRUE(GetDlgItem(dialog, 10));
        EXPECT_TRUE(GetDlgItem(dialog, IDOK));
        EXPECT_EQ(lParam, 77);
        return TRUE;
    }
    if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        ProcLog().push_back(msg);
        EndDialog(dialog, wParam == IDOK ? 41 : 42);
        return TRUE;
    }
    return FALSE;
}

} // namespace

TEST(DialogLayout, ControlsLandWhereTheirDialogUnitsSay)
{
    support::TestHarness h;
    OwnerWindow owner(h);
    struct Font {
        int points;
        const char* face;
    };
    // Zero points leaves the template without a font of its own, and the units must then equal
    // GetDialogBaseUnits. The second round measures the units from the dialog's own font.
    for (Font font : { Font { 0, "" }, Font { 8, "Helv" } }) {
        TemplateBuilder b("Units", 20, 24, 180, 89);
        b.t.pointSize = font.points;
        b.t.faceName = font.face;
        // Control 7 starts left of the dialog and, at 98 units down in a dialog 89 high, below it.
        // It must be placed as written, not clamped into view.
        b.Add(4091, "STATIC", "Prompt", SS_LEFT, 9, 9, 160, 10)
            .Add(4090, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 9, 27, 160, 12)
            .Add(IDOK, "BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 42, 60, 36, 24)
            .Add(7, "BUTTON", "Neg", 0, -2, 98, 199, 1);
        HWND dialog = CreateDialogIndirectParam(HINSTANCE(), b.Get(), owner.hwnd, nullptr, 0);
        ASSERT_TRUE(dialog) << font.points;
        SIZE base = dialogs::BaseUnits(dialog);
        SIZE expected = FontBase(dialogs::DialogFont(dialog));
        EXPECT_EQ(base.cx, expected.cx);
        EXPECT_EQ(base.cy, expected.cy);
        if (font.points == 0) {
            EXPECT_EQ(LONG(MAKELONG(base.cx, base.cy)), GetDialogBaseUnits());
        }

        struct Expect {
            int id, x, y, cx, cy;
        };
        for (Expect e : { Expect { 4091, 9, 9, 160, 10 }, Expect { 4090, 9, 27, 160, 12 },
                 Expect { IDOK, 42, 60, 36, 24 }, Expect { 7, -2, 98, 199, 1 } }) {
            RECT r = ClientRectOf(GetDlgItem(dialog, e.id), dialog);
            // Position and size are each scaled and cut to whole pixels on their own. With a base
            // height of 13, the edit's top is 27 * 13 / 8 = 43 and its height 12 * 13 / 8 = 19, so
            // it ends at 62, while scaling 39 in one go would give 63.
            EXPECT_EQ(r.left, e.x * base.cx / 4) << e.id;
            EXPECT_EQ(r.top, e.y * base.cy / 8) << e.id;
            EXPECT_EQ(r.right - r.left, e.cx * base.cx / 4) << e.id;
            EXPECT_EQ(r.bottom - r.top, e.cy * base.cy / 8) << e.id;
        }
        RECT client;
        GetClientRect(dialog, &client);
        // The template's size is that of the client area; caption and frame come on top of it.
        EXPECT_EQ(client.right, 180 * base.cx / 4);
        EXPECT_EQ(client.bottom, 89 * base.cy / 8);
        // The dialog's corner stands at the owner's client origin plus the
        // template's position.
        RECT outer;
        GetWindowRect(dialog, &outer);
        POINT origin { 0, 0 };
        ClientToScreen(owner.hwnd, &origin);
        EXPECT_EQ(outer.left, origin.x + 20 * base.cx / 4);
        EXPECT_EQ(outer.top, origin.y + 24 * base.cy / 8);
        DestroyWindow(dialog);
    }
}

TEST(DialogLayout, InitDialogComesAfterTheControlsAndEndDialogGivesTheResult)
{
    support::TestHarness h;
    OwnerWindow owner(h);
    TemplateBuilder b("Proc", 10, 10, 120, 60);
    b.Add(10, "STATIC", "Hello", SS_LEFT, 4, 4, 60, 8).Add(IDOK, "BUTTON", "OK", WS_TABSTOP, 4, 30, 40, 14);
    ProcLog().clear();
    // The press is queued beforehand because the modal call below returns only once the dialog has
    // ended.
    h.QueuePress(IDOK);
    EXPECT_EQ(DialogBoxIndirectParam(HINSTANCE(), b.Get(), owner.hwnd, LoggingProc, 77), 41);
    EXPECT_EQ(ProcLog(), (std::vector<UINT> { WM_INITDIALOG, WM_COMMAND }));
    EXPECT_EQ(h.ModalCaptions(), (std::vector<std::string> { "Proc" }));
}

TEST(DialogLayout, AModalDialogTakesTheFocusFromItsOwnerAndGivesItBack)
{
    support::TestHarness h;
    OwnerWindow owner(h);
    TemplateBuilder b("Focus", 10, 10, 120, 60);
    b.Add(IDOK, "BUTTON", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 4, 30, 40, 14);
    HWND seen;
    // These checks have to run while the dialog is up, so they are queued as a callback. The
    // owner's log holds just the loss of focus at that point, since the OwnerWindow constructor
    // emptied it.
    h.QueueModal([&](HWND dialog) {
        seen = dialog;
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
        EXPECT_FALSE(IsWindowEnabled(owner.hwnd));
        EXPECT_EQ(OwnerWindow::FocusLog(), (std::vector<UINT> { WM_KILLFOCUS }));
        support::Harness::Press(dialog, IDOK);
    });
    // With no dialog procedure to call EndDialog, the pressed button's id is itself the result.
    EXPECT_EQ(DialogBoxIndirectParam(HINSTANCE(), b.Get(), owner.hwnd, nullptr, 0), IDOK);
    EXPECT_EQ(OwnerWindow::FocusLog(), (std::vector<UINT> { WM_KILLFOCUS, WM_SETFOCUS }));
    EXPECT_EQ(GetFocus(), owner.hwnd);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd));
    // The handle kept from the callback shows that the window is destroyed, not just hidden, when
    // the modal call returns.
    EXPECT_FALSE(IsWindow(seen));
}

TEST(DialogLayout, AMissingClassOrTemplateFailsCleanly)
{
    support::TestHarness h;
    OwnerWindow owner(h);
    TemplateBuilder noClass("X", 0, 0, 50, 50, "NoSuchDialogClass");
    EXPECT_EQ(DialogBoxIndirectParam(HINSTANCE(), noClass.Get(), owner.hwnd, nullptr, 0), -1);
    TemplateBuilder badControl("Y", 0, 0, 50, 50);
    // One control of an unknown class fails the whole dialog, although the dialog's own class is
    // fine.
    badControl.Add(5, "NoSuchControl", "", 0, 0, 0, 10, 10);
    EXPECT_EQ(DialogBoxIndirectParam(HINSTANCE(), badControl.Get(), owner.hwnd, nullptr, 0), -1);
    EXPECT_EQ(DialogBox(HINSTANCE(), "NO_SUCH_DIALOG", owner.hwnd, nullptr), -1);
    EXPECT_EQ(GetFocus(), owner.hwnd);
}

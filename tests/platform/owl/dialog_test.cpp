// TDialog: children bound on WM_INITDIALOG before a derived dialog fills
// its controls, owner-drawn TButtons, and ExecDialog's results.
#include "platform/bwcc/bwcc.h"
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/paint_tools.h"
#include "platform/owl/owl.h"
#include "platform/resource/resource.h"
#include "platform/win/user.h"
#include "tests/support/dialog_owner.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The texts of 201 and 217 differ from what TInfo writes, so a test can tell a filled control from
// an untouched one.
const resource::DialogControl CONTROLS[] = {
    { 201, "STATIC", "placeholder", WS_CHILD | WS_VISIBLE, 10, 10, 80, 8 },
    { 217, "STATIC", "100", WS_CHILD | WS_VISIBLE | SS_RIGHT, 10, 22, 19, 8 },
    { 205, "BUTTON", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_OWNERDRAW, 104, 47, 16, 16 },
    { IDOK, "BorBtn", "Button", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 26, 60, 32, 20 },
    { IDCANCEL, "BorBtn", "Button", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 79, 60, 32, 20 },
};
// The null name means the dialog is found by its number, 503. The closing 5 is the length of
// CONTROLS and must change along with it.
const resource::DialogTemplate DIALOGS[] = {
    { nullptr, 503, WS_POPUP | WS_CAPTION | DS_MODALFRAME, 49, 28, 137, 90, "File Information", "Bordlg", "", 0, "",
        CONTROLS, 5 },
};
const resource::Module MODULE = { "owltest", nullptr, 0, nullptr, 0, nullptr, 0, DIALOGS, 1 };

// An owner-drawn button that counts its drawing calls and keeps the last rectangle it was given,
// for comparison with the control's client area.
class TIconButton : public TButton {
public:
    TIconButton(TWindowsObject* parent, int id)
        : TButton(parent, id)
    {
    }
    void ODADrawEntire(DRAWITEMSTRUCT& dis) override
    {
        ++entire;
        rect = dis.rcItem;
        // One flat colour gives the pixel check an exact value to look for.
        dialogs::FillSolid(dis.hDC, dis.rcItem, RGB(0, 0, 255));
    }
    void ODAFocus(DRAWITEMSTRUCT&) override { ++focus; }
    int entire = 0;
    int focus = 0;
    RECT rect {};
};

class TInfo : public TDialog {
public:
    TInfo(TWindowsObject* parent, long count, TIconButton** out)
        : TDialog(parent, 503)
        , count(count)
    {
        // The object is made while the dialog has no window yet. It knows its control only by the
        // id 205 until WM_INITDIALOG attaches the two.
        icon = new TIconButton(this, 205);
        *out = icon;
        On(WM_INITDIALOG, &TInfo::WMInitDialog);
    }
    void WMInitDialog(TMessage& msg)
    {
        EXPECT_FALSE(icon->HWindow); // not bound before the base runs
        TDialog::WMInitDialog(msg);
        // Comparing with GetDlgItem also catches a button bound to the wrong control, which a mere
        // non-null check would let through.
        boundFirst = bool(icon->HWindow) && icon->HWindow == GetDlgItem(HWindow, 205);
        // Room for seven digits and the terminator, so the test's 1234567 just fits; snprintf
        // would cut a longer count.
        char buf[8];
        std::snprintf(buf, sizeof buf, "%ld", count);
        SetDlgItemText(HWindow, 217, buf);
        SetDlgItemText(HWindow, 201, "README.TXT");
    }
    long count;
    TIconButton* icon;
    bool boundFirst = false;
};

struct DialogTest : support::DialogOwnerTest {
    // Registration happens while the base is being constructed, so template 503 is known before a
    // test body opens it.
    DialogTest()
        : DialogOwnerTest(resource::RegisterModule(&MODULE))
    {
    }
};

} // namespace

TEST_F(DialogTest, ChildrenAreBoundBeforeTheDerivedDialogFillsItsControls)
{
    TIconButton* icon = nullptr;
    TInfo* info = new TInfo(main, 1234567, &icon);
    h.QueueModal([&](HWND dialog) {
        EXPECT_TRUE(info->boundFirst);
        char buf[16];
        GetDlgItemText(dialog, 217, buf, sizeof buf);
        EXPECT_STREQ(buf, "1234567");
        GetDlgItemText(dialog, 201, buf, sizeof buf);
        EXPECT_STREQ(buf, "README.TXT");
        // Painting waits for the message loop, so the draw count and the pixel are checked only
        // after a pump.
        h.Pump();
        EXPECT_GE(icon->entire, 1);
        HWND b = GetDlgItem(dialog, 205);
        RECT rc;
        GetClientRect(b, &rc);
        EXPECT_EQ(icon->rect.right, rc.right);
        EXPECT_EQ(icon->rect.bottom, rc.bottom);
        EXPECT_EQ(h.Pixel(b, 3, 3), RGB(0, 0, 255));
        support::Harness::Press(dialog, IDOK);
    });
    EXPECT_EQ(app.ExecDialog(info), IDOK);
}

TEST_F(DialogTest, ExecDialogGivesCancelForEscapeAndForWhatCannotRun)
{
    TIconButton* icon = nullptr;
    h.QueueModal([&](HWND) { h.Key(VK_ESCAPE); });
    EXPECT_EQ(app.ExecDialog(new TInfo(main, 0, &icon)), IDCANCEL);
    EXPECT_EQ(app.ExecDialog(new TDialog(main, "NO_SUCH_DIALOG")), IDCANCEL);
    EXPECT_EQ(app.ExecDialog(nullptr), IDCANCEL);
    TDialog* invalid = new TDialog(main, 503);
    // Template 503 exists and would open, so the Cancel result below can come only from this
    // status.
    invalid->Status = EM_INVALIDWINDOW;
    EXPECT_EQ(app.ExecDialog(invalid), IDCANCEL);
    // All three dialogs were given main as parent. Those that never ran must be disposed of too,
    // or they would still be listed here.
    EXPECT_TRUE(main->Children().empty());
    // Shows that the first dialog really opened and used up the Escape action. Its result alone
    // could not, since a dialog that cannot run gives IDCANCEL as well.
    EXPECT_EQ(h.PendingModalActions(), 0u);
}

TEST_F(DialogTest, TheCloseBoxIsCancel)
{
    TIconButton* icon = nullptr;
    // Posted, so that the dialog's own loop handles the close after this action has returned.
    h.QueueModal([&](HWND dialog) { PostMessage(dialog, WM_CLOSE, 0, 0); });
    EXPECT_EQ(app.ExecDialog(new TInfo(main, 0, &icon)), IDCANCEL);
}

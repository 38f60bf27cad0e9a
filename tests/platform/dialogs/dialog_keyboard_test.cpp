// Keyboard navigation: Tab and Shift+Tab among the tab stops, Enter for
// the default button, Escape for Cancel.
#include "owner_window.h"

#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"

#include <gtest/gtest.h>

using test::OwnerWindow;
using test::TemplateBuilder;

namespace {

std::vector<int>& Commands()
{
    static std::vector<int> ids;
    return ids;
}

BOOL CommandProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Clicks only; the edit's notifications are not counted.
    if (msg == WM_COMMAND && HIWORD(uint32_t(lParam)) == BN_CLICKED) {
        Commands().push_back(int(wParam));
        return TRUE;
    }
    return FALSE;
}

struct KeyboardTest : ::testing::Test {
    support::TestHarness h;
    OwnerWindow owner { h };
    HWND dialog;

    HWND Make(bool withDefault)
    {
        TemplateBuilder b("Keys", 10, 10, 160, 80, "", WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE);
        b.Add(10, "STATIC", "Name:", SS_LEFT, 4, 4, 40, 8)
            .Add(11, "EDIT", "abc", WS_BORDER | WS_TABSTOP, 4, 14, 100, 12)
            .Add(12, "BUTTON", "Skipped", 0, 4, 30, 40, 14)
            .Add(13, "BUTTON", "Off", WS_TABSTOP | WS_DISABLED, 50, 30, 40, 14)
            .Add(IDOK, "BUTTON", "OK", WS_TABSTOP | (withDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 4, 50, 40, 14)
            .Add(IDCANCEL, "BUTTON", "Cancel", WS_TABSTOP, 50, 50, 40, 14)
            .Add(14, "BUTTON", "Check", WS_TABSTOP | BS_AUTOCHECKBOX, 100, 50, 50, 14)
            .Add(15, "BUTTON", "", BS_OWNERDRAW, 110, 4, 16, 16);
        keep = b;
        Commands().clear();
        dialog = CreateDialogIndirectParam(HINSTANCE(), keep.Get(), owner.hwnd, CommandProc, 0);
        h.Pump();
        return dialog;
    }
    TemplateBuilder keep { "", 0, 0, 0, 0 };
};

} // namespace

TEST_F(KeyboardTest, TabAndShiftTabCycleThroughTheEnabledTabStops)
{
    ASSERT_TRUE(Make(true));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 11));
    // The first tab stop's text is selected when it takes the focus.
    EXPECT_EQ(SendDlgItemMessage(dialog, 11, EM_GETSEL, 0, 0), MAKELONG(0, 3));
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        h.Key(VK_TAB);
        order.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(order, (std::vector<int> { IDOK, IDCANCEL, 14, 11 }));
    h.Key(VK_TAB, host::kShift);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 14);
    // Tab typed no character into the edit on the way.
    char text[16];
    GetDlgItemText(dialog, 11, text, sizeof text);
    EXPECT_STREQ(text, "abc");
    EXPECT_TRUE(Commands().empty());
}

TEST_F(KeyboardTest, EnterGivesTheDefaultOrFocusedButtonAndEscapeCancel)
{
    struct Case {
        bool withDefault;
        int focusId;
        int key;
        int expected;
    };
    const Case cases[] = {
        { true, 11, VK_RETURN, IDOK }, // from the edit: the default button
        { false, 11, VK_RETURN, IDOK }, // no default button: IDOK
        { true, IDCANCEL, VK_RETURN, IDCANCEL }, // a focused push button is pressed
        { true, 15, VK_RETURN, IDOK }, // an owner-drawn button is no push button
        { false, 15, VK_RETURN, IDOK },
        { true, 11, VK_ESCAPE, IDCANCEL },
        { true, 14, VK_ESCAPE, IDCANCEL },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Make(c.withDefault));
        SetFocus(GetDlgItem(dialog, c.focusId));
        h.Key(c.key);
        EXPECT_EQ(Commands(), (std::vector<int> { c.expected })) << c.focusId << " " << c.key;
        DestroyWindow(dialog);
    }
}

TEST_F(KeyboardTest, SpaceAndClicksToggleACheckBox)
{
    ASSERT_TRUE(Make(true));
    HWND check = GetDlgItem(dialog, 14);
    SetFocus(check);
    h.Key(VK_SPACE);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 14), 1u);
    h.Click(check, 3, 3);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 14), 0u);
    CheckDlgButton(dialog, 14, 1);
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(Commands(), (std::vector<int> { 14, 14 }));
}

TEST_F(KeyboardTest, TheDefaultLookFollowsTheFocusedPushButton)
{
    ASSERT_TRUE(Make(true));
    // A default button has a second black frame line just inside the first.
    auto looksDefault = [&](int id) { return h.Pixel(GetDlgItem(dialog, id), 1, 1) == RGB(0, 0, 0); };
    struct Step {
        int focusId;
        bool okDefault;
        bool cancelDefault;
    };
    const Step steps[] = {
        { 11, true, false }, // the edit: Enter gives OK
        { IDCANCEL, false, true }, // Enter presses the focused button
        { IDOK, true, false }, { 14, true, false }, // a check box: the default comes back
        { IDCANCEL, false, true }, { 15, true, false }, // and so does an owner-drawn button
    };
    for (const Step& s : steps) {
        SetFocus(GetDlgItem(dialog, s.focusId));
        h.Pump();
        EXPECT_EQ(looksDefault(IDOK), s.okDefault) << s.focusId;
        EXPECT_EQ(looksDefault(IDCANCEL), s.cancelDefault) << s.focusId;
    }
}

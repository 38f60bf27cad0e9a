// The one-line input dialog on template 32514.
#include "platform/dialogs/dialogs.h"
#include "platform/owl/owl.h"
#include "platform/win/user.h"
#include "tests/support/dialog_owner.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The buffer starts empty, so the result is defined even if the call writes nothing. Text beyond
// 63 characters is cut.
std::string ItemText(HWND dialog, int id)
{
    char buf[64] = "";
    GetDlgItemText(dialog, id, buf, sizeof buf);
    return buf;
}

// This fixture registers no resource module of its own, unlike a test that brings its own
// templates.
struct InputDialogTest : support::DialogOwnerTest {
    InputDialogTest()
        : DialogOwnerTest(HINSTANCE(), false)
    {
    }
};

} // namespace

TEST_F(InputDialogTest, OpensWithCaptionPromptAndBufferAndReturnsTheEditedText)
{
    char buffer[13] = "OLD.TXT";
    h.QueueModal([&](HWND dialog) {
        char caption[32];
        GetWindowText(dialog, caption, sizeof caption);
        EXPECT_STREQ(caption, "Rename");
        EXPECT_EQ(ItemText(dialog, ID_PROMPT), "Enter New Name for A.TXT");
        EXPECT_EQ(ItemText(dialog, ID_INPUT), "OLD.TXT");
        // The field has the focus with its text selected: typing replaces it.
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, ID_INPUT));
        h.TypeText("B.TXT");
        support::Harness::Press(dialog, IDOK);
    });
    TInputDialog* d = new TInputDialog(main, "Rename", "Enter New Name for A.TXT", buffer, sizeof buffer);
    EXPECT_EQ(app.ExecDialog(d), IDOK);
    // By the time ExecDialog returns, OK has copied the field into the caller's buffer, so the
    // dialog object is not needed to read the answer.
    EXPECT_STREQ(buffer, "B.TXT");
}

TEST_F(InputDialogTest, ABufferOfThirteenTakesTwelveCharacters)
{
    char buffer[13] = "";
    // Fifteen characters are typed, but the size of 13 includes the terminator, so the field keeps
    // A to L and drops M, N and O.
    h.QueueTypeAndPress("ABCDEFGHIJKLMNO", IDOK);
    EXPECT_EQ(app.ExecDialog(new TInputDialog(main, "New Folder", "Enter New Folder Name :", buffer, 13)), IDOK);
    EXPECT_STREQ(buffer, "ABCDEFGHIJKL");
}

TEST_F(InputDialogTest, EscapeAndCancelGiveTwoAndLeaveTheBuffer)
{
    char buffer[14] = "New";
    // Typing first makes the field differ from the buffer. Finding "New" there afterwards then
    // proves that a cancelled dialog copies nothing back.
    h.QueueModal([&](HWND) {
        h.TypeText("Changed");
        h.Key(VK_ESCAPE);
    });
    EXPECT_EQ(app.ExecDialog(new TInputDialog(main, "New Folder", "Enter New Folder Name :", buffer, 13)), IDCANCEL);
    EXPECT_STREQ(buffer, "New");
    h.QueueTypeAndPress("Other", IDCANCEL);
    EXPECT_EQ(app.ExecDialog(new TInputDialog(main, "New Folder", "Enter New Folder Name :", buffer, 13)), IDCANCEL);
    EXPECT_STREQ(buffer, "New");
    // Enter is OK.
    h.QueueModal([&](HWND) {
        // End drops the initial selection and puts the caret after "New", so "er" is appended.
        // Without it the typing would replace the text and leave just "er".
        h.Key(VK_END);
        h.TypeText("er");
        h.Key(VK_RETURN);
    });
    EXPECT_EQ(app.ExecDialog(new TInputDialog(main, "New Folder", "Enter New Folder Name :", buffer, 13)), IDOK);
    EXPECT_STREQ(buffer, "Newer");
}

TEST_F(InputDialogTest, TheFocusLeavesTheOwnerAndComesBack)
{
    std::vector<UINT> focus;
    // Logs its focus messages in the order they arrive. The log is a reference to the test's
    // vector, which therefore has to outlive the window.
    class TWatch : public TWindow {
    public:
        TWatch(std::vector<UINT>& log)
            : TWindow(nullptr, "Watch")
            , log(log)
        {
            On(WM_SETFOCUS, &TWatch::Focus);
            On(WM_KILLFOCUS, &TWatch::Focus);
        }
        void Focus(TMessage& msg) { log.push_back(msg.Message); }
        std::vector<UINT>& log;
    };
    auto* watch = new TWatch(focus);
    ASSERT_TRUE(app.MakeWindow(watch));
    watch->Show(SW_SHOW);
    SetFocus(watch->HWindow);
    h.Pump();
    // Taking the focus above may already have been logged; from here on the list holds only what
    // the dialog causes.
    focus.clear();
    char buffer[13] = "";
    h.QueuePress(IDCANCEL);
    app.ExecDialog(new TInputDialog(watch, "Rename", "p", buffer, 13));
    EXPECT_EQ(focus, (std::vector<UINT> { WM_KILLFOCUS, WM_SETFOCUS }));
    // With no parent window to delete it, watch is deleted by the test, while the vector it logs
    // to still exists.
    delete watch;
}

TEST_F(InputDialogTest, TheBuiltInLayoutIsTemplate32514)
{
    const resource::DialogTemplate& t = TInputDialog::BuiltInTemplate();
    // A popup (0x80000000) with a caption (0x00C00000) that names its own font (0x40), which is
    // why a point size and a face name follow.
    EXPECT_EQ(t.style, 0x80C00040u);
    EXPECT_STREQ(t.className, "BorDlg");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_STREQ(t.faceName, "Helv");
    EXPECT_EQ(t.x, 20);
    EXPECT_EQ(t.y, 24);
    EXPECT_EQ(t.cx, 180);
    EXPECT_EQ(t.cy, 89);
    // A wrong count ends the test here, so the loop below cannot read past the control table.
    ASSERT_EQ(t.controlCount, 5);
    struct C {
        int id;
        const char* cls;
        int x, y, cx, cy;
    };
    // Listed in template order, since the loop compares by index. Positions and sizes are in
    // dialog units, not pixels, and ids 1 and 2 are IDOK and IDCANCEL.
    const C expected[] = { { 4091, "STATIC", 9, 9, 160, 10 }, { 4090, "EDIT", 9, 27, 160, 12 },
        { 1, "BorBtn", 42, 60, 36, 24 }, { 2, "BorBtn", 102, 60, 36, 24 }, { 4094, "BorShade", 0, 51, 181, 2 } };
    for (int i = 0; i < 5; ++i) {
        const resource::DialogControl& c = t.controls[i];
        EXPECT_EQ(c.id, expected[i].id);
        EXPECT_STREQ(c.className, expected[i].cls);
        EXPECT_EQ(c.x, expected[i].x);
        EXPECT_EQ(c.y, expected[i].y);
        EXPECT_EQ(c.cx, expected[i].cx);
        EXPECT_EQ(c.cy, expected[i].cy);
    }
    EXPECT_TRUE(t.controls[1].style & WS_TABSTOP);
    EXPECT_TRUE(t.controls[1].style & WS_BORDER);
    EXPECT_TRUE(t.controls[1].style & 0x80); // automatic horizontal scrolling
    EXPECT_EQ(t.controls[2].style & 0x0F, 1u); // OK is the default button
    // The mask keeps window style bits such as WS_VISIBLE out of the comparison.
    EXPECT_EQ(t.controls[4].style & 0x0F, 2u);
}

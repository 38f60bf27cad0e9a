// Focus and activation: the application's activation, focus moves between
// our windows, and a modal loop taking the focus and giving it back.
#include "recorder.h"

#include "platform/win/modal.h"

#include <gtest/gtest.h>

namespace {

using test::Recorder;

// The log is not cleared after the first pump, so a test can examine the messages of the window's
// first showing. Tests interested in later changes clear it themselves.
class FocusTest : public ::testing::Test {
protected:
    support::TestHarness h;
    Recorder rec;
    HWND main;
    void SetUp() override
    {
        rec.Register("Rec");
        main = rec.Top("Rec", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, "Main");
        h.Pump();
    }
    // Pairs each focus message with its receiver in order of arrival, so one comparison covers
    // both the windows and the sequence.
    std::vector<std::pair<HWND, UINT>> FocusLog() const
    {
        std::vector<std::pair<HWND, UINT>> out;
        for (auto& l : rec.Only({ WM_SETFOCUS, WM_KILLFOCUS }))
            out.push_back({ l.hwnd, l.msg });
        return out;
    }
};

TEST_F(FocusTest, ShowingTheMainWindowGivesItTheFocus)
{
    EXPECT_EQ(GetFocus(), main);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(FocusLog(), (std::vector<std::pair<HWND, UINT>> { { main, WM_SETFOCUS } }));
}

TEST_F(FocusTest, ActivationOfTheApplicationMovesTheFocus)
{
    rec.Clear();
    h.Deactivate();
    // With the application inactive, none of its windows holds the focus.
    EXPECT_FALSE(GetFocus());
    h.Activate(main);
    h.Deactivate();
    h.Activate(main);
    EXPECT_EQ(FocusLog(),
        (std::vector<std::pair<HWND, UINT>> {
            { main, WM_KILLFOCUS }, { main, WM_SETFOCUS }, { main, WM_KILLFOCUS }, { main, WM_SETFOCUS } }));
    auto act = rec.Only({ WM_ACTIVATE });
    // Two rounds of losing and regaining activation give four messages. The count is asserted
    // first because the entries are indexed below.
    ASSERT_EQ(act.size(), 4u);
    EXPECT_EQ(act[0].wParam, WA_INACTIVE);
    EXPECT_NE(act[1].wParam, WA_INACTIVE);
}

TEST_F(FocusTest, FocusMovesBetweenOurWindowsAndIsRememberedPerTopLevel)
{
    HWND child = rec.Child("Rec", main, 0, 0, 20, 20, 1);
    rec.Clear();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(SetFocus(child), main);
    h.Deactivate();
    h.Activate(main);
    // Reactivating the top-level window gives the focus back to the child that had it, not to the
    // top-level window itself.
    EXPECT_EQ(GetFocus(), child);
    EXPECT_EQ(FocusLog(),
        (std::vector<std::pair<HWND, UINT>> {
            { main, WM_KILLFOCUS }, { child, WM_SETFOCUS }, { child, WM_KILLFOCUS }, { child, WM_SETFOCUS } }));
    auto kill = rec.Only({ WM_KILLFOCUS });
    // WM_KILLFOCUS names the window that receives the focus in wParam.
    EXPECT_EQ(kill[0].wParam, WPARAM(child.value));
}

TEST_F(FocusTest, ModalLoopTakesTheFocusFromItsOwnerAndGivesItBack)
{
    bool done = false;
    HWND dialog = HWND();
    // The handler captures dialog by reference because the window is created further down; it
    // compares with the value at the time of the message. It sets done, the flag RunModalLoop was
    // given, before it destroys the dialog.
    rec.On(WM_COMMAND, [&](HWND hwnd, WPARAM id, LPARAM) {
        if (hwnd == dialog && id == IDOK) {
            done = true;
            DestroyWindow(dialog);
        }
        return LRESULT(0);
    });
    // Runs once the modal loop is active, the only time when the disabled owner and the dialog's
    // focus can be observed. The press then lets the loop finish.
    h.QueueModal([&](HWND modal) {
        EXPECT_EQ(modal, dialog);
        EXPECT_FALSE(IsWindowEnabled(main));
        EXPECT_EQ(GetFocus(), dialog);
        support::Harness::Press(modal, IDOK);
    });
    // Cleared before the dialog is created, because showing it already moves the focus and that
    // belongs to the expected sequence.
    rec.Clear();
    dialog = rec.Top("Rec", WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 40, 40, 120, 80, "Ask", main);
    win::RunModalLoop(dialog, main, &done);
    EXPECT_TRUE(done);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetFocus(), main);
    EXPECT_EQ(FocusLog(),
        (std::vector<std::pair<HWND, UINT>> {
            { main, WM_KILLFOCUS }, { dialog, WM_SETFOCUS }, { dialog, WM_KILLFOCUS }, { main, WM_SETFOCUS } }));
    EXPECT_EQ(h.ModalCaptions(), (std::vector<std::string> { "Ask" }));
}

TEST(HarnessModal, AnUnexpectedModalLoopFailsWithItsTextsAndEndsWithCancel)
{
    std::vector<std::string> failures;
    // The callback collects failure messages instead of failing this test, so the harness's own
    // reporting can be checked.
    support::Harness h(640, 480, [&](const std::string& m) { failures.push_back(m); });
    Recorder rec;
    rec.Register("Rec");
    HWND main = rec.Top("Rec", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, "Main");
    HWND dialog = rec.Top("Rec", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 60, "Delete Warning", main);
    HWND text = rec.Child("Rec", dialog, 0, 0, 80, 10, 10);
    SetWindowText(text, "Really delete?");
    bool done = false;
    // No step was queued for this dialog, so the harness has to answer with IDCANCEL. The handler
    // sets only the flag, which is enough to end the loop.
    rec.On(WM_COMMAND, [&](HWND hwnd, WPARAM id, LPARAM) {
        if (hwnd == dialog && id == IDCANCEL)
            done = true;
        return LRESULT(0);
    });
    win::RunModalLoop(dialog, main, &done);
    EXPECT_TRUE(done);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Delete Warning"), std::string::npos);
    EXPECT_NE(failures[0].find("Really delete?"), std::string::npos);
}

TEST(HarnessModal, AModalLoopLeftWithNothingToDoFailsInsteadOfHanging)
{
    std::vector<std::string> failures;
    support::Harness h(640, 480, [&](const std::string& m) { failures.push_back(m); });
    Recorder rec;
    rec.Register("Rec");
    HWND dialog = rec.Top("Rec", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 60, "Stuck");
    h.QueueModal([](HWND) {}); // does nothing, and the dialog ignores IDCANCEL
    bool done = false;
    // Nothing sets done here, so the loop can end only if the harness steps in, which it does by
    // destroying the dialog. Without that the test would hang.
    win::RunModalLoop(dialog, HWND(), &done);
    EXPECT_FALSE(IsWindow(dialog));
    ASSERT_FALSE(failures.empty());
    EXPECT_NE(failures[0].find("Stuck"), std::string::npos);
}

} // namespace

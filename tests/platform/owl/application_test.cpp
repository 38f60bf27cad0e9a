// The application: the main window made and shown, the loop with its
// accelerators, the exit command with CanClose, children owned by their
// parent, and the failure status.
#include "platform/owl/owl.h"
#include "platform/win/user.h"
#include "tests/support/test_harness.h"

#include <gtest/gtest.h>

namespace {

// Counts destructor runs of TMain and TChild. It returns a reference so that a test can set it
// back to zero.
int& Deleted()
{
    static int n = 0;
    return n;
}

// A main window that records its commands in the order they arrive and refuses to close while
// mayClose is false.
class TMain : public TWindow {
public:
    TMain(const char* title)
        : TWindow(nullptr, title)
    {
        Attr.W = 320;
        Attr.H = 240;
        OnCommand(102, &TMain::CMRename);
        OnCommand(119, &TMain::CMHelp);
    }
    ~TMain() override { ++Deleted(); }
    BOOL CanClose() override { return mayClose; }
    void CMRename(TMessage&) { commands.push_back(102); }
    void CMHelp(TMessage&) { commands.push_back(119); }
    bool mayClose = true;
    std::vector<int> commands;
};

// A window whose creation can be made to fail, for the paths that must dispose of an object
// without a handle.
class TChild : public TWindow {
public:
    TChild(TWindowsObject* parent, bool fail)
        : TWindow(parent, "")
        , fail(fail)
    {
        Attr.W = Attr.H = 16;
    }
    ~TChild() override { ++Deleted(); }
    bool Create() override { return fail ? false : TWindow::Create(); }
    bool fail;
};

class TTestApp : public TApplication {
public:
    TTestApp(bool failMain)
        : TApplication("Tarvolin", HINSTANCE(), HINSTANCE(), "", SW_SHOWNORMAL)
        , failMain(failMain)
    {
    }
    // Only the object is chosen and allocated here. With failMain set, a parentless TChild takes
    // the main window's place, and its Create returns false.
    void InitMainWindow() override
    {
        if (failMain)
            MainWindow = new TChild(nullptr, true);
        else
            MainWindow = new TMain(Name.c_str());
    }
    bool failMain;
};

} // namespace

TEST(Application, RunShowsTheMainWindowAndEndsWithTheExitCommand)
{
    support::TestHarness h;
    TTestApp app(false);
    HWND seen;
    // Queued ahead of Run, because the window exists only once Run has started and Run does not
    // return until the window is gone.
    h.QueueIdle([&] {
        auto* main = static_cast<TMain*>(app.MainWindow);
        seen = main->HWindow;
        EXPECT_TRUE(IsWindowVisible(seen));
        char title[32];
        GetWindowText(seen, title, sizeof title);
        EXPECT_STREQ(title, "Tarvolin");
        char cls[32];
        GetClassName(seen, cls, sizeof cls);
        EXPECT_STREQ(cls, "OWLWindow31");
        // CanClose says no: the window stays.
        main->mayClose = false;
        SendMessage(seen, WM_COMMAND, CM_EXIT, 0);
        EXPECT_TRUE(IsWindow(seen));
        main->mayClose = true;
        // Posted, where the refused exit above was sent: SendMessage returns after the command is
        // handled, so its effect can be checked at once, while this one waits for the loop until
        // the callback has returned.
        PostMessage(seen, WM_COMMAND, CM_EXIT, 0);
    });
    // The counter is static and may still hold deletions from earlier tests.
    Deleted() = 0;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(Deleted(), 0); // the application still holds the object
    EXPECT_EQ(app.Status, 0);
}

TEST(Application, TheDefaultClassRecord)
{
    support::TestHarness h;
    TWindow w(nullptr, "x");
    WNDCLASS wc;
    w.GetWindowClass(wc);
    EXPECT_EQ(wc.style, UINT(CS_HREDRAW | CS_VREDRAW));
    // A system colour stands in for a brush as its index plus one, so that index 0 is not mistaken
    // for a null brush.
    EXPECT_EQ(wc.hbrBackground, HBRUSH(uint32_t(COLOR_WINDOW + 1)));
    EXPECT_EQ(wc.hIcon, LoadIcon(HINSTANCE(), IDI_APPLICATION));
    EXPECT_EQ(wc.hCursor, LoadCursor(HINSTANCE(), IDC_ARROW));
    EXPECT_EQ(wc.lpszMenuName, nullptr);
    EXPECT_STREQ(w.GetClassName(), "OWLWindow31");
    TBWindow b(nullptr, "y");
    EXPECT_STREQ(b.GetClassName(), "TBWindow");
}

TEST(Application, AcceleratorsReachTheMainWindowAsCommands)
{
    support::TestHarness h;
    TTestApp app(false);
    // Makes the main window without entering the loop, which leaves the test free to feed the keys
    // itself.
    app.InitInstance();
    ASSERT_EQ(app.Status, 0);
    auto* main = static_cast<TMain*>(app.MainWindow);
    // An entry without FVIRTKEY matches a character code: Ctrl+R gives 18, R being the 18th
    // letter. The F1 entry matches the key code instead.
    ACCEL table[] = { { 0, 18, 102 }, { FVIRTKEY, VK_F1, 119 } };
    app.HAccTable = CreateAcceleratorTable(table, 2);
    // Run's loop is not used here, so the harness has to hand the messages to ProcessAppMsg for
    // the table to take effect.
    h.SetTranslator([&](MSG& m) { return app.ProcessAppMsg(m); });
    h.Activate(main->HWindow);
    SetFocus(main->HWindow);
    h.Key('R', host::kControl);
    h.Key(VK_F1);
    EXPECT_EQ(main->commands, (std::vector<int> { 102, 119 }));
}

TEST(Application, AMainWindowThatCannotBeMadeIsReported)
{
    support::TestHarness h;
    TTestApp app(true);
    h.QueuePress(IDOK); // the report
    Deleted() = 0;
    EXPECT_EQ(app.Run(), EM_INVALIDMAINWINDOW);
    EXPECT_EQ(app.MainWindow, nullptr);
    // This is the TChild from InitMainWindow, disposed of after its Create returned false.
    EXPECT_EQ(Deleted(), 1);
    EXPECT_EQ(h.ModalCaptions(), (std::vector<std::string> { "Tarvolin" }));
}

TEST(Application, MakeWindowDisposesOfAFailedChildAndParentsOwnTheirChildren)
{
    support::TestHarness h;
    TTestApp app(false);
    app.InitInstance();
    TWindowsObject* main = app.MainWindow;
    Deleted() = 0;
    EXPECT_EQ(app.MakeWindow(new TChild(main, true)), nullptr);
    EXPECT_EQ(Deleted(), 1);
    EXPECT_TRUE(main->Children().empty());
    auto* child = new TChild(main, false);
    EXPECT_EQ(app.MakeWindow(child), child);
    EXPECT_EQ(GetParent(child->HWindow), main->HWindow);
    EXPECT_EQ(main->Children().size(), 1u);
    HWND childWindow = child->HWindow;
    delete app.MainWindow; // takes the child with it
    // Three in all: the failed child counted earlier, then the main window and its remaining
    // child.
    EXPECT_EQ(Deleted(), 3);
    EXPECT_FALSE(IsWindow(childWindow));
    // Deleting the main window also clears the application's pointer, so it is not left dangling.
    EXPECT_EQ(app.MainWindow, nullptr);
}

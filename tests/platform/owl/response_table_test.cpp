// Response tables: handlers by message number and commands by id, the
// default processing for the rest, and derived bindings over the base's.
#include "platform/owl/owl.h"
#include "platform/win/user.h"
#include "tests/support/test_harness.h"

#include <gtest/gtest.h>

namespace {

class TCounting : public TWindow {
public:
    TCounting()
        : TWindow(nullptr, "Counting")
    {
        Attr.X = Attr.Y = 10;
        Attr.W = 300;
        Attr.H = 200;
        On(WM_SIZE, &TCounting::WMSize);
        On(WM_USER + 3, &TCounting::WMDrop);
        On(WM_SETTEXT, &TCounting::WMSetText);
        OnCommand(101, &TCounting::CMInfo);
    }
    const char* GetClassName() override { return "TCounting"; }
    void WMSize(TMessage& msg) { ++sizes; }
    void WMDrop(TMessage& msg)
    {
        drops.push_back({ msg.WParam, msg.LP.Lo, msg.LP.Hi });
        msg.Result = 7;
    }
    void WMSetText(TMessage& msg)
    {
        ++textsSeen;
        DefWndProc(msg); // and the default: the text is kept
    }
    void CMInfo(TMessage& msg) { ++infos; }
    int sizes = 0;
    int textsSeen = 0;
    int infos = 0;
    std::vector<std::vector<int>> drops;
};

class TDerived : public TCounting {
public:
    TDerived() { OnCommand(101, &TDerived::CMInfo2); }
    void CMInfo2(TMessage& msg) { ++derivedInfos; }
    int derivedInfos = 0;
};

} // namespace

TEST(ResponseTable, HandlersAreFoundByNumberAndCommandsById)
{
    support::TestHarness h;
    TApplication app("App", HINSTANCE(), HINSTANCE(), "", SW_SHOW);
    auto* w = new TCounting;
    app.MainWindow = app.MakeWindow(w);
    ASSERT_EQ(app.MainWindow, w);
    EXPECT_GE(w->sizes, 1); // the size after creation
    HWND hwnd = w->HWindow;
    EXPECT_EQ(TWindowsObject::FromHandle(hwnd), w);

    EXPECT_EQ(SendMessage(hwnd, WM_USER + 3, 1, MAKELPARAM(0x1234, 0x5678)), 7);
    ASSERT_EQ(w->drops.size(), 1u);
    EXPECT_EQ(w->drops[0], (std::vector<int> { 1, 0x1234, 0x5678 }));

    SendMessage(hwnd, WM_COMMAND, 101, 0); // a menu command
    SendMessage(hwnd, WM_COMMAND, 101, MAKELPARAM(0, 1)); // an accelerator
    EXPECT_EQ(w->infos, 2);
    SendMessage(hwnd, WM_COMMAND, 555, 0); // nobody's: the default, quietly
    EXPECT_EQ(w->infos, 2);

    // No handler: the default processing keeps the text; a handler that
    // calls DefWndProc gets it too.
    SetWindowText(hwnd, "New title");
    EXPECT_EQ(w->textsSeen, 1);
    char buf[32];
    GetWindowText(hwnd, buf, sizeof buf);
    EXPECT_STREQ(buf, "New title");
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 9, 0, 0), 0);
}

TEST(ResponseTable, ADerivedBindingReplacesTheBasesForTheSameId)
{
    support::TestHarness h;
    TApplication app("App", HINSTANCE(), HINSTANCE(), "", SW_SHOW);
    auto* w = new TDerived;
    ASSERT_TRUE(app.MakeWindow(w));
    app.MainWindow = w;
    SendMessage(w->HWindow, WM_COMMAND, 101, 0);
    EXPECT_EQ(w->infos, 0);
    EXPECT_EQ(w->derivedInfos, 1);
}

TEST(ResponseTable, MessageRecordSplitsTheLongParameter)
{
    TMessage m;
    m.LParam = MAKELPARAM(300, 40);
    EXPECT_EQ(m.LP.Lo, 300);
    EXPECT_EQ(m.LP.Hi, 40);
    m.LP.Hi = 2;
    EXPECT_EQ(m.LParam, MAKELPARAM(300, 2));
}

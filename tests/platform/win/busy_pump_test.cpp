// The busy pump: the host is served while the program works, and nothing
// of the program runs until the busy time ends.
#include "recorder.h"

#include "platform/gdi/gdi.h"
#include "platform/win/busy_pump.h"
#include "platform/win/window.h"

#include <gtest/gtest.h>

namespace {

using test::Recorder;

constexpr COLORREF RED = RGB(255, 0, 0);

// Each test starts with an active red window and an empty log, so whatever the log holds
// afterwards was caused by the test itself. Activation and the first paint are pumped before the
// log is cleared for that reason.
class BusyPumpTest : public ::testing::Test {
protected:
    support::TestHarness h;
    Recorder rec;
    HWND top;
    void SetUp() override
    {
        rec.Register("Red", 0, CreateSolidBrush(RED));
        top = rec.Top("Red", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 300, 200, "Main");
        h.Activate(top);
        h.Pump();
        rec.Clear();
    }
    void TearDown() override
    {
        // Busy state belongs to the win layer and not to the fixture, so it would leak into the
        // next test. The loop undoes nested begins and those left open by a failed assertion.
        while (win::IsBusyPumping())
            win::EndBusyPump();
    }
    host::WindowId HostId() const { return win::Find(top)->hostId; }
    // Modifiers keep their default value, so a key pushed this way carries no Shift, Control or
    // Alt.
    void Push(host::EventType type, int key = 0)
    {
        host::Event e;
        e.type = type;
        e.window = HostId();
        e.key = key;
        h.Backend().PushEvent(e);
    }
    void PushResize(int width, int height)
    {
        host::Event e;
        e.type = host::EventType::Resized;
        e.window = HostId();
        e.width = width;
        e.height = height;
        h.Backend().PushEvent(e);
    }
    // The title the host shows, which can differ from the text GetWindowText returns.
    std::string HostTitle() { return h.Backend().Window(HostId())->params.title; }
};

TEST_F(BusyPumpTest, AnExposureShowsTheLastFrameAndRunsNoPaintCode)
{
    win::BeginBusyPump();
    h.Backend().Uncover(HostId());
    // Confirms that uncovering really lost the pixels; otherwise the checks after the pump would
    // prove nothing. The pixel at x = 290 shows that the frame comes back over the width and not
    // just in one corner.
    EXPECT_NE(h.Pixel(top, 10, 10), RED);
    EXPECT_FALSE(win::PumpBusy());
    EXPECT_EQ(h.Pixel(top, 10, 10), RED);
    EXPECT_EQ(h.Pixel(top, 290, 10), RED);
    EXPECT_TRUE(rec.log.empty()); // no WM_PAINT, nor anything else
}

TEST_F(BusyPumpTest, LivenessChecksAreAnsweredByEachPump)
{
    win::BusyPumpScope busy;
    h.Backend().Ping();
    // Two pings before a single pump show that one call answers everything that is queued.
    h.Backend().Ping();
    win::PumpBusy();
    EXPECT_EQ(h.Backend().pingsAnswered, 2);
}

TEST_F(BusyPumpTest, InputIsDroppedForGoodAndOnlyEscapeIsReported)
{
    // Shift goes down before the busy time and is released during it. The release message is
    // dropped, yet the key state must follow it, or Shift would seem held down afterwards.
    h.Backend().PushEvent(host::Event { host::EventType::KeyDown, HostId(), 0, 0, 0, 0, VK_SHIFT, host::kShift });
    h.Pump();
    ASSERT_LT(GetKeyState(VK_SHIFT), 0);
    rec.Clear();

    win::BeginBusyPump();
    host::Event click;
    click.window = HostId();
    click.x = 20;
    click.y = 30;
    click.button = host::kLeft;
    for (auto type : { host::EventType::MouseMove, host::EventType::MouseDown, host::EventType::MouseUp }) {
        click.type = type;
        h.Backend().PushEvent(click);
    }
    Push(host::EventType::KeyDown, 'A');
    Push(host::EventType::KeyUp, 'A');
    Push(host::EventType::KeyUp, VK_SHIFT); // modifiers 0: Shift is up
    EXPECT_FALSE(win::PumpBusy());
    Push(host::EventType::KeyDown, VK_RETURN);
    Push(host::EventType::KeyDown, VK_ESCAPE);
    Push(host::EventType::KeyUp, VK_ESCAPE);
    // Escape is reported even though Return came before it in the same batch; the earlier pump
    // with only other input returned false.
    EXPECT_TRUE(win::PumpBusy());
    EXPECT_FALSE(win::PumpBusy()); // reported once
    win::EndBusyPump();
    h.Pump();
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty log.
    EXPECT_TRUE(rec.log.empty()) << rec.log.size() << " messages, the first " << rec.log.front().msg;
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_ESCAPE), 0);
    // Virtual key 0x01 is the left mouse button, whose press and release were both dropped.
    EXPECT_GE(GetKeyState(0x01), 0);
}

TEST_F(BusyPumpTest, ResizeAndCloseWaitForTheEndOfTheBusyTime)
{
    win::BeginBusyPump();
    win::BeginBusyPump(); // nested: the inner end applies nothing
    PushResize(250, 150);
    PushResize(260, 160); // the last size wins
    Push(host::EventType::CloseRequested);
    Push(host::EventType::CloseRequested);
    win::PumpBusy();
    win::EndBusyPump();
    EXPECT_TRUE(rec.log.empty());
    RECT r;
    GetWindowRect(top, &r);
    // Still the old width, since one level of busy time remains open.
    EXPECT_EQ(r.right - r.left, 300);

    win::EndBusyPump();
    // The two resizes merge into one WM_SIZE carrying the final client size, sent directly by the
    // outer end.
    auto sizes = rec.Only({ WM_SIZE });
    ASSERT_EQ(sizes.size(), 1u);
    RECT client;
    GetClientRect(top, &client);
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(client.right, client.bottom));
    EXPECT_EQ(client.right, 260);
    EXPECT_TRUE(rec.Only({ WM_CLOSE }).empty()); // posted, for the loop
    // The close was only posted, so it takes a pump to deliver it. Two requests must give one
    // WM_CLOSE.
    h.Pump();
    EXPECT_EQ(rec.Only({ WM_CLOSE }).size(), 1u);
    EXPECT_FALSE(IsWindow(top)); // DefWindowProc's close
}

TEST_F(BusyPumpTest, AModalLoopWhileBusyTakesTheKeptSizeButNotTheClose)
{
    win::BusyPumpScope busy;
    PushResize(250, 150);
    Push(host::EventType::CloseRequested);
    win::PumpBusy();
    // A message box's loop reads the host as usual.
    MSG msg;
    // Reading messages normally inside the busy time delivers the kept size, so a dialog's owner
    // is laid out correctly. The close stays back, because it would destroy the window under the
    // code that is still working. The scope object ends the busy time when the test returns.
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    EXPECT_EQ(rec.Only({ WM_SIZE }).size(), 1u);
    EXPECT_TRUE(rec.Only({ WM_CLOSE }).empty());
    EXPECT_TRUE(IsWindow(top));
}

TEST_F(BusyPumpTest, TheHostTitleShowsProgressAndComesBack)
{
    win::BeginBusyPump();
    // Only the host's title changes; the program's own window text stays, and that is what a null
    // title restores.
    win::SetHostTitle(top, "Main - Copy 41%");
    EXPECT_EQ(HostTitle(), "Main - Copy 41%");
    char text[32];
    GetWindowText(top, text, sizeof text);
    EXPECT_STREQ(text, "Main");
    win::SetHostTitle(top, nullptr);
    EXPECT_EQ(HostTitle(), "Main");
    win::SetHostTitle(top, "Main - Delete 3%");
    win::EndBusyPump(); // the end restores a title left changed
    EXPECT_EQ(HostTitle(), "Main");
}

} // namespace

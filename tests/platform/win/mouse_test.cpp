// Mouse routing: the window under the point, the capture, double-clicks.
#include "recorder.h"

#include "platform/win/nonclient.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using test::Recorder;

// Checks which window hears a mouse event, and with which message, coordinates and key bits. SetUp
// makes a top-level window without the double-click style and a pane inside it with that style,
// 200 by 100 at (20, 40), then clears the recorder so that tests see only their own input. The
// harness takes points in the client coordinates of the window it is given, and Mouse() reads back
// the client-area messages in order. Double-clicks depend on the time since the last click, so
// loops that click repeatedly advance the clock by a second between cases.
class MouseTest : public ::testing::Test {
protected:
    support::TestHarness h;
    Recorder rec;
    HWND top;
    HWND pane;
    void SetUp() override
    {
        rec.Register("Rec", 0);
        rec.Register("Dbl", CS_DBLCLKS);
        top = rec.Top("Rec", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300);
        pane = rec.Child("Dbl", top, 20, 40, 200, 100, 1);
        h.Pump();
        rec.Clear();
    }
    std::vector<test::Logged> Mouse() const
    {
        return rec.Only({ WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
            WM_RBUTTONDBLCLK });
    }
};

TEST_F(MouseTest, PointsArriveInTheClientCoordinatesOfTheWindowUnderThem)
{
    h.MouseDown(pane, 5, 6);
    // The point (300, 200) lies outside the pane, which spans 20 to 220 by 40 to 140 in the main
    // window, so the main window itself gets the press.
    h.MouseDown(top, 300, 200, host::kRight);
    auto m = Mouse();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].hwnd, pane);
    EXPECT_EQ(m[0].lParam, MAKELPARAM(5, 6));
    EXPECT_EQ(m[1].hwnd, top);
    EXPECT_EQ(m[1].msg, WM_RBUTTONDOWN);
    EXPECT_EQ(m[1].lParam, MAKELPARAM(300, 200));
}

TEST_F(MouseTest, KeyBitsInWParam)
{
    struct Case {
        uint16_t mods;
        int button;
        WPARAM expected;
    } cases[] = {
        { 0, host::kLeft, MK_LBUTTON },
        { host::kShift, host::kLeft, MK_LBUTTON | MK_SHIFT },
        { host::kControl, host::kRight, MK_RBUTTON | MK_CONTROL },
        { host::kShift | host::kControl, host::kRight, MK_RBUTTON | MK_SHIFT | MK_CONTROL },
    };
    for (const Case& c : cases) {
        rec.Clear();
        h.MouseDown(pane, 50, 50, c.button, c.mods);
        h.MouseUp(pane, 50, 50, c.button, c.mods);
        h.Advance(1000); // no double-click with the next case
        auto m = Mouse();
        ASSERT_EQ(m.size(), 2u);
        EXPECT_EQ(m[0].wParam, c.expected);
        // A release reports the state after the button has gone up, so its own bit is missing
        // while Shift and Control remain: MK_RBUTTON | MK_CONTROL goes down and MK_CONTROL comes
        // up.
        EXPECT_EQ(m[1].wParam, c.expected & ~WPARAM(MK_LBUTTON | MK_RBUTTON));
    }
}

// While a window holds the capture it gets all moves, in its own client coordinates, however far
// outside they fall. Negative values are packed into 16 bits: -5 becomes 0xFFFB and -30 becomes
// 0xFFE2, so a reader must widen them as signed.
TEST_F(MouseTest, CaptureGetsOutsideAndNegativePointsAsUnsigned16Bit)
{
    h.MouseDown(pane, 10, 10);
    SetCapture(pane);
    EXPECT_EQ(GetCapture(), pane);
    rec.Clear();
    struct Case {
        int x, y;
        WORD ux, uy;
    } cases[] = {
        { -5, -3, 0xFFFB, 0xFFFD }, // left of and above the pane, still inside the main window
        { 250, 120, 250, 120 }, // right of and below it
        { -30, 10, 0xFFE2, 10 }, // outside the main window altogether
        { 500, 400, 500, 400 },
    };
    for (const Case& c : cases) {
        rec.Clear();
        h.MouseMove(pane, c.x, c.y);
        auto m = Mouse();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].hwnd, pane);
        EXPECT_EQ(LOWORD(uint32_t(m[0].lParam)), c.ux);
        EXPECT_EQ(HIWORD(uint32_t(m[0].lParam)), c.uy);
    }
    rec.Clear();
    h.MouseUp(pane, -40, 350);
    auto m = Mouse();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].msg, WM_LBUTTONUP);
    EXPECT_EQ(LOWORD(uint32_t(m[0].lParam)), WORD(-40));
    ReleaseCapture();
    EXPECT_FALSE(GetCapture());
    rec.Clear();
    // The same point as in the third case above. Without the capture it belongs to no window, so
    // the move is not delivered at all.
    h.MouseMove(pane, -30, 10); // outside every window: nowhere
    EXPECT_TRUE(Mouse().empty());
}

TEST_F(MouseTest, DoubleClickSequenceForBothButtons)
{
    struct Case {
        int button;
        UINT down, up, dbl;
    } cases[] = {
        { host::kLeft, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK },
        { host::kRight, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK },
    };
    for (const Case& c : cases) {
        rec.Clear();
        h.Click(pane, 30, 30, c.button);
        h.Advance(200);
        // 200 ms later and off by 2 and 3 pixels still counts as the same place. The second press
        // arrives as the double-click message instead of a button-down, followed by an ordinary
        // release.
        h.Click(pane, 32, 33, c.button);
        std::vector<UINT> seq;
        for (auto& l : Mouse())
            seq.push_back(l.msg);
        EXPECT_EQ(seq, (std::vector<UINT> { c.down, c.up, c.dbl, c.up }));
        h.Advance(1000);
    }
}

TEST_F(MouseTest, NoDoubleClickWhenTooLateTooFarOrWithoutTheClassStyle)
{
    struct Case {
        HWND target;
        int dx;
        uint64_t wait;
    } cases[] = {
        { HWND(), 0, 501 }, // too late
        { HWND(), 5, 100 }, // too far
    };
    // Each case breaks one condition and keeps the other: 501 ms on the same spot, then 100 ms but
    // 5 pixels away.
    for (const Case& c : cases) {
        rec.Clear();
        h.Click(pane, 30, 30);
        h.Advance(c.wait);
        h.Click(pane, 30 + c.dx, 30);
        EXPECT_TRUE(rec.Only({ WM_LBUTTONDBLCLK }).empty());
        h.Advance(1000);
    }
    rec.Clear();
    // Both clicks come at once on one spot, but the class of this window lacks CS_DBLCLKS, so the
    // second press stays a plain WM_LBUTTONDOWN.
    h.Click(top, 300, 250);
    h.Click(top, 300, 250);
    EXPECT_TRUE(rec.Only({ WM_LBUTTONDBLCLK }).empty());
    EXPECT_EQ(rec.Only({ WM_LBUTTONDOWN }).size(), 2u);
}

TEST_F(MouseTest, DisabledWindowsGetNoInput)
{
    // Only the main window is disabled, yet the pane inside it must go quiet too.
    EnableWindow(top, FALSE);
    rec.Clear();
    h.Click(pane, 10, 10);
    h.Click(top, 300, 250);
    EXPECT_TRUE(Mouse().empty());
}

TEST_F(MouseTest, NonClientPressesNameTheirPartAndTheWheelReachesTheWindowUnderThePointer)
{
    HWND framed = rec.Child("Rec", top, 250, 20, 100, 100, 2, WS_BORDER | WS_VSCROLL);
    SetScrollRange(framed, SB_VERT, 0, 10, TRUE);
    // Answers the press itself, so that the test sees the message without any scroll bar tracking
    // starting from it.
    rec.On(WM_NCLBUTTONDOWN, [](HWND, WPARAM, LPARAM) { return LRESULT(0); });
    h.Pump();
    RECT client;
    GetClientRect(framed, &client);
    // The border takes one pixel on each side and the scroll bar its own width; what is left of
    // the 100 is client area. A point just past client.right therefore hits the bar.
    EXPECT_EQ(client.right, 100 - 2 - GetSystemMetrics(SM_CXVSCROLL));
    rec.Clear();
    h.MouseDown(framed, client.right + 3, 10); // on the scroll bar
    auto nc = rec.Only({ WM_NCLBUTTONDOWN });
    ASSERT_EQ(nc.size(), 1u);
    EXPECT_EQ(nc[0].hwnd, framed);
    EXPECT_EQ(nc[0].wParam, WPARAM(win::NC_VSCROLL));
    POINT screen { client.right + 3, 10 };
    ClientToScreen(framed, &screen);
    // Non-client messages carry screen coordinates, unlike the client messages, so the expected
    // point is converted first.
    EXPECT_EQ(nc[0].lParam, MAKELPARAM(screen.x, screen.y));
    h.MouseUp(framed, client.right + 3, 10);
    rec.Clear();
    h.Wheel(framed, 10, 10, -2);
    auto wheel = rec.Only({ WM_MOUSEWHEEL });
    ASSERT_FALSE(wheel.empty());
    EXPECT_EQ(wheel[0].hwnd, framed);
    // One notch is 120, so two notches back give -240. It is read as a signed value from the low
    // 16 bits of wParam.
    EXPECT_EQ(int16_t(wheel[0].wParam), -240);
}

// A press in a child sends WM_PARENTNOTIFY to its ancestors, nearest first, before the child hears
// the press. The note carries the button message in wParam and the point in the coordinates of the
// window told.
TEST_F(MouseTest, APressOnAChildIsToldToEachAncestorFirst)
{
    HWND inner = rec.Child("Dbl", pane, 30, 20, 50, 40, 3);
    HWND framed = rec.Child("Rec", top, 250, 20, 100, 100, 2, WS_VSCROLL);
    SetScrollRange(framed, SB_VERT, 0, 10, TRUE);
    rec.On(WM_NCLBUTTONDOWN, [](HWND, WPARAM, LPARAM) { return LRESULT(0); });
    h.Pump();
    RECT client;
    GetClientRect(framed, &client);
    struct Note {
        HWND hwnd;
        UINT button;
        POINT at; // in the client coordinates of the window told
    };
    struct Case {
        const char* what;
        std::function<void()> press;
        std::vector<Note> notes;
        HWND pressed; // hears the press after the notes
    };
    // For the grandchild, (5, 6) plus its place (30, 20) gives (35, 26) in the pane, and adding
    // the pane's (20, 40) gives (55, 66) in the main window. A press on the scroll bar is noted as
    // WM_LBUTTONDOWN, although the child itself hears WM_NCLBUTTONDOWN. Top-level presses and
    // moves tell nobody.
    const Case cases[] = {
        { "a grandchild", [&] { h.MouseDown(inner, 5, 6); },
            { { pane, WM_LBUTTONDOWN, { 35, 26 } }, { top, WM_LBUTTONDOWN, { 55, 66 } } }, inner },
        { "the right button", [&] { h.MouseDown(pane, 7, 8, host::kRight); }, { { top, WM_RBUTTONDOWN, { 27, 48 } } },
            pane },
        { "a scroll bar", [&] { h.MouseDown(framed, client.right + 3, 10); },
            { { top, WM_LBUTTONDOWN, { 250 + client.right + 3, 30 } } }, framed },
        { "a top-level window", [&] { h.MouseDown(top, 300, 200); }, {}, top },
        { "a move", [&] { h.MouseMove(inner, 9, 9); }, {}, HWND() },
    };
    for (const Case& c : cases) {
        rec.Clear();
        c.press();
        auto got = rec.Only({ WM_PARENTNOTIFY, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_NCLBUTTONDOWN });
        // The size has to match exactly, so a note too many fails as well. A move expects neither
        // notes nor a press, hence the null window in its row.
        ASSERT_EQ(got.size(), c.notes.size() + (c.pressed ? 1 : 0)) << c.what;
        for (size_t i = 0; i < c.notes.size(); ++i) {
            EXPECT_EQ(got[i].hwnd, c.notes[i].hwnd) << c.what << i;
            EXPECT_EQ(got[i].msg, UINT(WM_PARENTNOTIFY)) << c.what << i;
            EXPECT_EQ(got[i].wParam, WPARAM(c.notes[i].button)) << c.what << i;
            EXPECT_EQ(got[i].lParam, MAKELPARAM(c.notes[i].at.x, c.notes[i].at.y)) << c.what << i;
        }
        if (c.pressed) {
            EXPECT_EQ(got.back().hwnd, c.pressed) << c.what;
        }
        // Both buttons are let go whichever one the case pressed, so none is still down in the
        // next.
        h.MouseUp(top, 0, 0, host::kLeft);
        h.MouseUp(top, 0, 0, host::kRight);
        h.Advance(1000); // no double-click with the next case
    }
    // WS_EX_NOPARENTNOTIFY on the way keeps the note from the windows above.
    SetWindowLong(pane, GWL_EXSTYLE, LONG(WS_EX_NOPARENTNOTIFY));
    rec.Clear();
    // The grandchild lacks the style, so the pane is still told. The pane has it, so the note
    // stops there and the main window hears nothing.
    h.MouseDown(inner, 5, 6);
    auto notes = rec.Only({ WM_PARENTNOTIFY });
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].hwnd, pane);
}

} // namespace

// Scroll bars of a window: range, position, visibility and the messages
// that clicks, drags and the wheel send.
#include "platform/win/nonclient.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/scroll_tracker.h"
#include "tests/platform/win/menu_test_window.h"

#include <gtest/gtest.h>

namespace {

using namespace menutest;

// The pane has both scroll bar styles but starts with no range, so its bars are hidden and its
// client area is the full 200 by 150. Tests that click on a bar must set a range first.
class ScrollBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestClass();
        main = CreateMain(HMENU(), 400, 300);
        ASSERT_TRUE(main);
        pane = CreateChild(main, WS_VSCROLL | WS_HSCROLL, 20, 20, 200, 150);
        ASSERT_TRUE(pane);
        h.Activate(main);
        h.Pump();
        // Creation, activation and the first paint are dropped, so tests count only what they
        // cause.
        Log().clear();
    }

    // The scroll messages the pane got, as (code, position) pairs.
    std::vector<std::pair<int, int>> Scrolls(UINT msg)
    {
        std::vector<std::pair<int, int>> out;
        // The code is the whole of wParam and the position is the low word of lParam.
        for (const Logged& l : Only(msg))
            out.emplace_back(l.wParam, int(LOWORD(uint32_t(l.lParam))));
        return out;
    }

    int ClientWidth()
    {
        RECT r;
        GetClientRect(pane, &r);
        return r.right;
    }

    support::TestHarness h;
    HWND main;
    HWND pane;
};

using Codes = std::vector<std::pair<int, int>>;

TEST_F(ScrollBars, RangeIsClampedToSixteenBitsAndShownOnlyAboveZero)
{
    struct Case {
        int minPos, maxPos;
        int wantMin, wantMax;
        bool shown;
    };
    // Negative ends become 0 and large ones 32767, then a maximum below the minimum is raised to
    // it, so 20..10 becomes 20..20. A bar shows only if room is left between the ends, which is
    // why 40000..70000, clamped to 32767 twice, hides it.
    const Case cases[] = {
        { 0, 50, 0, 50, true },
        { 0, 100000, 0, 32767, true },
        { -100, 10, 0, 10, true },
        { -5, -1, 0, 0, false },
        { 20, 10, 20, 20, false },
        { 0, 0, 0, 0, false },
        { 40000, 70000, 32767, 32767, false },
        { INT32_MIN, INT32_MAX, 0, 32767, true },
    };
    for (const Case& c : cases) {
        SetScrollRange(pane, SB_VERT, c.minPos, c.maxPos, TRUE);
        // Starts from -1, a value no range can have, so a call that wrote nothing would be
        // noticed.
        int lo = -1, hi = -1;
        GetScrollRange(pane, SB_VERT, &lo, &hi);
        EXPECT_EQ(lo, c.wantMin) << c.minPos << ".." << c.maxPos;
        EXPECT_EQ(hi, c.wantMax) << c.minPos << ".." << c.maxPos;
        EXPECT_EQ(win::ScrollBarShown(pane, SB_VERT), c.shown) << c.minPos << ".." << c.maxPos;
    }
    // No style, no bar.
    HWND plain = CreateChild(main, 0, 0, 0, 50, 50);
    SetScrollRange(plain, SB_VERT, 0, 10, TRUE);
    EXPECT_FALSE(win::ScrollBarShown(plain, SB_VERT));
}

TEST_F(ScrollBars, ShowingAndHidingResizesTheClientArea)
{
    EXPECT_EQ(ClientWidth(), 200);
    SetScrollRange(pane, SB_VERT, 0, 5, TRUE);
    EXPECT_EQ(ClientWidth(), 200 - 17);
    ASSERT_FALSE(Only(WM_SIZE).empty());
    // The bar takes 17 pixels off the width, and the window hears of the new client size, 183,
    // through WM_SIZE.
    EXPECT_EQ(LOWORD(uint32_t(Only(WM_SIZE).back().lParam)), 183);
    Log().clear();
    SetScrollRange(pane, SB_VERT, 0, 9, TRUE); // still shown: no new size
    EXPECT_TRUE(Only(WM_SIZE).empty());
    ShowScrollBar(pane, SB_VERT, FALSE);
    EXPECT_EQ(ClientWidth(), 200);
    ShowScrollBar(pane, SB_VERT, TRUE);
    EXPECT_EQ(ClientWidth(), 183);
    SetScrollRange(pane, SB_VERT, 0, 0, TRUE);
    EXPECT_EQ(ClientWidth(), 200);
}

TEST_F(ScrollBars, PositionStaysInsideTheRange)
{
    SetScrollRange(pane, SB_VERT, 0, 10, FALSE);
    // SetScrollPos returns the position before the call. So 50 gives back 0 and stores 10, and
    // then -3 gives back 10 and stores 0.
    EXPECT_EQ(SetScrollPos(pane, SB_VERT, 50, TRUE), 0);
    EXPECT_EQ(GetScrollPos(pane, SB_VERT), 10);
    EXPECT_EQ(SetScrollPos(pane, SB_VERT, -3, TRUE), 10);
    EXPECT_EQ(GetScrollPos(pane, SB_VERT), 0);
    SetScrollPos(pane, SB_VERT, 8, TRUE);
    // Narrowing the range pulls the stored position along, from 8 to 5.
    SetScrollRange(pane, SB_VERT, 0, 5, TRUE);
    EXPECT_EQ(GetScrollPos(pane, SB_VERT), 5);
    EXPECT_EQ(SetScrollPos(pane, SB_VERT, 100000, TRUE), 5);
    EXPECT_EQ(GetScrollPos(pane, SB_VERT), 5);
    // Stale windows and unknown bars fail cleanly.
    EXPECT_EQ(GetScrollPos(HWND(0xFFF0), SB_VERT), 0);
    EXPECT_EQ(SetScrollPos(pane, 7, 3, TRUE), 0);
}

TEST_F(ScrollBars, ArrowAndPageClicksSendTheirCodes)
{
    SetScrollRange(pane, SB_VERT, 0, 50, TRUE);
    // With the position halfway the thumb sits near the middle of the track, about y 66 to 82.
    // That leaves track above it for the page-up click at 22 and below it for the page-down click
    // at 128.
    SetScrollPos(pane, SB_VERT, 25, TRUE);
    h.Pump();
    Log().clear();
    int x = ClientWidth() + 8; // inside the bar
    RECT client;
    GetClientRect(pane, &client);
    int bottom = client.bottom; // 150: arrows 0..16 and 133..149
    struct Case {
        int y;
        int code;
    };
    const Case cases[] = {
        { 5, SB_LINEUP },
        { bottom - 5, SB_LINEDOWN },
        { 22, SB_PAGEUP },
        { bottom - 22, SB_PAGEDOWN },
    };
    for (const Case& c : cases) {
        Log().clear();
        h.Click(pane, x, c.y);
        // The window does not move the position in answer, so the thumb stays in the middle for
        // the next case. Each click gives one step and then SB_ENDSCROLL.
        EXPECT_EQ(Scrolls(WM_VSCROLL), (Codes { { c.code, 0 }, { SB_ENDSCROLL, 0 } })) << "y " << c.y;
    }
    // The horizontal bar, left and right.
    SetScrollRange(pane, SB_HORZ, 0, 10, TRUE);
    // Showing the horizontal bar makes the client area lower, so the rectangle is read again
    // before clicking 8 pixels below it.
    GetClientRect(pane, &client);
    Log().clear();
    h.Click(pane, 5, client.bottom + 8);
    h.Click(pane, client.right - 5, client.bottom + 8);
    EXPECT_EQ(Scrolls(WM_HSCROLL),
        (Codes { { SB_LINELEFT, 0 }, { SB_ENDSCROLL, 0 }, { SB_LINERIGHT, 0 }, { SB_ENDSCROLL, 0 } }));
    // Presses on a bar are non-client input and must not reach the pane as ordinary clicks.
    EXPECT_TRUE(Only(WM_LBUTTONDOWN).empty());
}

TEST_F(ScrollBars, HoldingAnArrowRepeats)
{
    SetScrollRange(pane, SB_VERT, 0, 50, TRUE);
    h.Pump();
    Log().clear();
    int x = ClientWidth() + 8;
    // y 145 is in the lower arrow, 133 to 149. The press itself already sends one step.
    h.MouseDown(pane, x, 145);
    EXPECT_EQ(Scrolls(WM_VSCROLL).size(), 1u);
    // The first repeat comes after SCROLL_REPEAT_DELAY and later ones each SCROLL_REPEAT_RATE: 1
    // step, then 2, then 5 after three more.
    h.Advance(win::SCROLL_REPEAT_DELAY);
    EXPECT_EQ(Scrolls(WM_VSCROLL).size(), 2u);
    for (int i = 0; i < 3; ++i)
        h.Advance(win::SCROLL_REPEAT_RATE);
    EXPECT_EQ(Scrolls(WM_VSCROLL).size(), 5u);
    // Off the arrow it waits; back on it goes on.
    h.MouseMove(pane, 10, 10);
    h.Advance(win::SCROLL_REPEAT_RATE);
    h.Advance(win::SCROLL_REPEAT_RATE);
    EXPECT_EQ(Scrolls(WM_VSCROLL).size(), 5u);
    h.MouseMove(pane, x, 145);
    h.Advance(win::SCROLL_REPEAT_RATE);
    EXPECT_EQ(Scrolls(WM_VSCROLL).size(), 6u);
    // The button is released away from the bar, and the tracking must still hear of it and end.
    h.MouseUp(pane, 10, 10);
    EXPECT_EQ(Scrolls(WM_VSCROLL).back(), std::make_pair(int(SB_ENDSCROLL), 0));
    EXPECT_FALSE(win::ScrollTracker::Active());
    h.Advance(1000);
    // Six steps and one SB_ENDSCROLL make seven. A repeat timer left running would add more during
    // the second that has just passed.
    EXPECT_EQ(Scrolls(WM_VSCROLL).size(), 7u);
}

TEST_F(ScrollBars, AReleaseQueuedWithThePressEndsTheTracking)
{
    SetScrollRange(pane, SB_VERT, 0, 50, TRUE);
    h.Pump();
    int x = ClientWidth() + 8;
    RECT client;
    GetClientRect(pane, &client);
    struct Case {
        int y;
        int taps;
        Codes codes;
    };
    // At position 0 the thumb covers y 17 to 33. So 25 hits the thumb, and releasing it unmoved
    // reports position 0, while 22 above the bottom is track below it and pages down.
    const Case cases[] = {
        { client.bottom - 5, 1, { { SB_LINEDOWN, 0 }, { SB_ENDSCROLL, 0 } } },
        { client.bottom - 22, 1, { { SB_PAGEDOWN, 0 }, { SB_ENDSCROLL, 0 } } },
        { 5, 1, { { SB_LINEUP, 0 }, { SB_ENDSCROLL, 0 } } },
        { 25, 1, { { SB_THUMBPOSITION, 0 }, { SB_ENDSCROLL, 0 } } },
        // Two taps in one batch: two steps, each ended.
        { client.bottom - 5, 2, { { SB_LINEDOWN, 0 }, { SB_ENDSCROLL, 0 }, { SB_LINEDOWN, 0 }, { SB_ENDSCROLL, 0 } } },
    };
    for (const Case& c : cases) {
        SetScrollPos(pane, SB_VERT, 0, TRUE);
        h.Pump();
        Log().clear();
        // Press and release arrive in one batch, so the release is already waiting when the
        // tracking starts. It must be found there, or the bar would go on repeating with no button
        // held.
        h.Together([&] {
            for (int i = 0; i < c.taps; ++i) {
                h.MouseDown(pane, x, c.y);
                h.MouseUp(pane, x, c.y);
            }
        });
        EXPECT_FALSE(win::ScrollTracker::Active()) << "y " << c.y;
        // The capture has to be given back too; otherwise the pane would go on getting all mouse
        // input.
        EXPECT_EQ(GetCapture(), HWND()) << "y " << c.y;
        h.Advance(2000); // no repeat follows
        EXPECT_EQ(Scrolls(WM_VSCROLL), c.codes) << "y " << c.y << ", " << c.taps << " taps";
    }
}

TEST_F(ScrollBars, DraggingTheThumbTracksThenPositions)
{
    SetScrollRange(pane, SB_VERT, 0, 99, TRUE);
    h.Pump();
    Log().clear();
    int x = ClientWidth() + 8;
    // Track 17..133, thumb 17 high: 99 positions over 99 pixels.
    h.MouseDown(pane, x, 25);
    // Taking hold of the thumb sends nothing until it moves.
    EXPECT_TRUE(Scrolls(WM_VSCROLL).empty());
    // Ten pixels down are ten positions, since 99 positions share 99 pixels. The move to 500 stops
    // at the end of the range, 99, and the release repeats that as the final position.
    h.MouseMove(pane, x, 35);
    h.MouseMove(pane, x, 500); // far past the end
    h.MouseUp(pane, x, 500);
    EXPECT_EQ(Scrolls(WM_VSCROLL),
        (Codes { { SB_THUMBTRACK, 10 }, { SB_THUMBTRACK, 99 }, { SB_THUMBPOSITION, 99 }, { SB_ENDSCROLL, 0 } }));
    // The bar only reports: the window sets the position itself.
    EXPECT_EQ(GetScrollPos(pane, SB_VERT), 0);
}

TEST_F(ScrollBars, TheWheelSendsThreeLinesAStep)
{
    h.Wheel(pane, 10, 10, 1);
    EXPECT_TRUE(Scrolls(WM_VSCROLL).empty()) << "no bar, no scrolling";
    SetScrollRange(pane, SB_VERT, 0, 50, TRUE);
    h.Pump();
    Log().clear();
    h.Wheel(pane, 10, 10, 1);
    // The parentheses make three copies of the pair. The whole list is compared, so the wheel must
    // send no SB_ENDSCROLL after its lines.
    EXPECT_EQ(Scrolls(WM_VSCROLL), (Codes(3, { SB_LINEUP, 0 })));
    Log().clear();
    h.Wheel(pane, 10, 10, -2);
    EXPECT_EQ(Scrolls(WM_VSCROLL), (Codes(6, { SB_LINEDOWN, 0 })));
}

TEST_F(ScrollBars, ABarDrawsArrowsAndThumb)
{
    SetScrollRange(pane, SB_VERT, 0, 10, TRUE);
    h.Pump();
    // The bar begins at the first column past the client area, so x0 is its outline and x0 + 8 its
    // middle. Row 60 is bare trough, as the thumb at position 0 ends at row 33.
    int x0 = ClientWidth();
    // The outline is black, the trough light grey.
    EXPECT_EQ(h.Pixel(pane, x0, 60), RGB(0, 0, 0));
    EXPECT_EQ(h.Pixel(pane, x0 + 8, 60), RGB(192, 192, 192));
    // The up arrow's tip is black in the middle of its button.
    bool tip = false;
    // Looks through the rows inside the button, so the test does not depend on the exact row of
    // the tip.
    for (int y = 2; y < 15; ++y)
        tip = tip || h.Pixel(pane, x0 + 8, y) == RGB(0, 0, 0);
    EXPECT_TRUE(tip);
}

TEST_F(ScrollBars, ADestroyedWindowLeavesNoBarBehind)
{
    SetScrollRange(pane, SB_VERT, 0, 20, TRUE);
    SetScrollPos(pane, SB_VERT, 7, TRUE);
    ASSERT_TRUE(win::ScrollBarShown(pane, SB_VERT));
    // The range and position were set to something other than zero first, so zeros after this show
    // that the state went with the window.
    DestroyWindow(pane);
    EXPECT_FALSE(win::ScrollBarShown(pane, SB_VERT));
    EXPECT_EQ(GetScrollPos(pane, SB_VERT), 0);
    // A new window starts with no range and no position.
    HWND again = CreateChild(main, WS_VSCROLL, 20, 20, 200, 150);
    int lo = -1, hi = -1;
    GetScrollRange(again, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 0);
    EXPECT_EQ(GetScrollPos(again, SB_VERT), 0);
    EXPECT_FALSE(win::ScrollBarShown(again, SB_VERT));
}

} // namespace

// The scroller: ranges clamped to the bar, the position inside the range,
// pages from the window size, the scroll requests and scrolled painting.
#include "platform/dialogs/paint_tools.h"
#include "platform/owl/owl.h"
#include "platform/win/user.h"
#include "tests/support/test_harness.h"

#include <gtest/gtest.h>

namespace {

// A framed window with both scroll bars and a TScroller of its own, painting one small square at a
// fixed place in the content so that a test can tell by a single pixel how far the painting has
// moved.
class TPane : public TWindow {
public:
    TPane()
        : TWindow(nullptr, "Pane")
    {
        // Both scroll bar styles are set because the tests read the range of each bar back from
        // the window.
        Attr.Style = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE;
        Attr.X = 10;
        Attr.Y = 10;
        Attr.W = 300;
        Attr.H = 240;
        // One scroll unit is 8 x 8 pixels. The horizontal range of -1 ends up as 0, and the
        // vertical range of 50 units lets the content move up by at most 400 pixels.
        Scroller = std::make_unique<TScroller>(this, 8, 8, -1, 50);
    }
    const char* GetClassName() override { return "TPaneTest"; }
    // A red square at content (16, 200), 4 × 4.
    void Paint(HDC dc, PAINTSTRUCT&) override
    {
        RECT r { 16, 200, 20, 204 };
        dialogs::FillSolid(dc, r, RGB(255, 0, 0));
    }
};

struct ScrollerTest : ::testing::Test {
    // Members are built in the order of declaration, so the harness exists before the application
    // and outlives it.
    support::TestHarness h;
    TApplication app { "App", HINSTANCE(), HINSTANCE(), "", SW_SHOW };
    TPane* pane = nullptr;
    void SetUp() override
    {
        pane = new TPane;
        app.MainWindow = app.MakeWindow(pane);
        ASSERT_TRUE(pane);
        // The first paint has to be done before a test body runs, since the painting test reads a
        // pixel straight away.
        h.Pump();
    }
};

} // namespace

TEST_F(ScrollerTest, RangesClampToTheBarAndThePositionStaysInside)
{
    TScroller& s = *pane->Scroller;
    EXPECT_EQ(s.XRange, 0);
    EXPECT_EQ(s.YRange, 50);
    int lo = -1, hi = -1;
    GetScrollRange(pane->HWindow, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 50);
    GetScrollRange(pane->HWindow, SB_HORZ, &lo, &hi);
    EXPECT_EQ(hi, 0);
    s.ScrollTo(0, 40);
    EXPECT_EQ(s.YPos, 40);
    EXPECT_EQ(GetScrollPos(pane->HWindow, SB_VERT), 40);
    s.SetRange(-1, 10);
    // Shrinking the range pulls the position along, here from 40 to 10.
    EXPECT_EQ(s.YPos, 10);
    s.SetRange(-1, -3);
    EXPECT_EQ(s.YRange, 0);
    EXPECT_EQ(s.YPos, 0);
    s.SetRange(-1, 100000);
    EXPECT_EQ(s.YRange, TScroller::MAX_RANGE);
    s.ScrollTo(0, 99999);
    EXPECT_EQ(s.YPos, 32767);
    GetScrollRange(pane->HWindow, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 32767);
    s.ScrollTo(-5, -5);
    EXPECT_EQ(s.XPos, 0);
    EXPECT_EQ(s.YPos, 0);
    // The bar scale for ranges past the bar, kept for a wider range later.
    EXPECT_EQ(TScroller::BarScale(32767), 1);
    // The scale is rounded up: 70000 / 32767 is a little over 2, so one step of the bar has to
    // stand for 3 units.
    EXPECT_EQ(TScroller::BarScale(70000), 3);
}

TEST_F(ScrollerTest, AWidenedRangeIsReachedByTheThumb)
{
    TScroller& s = *pane->Scroller;
    // The limit is raised before SetRange, which would otherwise cut 70001 down to the default
    // limit.
    s.MaxRange = 1000000;
    s.SetRange(-1, 70001); // scale 3: the bar ends at 23333
    int lo = -1, hi = -1;
    GetScrollRange(pane->HWindow, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 23333);
    // At scale 3 the bar's end gives only 23333 * 3 = 69999, so the thumb at the very end has to
    // count as the end of the range, or the last two units could not be reached.
    s.VScroll(SB_THUMBPOSITION, hi);
    EXPECT_EQ(s.YPos, 70001);
    s.VScroll(SB_THUMBTRACK, 100);
    EXPECT_EQ(s.YPos, 300);
}

TEST_F(ScrollerTest, PagesFollowTheWindowSizeAndRequestsMoveThePosition)
{
    TScroller& s = *pane->Scroller;
    RECT rc;
    GetClientRect(pane->HWindow, &rc);
    EXPECT_EQ(s.YPage, rc.bottom / 8);
    MoveWindow(pane->HWindow, 10, 10, 300, 160, TRUE);
    GetClientRect(pane->HWindow, &rc);
    EXPECT_EQ(s.YPage, rc.bottom / 8);
    // Read after the resize, as the steps below reckon with the page of the smaller window.
    long page = s.YPage;
    struct Step {
        WPARAM code;
        int thumb;
        long expected;
    };
    // The steps share one scroller, so each starts where the one before it ended: the page up
    // leaves from 33, and the line down after SB_BOTTOM stays at 50.
    const Step steps[] = {
        { SB_LINEUP, 0, 0 },
        { SB_LINEDOWN, 0, 1 },
        { SB_PAGEDOWN, 0, 1 + page },
        { SB_THUMBPOSITION, 30, 30 },
        { SB_THUMBTRACK, 33, 33 },
        { SB_PAGEUP, 0, 33 - page },
        { SB_BOTTOM, 0, 50 },
        { SB_LINEDOWN, 0, 50 },
        { SB_TOP, 0, 0 },
    };
    for (const Step& st : steps) {
        // The request code travels in wParam and the thumb position in the low word of lParam.
        SendMessage(pane->HWindow, WM_VSCROLL, st.code, MAKELPARAM(st.thumb, 0));
        EXPECT_EQ(s.YPos, st.expected) << st.code;
    }
}

TEST_F(ScrollerTest, PaintingIsMovedByThePosition)
{
    EXPECT_EQ(h.Pixel(pane->HWindow, 17, 201), RGB(255, 0, 0));
    pane->Scroller->ScrollTo(0, 10); // 80 pixels up
    h.Pump();
    // Ten units of 8 pixels take the probe from y = 201 to y = 121.
    EXPECT_EQ(h.Pixel(pane->HWindow, 17, 121), RGB(255, 0, 0));
    EXPECT_NE(h.Pixel(pane->HWindow, 17, 201), RGB(255, 0, 0));
    // The wheel scrolls three lines a step, towards the top when pushed away.
    h.Wheel(pane->HWindow, 50, 50, 1);
    EXPECT_EQ(pane->Scroller->YPos, 7);
    h.Wheel(pane->HWindow, 50, 50, -2);
    // Two steps back are six lines, from 7 to 13.
    EXPECT_EQ(pane->Scroller->YPos, 13);
}

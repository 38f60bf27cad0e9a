// The paint cycle: update regions, the erase with the class brush, clipping
// of children and siblings, and drawing on window DCs.
#include "recorder.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

namespace {

using test::Recorder;

constexpr COLORREF WHITE = RGB(255, 255, 255), GREY = RGB(192, 192, 192), RED = RGB(255, 0, 0), BLACK = RGB(0, 0, 0);

// The dotted pattern: white where row and column are both even, grey
// elsewhere, and a red mark at (0, 0) to show where the tiling starts.
HBRUSH MarkedPattern()
{
    // Pixels are stored row by row, so (x, y) is at y * 16 + x.
    std::vector<uint32_t> px(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            px[size_t(y * 16 + x)] = gdi::PixelFromColor((x % 2 == 0 && y % 2 == 0) ? WHITE : GREY);
    // Has to follow the loop, which has just made this pixel white.
    px[0] = gdi::PixelFromColor(RED);
    HBITMAP bitmap = gdi::CreateBitmapFromPixels(16, 16, px.data());
    LOGBRUSH lb;
    // For BS_PATTERN the bitmap's handle travels in lbHatch, and lbColor has no effect.
    lb.lbStyle = BS_PATTERN;
    lb.lbColor = GREY;
    lb.lbHatch = int(bitmap.value);
    return CreateBrushIndirect(&lb);
}

class PaintTest : public ::testing::Test {
protected:
    support::TestHarness h;
    Recorder rec;
    void SetUp() override
    {
        rec.Register("Pattern", CS_HREDRAW | CS_VREDRAW, MarkedPattern());
        rec.Register("White", 0, GetStockObject(WHITE_BRUSH));
        // The colour index is raised by one because a value of zero would mean no background brush
        // at all.
        rec.Register("Plain", 0, HBRUSH(uint32_t(COLOR_BTNFACE + 1)));
    }
    // Counts the paints since the last Clear, so tests clear the log once the first paint is done.
    size_t PaintsOf(HWND w) const
    {
        size_t n = 0;
        for (auto& l : rec.Only({ WM_PAINT }))
            n += l.hwnd == w;
        return n;
    }
};

TEST_F(PaintTest, EraseTilesThePatternFromEachClientOrigin)
{
    HWND top = rec.Top("Pattern", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 300, 200, "Main");
    // The offset (21, 41) is no multiple of 16. If the child's erase followed the parent's tiling,
    // its corner would be pattern pixel (5, 9), which is grey; it is red only when the tiling
    // starts at the child's own origin.
    HWND child = rec.Child("Pattern", top, 21, 41, 60, 40, 1);
    h.Pump();
    struct Probe {
        HWND w;
        int x, y;
        COLORREF expected;
    } probes[] = {
        { top, 0, 0, RED },
        { top, 16, 0, RED },
        { top, 16, 32, RED },
        { top, 1, 0, GREY },
        { top, 2, 0, WHITE },
        { top, 2, 1, GREY },
        { top, 4, 2, WHITE },
        { top, 20, 40, WHITE },
        { child, 0, 0, RED },
        { child, 16, 16, RED },
        { child, 1, 1, GREY },
        { child, 2, 2, WHITE },
    };
    for (const Probe& p : probes)
        EXPECT_EQ(h.Pixel(p.w, p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
    EXPECT_EQ(rec.Only({ WM_ERASEBKGND }).size(), 2u);
}

TEST_F(PaintTest, SystemColourPlusOneNamesTheColoursBrush)
{
    HWND top = rec.Top("Plain", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50);
    h.Pump();
    EXPECT_EQ(h.Pixel(top, 10, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), WHITE);
}

TEST_F(PaintTest, PaintComesOnceForManyInvalidationsAndValidates)
{
    HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    h.Pump();
    rec.Clear();
    RECT a { 0, 0, 10, 10 }, b { 50, 50, 60, 70 };
    InvalidateRect(top, &a, TRUE);
    InvalidateRect(top, &b, FALSE);
    RECT update;
    // The update rectangle is the bounds of both areas: 0 to 60 across and 0 to 70 down. FALSE
    // asks for it without erasing.
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_EQ(update.right, 60);
    EXPECT_EQ(update.bottom, 70);
    h.Pump();
    EXPECT_EQ(PaintsOf(top), 1u);
    // The default handling of WM_PAINT has validated the window. A region left over here would
    // bring another paint in the second pump.
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
    h.Pump();
    EXPECT_EQ(PaintsOf(top), 1u);
}

TEST_F(PaintTest, ClipChildrenKeepsTheParentOffItsChildren)
{
    for (DWORD clip : { DWORD(0), DWORD(WS_CLIPCHILDREN) }) {
        HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE | clip, 0, 0, 100, 100);
        HWND child = rec.Child("White", top, 10, 10, 30, 30, 1);
        // Only the parent draws black, over the child's place too. BeginPaint and EndPaint run for
        // every window, because a window that is not validated would go on getting WM_PAINT.
        rec.On(WM_PAINT, [&](HWND hwnd, WPARAM, LPARAM) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            if (hwnd == top) {
                RECT all { 0, 0, 100, 100 };
                FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
            }
            EndPaint(hwnd, &ps);
            return LRESULT(0);
        });
        h.Pump();
        rec.Clear();
        InvalidateRect(top, nullptr, TRUE);
        h.Pump();
        // Without the style the parent paints over the child, which then has to paint again; with
        // it the child is left out of the parent's update. The child looks white both times, so
        // the count is what tells the two apart.
        EXPECT_EQ(PaintsOf(child), clip ? 0u : 1u);
        EXPECT_EQ(h.Pixel(child, 5, 5), WHITE);
        EXPECT_EQ(h.Pixel(top, 5, 5), BLACK);
        rec.On(WM_PAINT, nullptr);
        DestroyWindow(top);
    }
}

TEST_F(PaintTest, HigherSiblingsClipLowerOnes)
{
    HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
    HWND upper = rec.Child("Plain", top, 0, 0, 40, 40, 1); // created first: on top
    // The two overlap from 20 to 39 both ways. The lower one fills itself black, so any drawing
    // that is not clipped would show in that square.
    HWND lower = rec.Child("White", top, 20, 20, 40, 40, 2);
    rec.On(WM_PAINT, [&](HWND hwnd, WPARAM, LPARAM) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (hwnd == lower) {
            RECT all { 0, 0, 40, 40 };
            FillRect(dc, &all, GetStockObject(BLACK_BRUSH));
        }
        EndPaint(hwnd, &ps);
        return LRESULT(0);
    });
    h.Pump();
    EXPECT_EQ(h.Pixel(upper, 30, 30), GetSysColor(COLOR_BTNFACE));
    // (25, 25) in the lower window is (45, 45) in the parent, clear of the upper one.
    EXPECT_EQ(h.Pixel(lower, 25, 25), BLACK);
    EXPECT_EQ(GetWindow(top, GW_CHILD), upper);
}

TEST_F(PaintTest, MoveWindowWithRepaintRedrawsTheOldAndTheNewPlace)
{
    HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = rec.Child("Plain", top, 0, 0, 20, 20, 1);
    h.Pump();
    EXPECT_EQ(h.Pixel(top, 5, 5), GetSysColor(COLOR_BTNFACE));
    MoveWindow(child, 50, 50, 30, 30, TRUE);
    h.Pump();
    // (5, 5) was under the child before the move, so the parent has to erase it; (75, 75) lies in
    // the new place, 50 to 79.
    EXPECT_EQ(h.Pixel(top, 5, 5), WHITE);
    EXPECT_EQ(h.Pixel(top, 75, 75), GetSysColor(COLOR_BTNFACE));
    RECT r;
    GetClientRect(child, &r);
    EXPECT_EQ(r.right, 30);
    auto sizes = rec.Only({ WM_SIZE });
    // The child grew from 20 to 30, so the last WM_SIZE in the log is the one from the move.
    EXPECT_EQ(sizes.back().lParam, MAKELPARAM(30, 30));
}

// Black squares drawn straight on a window, outside its paint cycle, so
// only moved bits can show them later.
void DrawSquares(HWND w, std::initializer_list<RECT> squares)
{
    // The class brushes in these tests are not black, so a later repaint wipes the squares and
    // gives itself away.
    HDC dc = GetDC(w);
    for (const RECT& r : squares)
        FillRect(dc, &r, GetStockObject(BLACK_BRUSH));
    ReleaseDC(w, dc);
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PaintTest, ScrollWindowMovesTheBitsAndPaintsOnlyWhatIsUncovered)
{
    struct Case {
        int dx, dy;
        RECT update;
    } cases[] = {
        { 5, 0, { 0, 0, 5, 100 } }, { 0, -7, { 0, 93, 100, 100 } },
        { -3, 4, { 0, 0, 100, 100 } }, // two strips: their bounds
    };
    for (const Case& c : cases) {
        HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
        h.Pump();
        DrawSquares(top, { { 20, 20, 30, 30 } });
        h.Pump();
        rec.Clear();
        EXPECT_TRUE(ScrollWindow(top, c.dx, c.dy, nullptr, nullptr));
        RECT update;
        EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
        EXPECT_TRUE(SameRect(update, c.update)) << c.dx << "," << c.dy;
        h.Pump();
        EXPECT_EQ(PaintsOf(top), 1u);
        // The first two probes are opposite corners of the square and the others lie just outside
        // its four edges. All are shifted by the scroll: for (5, 0) the corner (20, 20) is looked
        // for at (25, 20).
        struct Probe {
            int x, y;
            COLORREF expected;
        } probes[] = {
            { 20, 20, BLACK },
            { 29, 29, BLACK },
            { 19, 25, WHITE },
            { 30, 25, WHITE },
            { 25, 19, WHITE },
            { 25, 30, WHITE },
        };
        for (const Probe& p : probes)
            EXPECT_EQ(h.Pixel(top, p.x + c.dx, p.y + c.dy), p.expected)
                << "scrolled " << c.dx << "," << c.dy << " at " << p.x << "," << p.y;
        DestroyWindow(top);
    }
}

TEST_F(PaintTest, ScrollWindowCarriesThePendingUpdateAlong)
{
    HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    h.Pump();
    RECT pending { 50, 50, 60, 60 };
    InvalidateRect(top, &pending, TRUE);
    ScrollWindow(top, 0, 10, nullptr, nullptr);
    RECT strip { 0, 0, 100, 10 }, update;
    // Takes the newly uncovered strip out of the update, leaving only the pending part, now 10
    // lower. With the strip still in it, the bounds would be 0, 0, 100, 70.
    ValidateRect(top, &strip);
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_TRUE(SameRect(update, RECT { 50, 60, 60, 70 }));
}

TEST_F(PaintTest, ScrollWindowInsideARectangleLeavesTheRestAlone)
{
    HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = rec.Child("Plain", top, 70, 70, 20, 20, 1);
    h.Pump();
    DrawSquares(top, { { 20, 20, 30, 30 }, { 60, 20, 70, 30 } });
    h.Pump();
    rec.Clear();
    RECT left { 0, 0, 50, 100 };
    // The rectangle is both the area to scroll and the clip. The square at x 20 moves from rows 20
    // to 29 down to 30 to 39; the one at x 60 and the child at x 70 lie outside and stay.
    ScrollWindow(top, 0, 10, &left, &left);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_TRUE(SameRect(update, RECT { 0, 0, 50, 10 }));
    h.Pump();
    EXPECT_EQ(h.Pixel(top, 25, 35), BLACK);
    EXPECT_EQ(h.Pixel(top, 25, 25), WHITE);
    EXPECT_EQ(h.Pixel(top, 65, 25), BLACK);
    EXPECT_EQ(h.Pixel(top, 65, 35), WHITE);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 70);
    EXPECT_EQ(PaintsOf(child), 0u);
}

TEST_F(PaintTest, ScrollWindowMovesTheChildrenWithTheirBits)
{
    // The child has to travel with its bits whether or not the parent clips its children.
    for (DWORD clip : { DWORD(0), DWORD(WS_CLIPCHILDREN) }) {
        HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE | clip, 0, 0, 100, 100);
        HWND child = rec.Child("Plain", top, 40, 40, 20, 20, 1);
        h.Pump();
        DrawSquares(child, { { 0, 0, 5, 5 } });
        h.Pump();
        rec.Clear();
        ScrollWindow(top, 10, 0, nullptr, nullptr);
        h.Pump();
        POINT at { 0, 0 };
        ClientToScreen(child, &at);
        EXPECT_EQ(at.x, 50);
        // Where the child's bits could move they were not painted again.
        EXPECT_EQ(PaintsOf(child), 0u) << "clip children " << clip;
        // The black corner was drawn outside the paint cycle, so it can still be here only if the
        // child's pixels were moved.
        EXPECT_EQ(h.Pixel(child, 2, 2), BLACK);
        EXPECT_EQ(h.Pixel(child, 10, 10), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(h.Pixel(top, 45, 45), WHITE);
        DestroyWindow(top);
    }
}

TEST_F(PaintTest, ScrollWindowPaintsTheHiddenPartOfAChildThatComesIntoView)
{
    HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = rec.Child("Plain", top, -10, 40, 20, 20, 1);
    h.Pump();
    DrawSquares(child, { { 0, 0, 20, 20 } }); // only its right half shows
    h.Pump();
    rec.Clear();
    // The child goes from x -10 to 0, which uncovers its columns 0 to 9. Those have no bits on
    // screen to move and must be painted, while columns 10 to 19 keep the black that moved with
    // them.
    ScrollWindow(top, 10, 0, nullptr, nullptr);
    h.Pump();
    EXPECT_EQ(PaintsOf(child), 1u);
    EXPECT_EQ(h.Pixel(child, 5, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(h.Pixel(child, 15, 5), BLACK);
}

TEST_F(PaintTest, GetUpdateRectErasesWhenAsked)
{
    for (BOOL erase : { FALSE, TRUE }) {
        HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
        h.Pump();
        DrawSquares(top, { { 0, 0, 100, 100 } });
        h.Pump();
        rec.Clear();
        RECT part { 10, 10, 20, 20 }, update;
        InvalidateRect(top, &part, TRUE);
        // With TRUE the erase is sent during this call and the later paint must not repeat it;
        // with FALSE it waits for the paint.
        EXPECT_TRUE(GetUpdateRect(top, &update, erase));
        EXPECT_EQ(rec.Only({ WM_ERASEBKGND }).size(), erase ? 1u : 0u);
        h.Pump();
        EXPECT_EQ(rec.Only({ WM_ERASEBKGND }).size(), 1u) << "erased once, by whichever came first";
        EXPECT_EQ(h.Pixel(top, 15, 15), WHITE);
        // Outside the invalid part the black must survive, so the erase is clipped to the update
        // region.
        EXPECT_EQ(h.Pixel(top, 25, 25), BLACK);
        DestroyWindow(top);
    }
}

TEST_F(PaintTest, LineEndPointsOnAWindowDC)
{
    HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = rec.Child("White", top, 10, 10, 50, 50, 1);
    h.Pump();
    HDC dc = GetDC(child);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveTo(dc, 0, 5);
    // A line leaves out its end point: from 0 to 10 it sets columns 0 to 9, and column 10 stays
    // white.
    LineTo(dc, 10, 5);
    MoveTo(dc, 20, 0);
    LineTo(dc, 20, 10);
    MoveTo(dc, 45, 5);
    LineTo(dc, 70, 5); // runs out of the child: clipped at its edge
    ReleaseDC(child, dc);
    h.Pump();
    struct Probe {
        int x, y;
        COLORREF expected;
    } probes[] = {
        { 0, 5, BLACK },
        { 9, 5, BLACK },
        { 10, 5, WHITE },
        { 20, 0, BLACK },
        { 20, 9, BLACK },
        { 20, 10, WHITE },
        { 49, 5, BLACK },
    };
    for (const Probe& p : probes)
        EXPECT_EQ(h.Pixel(child, p.x, p.y), p.expected) << p.x << "," << p.y;
    // The child is 50 wide at (10, 10), so its column 50 would be the parent's column 60.
    EXPECT_EQ(h.Pixel(top, 60, 15), WHITE); // parent pixel beside the child: untouched
}

TEST_F(PaintTest, CentredBottomAlignedTextOnAWindowDC)
{
    HWND top = rec.Top("White", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100);
    h.Pump();
    HDC dc = GetDC(top);
    SetTextAlign(dc, TA_CENTER | TA_BOTTOM);
    SetTextColor(dc, BLACK);
    // A red background makes the text box differ from the white window even where no glyph has
    // ink. The checks ask only for "not white", as a pixel may be red or black.
    SetBkColor(dc, RED);
    SIZE size;
    GetTextExtentPoint(dc, "Wm", 2, &size);
    TextOut(dc, 100, 60, "Wm", 2);
    ReleaseDC(top, dc);
    h.Pump();
    ASSERT_GT(size.cx, 0);
    // If the text were 20 wide, the box would run from column 90 to 109, so column 89 and column
    // 110 stay white.
    int left = 100 - size.cx / 2;
    // The opaque box ends at y = 59 and is centred on x = 100.
    EXPECT_NE(h.Pixel(top, left, 60 - size.cy), WHITE);
    EXPECT_NE(h.Pixel(top, left, 59), WHITE);
    EXPECT_EQ(h.Pixel(top, left, 60), WHITE);
    EXPECT_EQ(h.Pixel(top, left, 60 - size.cy - 1), WHITE);
    EXPECT_EQ(h.Pixel(top, left - 1, 59), WHITE);
    EXPECT_EQ(h.Pixel(top, left + size.cx, 59), WHITE);
    EXPECT_NE(h.Pixel(top, left + size.cx - 1, 59), WHITE);
}

} // namespace

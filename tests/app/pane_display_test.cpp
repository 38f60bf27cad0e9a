// The pane's grid: column counts, the strict hit area, the scroll range, the
// paint's cursor discipline and the selection's pixels.
#include "pane/filer_pane.h"
#include "pane/pane_grid.h"
#include "platform/gdi/gdi.h"
#include "platform/owl/scroller.h"
#include "platform/win/user.h"
#include "tests/app/app_fixture.h"

#include <cstdio>
#include <set>

namespace {

class PaneDisplayTest : public AppTest {
protected:
    // Files F00.TXT, F01.TXT ... in C:\, then the program started.
    void StartWithFiles(int n)
    {
        for (int i = 0; i < n; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%02d.TXT", i);
            MakeFile(name);
        }
        ASSERT_NE(Start(), nullptr);
    }
    // Sizes the upper pane so that its client area is w x h.
    void SizePane(int w, int h)
    {
        HWND p = main->pane1->HWindow;
        for (int round = 0; round < 4; ++round) {
            // The range decides whether the vertical bar takes room.
            main->pane1->UpdateScrollRange();
            harness->Pump();
            RECT outer, client;
            GetWindowRect(p, &outer);
            GetClientRect(p, &client);
            if (client.right == w && client.bottom == h)
                break;
            POINT tl { outer.left, outer.top };
            ScreenToClient(main->HWindow, &tl);
            MoveWindow(p, tl.x, tl.y, w + (outer.right - outer.left) - client.right,
                h + (outer.bottom - outer.top) - client.bottom, TRUE);
        }
        RECT client;
        GetClientRect(p, &client);
        ASSERT_EQ(client.right, w);
        ASSERT_EQ(client.bottom, h);
    }
    TFilerPane* Pane() { return main->pane1; }
    FileEntry* Entry(int n) { return main->list1.At(n); }
};

} // namespace

TEST(PaneGrid, ColumnsAndCells)
{
    struct Case {
        int width;
        int columns;
    };
    for (Case c :
        { Case { 0, 1 }, Case { 219, 1 }, Case { 220, 2 }, Case { 329, 2 }, Case { 330, 3 }, Case { 450, 4 } }) {
        EXPECT_EQ(GridColumns(c.width), c.columns) << c.width;
        // The closed form agrees with the wrap test walked cell by cell.
        GridCell walk;
        for (int i = 0; i < 3 * c.columns + 1; ++i) {
            GridCell at = GridCellOf(i, c.width);
            EXPECT_EQ(at.x, walk.x) << c.width << " item " << i;
            EXPECT_EQ(at.y, walk.y) << c.width << " item " << i;
            walk.Advance(c.width);
        }
    }
}

TEST(PaneGrid, ScrollRange)
{
    struct Case {
        int64_t count;
        int width;
        int height;
        int32_t range;
    };
    const Case cases[] = {
        { 8, 450, 200, -3 }, // next free cell in the third row, y 120
        { 0, 450, 58, 0 }, // empty: (65 - H) / 8
        { 0, 450, 57, 1 },
        { 0, 450, 0, 8 },
        { 7, 450, 200, -10 },
        { 9, 450, 200, -3 },
        { 12, 450, 200, 3 }, // a full last row adds an empty one
        // Far past 16 bits: 100,000 entries in one column.
        { 100000, 219, 200, int32_t((10 + 55LL * 100000 + 55 - 200) / 8) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridScrollRange(c.count, c.width, c.height), c.range) << c.count << " in " << c.width;
}

TEST_F(PaneDisplayTest, ColumnCountsFollowTheClientWidth)
{
    StartWithFiles(6);
    struct Case {
        int width;
        int columns;
    };
    for (Case c : { Case { 219, 1 }, Case { 220, 2 }, Case { 450, 4 } }) {
        SizePane(c.width, 200);
        // Item n (0-based) sits in row n / columns, column n % columns.
        for (int n = 0; n < 6; ++n) {
            int x = 39 + 110 * (n % c.columns), y = 10 + 55 * (n / c.columns);
            EXPECT_EQ(Pane()->HitTest(x + 1, y + 1), Entry(n + 1)) << c.width << " item " << n;
        }
        // Nothing right of the last column.
        EXPECT_EQ(Pane()->HitTest(39 + 110 * c.columns + 1, 11), nullptr) << c.width;
    }
}

TEST_F(PaneDisplayTest, HitAreaIsStrictOnAllSides)
{
    StartWithFiles(6);
    SizePane(450, 200);
    struct Case {
        int dx;
        int dy;
        bool hit;
    };
    const Case cases[] = {
        { 0, 1, false }, // left edge
        { 1, 0, false }, // top edge
        { 1, 1, true },
        { 31, 54, true },
        { 32, 1, false }, // right edge
        { 1, 55, false }, // bottom edge
        { 16, 45, true }, // under the icon, in the name
        { -10, 45, false }, // a long name's part beyond the icon
        { 40, 45, false },
    };
    // The second cell of the second row: item 5, at (149, 65).
    for (const Case& c : cases) {
        FileEntry* hit = Pane()->HitTest(149 + c.dx, 65 + c.dy);
        EXPECT_EQ(hit, c.hit ? Entry(6) : nullptr) << c.dx << "," << c.dy;
    }
    // Past the last entry, the cell is empty.
    EXPECT_EQ(Pane()->HitTest(259 + 1, 65 + 1), nullptr);
}

TEST_F(PaneDisplayTest, EightEntriesIn450By200HideTheBar)
{
    StartWithFiles(8);
    SizePane(450, 200);
    Pane()->UpdateScrollRange();
    EXPECT_EQ(Pane()->Scroller->YRange, 0);
    EXPECT_EQ(Pane()->Scroller->YPos, 0);
    int lo = -1, hi = -1;
    GetScrollRange(Pane()->HWindow, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi - lo, 0);
}

TEST_F(PaneDisplayTest, PaintKeepsAnotherWalksCursor)
{
    StartWithFiles(30);
    SizePane(450, 120);
    for (long scroll : { 0L, 14L }) {
        Pane()->Scroller->ScrollTo(0, scroll);
        main->list1.Rewind();
        main->list1.Next();
        main->list1.Next();
        main->list1.Next();
        InvalidateRect(Pane()->HWindow, nullptr, TRUE);
        harness->Pump();
        EXPECT_EQ(main->list1.cursor, 3) << scroll;
        EXPECT_STREQ(main->list1.Next()->name, "F03.TXT") << scroll;
    }
}

TEST_F(PaneDisplayTest, SelectionPixels)
{
    StartWithFiles(2);
    SizePane(450, 200);
    main->list1.Select(Entry(1), 1);
    InvalidateRect(Pane()->HWindow, nullptr, TRUE);
    harness->Pump();
    HWND p = Pane()->HWindow;
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    // The frame of the first cell (39, 10): black top and left, white right
    // and bottom.
    struct Probe {
        int x;
        int y;
        COLORREF color;
    };
    for (Probe pr : { Probe { 50, 5, black }, Probe { 34, 20, black }, Probe { 76, 20, white }, Probe { 75, 47, white },
             Probe { 34, 5, black }, Probe { 76, 30, white } })
        EXPECT_EQ(harness->Pixel(p, pr.x, pr.y), pr.color) << pr.x << "," << pr.y;
    // No frame around the unselected second cell (149, 10).
    EXPECT_EQ(harness->Pixel(p, 160, 5), RGB(192, 192, 192));
    EXPECT_EQ(harness->Pixel(p, 186, 20), RGB(192, 192, 192));

    // The name band, drawn after the frame and so over its bottom line: white
    // on dark grey when selected, black on the grey-text colour when not.
    auto colours = [&](int cx) {
        std::set<COLORREF> seen;
        for (int y = 48; y < 59; ++y)
            for (int x = cx - 12; x <= cx + 12; ++x)
                seen.insert(harness->Pixel(p, x, y));
        return seen;
    };
    std::set<COLORREF> selected = colours(39 + 16);
    EXPECT_TRUE(selected.count(RGB(100, 100, 100)));
    EXPECT_TRUE(selected.count(white));
    EXPECT_FALSE(selected.count(black));
    COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    std::set<COLORREF> plain = colours(149 + 16);
    EXPECT_TRUE(plain.count(grey));
    EXPECT_TRUE(plain.count(black));
    EXPECT_FALSE(plain.count(RGB(100, 100, 100)));
}

TEST_F(PaneDisplayTest, EveryRowOfAHugeListIsReachable)
{
    StartWithFiles(0);
    SizePane(450, 200);
    const int32_t n = 100000;
    for (int32_t i = 0; i < n; ++i) {
        char name[13];
        std::snprintf(name, sizeof name, "N%06d.TXT", i);
        ASSERT_EQ(main->list1.Append(FileEntry::Make(KIND_FILE, 0, 0, 0, 0, name, HINSTANCE(), "C:\\*.*")), 1);
    }
    SizePane(450, 200); // again, now with the vertical bar shown
    TScroller& s = *Pane()->Scroller;
    EXPECT_EQ(s.YRange, GridScrollRange(n, 450, 200));
    EXPECT_GT(s.YRange, 32767);
    int lo = 0, hi = 0;
    GetScrollRange(Pane()->HWindow, SB_VERT, &lo, &hi);
    EXPECT_LE(hi, 32767); // the bar itself stays 16-bit
    EXPECT_GT(hi, 0);

    SendMessage(Pane()->HWindow, WM_VSCROLL, SB_BOTTOM, 0);
    harness->Pump();
    EXPECT_EQ(s.YPos, s.YRange);
    // The last entry: row (n - 1) / 4, column (n - 1) % 4, on screen.
    int64_t contentY = 10 + 55LL * ((n - 1) / 4);
    int clientY = int(contentY - 8LL * s.YPos);
    int clientX = 39 + 110 * ((n - 1) % 4);
    ASSERT_GE(clientY, 5);
    ASSERT_LE(clientY + 50, 200);
    harness->Click(Pane()->HWindow, clientX + 16, clientY + 16);
    EXPECT_EQ(main->list1.At(n)->selected, 1);
    EXPECT_EQ(harness->Pixel(Pane()->HWindow, clientX + 10, clientY - 5), RGB(0, 0, 0)); // its frame

    // The thumb dragged to the bar's end reaches the last page too.
    SendMessage(Pane()->HWindow, WM_VSCROLL, SB_TOP, 0);
    SendMessage(Pane()->HWindow, WM_VSCROLL, SB_THUMBPOSITION, MAKELONG(hi, 0));
    EXPECT_GE(s.YPos, s.YRange - TScroller::BarScale(s.YRange));
}

TEST_F(PaneDisplayTest, APageClickMovesByThePaneHeight)
{
    StartWithFiles(200);
    for (int height : { 120, 200, 333 }) {
        SizePane(450, height);
        TScroller& s = *Pane()->Scroller;
        SendMessage(Pane()->HWindow, WM_VSCROLL, SB_TOP, 0);
        harness->Pump();
        ASSERT_GT(s.YRange, 2 * height / SCROLL_UNIT);
        // On the bar, between the thumb (at the top) and the down arrow.
        harness->Click(Pane()->HWindow, 450 + 8, height - 22);
        EXPECT_EQ(s.YPos * SCROLL_UNIT, height / SCROLL_UNIT * SCROLL_UNIT) << height;
        harness->Click(Pane()->HWindow, 450 + 8, height - 22);
        EXPECT_EQ(s.YPos, 2 * (height / SCROLL_UNIT)) << height;
        // Above the thumb, a page back.
        harness->Click(Pane()->HWindow, 450 + 8, 20);
        EXPECT_EQ(s.YPos, height / SCROLL_UNIT) << height;
    }
}

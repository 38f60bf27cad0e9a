/*
 * Checks which pixels a line sets and which it leaves out, for different directions, pens and
 * clips, along with SetPixel and GetPixel. A line stops short of its end point but moves the
 * current position there, so the next LineTo starts on that pixel. Most tests set the start with
 * MoveTo, draw, and compare the list or box of changed pixels; some go on drawing from where the
 * last line ended.
 */
#include "gdi_fixture.h"

namespace {

struct LineCase {
    const char* name;
    POINT from;
    POINT to;
    // Changed scans the surface in this order, and the two lists are compared entry by entry.
    std::vector<std::pair<int, int>> pixels; // sorted by y, then x
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineTest : public GdiTest, public ::testing::WithParamInterface<LineCase> { };

TEST_P(LineTest, DrawsEveryPixelButTheEndPoint)
{
    const LineCase& c = GetParam();
    MoveTo(dc, c.from.x, c.from.y);
    LineTo(dc, c.to.x, c.to.y);
    EXPECT_EQ(Changed(), c.pixels);
    // MoveTo returns the position it replaces, which must be the line's end even though that pixel
    // was not drawn.
    POINT now = MoveTo(dc, 0, 0);
    EXPECT_EQ(now.x, c.to.x);
    EXPECT_EQ(now.y, c.to.y);
}

// Pixels between two rows go to the nearer one: "steep" has x = y / 3, so row 1 (0.33) stays in
// column 0 and row 2 (0.67) goes to column 1. In "shallow" the halves go up: column 1 at height
// 0.5 takes row 1, and column 3 at 1.5 takes row 2.
INSTANTIATE_TEST_SUITE_P(Lines, LineTest,
    ::testing::Values(LineCase { "right", { 2, 3 }, { 6, 3 }, { { 2, 3 }, { 3, 3 }, { 4, 3 }, { 5, 3 } } },
        LineCase { "left", { 6, 3 }, { 2, 3 }, { { 3, 3 }, { 4, 3 }, { 5, 3 }, { 6, 3 } } },
        LineCase { "down", { 4, 1 }, { 4, 4 }, { { 4, 1 }, { 4, 2 }, { 4, 3 } } },
        LineCase { "up", { 4, 4 }, { 4, 1 }, { { 4, 2 }, { 4, 3 }, { 4, 4 } } },
        LineCase { "diagonal", { 1, 1 }, { 4, 4 }, { { 1, 1 }, { 2, 2 }, { 3, 3 } } },
        LineCase { "antidiagonal", { 4, 1 }, { 1, 4 }, { { 4, 1 }, { 3, 2 }, { 2, 3 } } },
        LineCase { "shallow", { 0, 0 }, { 4, 2 }, { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 } } },
        LineCase { "steep", { 0, 0 }, { 1, 3 }, { { 0, 0 }, { 0, 1 }, { 1, 2 } } },
        LineCase { "point", { 5, 5 }, { 5, 5 }, {} }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(GdiTest, LineUsesSelectedPenColour)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(150, 150, 150));
    HGDIOBJ old = SelectObject(dc, pen);
    // The value returned is the pen that was selected before, here the one a new DC starts with.
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    MoveTo(dc, 0, 0);
    LineTo(dc, 3, 0);
    EXPECT_EQ(surface.At(2, 0), 0x969696u);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    EXPECT_TRUE(DeleteObject(pen));
    // This line goes on from (3, 0), where the last one ended, and covers rows 0 to 2 of column 3.
    LineTo(dc, 3, 3);
    EXPECT_EQ(surface.At(3, 2), 0xFFFFFFu);
}

TEST_F(GdiTest, NullPenDrawsNothing)
{
    SelectObject(dc, GetStockObject(NULL_PEN));
    MoveTo(dc, 0, 0);
    LineTo(dc, 10, 10);
    EXPECT_TRUE(Changed().empty());
}

TEST_F(GdiTest, LineCrossingClipStaysInside)
{
    Reset(40, 30, POINT {}, { RECT { 10, 0, 20, 30 } });
    MoveTo(dc, 0, 5);
    LineTo(dc, 40, 5);
    EXPECT_EQ(ChangedBox(), (RECT { 10, 5, 20, 6 }));
    MoveTo(dc, 0, 0);
    LineTo(dc, 30, 30);
    for (auto [x, y] : Changed())
        EXPECT_TRUE(x >= 10 && x < 20) << x << "," << y;
    // The clip drops the ends of the diagonal but keeps its middle, drawn with the default black
    // pen.
    EXPECT_EQ(surface.At(15, 15), 0u);
}

TEST_F(GdiTest, ClippedDiagonalMatchesUnclipped)
{
    // Clipping must not move the pixels of a line, only drop some.
    MoveTo(dc, -50, -7);
    LineTo(dc, 90, 33);
    // The full line has to be copied before Reset wipes the surface.
    auto whole = Changed();
    Reset(40, 30, POINT {}, { RECT { 5, 0, 17, 30 }, RECT { 17, 10, 40, 30 } });
    MoveTo(dc, -50, -7);
    LineTo(dc, 90, 33);
    std::vector<std::pair<int, int>> expected;
    // This repeats the clip list as a condition: columns 5 to 16 in any row, columns from 17 on
    // only from row 10 down.
    for (auto [x, y] : whole)
        if ((x >= 5 && x < 17) || (x >= 17 && y >= 10))
            expected.emplace_back(x, y);
    EXPECT_EQ(Changed(), expected);
}

TEST_F(GdiTest, HugeLineOutsideClipChangesNothing)
{
    // The first line runs below the 30 rows of the surface, the second stays left of column 0 all
    // the way.
    MoveTo(dc, -30000, 100);
    LineTo(dc, 30000, 100);
    MoveTo(dc, -30000, -30000);
    LineTo(dc, -20000, 30000);
    EXPECT_TRUE(Changed().empty());
}

TEST_F(GdiTest, WidePenCoversItsWidth)
{
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    SelectObject(dc, pen);
    MoveTo(dc, 5, 5);
    LineTo(dc, 10, 5);
    // Each drawn point, columns 5 to 9, spreads one pixel to every side. That gives columns 4 to
    // 10 and rows 4 to 6.
    EXPECT_EQ(ChangedBox(), (RECT { 4, 4, 11, 7 }));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST_F(GdiTest, SetAndGetPixelHonourClip)
{
    Reset(10, 10, POINT {}, { RECT { 0, 0, 5, 5 } });
    EXPECT_EQ(SetPixel(dc, 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(1, 2, 3));
    // The point (7, 7) is on the surface but outside the clip, so both calls answer CLR_INVALID
    // and the pixel stays as it was.
    EXPECT_EQ(SetPixel(dc, 7, 7, RGB(1, 2, 3)), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 7, 7), CLR_INVALID);
    EXPECT_EQ(surface.At(7, 7), BACK);
}

TEST_F(GdiTest, ChainedLinesOwnTheirStartCorners)
{
    // A sunken frame: black left and top, white right and bottom.
    Reset(30, 20);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    MoveTo(dc, 2, 15);
    LineTo(dc, 2, 3);
    LineTo(dc, 25, 3);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    // The white pen starts on (25, 3), which the black top side left out as its end point, so the
    // corner turns white.
    LineTo(dc, 25, 15);
    LineTo(dc, 2, 15);
    struct {
        int x, y;
        uint32_t pixel;
    } cases[] = {
        { 2, 15, 0 }, // the first start point
        { 2, 3, 0 }, // the top-left corner, start of the top side
        { 25, 3, 0xFFFFFF }, // start of the right side
        { 25, 15, 0xFFFFFF }, // start of the bottom side
        { 24, 3, 0 },
        { 3, 15, 0xFFFFFF },
        { 2, 4, 0 },
        { 25, 14, 0xFFFFFF },
    };
    for (auto c : cases)
        EXPECT_EQ(surface.At(c.x, c.y), c.pixel) << c.x << "," << c.y;
    EXPECT_EQ(ChangedBox(), (RECT { 2, 3, 26, 16 }));
    // The top and bottom sides have 23 pixels each, the left and right sides 12, 70 in all. No
    // corner counts twice, because each line leaves its end to the next, and the last leaves (2,
    // 15) to the first.
    EXPECT_EQ(Changed().size(), size_t(2 * 23 + 2 * 12));
}

/*
 * Draws lines and rectangles with pens of different style and width on the fixture's surface and
 * compares the pixels that come out. The parameterised test spells each dash pattern as text,
 * repeats it over 48 pixels and compares it with the row that Row reads back, once opaque, once
 * transparent and once drawn backwards. The later tests cover clipping, wide pens and rectangle
 * outlines by probing single pixels. Each test selects a stock pen again before it deletes its
 * own, because a GDI object must not be deleted while a device context still holds it.
 */
#include "gdi_fixture.h"

#include <string>

namespace {

constexpr COLORREF INK = RGB(0, 0, 0);
constexpr COLORREF PAPER = RGB(255, 255, 255);

struct StyleCase {
    int style;
    const char* marks; // one period: '-' ink, ' ' gap
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << "style " << c.style; }

class PenStyleTest : public GdiTest, public ::testing::WithParamInterface<StyleCase> {
protected:
    // Row 5 from x = 0 to 47 as ink '-', paper ' ' and untouched '.'.
    std::string Row() const
    {
        std::string out;
        // 48 is a whole number of periods for each style below (1, 6 or 24 pixels), so the row
        // ends exactly where a period ends.
        for (int x = 0; x < 48; ++x) {
            uint32_t p = surface.At(x, 5);
            out += p == gdi::PixelFromColor(INK) ? '-' : p == gdi::PixelFromColor(PAPER) ? ' ' : '.';
        }
        return out;
    }
};

TEST_P(PenStyleTest, DashesRepeatFromTheStartAndGapsFollowTheMode)
{
    const StyleCase& c = GetParam();
    Reset(60, 10);
    std::string period = c.marks;
    std::string expected;
    // Appends whole periods until 48 characters are reached, and resize then cuts any surplus. The
    // marks must not be empty, or this loop would never end.
    while (expected.size() < 48)
        expected += period;
    expected.resize(48);

    HPEN pen = CreatePen(c.style, 1, INK);
    SelectObject(dc, pen);
    SetBkColor(dc, PAPER);
    MoveTo(dc, 0, 5);
    LineTo(dc, 48, 5);
    EXPECT_EQ(Row(), expected);

    Reset(60, 10);
    SelectObject(dc, pen);
    SetBkMode(dc, TRANSPARENT);
    MoveTo(dc, 0, 5);
    LineTo(dc, 48, 5);
    std::string transparent = expected;
    // Without a painted background the gaps stay untouched, so "---   " turns into "---...".
    for (char& m : transparent)
        m = m == '-' ? '-' : '.';
    EXPECT_EQ(Row(), transparent);

    // Drawn backwards, the dashes start from the other end.
    Reset(60, 10);
    SelectObject(dc, pen);
    SetBkColor(dc, PAPER);
    // LineTo leaves out its end point, so the line has to aim at -1 for x = 0 to be drawn. Step n
    // lands on x = 47 - n, which puts the first dot of PS_DOT on 47, 46 and 45.
    MoveTo(dc, 47, 5);
    LineTo(dc, -1, 5);
    EXPECT_EQ(Row(), std::string(expected.rbegin(), expected.rend()));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// The style number becomes part of the test name, so two cases with the same style would clash.
INSTANTIATE_TEST_SUITE_P(Styles, PenStyleTest,
    ::testing::Values(StyleCase { PS_SOLID, "-" }, StyleCase { PS_DOT, "---   " },
        StyleCase { PS_DASH, "------------------      " }, StyleCase { PS_DASHDOT, "---------      ---      " },
        StyleCase { PS_DASHDOTDOT, "---------   ---   ---   " }),
    [](const auto& info) { return "style" + std::to_string(info.param.style); });

} // namespace

TEST_F(GdiTest, StyledLineClippedKeepsItsDashes)
{
    HPEN pen = CreatePen(PS_DOT, 1, INK);
    SelectObject(dc, pen);
    SetBkMode(dc, TRANSPARENT);
    // The pattern counts from the MoveTo point, although that lies off the surface. If it
    // restarted at the first visible pixel, x = 0..2 would be ink. Steps 12..14 give the next dash
    // at x = 8..10.
    MoveTo(dc, -4, 2);
    LineTo(dc, 20, 2);
    // Steps 0..2 ink, 3..5 gap: x = -4..-2 ink, -1..1 gap, 2..4 ink.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(surface.At(x, 2) == 0, x >= 2 && x <= 4 ? true : x >= 8 && x <= 10) << x;
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// A one-pixel dotted pen from x = 2 would leave 5..7 as its first gap; at width 2 each pixel from
// 2 to 19 must be ink.
TEST_F(GdiTest, WideStyledPenDrawsSolid)
{
    HPEN pen = CreatePen(PS_DOT, 2, INK);
    SelectObject(dc, pen);
    MoveTo(dc, 2, 4);
    LineTo(dc, 20, 4);
    for (int x = 2; x < 20; ++x)
        EXPECT_EQ(surface.At(x, 4), 0u) << x;
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST_F(GdiTest, WidePenHasRoundEnds)
{
    HPEN pen = CreatePen(PS_SOLID, 5, INK);
    SelectObject(dc, pen);
    MoveTo(dc, 10, 10);
    LineTo(dc, 11, 10);
    // One tip at (10, 10): a disc five pixels across, corners cut.
    EXPECT_EQ(ChangedBox(), (RECT { 8, 8, 13, 13 }));
    // 5 x 5 = 25 pixels less one at each corner. (9, 8) being ink shows that the cut takes no more
    // than the corner itself.
    EXPECT_EQ(Changed().size(), 21u);
    EXPECT_EQ(surface.At(8, 8), BACK);
    EXPECT_EQ(surface.At(12, 12), BACK);
    EXPECT_EQ(surface.At(9, 8), 0u);
    EXPECT_EQ(surface.At(8, 10), 0u);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST_F(GdiTest, WideRectangleOutlineIsCentredOnTheEdges)
{
    HPEN pen = CreatePen(PS_SOLID, 3, INK);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    Rectangle(dc, 5, 5, 20, 15);
    // The one-pixel outline would run along x = 5 and 19, y = 5 and 14.
    EXPECT_EQ(ChangedBox(), (RECT { 4, 4, 21, 16 }));
    // Three pixels centred on x = 5 and 19 cover 4..6 and 18..20, and on y = 5 and 14 they cover
    // 4..6 and 13..15. The outer corners (4, 4) and (20, 15) must be filled too, unlike the round
    // end of a line.
    for (POINT p : { POINT { 4, 4 }, POINT { 6, 10 }, POINT { 20, 15 }, POINT { 12, 6 }, POINT { 18, 13 } })
        EXPECT_EQ(surface.At(p.x, p.y), 0u) << p.x << "," << p.y;
    // The brush shows in x = 7..17, y = 7..12; these are two opposite corners of that area.
    EXPECT_EQ(surface.At(7, 7), 0x0000FFu);
    EXPECT_EQ(surface.At(17, 12), 0x0000FFu);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST_F(GdiTest, DottedRectangleRunsRoundFromTheTopLeft)
{
    HPEN pen = CreatePen(PS_DOT, 1, INK);
    SelectObject(dc, pen);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    Rectangle(dc, 2, 2, 14, 10);
    // Right and bottom are exclusive, so the outline's last column is 13 and its last row 9. The
    // loop below stops at x = 12 and leaves the corner at 13 unchecked.
    EXPECT_EQ(ChangedBox(), (RECT { 2, 2, 14, 10 }));
    // Top side: 12 steps from (2, 2), three on and three off.
    for (int x = 2; x < 13; ++x)
        EXPECT_EQ(surface.At(x, 2) == 0, (x - 2) % 6 < 3) << x;
    EXPECT_EQ(surface.At(5, 5), BACK);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(pen);
}

/*
 * Draws text with the stock fonts and created ones and checks where it lands, which colours it
 * leaves and how wide it measures. TextTest prepares a surface with a font, ink and paper colour;
 * Extent supplies the measured size from which the tests derive the expected boxes, and Colours
 * gathers the distinct values of the changed pixels. A test that calls Reset again also selects
 * its font again.
 */
#include "gdi_fixture.h"

#include <set>

namespace {

constexpr COLORREF INK = RGB(0, 0, 200);
constexpr COLORREF PAPER = RGB(100, 100, 100);

class TextTest : public GdiTest {
protected:
    void SetUp() override
    {
        Reset(120, 60);
        SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
        SetTextColor(dc, INK);
        SetBkColor(dc, PAPER);
    }

    SIZE Extent(const char* text)
    {
        SIZE size;
        EXPECT_TRUE(GetTextExtentPoint(dc, text, int(strlen(text)), &size));
        return size;
    }

    // Because the result is a set, a single blended edge pixel would add an entry. Comparing it
    // with just ink, or ink and paper, therefore proves that glyphs are drawn without smoothing.
    std::set<uint32_t> Colours() const
    {
        std::set<uint32_t> out;
        for (auto [x, y] : Changed())
            out.insert(surface.At(x, y));
        return out;
    }
};

struct AlignCase {
    const char* name;
    UINT align;
    // Expected box from the reference point and the extent (cx, cy) and ascent.
    RECT (*box)(int x, int y, SIZE size, int ascent);
};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class AlignTest : public TextTest, public ::testing::WithParamInterface<AlignCase> { };

// Opaque text paints its whole cell, so the changed box must equal the measured extent placed by
// the alignment, with paper colour in the top left corner.
TEST_P(AlignTest, OpaqueBoxSitsWhereTheAlignmentSays)
{
    const AlignCase& c = GetParam();
    SetTextAlign(dc, c.align);
    SIZE size = Extent("C:\\DOS\\*.*");
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    ASSERT_GT(size.cx, 0);
    TextOut(dc, 60, 30, "C:\\DOS\\*.*", 10);
    RECT expected = c.box(60, 30, size, tm.tmAscent);
    EXPECT_EQ(ChangedBox(), expected);
    EXPECT_EQ(Changed().size(), size_t(size.cx * size.cy)); // the whole box is covered
    EXPECT_EQ(surface.At(expected.left, expected.top), gdi::PixelFromColor(PAPER));
    EXPECT_EQ(Colours(), (std::set<uint32_t> { gdi::PixelFromColor(INK), gdi::PixelFromColor(PAPER) }));
}

INSTANTIATE_TEST_SUITE_P(Text, AlignTest,
    ::testing::Values(AlignCase { "LeftTop", TA_LEFT | TA_TOP,
                          [](int x, int y, SIZE s, int) {
                              return RECT { x, y, x + s.cx, y + s.cy };
                          } },
        AlignCase { "CenterBottom", TA_CENTER | TA_BOTTOM,
            [](int x, int y, SIZE s, int) {
                // Half the width is rounded down once and the full width added back, so an odd
                // extent loses no column: with cx = 51 the box runs from 35 to 86.
                return RECT { x - s.cx / 2, y - s.cy, x - s.cx / 2 + s.cx, y };
            } },
        AlignCase { "RightTop", TA_RIGHT | TA_TOP,
            [](int x, int y, SIZE s, int) {
                return RECT { x - s.cx, y, x, y + s.cy };
            } },
        AlignCase { "LeftBaseline", TA_LEFT | TA_BASELINE,
            [](int x, int y, SIZE s, int a) {
                // The reference point lies on the baseline, so the cell's top is the ascent above
                // it.
                return RECT { x, y - a, x + s.cx, y - a + s.cy };
            } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(TextTest, StockFontCellsLookLikeThePeriod)
{
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 3);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
}

TEST_F(TextTest, TransparentModeLeavesTheBackground)
{
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 10, 10, "Tarvolin", 8);
    SIZE size = Extent("Tarvolin");
    EXPECT_EQ(Colours(), (std::set<uint32_t> { gdi::PixelFromColor(INK) }));
    RECT box = ChangedBox();
    // Only the ink counts here, and it may be smaller than the cell, hence limits in place of an
    // exact box.
    EXPECT_GE(box.left, 10);
    EXPECT_GE(box.top, 10);
    EXPECT_LE(box.right, 10 + size.cx);
    EXPECT_LE(box.bottom, 10 + size.cy);
}

TEST_F(TextTest, TextOutsideTheClipChangesNothing)
{
    Reset(120, 60, POINT {}, { RECT { 0, 0, 120, 20 } });
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    TextOut(dc, 10, 25, "below", 5);
    SetTextAlign(dc, TA_CENTER | TA_BOTTOM);
    // Bottom-aligned at 34 with a 13-pixel cell, the text fills rows 21..33, just below the clip
    // that ends at 20. At y = -1 it lies wholly above the surface.
    TextOut(dc, 60, 20 + 13 + 1, "below", 5);
    TextOut(dc, 60, -1, "above", 5);
    EXPECT_TRUE(Changed().empty());
    // Half inside: only the inside half is drawn.
    TextOut(dc, 60, 25, "half", 4);
    EXPECT_FALSE(Changed().empty());
    EXPECT_LE(ChangedBox().bottom, 20);
}

TEST_F(TextTest, ExtentsAddUpAndPack)
{
    SIZE a = Extent("DOS");
    SIZE b = Extent("DOSDOS");
    // Holds only if widths are plain sums of character advances, with no kerning between the pairs
    // and no rounding of the total.
    EXPECT_EQ(b.cx, 2 * a.cx);
    EXPECT_EQ(a.cy, 13);
    DWORD packed = GetTextExtent(dc, "DOS", 3);
    EXPECT_EQ(LOWORD(packed), a.cx);
    EXPECT_EQ(HIWORD(packed), a.cy);
    EXPECT_EQ(Extent("").cx, 0);
}

TEST_F(TextTest, FaceNamesAndHeightsMapToTheStockFonts)
{
    SIZE stock = Extent("Confirm Deletions");
    // "Helv" 8 points from a dialog template, and the cell-height form.
    for (int height : { -11, 13 }) {
        HFONT font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size = Extent("Confirm Deletions");
        EXPECT_EQ(size.cx, stock.cx) << height;
        EXPECT_EQ(size.cy, stock.cy) << height;
        SelectObject(dc, old);
        DeleteObject(font);
    }
    HFONT bold = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    SelectObject(dc, bold);
    EXPECT_GT(Extent("Confirm Deletions").cx, stock.cx);
    // Selecting this font also releases the bold one, which can then be deleted below.
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    EXPECT_EQ(Extent("iiii").cx, Extent("MMMM").cx);
    DeleteObject(bold);
}

TEST_F(TextTest, GlyphsAreCrispAndLatin1)
{
    SetBkMode(dc, TRANSPARENT);
    const char text[] = "\xE9\xFC"; // e acute, u umlaut
    TextOut(dc, 5, 5, text, 2);
    EXPECT_EQ(Colours(), (std::set<uint32_t> { gdi::PixelFromColor(INK) }));
    EXPECT_GT(Changed().size(), 10u);
}

// With TA_UPDATECP the coordinates given to TextOut are ignored: the text starts at the current
// position, 4, and moves it on by its own width.
TEST_F(TextTest, UpdateCpAdvancesThePosition)
{
    SetTextAlign(dc, TA_UPDATECP);
    MoveTo(dc, 4, 4);
    TextOut(dc, 0, 0, "ab", 2);
    SIZE size = Extent("ab");
    EXPECT_EQ(GetCurrentPosition(dc).x, 4 + size.cx);
    EXPECT_EQ(ChangedBox().left, 4);
}

TEST_F(TextTest, RenderingIsRepeatable)
{
    TextOut(dc, 3, 3, "Repeat", 6);
    auto first = surface.pixels;
    // Clears the pixels directly instead of calling Reset, so that the second drawing runs with
    // the same device context settings.
    std::fill(surface.pixels.begin(), surface.pixels.end(), BACK);
    TextOut(dc, 3, 3, "Repeat", 6);
    EXPECT_EQ(surface.pixels, first);
}

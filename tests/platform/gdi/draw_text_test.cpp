/*
 * Checks DrawText in two ways: by reading the pixels it leaves on the surface, and by the
 * rectangle that DT_CALCRECT hands back. Expected widths come from GetTextExtentPoint on the same
 * DC, while heights rest on a 13 pixel line for the selected font. Tests that compare two drawings
 * fill the surface with BACK in between, since old pixels would otherwise hide or fake a
 * difference.
 */
#include "gdi_fixture.h"

namespace {

class DrawTextTest : public GdiTest {
protected:
    void SetUp() override
    {
        // Reset replaces the DC, so the font and the background mode have to be set after it.
        Reset(200, 100);
        SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
        SetBkMode(dc, TRANSPARENT);
    }
    int Width(const char* text)
    {
        SIZE size;
        GetTextExtentPoint(dc, text, -1, &size);
        return size.cx;
    }
    // The height is the return value; the measured right and bottom are written back into r, so
    // each call needs a freshly set rectangle.
    int Calc(const char* text, UINT format, RECT* r) { return DrawText(dc, text, -1, r, format | DT_CALCRECT); }
};

} // namespace

TEST_F(DrawTextTest, CalcRectMeasuresLines)
{
    struct {
        const char* text;
        UINT format;
        int lines;
    } cases[] = {
        { "one line", DT_LEFT, 1 }, { "two\nlines", DT_LEFT, 2 }, { "dos\r\nbreak\r\nthree", DT_LEFT, 3 },
        { "kept\n\nblank", DT_LEFT, 3 }, { "single\nline", DT_SINGLELINE, 1 },
        { "wrap these few words", DT_WORDBREAK, 0 }, // computed below
    };
    for (auto c : cases) {
        // Two pixels more than "wrap these" leave no room for a third word, so the DT_WORDBREAK
        // case breaks into "wrap these" and "few words".
        RECT r { 0, 0, Width("wrap these") + 2, 0 };
        int height = Calc(c.text, c.format, &r);
        // A count of 0 marks the wrapped case, which stands for two lines: 13 * 2 = 26.
        int lines = c.lines ? c.lines : 2;
        EXPECT_EQ(height, 13 * lines) << c.text;
        EXPECT_EQ(r.bottom, 13 * lines) << c.text;
    }
    // The rectangle is far wider than the text, so right must shrink from 500, and it counts from
    // left = 5 instead of 0.
    RECT r { 5, 5, 500, 5 };
    Calc("wide", DT_LEFT, &r);
    EXPECT_EQ(r.right, 5 + Width("wide"));
}

TEST_F(DrawTextTest, WordBreakWrapsOnSpaces)
{
    RECT r { 0, 0, Width("Confirm") + 1, 100 };
    DrawText(dc, "Confirm Deletions", -1, &r, DT_LEFT | DT_WORDBREAK);
    RECT box = ChangedBox();
    // The bottom is exclusive, so a value above 13 means ink in row 13 or lower, which is the
    // second line.
    EXPECT_GT(box.bottom, 13); // the second word went to the second line
    EXPECT_LE(box.bottom, 26);
    // A word wider than the rectangle stands alone; no word is split.
    RECT narrow { 0, 0, 4, 0 };
    // Two unsplit words give 2 * 13 = 26; breaking inside the words would give more lines.
    EXPECT_EQ(Calc("ab cd", DT_WORDBREAK, &narrow), 26);
}

TEST_F(DrawTextTest, AmpersandUnderlinesTheNextCharacter)
{
    RECT r { 10, 10, 190, 40 };
    DrawText(dc, "&File", -1, &r, DT_LEFT);
    auto withPrefix = surface.pixels;
    // In transparent mode the second text would leave the old underline in place, and the two
    // pictures would not differ.
    std::fill(surface.pixels.begin(), surface.pixels.end(), BACK);
    DrawText(dc, "File", -1, &r, DT_LEFT);
    auto plain = surface.pixels;
    // The underline is a row under the "F" only.
    std::vector<std::pair<int, int>> extra;
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x)
            if (withPrefix[size_t(y * surface.width + x)] != plain[size_t(y * surface.width + x)])
                extra.emplace_back(x, y);
    ASSERT_FALSE(extra.empty());
    // The scan runs row by row, so the first entry has the topmost row, and the loop below holds
    // every other entry to it.
    int row = extra.front().second;
    for (auto [x, y] : extra) {
        EXPECT_EQ(y, row);
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 10 + Width("F"));
    }
    // All entries share one row and lie within the width of "F", so this count proves a line
    // without gaps.
    EXPECT_EQ(int(extra.size()), Width("F"));

    // "&&" is a literal "&", and DT_NOPREFIX keeps every "&".
    RECT m { 0, 0, 0, 0 };
    Calc("A&&B", DT_LEFT, &m);
    EXPECT_EQ(m.right, Width("A&B"));
    Calc("A&&B", DT_LEFT | DT_NOPREFIX, &m);
    EXPECT_EQ(m.right, Width("A&&B"));
    Calc("&Save Config", DT_LEFT, &m);
    EXPECT_EQ(m.right, Width("Save Config"));
}

TEST_F(DrawTextTest, AlignmentInTheRectangle)
{
    struct {
        UINT format;
        int left;
        int top;
    } cases[] = {
        { DT_LEFT | DT_SINGLELINE, 20, 10 },
        { DT_RIGHT | DT_SINGLELINE, 0, 10 },
        { DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, 0 },
    };
    // Opaque mode paints the whole text cell, so the changed box is the text's box and not just
    // the extent of its ink.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(1, 1, 1));
    int w = Width("Help");
    for (auto c : cases) {
        std::fill(surface.pixels.begin(), surface.pixels.end(), BACK);
        RECT r { 20, 10, 120, 50 };
        DrawText(dc, "Help", -1, &r, c.format);
        RECT box = ChangedBox();
        // The rectangle is 100 wide and 40 high. Centring halves the space left over: the top is
        // 10 + 27 / 2 = 23 in whole numbers, and the bottom 36.
        int left = c.format & DT_RIGHT ? 120 - w : c.format & DT_CENTER ? 20 + (100 - w) / 2 : 20;
        int top = c.format & DT_VCENTER ? 10 + (40 - 13) / 2 : 10;
        EXPECT_EQ(box, (RECT { left, top, left + w, top + 13 })) << c.format;
    }
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip)
{
    SetBkMode(dc, OPAQUE);
    // At 10 × 5 the rectangle is smaller than the text both ways, so the right and the bottom edge
    // are both put to the test.
    RECT r { 10, 10, 20, 15 };
    DrawText(dc, "Clipped text", -1, &r, DT_LEFT);
    EXPECT_EQ(ChangedBox(), r);
    std::fill(surface.pixels.begin(), surface.pixels.end(), BACK);
    DrawText(dc, "Clipped text", -1, &r, DT_LEFT | DT_NOCLIP);
    EXPECT_EQ(ChangedBox().right, 10 + Width("Clipped text"));
    // The DC's own clip is back afterwards.
    RECT box;
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (RECT { 0, 0, 200, 100 }));
}

TEST_F(DrawTextTest, EveryPrefixUnderlinesItsLetter)
{
    RECT r { 0, 0, 200, 20 };
    DrawText(dc, "a&bc&d", -1, &r, DT_LEFT);
    auto marked = surface.pixels;
    std::fill(surface.pixels.begin(), surface.pixels.end(), BACK);
    DrawText(dc, "abcd", -1, &r, DT_LEFT);
    // Columns that gained ink: those of "b" and of "d".
    std::vector<int> columns;
    // Going column by column and stopping at the first difference lists each column once in rising
    // order, as the expected list is built.
    for (int x = 0; x < surface.width; ++x)
        for (int y = 0; y < surface.height; ++y)
            if (marked[size_t(y * surface.width + x)] != surface.pixels[size_t(y * surface.width + x)]) {
                columns.push_back(x);
                break;
            }
    int a = Width("a"), b = Width("b"), c = Width("c"), d = Width("d");
    std::vector<int> expected;
    for (int x = a; x < a + b; ++x)
        expected.push_back(x);
    for (int x = a + b + c; x < a + b + c + d; ++x)
        expected.push_back(x);
    EXPECT_EQ(columns, expected);
}

TEST_F(DrawTextTest, CalcRectWidensOnlyForAWordWiderThanTheRectangle)
{
    // The rectangle is 4 wide. The right edge moves out to fit the widest single word, not the
    // whole text.
    RECT narrow { 3, 0, 7, 0 };
    Calc("ab cdef", DT_WORDBREAK, &narrow);
    EXPECT_EQ(narrow.right, 3 + Width("cdef"));
    // "ab cd" fits with a pixel to spare and the last "ab" wraps. The right edge keeps that spare
    // pixel, as wrapping does not shrink it.
    RECT roomy { 3, 0, 3 + Width("ab cd") + 1, 0 };
    int right = roomy.right;
    Calc("ab cd ab", DT_WORDBREAK, &roomy);
    EXPECT_EQ(roomy.bottom, 26);
    EXPECT_EQ(roomy.right, right);
}

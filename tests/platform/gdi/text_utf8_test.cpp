#include "gdi_fixture.h"
#include "platform/gdi/utf8.h"

#include <string>

namespace {

constexpr COLORREF INK = RGB(0, 0, 0);

class Utf8TextTest : public GdiTest {
protected:
    void SetUp() override { Blank(); }

    void Blank()
    {
        Reset(200, 30);
        SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
        SetTextColor(dc, INK);
        SetBkMode(dc, TRANSPARENT);
    }

    // The ink of a UTF-8 text drawn at (2, 2), as rows of '#' and '.'.
    std::string Ink(const std::string& utf8)
    {
        Blank();
        TextOutUtf8(dc, 2, 2, utf8.c_str(), int(utf8.size()));
        return Picture();
    }
    std::string Picture() const
    {
        std::string out;
        for (int y = 0; y < surface.height; ++y) {
            for (int x = 0; x < surface.width; ++x)
                out += surface.At(x, y) == BACK ? '.' : '#';
            out += '\n';
        }
        return out;
    }
    int Width(const std::string& utf8)
    {
        SIZE size {};
        EXPECT_TRUE(GetTextExtentUtf8(dc, utf8.c_str(), int(utf8.size()), &size));
        return size.cx;
    }
};

TEST_F(Utf8TextTest, LatinDrawsAsTheEightBitTextDoes)
{
    // "Ünïcödé Ordner" in UTF-8 and in the 8-bit set the program uses.
    std::string latin1 = "\xDCn\xEF"
                         "c\xF6"
                         "d\xE9 Ordner";
    Blank();
    TextOut(dc, 2, 2, latin1.c_str(), int(latin1.size()));
    std::string eightBit = Picture();
    EXPECT_EQ(Ink("Ünïcödé Ordner"), eightBit);
    SIZE size {};
    GetTextExtentPoint(dc, latin1.c_str(), int(latin1.size()), &size);
    EXPECT_EQ(Width("Ünïcödé Ordner"), size.cx);
}

TEST_F(Utf8TextTest, GreekAndCyrillicHaveTheirOwnGlyphs)
{
    std::string box = Ink("\xE6\xBC\xA2"); // a CJK character the font lacks
    for (const char* letter : { "Ω", "λ", "Ж", "я" }) {
        std::string ink = Ink(letter);
        EXPECT_NE(ink, Ink("")) << letter << " draws nothing";
        EXPECT_NE(ink, box) << letter << " draws the box";
    }
    EXPECT_NE(Ink("Ω"), Ink("Ж"));
    // Capital alpha and capital A look alike in this font: the same ink.
    EXPECT_EQ(Ink("Α"), Ink("A"));
    EXPECT_EQ(Ink("А"), Ink("A"));
}

TEST_F(Utf8TextTest, AMissingGlyphIsAnOutlinedBox)
{
    Ink("\xE6\xBC\xA2");
    RECT box = ChangedBox();
    ASSERT_GT(box.right - box.left, 2);
    ASSERT_GT(box.bottom - box.top, 3);
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            bool edge = x == box.left || x == box.right - 1 || y == box.top || y == box.bottom - 1;
            EXPECT_EQ(surface.At(x, y) != BACK, edge) << x << "," << y;
        }
    }
    // It stands on the baseline, as a capital does.
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(box.bottom, 2 + tm.tmAscent);
    // A byte that is no UTF-8 and a control character get the same box.
    EXPECT_EQ(Ink("\xFF"), Ink("\xE6\xBC\xA2"));
    EXPECT_EQ(Ink("\n"), Ink("\xE6\xBC\xA2"));
}

TEST_F(Utf8TextTest, AMixedNameAdvancesCharacterByCharacter)
{
    const char* const PARTS[] = { "Bericht ", "Ωμέγα ", "Привет ", "\xE6\xBC\xA2", ".txt" };
    std::string name = "Bericht Ωμέγα Привет \xE6\xBC\xA2.txt";
    int sum = 0;
    for (const char* part : PARTS)
        sum += Width(part);
    EXPECT_EQ(Width(name), sum);
    std::string ink = Ink(name);
    // Drawn in pieces one after the other, the same pixels come out.
    Blank();
    int x = 2;
    for (const char* part : PARTS) {
        TextOutUtf8(dc, x, 2, part, -1);
        x += Width(part);
    }
    EXPECT_EQ(Picture(), ink);
}

struct DecodeCase {
    const char* bytes;
    std::u32string chars;
};

TEST(Utf8, DecodesEveryByteString)
{
    const DecodeCase cases[] = {
        { "abc", U"abc" },
        { "\xC3\x9C", U"\u00DC" },
        { "\xCE\xA9\xD0\x96", U"\u03A9\u0416" },
        { "\xE2\x80\xA6", U"\u2026" },
        { "\xF0\x9F\x98\x80", U"\U0001F600" },
        { "\xFF"
          "a",
            U"\uFFFDa" }, // not a lead byte
        { "\xC3", U"\uFFFD" }, // cut short
        { "\xC0\xAF", U"\uFFFD\uFFFD" }, // overlong
        { "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD" }, // a surrogate
        { "\xE2\x80"
          "a",
            U"\uFFFD\uFFFDa" },
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(gdi::DecodeUtf8(c.bytes), c.chars) << c.bytes;
        if (c.chars.find(U'\uFFFD') == std::u32string::npos) {
            EXPECT_EQ(gdi::EncodeUtf8(c.chars), c.bytes);
        }
    }
}

} // namespace

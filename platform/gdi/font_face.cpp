/*
 * Opens one font file at a fixed size, computes the cell metrics and the advances of the first 256
 * codes at once, and renders glyphs when they are first asked for. Those codes use arrays, while
 * larger characters use a map that also remembers which ones the font lacks. For an unmapped code
 * the byte calls use the font's own glyph 0, but the character calls use the box. FreeType loads
 * each glyph into one slot of the face, so results are copied out before the next load.
 */
#include "platform/gdi/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

namespace gdi {

namespace {

    // Hinted for a one-bit target, so stems land on whole pixels.
    constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_TARGET_MONO;

    // Rounds up for values that are not negative: 1854 × 16 over 2048 is 14.48 and gives 15.
    int CeilDiv(long value, long divisor) { return int((value + divisor - 1) / divisor); }

} // namespace

std::unique_ptr<FontFace> FontFace::Open(FT_LibraryRec_* library, const std::string& path, int pixelSize)
{
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) {
        // Until a FontFace holds it, the face has to be released by hand on failure.
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<FontFace> font(new FontFace);
    font->face = face;
    font->pixelSize = pixelSize;

    // The cell follows the font's Windows ascent and descent, rounded up.
    long upem = face->units_per_EM ? face->units_per_EM : 2048;
    long up = face->ascender;
    // FreeType gives the descender as negative below the baseline, while the Windows descent is
    // positive. A font without the OS/2 table, or with a zero ascent there, keeps these values.
    long down = -face->descender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->usWinAscent) {
        up = os2->usWinAscent;
        down = os2->usWinDescent;
    }
    font->ascent = CeilDiv(up * pixelSize, upem);
    font->descent = CeilDiv(down * pixelSize, upem);

    for (int code = 0; code < 256; ++code) {
        // A code the font lacks maps to index 0 and gets that glyph's advance. Advances are in
        // 64ths of a pixel, and adding 32 rounds to the nearest: 544 (8.5 pixels) becomes 9. A
        // glyph that fails to load keeps the advance 0.
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(code));
        if (FT_Load_Glyph(face, index, LOAD_FLAGS) == 0)
            font->advances[size_t(code)] = int((face->glyph->advance.x + 32) >> 6);
    }
    for (int code = 0x20; code < 256; ++code)
        font->maxWidth = std::max(font->maxWidth, font->advances[size_t(code)]);
    font->averageWidth = font->advances['x'];

    // The box for a missing glyph: an outline from the baseline up to about
    // the height of a capital.
    Glyph& box = font->box;
    // At 20 pixels the box is 10 wide and 14 high. A left offset of 1 and an advance of width + 2
    // leave one blank column on each side.
    box.width = std::max(3, pixelSize / 2);
    box.height = std::max(4, pixelSize * 7 / 10);
    box.left = 1;
    box.top = box.height;
    box.bits.assign(size_t(box.width) * size_t(box.height), 0);
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            bool edge = x == 0 || y == 0 || x == box.width - 1 || y == box.height - 1;
            box.bits[size_t(y) * size_t(box.width) + size_t(x)] = edge ? 1 : 0;
        }
    }
    font->boxAdvance = box.width + 2;
    return font;
}

FontFace::~FontFace()
{
    if (face)
        FT_Done_Face(face);
}

int FontFace::Width(const char* text, int count) const
{
    int width = 0;
    // Where char is signed, the byte 0xE9 would index at -23 without the cast to uint8_t.
    for (int i = 0; i < count; ++i)
        width += advances[uint8_t(text[i])];
    return width;
}

const Glyph& FontFace::GlyphOf(uint8_t code)
{
    std::unique_ptr<Glyph>& slot = glyphs[code];
    // The slot is filled even when rendering fails, so the empty glyph is kept and the work is not
    // repeated.
    if (!slot) {
        slot = std::make_unique<Glyph>();
        Render(FT_Get_Char_Index(face, FT_ULong(code)), slot.get());
    }
    return *slot;
}

void FontFace::Render(unsigned index, Glyph* out)
{
    if (FT_Load_Glyph(face, index, LOAD_FLAGS) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        return;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    out->left = face->glyph->bitmap_left;
    out->top = face->glyph->bitmap_top;
    out->width = int(bitmap.width);
    out->height = int(bitmap.rows);
    out->bits.assign(size_t(out->width) * size_t(out->height), 0);
    for (int y = 0; y < out->height; ++y) {
        // Rows are pitch bytes apart, which can be more than the pixels need.
        const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        for (int x = 0; x < out->width; ++x) {
            // One-bit rows hold the leftmost pixel in the highest bit: x = 10 is byte 1, mask
            // 0x20. Other bitmaps count as ink from 128 up.
            bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] & (0x80 >> (x % 8))) != 0 : row[x] >= 128;
            out->bits[size_t(y) * size_t(out->width) + size_t(x)] = ink ? 1 : 0;
        }
    }
}

FontFace::Character& FontFace::CharacterOf(char32_t c)
{
    // A missing character gets an entry too, so the font is asked once. The reference stays valid
    // as the map grows, because std::unordered_map does not move its elements.
    auto [it, added] = characters.try_emplace(c);
    Character& ch = it->second;
    if (added) {
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(c));
        if (index != 0 && FT_Load_Glyph(face, index, LOAD_FLAGS) == 0) {
            ch.present = true;
            ch.advance = int((face->glyph->advance.x + 32) >> 6);
        }
    }
    return ch;
}

namespace {

    // Control characters have no shape of their own, whatever the font says.
    bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

} // namespace

bool FontFace::HasCharacter(char32_t c)
{
    if (IsControl(c))
        return false;
    if (c < 256)
        return FT_Get_Char_Index(face, FT_ULong(c)) != 0;
    return CharacterOf(c).present;
}

int FontFace::CharacterAdvance(char32_t c)
{
    if (!HasCharacter(c))
        return boxAdvance;
    return c < 256 ? advances[c] : CharacterOf(c).advance;
}

const Glyph& FontFace::CharacterGlyph(char32_t c)
{
    if (!HasCharacter(c))
        return box;
    if (c < 256)
        return GlyphOf(uint8_t(c));
    Character& ch = CharacterOf(c);
    // The glyph is made apart from the advance, so measuring text renders nothing.
    if (!ch.glyph) {
        ch.glyph = std::make_unique<Glyph>();
        Render(FT_Get_Char_Index(face, FT_ULong(c)), ch.glyph.get());
    }
    return *ch.glyph;
}

} // namespace gdi

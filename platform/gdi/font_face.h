// One font file at one pixel size, with its metrics, the advances of all
// 256 codes and a cache of monochrome glyph bitmaps. Codes are Latin-1;
// other Unicode characters are looked up when first drawn, and one the
// font lacks (or a control character) is drawn as a box.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace gdi {

struct Glyph {
    int left = 0; // from the pen position to the bitmap's first column
    int top = 0; // from the baseline up to the bitmap's first row
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits; // width × height, 1 where ink
};

class FontFace {
public:
    // Opens the file at the pixel (em) size; null when FreeType fails.
    static std::unique_ptr<FontFace> Open(FT_LibraryRec_* library, const std::string& path, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int PixelSize() const { return pixelSize; }
    int Ascent() const { return ascent; }
    int Descent() const { return descent; }
    int Height() const { return ascent + descent; }
    int Advance(uint8_t code) const { return advances[code]; }
    int AverageWidth() const { return averageWidth; }
    int MaxWidth() const { return maxWidth; }
    int Width(const char* text, int count) const;
    const Glyph& GlyphOf(uint8_t code);

    // Any Unicode character; the box for one the font has no glyph for.
    bool HasCharacter(char32_t c);
    int CharacterAdvance(char32_t c);
    const Glyph& CharacterGlyph(char32_t c);

private:
    FontFace() = default;
    // The glyph of a font index, rendered for a one-bit target.
    void Render(unsigned index, Glyph* out);
    struct Character {
        bool present = false;
        int advance = 0;
        std::unique_ptr<Glyph> glyph;
    };
    Character& CharacterOf(char32_t c);

    FT_FaceRec_* face = nullptr;
    int pixelSize = 0;
    int ascent = 0;
    int descent = 0;
    int averageWidth = 0;
    int maxWidth = 0;
    std::array<int, 256> advances {};
    std::array<std::unique_ptr<Glyph>, 256> glyphs;
    std::unordered_map<char32_t, Character> characters; // beyond Latin-1
    Glyph box;
    int boxAdvance = 0;
};

} // namespace gdi

/*
 * Reads an XPM picture into an Image made of a palette and one palette index per pixel.
 * QuotedStrings pulls the string literals out of the text, and ReadXpm takes them by position: the
 * header, then the colours, then the rows. It checks the header and the number of strings before
 * it indexes any of them. The rules for cursors and bitmaps come last and use the image's kind,
 * which the caller must have set. The first fault throws an RcError and may leave the image partly
 * filled.
 */
#include "tools/rc/xpm_reader.h"

#include <cctype>
#include <map>

namespace rc {

namespace {

    // The only colours a picture may use besides None, as 0xRRGGBB, the same layout that
    // ParseHexColor builds.
    constexpr uint32_t STANDARD_COLORS[16] = {
        0x000000,
        0x800000,
        0x008000,
        0x808000,
        0x000080,
        0x800080,
        0x008080,
        0xC0C0C0,
        0x808080,
        0xFF0000,
        0x00FF00,
        0xFFFF00,
        0x0000FF,
        0xFF00FF,
        0x00FFFF,
        0xFFFFFF,
    };

    // A string with the line it was found on, kept so that later checks can report the right
    // place.
    struct Line {
        std::string text;
        int line;
    };

    // The quoted strings of the file, in order, outside comments.
    std::vector<Line> QuotedStrings(const std::string& file, const std::string& text)
    {
        std::vector<Line> out;
        int line = 1;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\n') {
                ++line;
            } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
                size_t end = text.find("*/", i + 2);
                if (end == std::string::npos)
                    throw RcError { file, line, "unterminated comment" };
                // Newlines inside the comment still count, or the line numbers after it would be
                // too low.
                for (size_t k = i; k < end; ++k)
                    line += text[k] == '\n';
                // Leaves i on the closing slash; the loop's own step then moves past it.
                i = end + 1;
            } else if (c == '"') {
                // Stops at a newline too, so a string left open is reported on its own line and
                // does not run on to the next quote.
                size_t end = text.find_first_of("\"\n", i + 1);
                if (end == std::string::npos || text[end] != '"')
                    throw RcError { file, line, "unterminated string" };
                out.push_back(Line { text.substr(i + 1, end - i - 1), line });
                i = end;
            }
        }
        return out;
    }

    std::vector<std::string> Words(const std::string& s)
    {
        std::vector<std::string> words;
        size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
                ++i;
            size_t start = i;
            while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])))
                ++i;
            // Trailing white space ends the loop with nothing collected, and no empty word is
            // stored.
            if (i > start)
                words.push_back(s.substr(start, i - start));
        }
        return words;
    }

    // Accepts digits only, so the result is never negative. The limit of six digits keeps it at
    // 999999 or less, which cannot overflow an int.
    bool ParseInt(const std::string& s, int* out)
    {
        if (s.empty() || s.size() > 6)
            return false;
        int v = 0;
        for (char c : s) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
            v = v * 10 + (c - '0');
        }
        *out = v;
        return true;
    }

    // Takes exactly # and six hex digits in either case: "#00ff00" gives 0x00FF00. out is written
    // only on success.
    bool ParseHexColor(const std::string& s, uint32_t* out)
    {
        if (s.size() != 7 || s[0] != '#')
            return false;
        uint32_t v = 0;
        for (size_t i = 1; i < 7; ++i) {
            int c = std::tolower(static_cast<unsigned char>(s[i]));
            if (!std::isxdigit(c))
                return false;
            v = v * 16 + uint32_t(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        *out = v;
        return true;
    }

} // namespace

bool IsStandardColor(uint32_t rgb)
{
    for (uint32_t c : STANDARD_COLORS)
        if (c == rgb)
            return true;
    return false;
}

void ReadXpm(const std::string& file, const std::string& text, Image* image)
{
    if (text.find("XPM") == std::string::npos)
        throw RcError { file, 1, "not an XPM picture" };
    std::vector<Line> lines = QuotedStrings(file, text);
    if (lines.empty())
        throw RcError { file, 1, "no picture data" };

    // Four numbers, or six with a hot spot: "32 32 3 1 0 0" is 32 by 32 pixels, 3 colours, 1
    // character a pixel, hot spot at 0, 0.
    std::vector<std::string> header = Words(lines[0].text);
    int width = 0, height = 0, colors = 0, cpp = 0;
    if ((header.size() != 4 && header.size() != 6) || !ParseInt(header[0], &width) || !ParseInt(header[1], &height)
        || !ParseInt(header[2], &colors) || !ParseInt(header[3], &cpp))
        throw RcError { file, lines[0].line, "bad header: expected \"width height colours chars-per-pixel [x y]\"" };
    if (width < 1 || height < 1 || width > 256 || height > 256)
        throw RcError { file, lines[0].line, "size must be 1 to 256 pixels each way" };
    // At most 255 colours means indices up to 254, which fit the uint8_t pixels.
    if (cpp < 1 || cpp > 2 || colors < 1 || colors > 255)
        throw RcError { file, lines[0].line, "want 1 or 2 characters a pixel and 1 to 255 colours" };
    int hotX = 0, hotY = 0;
    bool hasHot = header.size() == 6;
    if (hasHot) {
        if (!ParseInt(header[4], &hotX) || !ParseInt(header[5], &hotY))
            throw RcError { file, lines[0].line, "bad hot spot" };
        // Only the upper bounds need a test, since ParseInt yields no negative numbers.
        if (hotX >= width || hotY >= height)
            throw RcError { file, lines[0].line, "hot spot outside the picture" };
    }
    // One header, the colours and the rows, nothing else: a 16 by 16 picture with 2 colours has 19
    // strings. The direct indexing of lines below relies on this.
    if (lines.size() != size_t(1 + colors + height))
        throw RcError { file, lines.back().line,
            "expected " + std::to_string(colors) + " colours and " + std::to_string(height) + " rows" };

    std::map<std::string, int> keys;
    image->palette.clear();
    image->transparent = -1;
    for (int i = 0; i < colors; ++i) {
        const Line& l = lines[size_t(1 + i)];
        if (l.text.size() < size_t(cpp) + 1)
            throw RcError { file, l.line, "bad colour line" };
        // The key is cut off by position and not by splitting into words, because a space may be a
        // key.
        std::string key = l.text.substr(0, size_t(cpp));
        std::vector<std::string> words = Words(l.text.substr(size_t(cpp)));
        std::string value;
        // What follows the key is read as pairs of a type word and a value. Only the type "c" is
        // used, and the last one wins.
        for (size_t w = 0; w + 1 < words.size(); w += 2)
            if (words[w] == "c")
                value = words[w + 1];
        if (value.empty())
            throw RcError { file, l.line, "colour line without a 'c' colour" };
        if (keys.count(key))
            throw RcError { file, l.line, "colour key '" + key + "' defined twice" };
        uint32_t rgb = 0;
        if (value == "None" || value == "none") {
            if (image->transparent >= 0)
                throw RcError { file, l.line, "two transparent colours" };
            // None is stored as this index, and the palette still gets an entry with rgb 0, so
            // palette positions keep matching the order of the colour lines.
            image->transparent = i;
        } else if (!ParseHexColor(value, &rgb)) {
            throw RcError { file, l.line, "colour '" + value + "' is not #RRGGBB or None" };
        } else if (!IsStandardColor(rgb)) {
            throw RcError { file, l.line, "colour " + value + " is not one of the sixteen standard colours" };
        }
        keys[key] = i;
        image->palette.push_back(rgb);
    }

    image->width = width;
    image->height = height;
    image->hotX = hotX;
    image->hotY = hotY;
    image->indices.assign(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const Line& l = lines[size_t(1 + colors + y)];
        // Lengths are compared in characters, width times characters per pixel; the message
        // converts back to pixels.
        if (l.text.size() != size_t(width * cpp))
            throw RcError { file, l.line,
                "row " + std::to_string(y) + " has " + std::to_string(l.text.size() / size_t(cpp)) + " pixels, want "
                    + std::to_string(width) };
        for (int x = 0; x < width; ++x) {
            // With 2 characters a pixel, pixel 3 is the text at positions 6 and 7.
            auto it = keys.find(l.text.substr(size_t(x * cpp), size_t(cpp)));
            if (it == keys.end())
                throw RcError { file, l.line,
                    "unknown colour key '" + l.text.substr(size_t(x * cpp), size_t(cpp)) + "'" };
            // Rows are stored one after another from the top: in a picture 32 wide, x 5 in row 2
            // is index 2 * 32 + 5 = 69.
            image->indices[size_t(y) * size_t(width) + size_t(x)] = uint8_t(it->second);
        }
    }

    if (image->kind == KIND_CURSOR) {
        if (!hasHot)
            throw RcError { file, lines[0].line, "a cursor needs a hot spot in the header" };
        // Checks the palette and not the pixels, so a colour that no pixel uses is refused as
        // well. Palette entry i came from string 1 + i, which gives the line to report.
        for (size_t i = 0; i < image->palette.size(); ++i) {
            uint32_t c = image->palette[i];
            if (int(i) != image->transparent && c != 0x000000 && c != 0xFFFFFF)
                throw RcError { file, lines[1 + i].line, "a cursor is black, white and None only" };
        }
    }
    if (image->kind == KIND_BITMAP && image->transparent >= 0)
        throw RcError { file, lines[size_t(1 + image->transparent)].line, "a bitmap has no transparent colour" };
}

} // namespace rc

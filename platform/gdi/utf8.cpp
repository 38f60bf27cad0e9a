/*
 * Converts between UTF-8 bytes and Unicode characters. Neither direction reports an error: both
 * put U+FFFD in place of what they cannot convert, so a string with replaced bytes does not return
 * to its original form when encoded again.
 */
#include "platform/gdi/utf8.h"

#include <cstdint>

namespace gdi {

namespace {

    constexpr char32_t REPLACEMENT = 0xFFFD;

    bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

} // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        uint8_t b = uint8_t(text[i]);
        int length = 0;
        char32_t c = 0;
        if (b < 0x80) {
            length = 1;
            c = b;
        } else if (b >= 0xC2 && b < 0xE0) {
            length = 2;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b < 0xF0) {
            length = 3;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b < 0xF5) {
            length = 4;
            c = b & 0x07;
        }
        // Length is still 0 for bytes that cannot lead a sequence. The size test keeps the loop
        // from reading past the end.
        bool valid = length > 0 && i + size_t(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            uint8_t next = uint8_t(text[i + size_t(k)]);
            valid = IsContinuation(next);
            // Each step appends six bits: E2 82 AC builds 0x2, 0x82, then 0x20AC.
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (valid && length == 3 && (c < 0x800 || (c >= 0xD800 && c < 0xE000)))
            valid = false;
        if (valid && length == 4 && (c < 0x10000 || c > 0x10FFFF))
            valid = false;
        if (!valid) {
            out.push_back(REPLACEMENT);
            // Skipping just one byte lets a good character after a broken lead survive: E2 41
            // gives U+FFFD, then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += size_t(length);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c >= 0xD800 && (c < 0xE000 || c > 0x10FFFF))
            c = REPLACEMENT;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace gdi

/*
 * Converts between Latin-1 bytes and UTF-8, relying on Latin-1 values being equal to the first 256
 * Unicode code points. Neither direction reports an error.
 */
#include "platform/host/sdl/latin1.h"

namespace host::sdl {

std::string Latin1ToUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // The unsigned type matters: as a signed char, 0xE9 would be negative and pass for ASCII.
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += char(c);
        } else {
            // The top two bits go into the lead byte, the low six into the next: 0xE9 becomes 0xC3
            // 0xA9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<uint32_t> Utf8ToLatin1(const char* text)
{
    std::vector<uint32_t> out;
    if (!text)
        return out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t code = 0;
        int extra = 0;
        if (*p < 0x80) {
            code = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            code = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            code = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            code = *p & 0x07;
            extra = 3;
        } else {
            ++p; // a stray continuation byte
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            // The terminating zero fails this test too, so a cut-off sequence does not run past
            // the end. The byte that broke the sequence is not skipped but decoded next as a new
            // start.
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
        }
        if (!ok)
            continue;
        bool printable = (code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF);
        if (printable)
            out.push_back(code);
    }
    return out;
}

} // namespace host::sdl

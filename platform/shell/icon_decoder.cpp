/*
 * Turns the bytes of one stored icon image into colours and a mask of the same size, row by row
 * from the top. DecodeIconImage picks the PNG or the bitmap path by the signature. Both paths
 * check the dimensions before allocating pixels, and both use MaskFromAlpha when an alpha channel
 * decides transparency. In the mask, 1 means transparent.
 */
#include "platform/shell/icon_decoder.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace shell {

namespace {

    uint32_t Le32(const uint8_t* p)
    {
        // Each byte is widened before its shift; as a plain int, a high byte of 0x80 or more would
        // run into the sign bit.
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

    bool IsPng(const uint8_t* data, size_t size)
    {
        static const uint8_t SIG[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
        return size >= 8 && memcmp(data, SIG, 8) == 0;
    }

    // Transparent where alpha < 128; the colour of a transparent pixel is
    // black so that drawing leaves the screen as it is.
    void MaskFromAlpha(gdi::IconImage* image, const std::vector<uint8_t>& alpha)
    {
        for (size_t i = 0; i < alpha.size(); i++) {
            image->mask[i] = alpha[i] < 128 ? 1 : 0;
            if (image->mask[i])
                image->color[i] = 0;
        }
    }

    bool DecodePng(const uint8_t* data, size_t size, gdi::IconImage* image)
    {
        png_image png;
        // libpng requires the struct to be zeroed and its version set before reading begins.
        memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&png, data, size))
            return false;
        // Checked from the header alone, before the pixel buffer exists, so that buffer is at most
        // 256 * 256 * 4 = 262144 bytes.
        if (png.width < 1 || png.width > MAX_ICON_SIDE || png.height < 1 || png.height > MAX_ICON_SIDE) {
            png_image_free(&png);
            return false;
        }
        // libpng converts whatever the file holds to four bytes per pixel in the order blue,
        // green, red, alpha, so one loop serves all PNG colour types.
        png.format = PNG_FORMAT_BGRA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
        if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
            png_image_free(&png);
            return false;
        }
        int w = int(png.width), h = int(png.height);
        image->width = w;
        image->height = h;
        image->color.assign(size_t(w) * h, 0);
        image->mask.assign(size_t(w) * h, 0);
        std::vector<uint8_t> alpha(size_t(w) * h);
        for (size_t i = 0; i < alpha.size(); i++) {
            const uint8_t* p = &pixels[i * 4];
            image->color[i] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            alpha[i] = p[3];
        }
        MaskFromAlpha(image, alpha);
        return true;
    }

    bool DecodeBitmap(const uint8_t* data, size_t size, gdi::IconImage* image)
    {
        // The fields read below lie within the 40 bytes of the basic bitmap header.
        if (size < 40)
            return false;
        uint32_t headerSize = Le32(data);
        int32_t width = int32_t(Le32(data + 4));
        // The stored height counts the colour rows and the mask rows together: a 32 x 32 icon says
        // 64.
        int32_t doubleHeight = int32_t(Le32(data + 8));
        uint16_t bits = Le16(data + 14);
        uint32_t compression = Le32(data + 16);
        uint32_t colorsUsed = Le32(data + 32);
        if (headerSize < 40 || headerSize > size || compression != 0)
            return false;
        // The lower bound on the height also turns away negative values, which mark top-down
        // bitmaps.
        if (width < 1 || width > MAX_ICON_SIDE || doubleHeight < 2 || doubleHeight > 2 * MAX_ICON_SIDE)
            return false;
        if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
            return false;
        if (colorsUsed > 256)
            return false;
        int w = width, h = doubleHeight / 2;
        // A count of 0 means the full palette for depths up to 8 bits. Deeper images may still
        // carry a palette, which is not used for colours but has to be skipped to find the pixels.
        size_t paletteCount = bits <= 8 ? (colorsUsed ? colorsUsed : (1u << bits)) : colorsUsed;
        // Rows are padded to whole 4-byte units. At 32 pixels wide and 4 bits, a colour row takes
        // 16 bytes and a mask row 4.
        size_t colorStride = ((size_t(w) * bits + 31) / 32) * 4;
        size_t maskStride = ((size_t(w) + 31) / 32) * 4;
        // A 32 x 32 image of 4 bits with a 40-byte header and 16 palette entries has its colours
        // at 104, its mask at 616 and its end at 744.
        size_t colorAt = headerSize + 4 * paletteCount;
        size_t maskAt = colorAt + colorStride * h;
        size_t end = maskAt + maskStride * h;
        if (maskAt > size)
            return false;
        bool hasMask = end <= size;
        // Just the 32-bit form may come without a complete mask, since its alpha channel can take
        // that role.
        if (!hasMask && bits != 32)
            return false;

        // Sized for every index the depth can express and filled with black, so a pixel that
        // points beyond a short stored palette still reads a valid entry.
        std::vector<uint32_t> palette(size_t(1) << (bits <= 8 ? bits : 0), 0);
        if (bits <= 8) {
            for (size_t i = 0; i < paletteCount && i < palette.size(); i++) {
                const uint8_t* p = data + headerSize + 4 * i;
                palette[i] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            }
        }

        image->width = w;
        image->height = h;
        image->color.assign(size_t(w) * h, 0);
        image->mask.assign(size_t(w) * h, 0);
        std::vector<uint8_t> alpha(bits == 32 ? size_t(w) * h : 0);
        bool anyAlpha = false;
        for (int y = 0; y < h; y++) {
            // Rows are stored bottom-up.
            const uint8_t* row = data + colorAt + colorStride * size_t(h - 1 - y);
            const uint8_t* maskRow = hasMask ? data + maskAt + maskStride * size_t(h - 1 - y) : nullptr;
            for (int x = 0; x < w; x++) {
                size_t i = size_t(y) * w + x;
                uint32_t c = 0;
                switch (bits) {
                case 1:
                    // The leftmost pixel sits in the highest bit: x = 0 shifts by 7, x = 7 by 0.
                    c = palette[(row[x / 8] >> (7 - x % 8)) & 1];
                    break;
                case 4:
                    // The even pixel is in the high half of the byte, the odd one in the low half.
                    c = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF];
                    break;
                case 8:
                    c = palette[row[x]];
                    break;
                case 24: {
                    const uint8_t* p = row + 3 * size_t(x);
                    c = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
                    break;
                }
                case 32: {
                    const uint8_t* p = row + 4 * size_t(x);
                    c = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
                    alpha[i] = p[3];
                    // An alpha channel that is zero throughout is taken as unused; treating it as
                    // real would make the whole icon vanish.
                    anyAlpha = anyAlpha || p[3] != 0;
                    break;
                }
                }
                image->color[i] = c;
                // The stored colour is kept under the mask here, whereas MaskFromAlpha blackens
                // it.
                if (maskRow && ((maskRow[x / 8] >> (7 - x % 8)) & 1))
                    image->mask[i] = 1;
            }
        }
        // An alpha channel is the mask; the AND mask is then ignored, as
        // today's hosts do. Without one the AND mask alone decides.
        if (bits == 32 && anyAlpha)
            MaskFromAlpha(image, alpha);
        return true;
    }

} // namespace

bool DecodeIconImage(const uint8_t* data, size_t size, gdi::IconImage* image)
{
    if (!data)
        return false;
    // Decoding into a local leaves the caller's image untouched on failure.
    gdi::IconImage decoded;
    bool ok = IsPng(data, size) ? DecodePng(data, size, &decoded) : DecodeBitmap(data, size, &decoded);
    if (ok)
        *image = std::move(decoded);
    return ok;
}

} // namespace shell

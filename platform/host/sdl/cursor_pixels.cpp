/*
 * Turns a colour and mask image into ARGB in three steps: sort the pixels into kinds, outline the
 * inverting ones, then enlarge. Sorting must finish first, because the outline step looks at
 * neighbours in all directions, including later rows.
 */
#include "platform/host/sdl/cursor_pixels.h"

namespace host::sdl {

namespace {

    enum class Kind : uint8_t { Clear, Solid, Invert };

} // namespace

std::vector<uint32_t> CursorToArgb(const CursorImage& image, int scale)
{
    const int w = image.width;
    const int h = image.height;
    if (w <= 0 || h <= 0 || !image.color || scale < 1)
        return {};

    std::vector<Kind> kind(size_t(w) * size_t(h));
    std::vector<uint32_t> base(kind.size(), 0);
    for (size_t i = 0; i < kind.size(); ++i) {
        // The top byte is dropped, so a masked 0xFF000000 still counts as black and becomes clear.
        uint32_t c = image.color[i] & 0x00FFFFFFu;
        bool masked = image.mask && image.mask[i] != 0;
        if (!masked) {
            kind[i] = Kind::Solid;
            base[i] = kArgbOpaque | c;
        } else if (c == 0) {
            kind[i] = Kind::Clear;
        } else {
            kind[i] = Kind::Invert;
            base[i] = kArgbOpaque;
        }
    }
    // Outline the inverting pixels on their clear neighbours.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * size_t(w) + size_t(x);
            // Only base changes here, not kind, so outline pixels do not attract further outline
            // and it stays one source pixel wide.
            if (kind[i] != Kind::Clear)
                continue;
            bool nearInvert = false;
            for (int dy = -1; dy <= 1 && !nearInvert; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx;
                    int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    if (kind[size_t(ny) * size_t(w) + size_t(nx)] == Kind::Invert) {
                        nearInvert = true;
                        break;
                    }
                }
            }
            if (nearInvert)
                base[i] = kArgbOpaque | 0x00FFFFFFu;
        }
    }
    if (scale == 1)
        return base;

    const int sw = w * scale;
    std::vector<uint32_t> out(size_t(sw) * size_t(h) * size_t(scale));
    for (int y = 0; y < h * scale; ++y) {
        // Each source pixel is repeated by integer division: at scale 3, output columns 0 to 2
        // read source column 0 and column 3 reads column 1.
        const uint32_t* src = &base[size_t(y / scale) * size_t(w)];
        uint32_t* dst = &out[size_t(y) * size_t(sw)];
        for (int x = 0; x < sw; ++x)
            dst[x] = src[x / scale];
    }
    return out;
}

} // namespace host::sdl

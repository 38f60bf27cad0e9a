// The pictures of the desktop's icon theme, made from the program's 32 x 32
// icon without blending: every pixel of a result is a pixel of the icon or
// see-through, so each size stays as crisp as the icon itself.
//   32: the icon; 64, 128, 256: the icon enlarged 2, 4 and 8 times;
//   16: each 2 x 2 block of the icon gives its darkest opaque pixel, so the
//       one-pixel outlines and frames survive the halving;
//   48: the 16 enlarged 3 times, filling the square as the other sizes do
//       (the icon cannot be enlarged 1.5 times without uneven pixels).
#pragma once

#include "platform/resource/resource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace theme_icons {

// Pixels 0xAARRGGBB, rows top to bottom; alpha is 0 or 255.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

constexpr uint32_t OPAQUE = 0xFF000000u;

RgbaImage FromPicture(const resource::Picture& picture);
// Each pixel becomes a factor x factor square.
RgbaImage Enlarge(const RgbaImage& image, int factor);
// Half the width and height: each 2 x 2 block gives its darkest opaque
// pixel, or see-through when all four are.
RgbaImage Halve(const RgbaImage& image);

// The sizes the theme gets, and the picture for each from the 32 x 32 icon;
// an empty image for a size not in the list or an icon of another size.
extern const int THEME_SIZES[6];
RgbaImage ThemeIcon(const RgbaImage& icon, int size);

} // namespace theme_icons

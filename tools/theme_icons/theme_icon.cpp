/*
 * Turns a resource picture into 32-bit pixels and derives each theme size from it by copying whole
 * pixels. FromPicture makes the source image, and ThemeIcon checks it and picks the route:
 * halving, enlarging, or halving and then enlarging. Each step returns a new image and leaves its
 * input unchanged. An image of width 0 is the sign of refusal, which callers must test for.
 */
#include "tools/theme_icons/theme_icon.h"

#include <algorithm>

namespace theme_icons {

namespace {

    // Brightness as the eye weighs red, green and blue.
    int Brightness(uint32_t p)
    {
        // The weights add up to 1000, so the result runs from 0 to 255000 and fits an int. It
        // serves only for comparison: full red gives 76245 and full blue 29070, so blue counts as
        // darker.
        return int((p >> 16) & 0xFF) * 299 + int((p >> 8) & 0xFF) * 587 + int(p & 0xFF) * 114;
    }

    constexpr int ICON_SIDE = 32;

} // namespace

const int THEME_SIZES[6] = { 16, 32, 48, 64, 128, 256 };

RgbaImage FromPicture(const resource::Picture& picture)
{
    RgbaImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.pixels.resize(size_t(picture.width) * size_t(picture.height));
    // A transparent pixel is stored as plain 0, without its colour; the others get full alpha.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            image.pixels[size_t(y) * size_t(picture.width) + size_t(x)]
                = resource::PictureTransparent(picture, x, y) ? 0 : (OPAQUE | resource::PicturePixel(picture, x, y));
    return image;
}

RgbaImage Enlarge(const RgbaImage& image, int factor)
{
    RgbaImage big;
    // A factor below 1 gives an empty image and also keeps the divisions below from dividing by
    // zero.
    if (factor < 1)
        return big;
    big.width = image.width * factor;
    big.height = image.height * factor;
    big.pixels.resize(size_t(big.width) * size_t(big.height));
    // Integer division repeats the source pixels: with factor 3, columns 0 to 2 read column 0 and
    // columns 3 to 5 read column 1.
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.pixels[size_t(y) * size_t(big.width) + size_t(x)] = image.At(x / factor, y / factor);
    return big;
}

RgbaImage Halve(const RgbaImage& image)
{
    RgbaImage half;
    // An odd last column or row is dropped, which keeps 2 * x + 1 and 2 * y + 1 inside the source.
    half.width = image.width / 2;
    half.height = image.height / 2;
    half.pixels.resize(size_t(half.width) * size_t(half.height));
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) {
            // Zero means no opaque pixel found yet. Its brightness is that of black, so the first
            // opaque pixel must be taken without comparing, or nothing would ever replace it.
            uint32_t chosen = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    uint32_t p = image.At(2 * x + dx, 2 * y + dy);
                    // The first of equally dark pixels wins, in reading order.
                    if ((p & OPAQUE) && (!(chosen & OPAQUE) || Brightness(p) < Brightness(chosen)))
                        chosen = p;
                }
            half.pixels[size_t(y) * size_t(half.width) + size_t(x)] = chosen;
        }
    return half;
}

RgbaImage ThemeIcon(const RgbaImage& icon, int size)
{
    if (icon.width != ICON_SIDE || icon.height != ICON_SIDE
        || std::find(std::begin(THEME_SIZES), std::end(THEME_SIZES), size) == std::end(THEME_SIZES))
        return {};
    // 16 and 48 are not whole multiples of 32, so they must be handled before the division below,
    // which would give 0 and 1.
    if (size == 16)
        return Halve(icon);
    if (size == 48)
        return Enlarge(Halve(icon), 3);
    // The factor is 1 for size 32, a plain copy, and 8 for 256.
    return Enlarge(icon, size / ICON_SIDE);
}

} // namespace theme_icons

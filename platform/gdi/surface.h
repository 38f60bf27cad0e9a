// What the other platform services need of the drawing layer beyond the
// public calls: framebuffers to draw on, device contexts bound to them, and
// bitmaps, icons and cursors made from plain pixel data.
#pragma once

#include "platform/base/types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

// Pixels are 0x00RRGGBB, rows top to bottom, stride in pixels.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    void Resize(int w, int h);
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline uint32_t PixelFromColor(COLORREF c)
{
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | uint32_t(GetBValue(c));
}
inline COLORREF ColorFromPixel(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// A device context on a surface. The origin is where logical (0, 0) lands on
// the surface; the clip is a set of surface rectangles (empty set: nothing
// is drawn). The surface must outlive the DC.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const std::vector<RECT>& clip);
void SetSurfaceDCClip(HDC dc, POINT origin, const std::vector<RECT>& clip);
Surface* GetDCSurface(HDC dc);

// Bitmaps from pixels (0x00RRGGBB, width × height).
HBITMAP CreateBitmapFromPixels(int width, int height, const uint32_t* pixels);
const Surface* GetBitmapSurface(HBITMAP bitmap);

// An icon or cursor image: colour pixels and an AND mask, one byte a pixel
// (1 where the screen shows through). Drawing does dst = (dst AND mask) XOR
// colour, so a masked pixel with a non-black colour inverts the screen.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> color;
    std::vector<uint8_t> mask;
    int hotX = 0;
    int hotY = 0;
};
HICON CreateIconFromImage(const IconImage& image);
const IconImage* GetIconImage(HICON icon);
// The image as 0xAARRGGBB pixels, see-through where the mask is set; empty
// when its planes do not match its size.
std::vector<uint32_t> IconPixelsWithAlpha(const IconImage& image);

// FillRect, FrameRect and FillRgn also take a system colour + 1 in place of
// a brush, as class backgrounds do; the window manager supplies the colours.
using SysColorSource = COLORREF (*)(int index);
void SetSysColorSource(SysColorSource source);

} // namespace gdi

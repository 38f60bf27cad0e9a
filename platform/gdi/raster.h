// Pixel work on a DC's surface. Every routine takes surface coordinates,
// clips to the DC's clip rectangles and touches only pixels inside them.
#pragma once

#include "platform/gdi/clip.h"
#include "platform/gdi/device_context.h"

namespace gdi {

// A ternary raster operation on 24-bit pixels; rop3 is the operation's
// truth table (bits 16..23 of the Win16 code).
uint32_t ApplyRop3(uint8_t rop3, uint32_t pattern, uint32_t source, uint32_t dest);
inline uint8_t Rop3Of(DWORD rop) { return uint8_t((rop >> 16) & 0xFF); }

// The brush's pixel at a surface point; patterns and hatches align to the
// DC's origin, and a hatch's gaps take the DC's background colour.
uint32_t BrushPixel(DeviceContext& dc, const BrushData& brush, int x, int y);
// Whether a hatch has a line at (x, y) of its 8 × 8 cell.
bool HatchInk(int hatch, int x, int y);

// Fills r with the brush (a null brush draws nothing).
void FillSurfaceRect(DeviceContext& dc, const RECT& r, const BrushData& brush);
// Combines the brush with the pixels of r by a raster operation.
void PatSurfaceRect(DeviceContext& dc, const RECT& r, const BrushData& brush, DWORD rop);
// A line without its end point, in the pen's colour, width and style.
void DrawSurfaceLine(DeviceContext& dc, int x0, int y0, int x1, int y1, const PenData& pen);
// One pixel, if inside the clip.
bool PutSurfacePixel(DeviceContext& dc, int x, int y, uint32_t pixel);
bool InClip(DeviceContext& dc, int x, int y);

// Calls part(r) for each piece r of box that lies in one of the DC's clip
// rectangles.
template <class F> void ForEachClipPart(DeviceContext& dc, const RECT& box, F part)
{
    for (const RECT& clip : dc.Clip()) {
        RECT r;
        if (IntersectRects(box, clip, &r))
            part(r);
    }
}

} // namespace gdi

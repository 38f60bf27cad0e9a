// Rectangles, ellipses, fills and regions.
#include "platform/base/constants.h"
#include "platform/gdi/clip.h"
#include "platform/gdi/dc_table.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/surface.h"

#include <algorithm>
#include <cmath>

using gdi::BrushData;
using gdi::DcTable;
using gdi::DeviceContext;
using gdi::DrawableDc;
using gdi::GdiObject;
using gdi::ObjectKind;
using gdi::ObjectTable;

namespace {

// Stays null until SetSysColorSource is called; while it is null, LookUpBrush accepts only real
// brush handles.
gdi::SysColorSource sysColorSource = nullptr;

// A brush handle, or a system colour + 1 standing for one.
bool LookUpBrush(HBRUSH handle, BrushData* out)
{
    // Real handles are tried first, so a small value that is also a live brush means that brush
    // and not a system colour.
    if (GdiObject* object = ObjectTable::Get().Find(handle, ObjectKind::BRUSH)) {
        *out = object->brush;
        return true;
    }
    // Valid values run from 1 to COLOR_COUNT, so a value of 6 asks the source for index 5. Zero
    // never counts as a colour.
    if (handle.value >= 1 && handle.value <= uint32_t(COLOR_COUNT) && sysColorSource) {
        *out = BrushData {};
        out->color = sysColorSource(int(handle.value) - 1) & 0xFFFFFF;
        return true;
    }
    return false;
}

// A frame of the given thickness inside r.
void FrameSurfaceRect(DeviceContext& dc, const RECT& r, const BrushData& brush, int thickness = 1)
{
    if (gdi::IsEmpty(r))
        return;
    // The thickness is capped at half the shorter side, rounded up. A 5 by 9 rectangle with
    // thickness 4 gets min(4, 3, 5) = 3, which fills it whole.
    int t = std::min({ thickness, (r.right - r.left + 1) / 2, (r.bottom - r.top + 1) / 2 });
    gdi::FillSurfaceRect(dc, RECT { r.left, r.top, r.right, r.top + t }, brush);
    // The max stops the bottom strip from overlapping the top one: at height 5 and t = 3 it starts
    // at row 3, not row 2.
    gdi::FillSurfaceRect(dc, RECT { r.left, std::max(r.top + t, r.bottom - t), r.right, r.bottom }, brush);
    // The side strips cover only the rows between the other two, so the corners are not painted
    // again.
    gdi::FillSurfaceRect(dc, RECT { r.left, r.top + t, r.left + t, r.bottom - t }, brush);
    gdi::FillSurfaceRect(dc, RECT { std::max(r.left + t, r.right - t), r.top + t, r.right, r.bottom - t }, brush);
}

} // namespace

namespace gdi {

void SetSysColorSource(SysColorSource source) { sysColorSource = source; }

} // namespace gdi

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom)
{
    DeviceContext* dc = DrawableDc(handle);
    if (!dc)
        return FALSE;
    // From here on the coordinates are surface pixels, with right and bottom exclusive.
    RECT r = dc->ToSurface(RECT { left, top, right, bottom });
    const gdi::PenData& pen = dc->Pen();
    if (pen.style == PS_NULL) {
        // Without an outline the fill ends one pixel short on the right and bottom.
        gdi::FillSurfaceRect(*dc, RECT { r.left, r.top, r.right - 1, r.bottom - 1 }, dc->Brush());
        return TRUE;
    }
    // The fill stops one pixel inside each edge and must come before the outline, since a wide pen
    // also covers part of the interior.
    gdi::FillSurfaceRect(*dc, RECT { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 }, dc->Brush());
    if (gdi::IsEmpty(r))
        return TRUE;
    // Only thin pens take this path; a wide pen gets the solid frame below whatever its style.
    if (pen.width <= 1 && pen.style != PS_SOLID) {
        // A styled outline runs round from the top-left corner.
        POINT corners[] = { { r.left, r.top }, { r.right - 1, r.top }, { r.right - 1, r.bottom - 1 },
            { r.left, r.bottom - 1 }, { r.left, r.top } };
        for (int i = 1; i < 5; ++i)
            gdi::DrawSurfaceLine(*dc, corners[i - 1].x, corners[i - 1].y, corners[i].x, corners[i].y, pen);
        return TRUE;
    }
    // A wide outline is centred on the one-pixel one.
    int grow = pen.width / 2;
    BrushData outline;
    outline.color = pen.color;
    // With pen width 3 and r from 10 to 20, grow is 1 and the frame runs from 9 to 21, so its
    // strips cover 9 to 11 and 18 to 20, centred on the edge pixels 10 and 19.
    FrameSurfaceRect(*dc,
        RECT { r.left - grow, r.top - grow, r.right - 1 - grow + pen.width, r.bottom - 1 - grow + pen.width }, outline,
        pen.width);
    return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom)
{
    DeviceContext* dc = DrawableDc(handle);
    if (!dc)
        return FALSE;
    RECT r = dc->ToSurface(RECT { left, top, right, bottom });
    if (gdi::IsEmpty(r))
        return TRUE;
    RECT meet;
    // Nothing visible still counts as success. The rows of meet also bound the loop below.
    if (!gdi::IntersectRects(r, dc->ClipBox(), &meet))
        return TRUE;
    // Doubles are needed because an odd size puts the centre mid-pixel: 0 to 5 gives 2.5. The
    // emptiness test above keeps ry from being zero when span divides by it.
    double cx = (r.left + r.right) / 2.0;
    double cy = (r.top + r.bottom) / 2.0;
    double rx = (r.right - r.left) / 2.0;
    double ry = (r.bottom - r.top) / 2.0;
    // The pixels whose centres lie inside the ellipse, as a span per row.
    auto span = [&](int y, int* x0, int* x1) {
        // A row outside the ellipse gets the empty span 0 to -1. This is how the first and last
        // rows, which lack a neighbour, come out as all outline.
        if (y < r.top || y >= r.bottom) {
            *x0 = 0;
            *x1 = -1;
            return;
        }
        // Row 0 of a 4 by 4 ellipse at the origin has dy = -0.75 and half = 1.32, so its span is
        // columns 1 to 2, both ends included.
        double dy = (y + 0.5 - cy) / ry;
        double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        *x0 = int(std::ceil(cx - half - 0.5));
        *x1 = int(std::floor(cx + half - 0.5));
        // A row too narrow to contain any pixel centre still gets the middle pixel, so the shape
        // has no gaps.
        if (*x1 < *x0) {
            *x0 = int(std::floor(cx - 0.5));
            *x1 = *x0;
        }
    };
    const gdi::PenData& pen = dc->Pen();
    const BrushData& brush = dc->Brush();
    BrushData outline;
    outline.color = pen.color;
    // Only PS_NULL drops the outline; the pen's width and its other styles play no part here.
    bool framed = pen.style != PS_NULL;
    for (int y = std::max(r.top, meet.top); y < std::min(r.bottom, meet.bottom); ++y) {
        int a0, a1, b0, b1, c0, c1;
        span(y, &a0, &a1);
        span(y - 1, &b0, &b1);
        span(y + 1, &c0, &c1);
        if (!framed) {
            // Span ends are inclusive while a RECT's right edge is exclusive, hence the + 1.
            gdi::FillSurfaceRect(*dc, RECT { a0, y, a1 + 1, y + 1 }, brush);
            continue;
        }
        // Inside the outline: covered by the rows above and below too.
        int in0 = std::max({ a0 + 1, b0, c0 });
        // In the 4 by 4 case, row 1 spans 0 to 3 and row 0 spans 1 to 2, so the brush gets columns
        // 1 to 2 and the outline columns 0 and 3.
        int in1 = std::min({ a1 - 1, b1, c1 });
        if (b1 < b0 || c1 < c0)
            in1 = in0 - 1;
        if (in1 >= in0) {
            gdi::FillSurfaceRect(*dc, RECT { a0, y, in0, y + 1 }, outline);
            gdi::FillSurfaceRect(*dc, RECT { in0, y, in1 + 1, y + 1 }, brush);
            gdi::FillSurfaceRect(*dc, RECT { in1 + 1, y, a1 + 1, y + 1 }, outline);
        } else {
            gdi::FillSurfaceRect(*dc, RECT { a0, y, a1 + 1, y + 1 }, outline);
        }
    }
    return TRUE;
}

int FillRect(HDC handle, const RECT* r, HBRUSH brush)
{
    DeviceContext* dc = DrawableDc(handle);
    BrushData data;
    // A missing DC, a null rectangle or an unknown brush returns FALSE before anything is drawn.
    if (!dc || !r || !LookUpBrush(brush, &data))
        return FALSE;
    gdi::FillSurfaceRect(*dc, dc->ToSurface(*r), data);
    return TRUE;
}

int FrameRect(HDC handle, const RECT* r, HBRUSH brush)
{
    DeviceContext* dc = DrawableDc(handle);
    BrushData data;
    if (!dc || !r || !LookUpBrush(brush, &data))
        return FALSE;
    FrameSurfaceRect(*dc, dc->ToSurface(*r), data);
    return TRUE;
}

BOOL PatBlt(HDC handle, int x, int y, int w, int h, DWORD rop)
{
    DeviceContext* dc = DrawableDc(handle);
    if (!dc)
        return FALSE;
    gdi::PatSurfaceRect(*dc, dc->ToSurface(RECT { x, y, x + w, y + h }), dc->Brush(), rop);
    return TRUE;
}

void InvertRect(HDC handle, const RECT* r)
{
    DeviceContext* dc = DrawableDc(handle);
    if (!dc || !r)
        return;
    // DSTINVERT depends on the destination alone, so the brush passed here does not affect the
    // result.
    gdi::PatSurfaceRect(*dc, dc->ToSurface(*r), dc->Brush(), DSTINVERT);
}

void DrawFocusRect(HDC handle, const RECT* r)
{
    DeviceContext* dc = DrawableDc(handle);
    if (!dc || !r)
        return;
    RECT s = dc->ToSurface(*r);
    if (gdi::IsEmpty(s))
        return;
    RECT meet;
    if (!gdi::IntersectRects(s, dc->ClipBox(), &meet))
        return;
    // Every second pixel of the frame, on a checkerboard from the top-left
    // corner; only the stretch of each side inside the clip box is walked.
    gdi::Surface& surface = *dc->Target();
    // XOR makes the drawing its own inverse: the same call again restores the pixels. InClip is
    // still asked per pixel, because the clip can be smaller than its bounding box.
    auto flip = [&](int x, int y) {
        if (((x - s.left) + (y - s.top)) % 2 == 0 && gdi::InClip(*dc, x, y))
            surface.pixels[size_t(y) * size_t(surface.width) + size_t(x)] ^= 0xFFFFFF;
    };
    for (int x = meet.left; x < meet.right; ++x) {
        flip(x, s.top);
        // In a frame one pixel high, top and bottom are the same row, and flipping it twice would
        // erase it.
        if (s.bottom - 1 > s.top)
            flip(x, s.bottom - 1);
    }
    // The horizontal loop has already done the corners, so the sides start one row in and end one
    // row early; otherwise the corners would be flipped back.
    for (int y = std::max(s.top + 1, meet.top); y < std::min(s.bottom - 1, meet.bottom); ++y) {
        flip(s.left, y);
        if (s.right - 1 > s.left)
            flip(s.right - 1, y);
    }
}

BOOL FillRgn(HDC handle, HRGN rgn, HBRUSH brush)
{
    DeviceContext* dc = DrawableDc(handle);
    GdiObject* region = ObjectTable::Get().Find(rgn, ObjectKind::REGION);
    BrushData data;
    if (!dc || !region || !LookUpBrush(brush, &data))
        return FALSE;
    // Only the region's box is used, taken as logical coordinates and moved to the surface.
    gdi::FillSurfaceRect(*dc, dc->ToSurface(region->region.box), data);
    return TRUE;
}

int GetRgnBox(HRGN rgn, RECT* r)
{
    GdiObject* region = ObjectTable::Get().Find(rgn, ObjectKind::REGION);
    if (!region || !r)
        return ERROR_REGION;
    *r = region->region.box;
    // The result depends on the box alone, so COMPLEXREGION is not among the answers.
    return gdi::IsEmpty(*r) ? NULLREGION : SIMPLEREGION;
}

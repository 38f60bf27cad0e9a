// Lines and pixels.
#include "platform/gdi/dc_table.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"

using gdi::DcState;
using gdi::DcTable;
using gdi::DeviceContext;

POINT MoveTo(HDC handle, int x, int y) { return gdi::ExchangeDcState(handle, &DcState::position, POINT { x, y }); }

POINT GetCurrentPosition(HDC handle) { return gdi::DcStateOf(handle, &DcState::position); }

BOOL LineTo(HDC handle, int x, int y)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc)
        return FALSE;
    // The position is stored unconverted and mapped only when drawing, so a changed origin also
    // moves the start of the next line. It advances even when there is no target to draw on.
    POINT from = dc->state.position;
    dc->state.position = POINT { x, y };
    if (dc->Target())
        gdi::DrawSurfaceLine(
            *dc, dc->ToSurfaceX(from.x), dc->ToSurfaceY(from.y), dc->ToSurfaceX(x), dc->ToSurfaceY(y), dc->Pen());
    return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count)
{
    // Joins the points without reading or moving the current position. A context without a target
    // still returns TRUE, with nothing drawn.
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    const gdi::PenData& pen = dc->Pen();
    for (int i = 1; i < count && dc->Target(); ++i) {
        gdi::DrawSurfaceLine(*dc, dc->ToSurfaceX(points[i - 1].x), dc->ToSurfaceY(points[i - 1].y),
            dc->ToSurfaceX(points[i].x), dc->ToSurfaceY(points[i].y), pen);
    }
    return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF c)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc || !dc->Target())
        return CLR_INVALID;
    // Clearing the top byte also keeps a successful result distinct from CLR_INVALID, which has
    // all bits set.
    c &= 0xFFFFFF;
    if (!gdi::PutSurfacePixel(*dc, dc->ToSurfaceX(x), dc->ToSurfaceY(y), gdi::PixelFromColor(c)))
        return CLR_INVALID;
    return c;
}

COLORREF GetPixel(HDC handle, int x, int y)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc || !dc->Target())
        return CLR_INVALID;
    int sx = dc->ToSurfaceX(x);
    int sy = dc->ToSurfaceY(y);
    // The clip is tested before the pixel is read, so a point outside it gives CLR_INVALID even if
    // the surface has a pixel there.
    if (!gdi::InClip(*dc, sx, sy))
        return CLR_INVALID;
    return gdi::ColorFromPixel(dc->Target()->At(sx, sy));
}

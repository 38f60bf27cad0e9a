// Device context calls: creation, state, origins, clipping, colours, modes.
#include "platform/gdi/clip.h"
#include "platform/gdi/dc_table.h"
#include "platform/gdi/gdi.h"

#include <climits>

using gdi::DcState;
using gdi::DcTable;
using gdi::DeviceContext;
using gdi::GdiObject;
using gdi::ObjectKind;
using gdi::ObjectTable;

namespace {

// The table owns the context, so the pointer is good only until DeleteDC.
DeviceContext* Dc(HDC dc) { return DcTable::Get().Find(dc); }

// Binds a memory DC to its bitmap's pixels.
void BindBitmap(DeviceContext* dc, HBITMAP bitmap)
{
    // A stale bitmap leaves the DC with no surface and an empty clip, and DrawableDc then refuses
    // it. Otherwise the clip is the whole bitmap and the origin is zero, so device and surface
    // coordinates agree.
    GdiObject* object = ObjectTable::Get().Find(bitmap, ObjectKind::BITMAP);
    gdi::Surface* surface = object ? object->bitmap.surface.get() : nullptr;
    std::vector<RECT> clip;
    if (surface)
        clip.push_back(RECT { 0, 0, surface->width, surface->height });
    dc->bitmap = bitmap;
    dc->Bind(surface, POINT {}, clip);
}

int RegionType(DeviceContext* dc)
{
    // Judges the clip that is really visible, after the surface bounds and the user clip, and not
    // the user clip alone.
    const std::vector<RECT>& clip = dc->Clip();
    if (clip.empty())
        return NULLREGION;
    return clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The user clip as a list of device rectangles; none means everything.
std::vector<RECT> UserClipOrAll(DeviceContext* dc)
{
    if (dc->state.hasUserClip)
        return dc->state.userClip;
    // A quarter of the int range leaves room to add origins and take widths without overflow.
    return { RECT { INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4 } };
}

RECT DeviceRect(DeviceContext* dc, int left, int top, int right, int bottom)
{
    // The corners may come in either order. The DC origin is left out on purpose of the coordinate
    // system: the user clip is kept in device coordinates, and Recompute adds the origin.
    RECT r = gdi::Normalized(RECT { left, top, right, bottom });
    return RECT { dc->ToDeviceX(r.left), dc->ToDeviceY(r.top), dc->ToDeviceX(r.right), dc->ToDeviceY(r.bottom) };
}

// Narrows the user clip by a logical rectangle with a list operation.
int CombineUserClip(
    HDC handle, const RECT& logical, std::vector<RECT> (*combine)(const std::vector<RECT>&, const RECT&))
{
    DeviceContext* dc = Dc(handle);
    if (!dc)
        return ERROR_REGION;
    RECT r = DeviceRect(dc, logical.left, logical.top, logical.right, logical.bottom);
    dc->state.userClip = combine(UserClipOrAll(dc), r);
    // Set even if the list came out empty: an empty user clip hides everything, whereas no user
    // clip hides nothing.
    dc->state.hasUserClip = true;
    // Must precede RegionType, which would otherwise judge the cached clip.
    dc->ClipChanged();
    return RegionType(dc);
}

} // namespace

namespace gdi {

// Releases a memory DC's hold on its bitmap.
void ReleaseDcBitmap(DeviceContext* dc)
{
    if (!dc->memory)
        return;
    GdiObject* object = ObjectTable::Get().Find(dc->bitmap, ObjectKind::BITMAP);
    // Stock bitmaps carry no mark to clear.
    if (object && !object->stock)
        object->bitmap.selectedIn = 0;
}

void SelectDcBitmap(DeviceContext* dc, HBITMAP bitmap) { BindBitmap(dc, bitmap); }

} // namespace gdi

HDC CreateCompatibleDC(HDC)
{
    // The handle passed in is not used; the new DC starts on the default bitmap.
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = true;
    BindBitmap(dc.get(), ObjectTable::Get().DefaultBitmap());
    return DcTable::Get().Add(std::move(dc));
}

BOOL DeleteDC(HDC handle)
{
    DeviceContext* dc = Dc(handle);
    if (!dc)
        return FALSE;
    // Must come before Remove, which destroys the context this reads.
    gdi::ReleaseDcBitmap(dc);
    DcTable::Get().Remove(handle);
    return TRUE;
}

int SaveDC(HDC handle)
{
    DeviceContext* dc = Dc(handle);
    if (!dc)
        return 0;
    // Saves only the DcState, so the selected bitmap and the surface are not part of it. The
    // number returned is the level to give RestoreDC, counting from 1.
    dc->saved.push_back(dc->state);
    return int(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int saved)
{
    DeviceContext* dc = Dc(handle);
    if (!dc)
        return FALSE;
    int depth = int(dc->saved.size());
    // Negative values count back from the newest: with 3 saved, -1 is level 3 and -3 is level 1.
    // Zero is refused.
    int level = saved < 0 ? depth + 1 + saved : saved;
    if (level < 1 || level > depth)
        return FALSE;
    dc->state = dc->saved[size_t(level - 1)];
    // The restored level goes along with those above it, so restoring level 2 of 3 leaves one.
    dc->saved.resize(size_t(level - 1));
    // The restored state may hold a different user clip, so the cached one cannot stay.
    dc->ClipChanged();
    return TRUE;
}

POINT SetViewportOrg(HDC handle, int x, int y)
{
    // The cached clip stays valid, because the user clip is in device coordinates and does not
    // move with the logical origins.
    return gdi::ExchangeDcState(handle, &DcState::viewportOrg, POINT { x, y });
}

POINT GetViewportOrg(HDC handle) { return gdi::DcStateOf(handle, &DcState::viewportOrg); }

POINT SetWindowOrg(HDC handle, int x, int y)
{
    return gdi::ExchangeDcState(handle, &DcState::windowOrg, POINT { x, y });
}

POINT GetWindowOrg(HDC handle) { return gdi::DcStateOf(handle, &DcState::windowOrg); }

int GetClipBox(HDC handle, RECT* r)
{
    DeviceContext* dc = Dc(handle);
    if (!dc || !r)
        return ERROR_REGION;
    RECT box = dc->ClipBox();
    if (gdi::IsEmpty(box)) {
        *r = RECT {};
        return NULLREGION;
    }
    // Back from surface to logical coordinates.
    int dx = dc->ToSurfaceX(0);
    // Mapping 0 gives the total shift, and subtracting it reverses the mapping. With only a window
    // origin of 10, the shift is -10 and surface column 0 is logical 10.
    int dy = dc->ToSurfaceY(0);
    *r = gdi::Offset(box, -dx, -dy);
    return RegionType(dc);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom)
{
    return CombineUserClip(handle, RECT { left, top, right, bottom }, gdi::IntersectList);
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom)
{
    return CombineUserClip(handle, RECT { left, top, right, bottom }, gdi::SubtractList);
}

int SelectClipRgn(HDC handle, HRGN rgn)
{
    DeviceContext* dc = Dc(handle);
    if (!dc)
        return ERROR_REGION;
    // A null region removes the user clip altogether, unlike an empty region, which hides
    // everything.
    if (!rgn) {
        dc->state.hasUserClip = false;
        dc->state.userClip.clear();
        dc->ClipChanged();
        return RegionType(dc);
    }
    GdiObject* region = ObjectTable::Get().Find(rgn, ObjectKind::REGION);
    // Checked before anything is cleared, so a bad region handle leaves the old clip in force.
    if (!region)
        return ERROR_REGION;
    dc->state.userClip.clear();
    // The box is taken as device coordinates, with no logical mapping applied.
    if (!gdi::IsEmpty(region->region.box))
        dc->state.userClip.push_back(region->region.box);
    dc->state.hasUserClip = true;
    dc->ClipChanged();
    return RegionType(dc);
}

COLORREF SetTextColor(HDC handle, COLORREF c)
{
    // Only the low 24 bits, the colour itself, are kept.
    return gdi::ExchangeDcState(handle, &DcState::textColor, c & 0xFFFFFF);
}

COLORREF GetTextColor(HDC handle) { return gdi::DcStateOf(handle, &DcState::textColor); }

COLORREF SetBkColor(HDC handle, COLORREF c) { return gdi::ExchangeDcState(handle, &DcState::bkColor, c & 0xFFFFFF); }

COLORREF GetBkColor(HDC handle) { return gdi::DcStateOf(handle, &DcState::bkColor); }

int SetBkMode(HDC handle, int mode)
{
    // An unknown mode changes nothing and returns 0, as a stale handle does.
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    return gdi::ExchangeDcState(handle, &DcState::bkMode, mode);
}

int GetBkMode(HDC handle) { return gdi::DcStateOf(handle, &DcState::bkMode); }

UINT SetTextAlign(HDC handle, UINT align) { return gdi::ExchangeDcState(handle, &DcState::textAlign, align); }

UINT GetTextAlign(HDC handle) { return gdi::DcStateOf(handle, &DcState::textAlign); }

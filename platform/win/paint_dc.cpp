// Device contexts of windows, clipped to their visible regions.
#include "platform/win/paint_dc.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/win/core.h"
#include "platform/win/layout.h"
#include "platform/win/nonclient.h"
#include "platform/win/paint_region.h"
#include "platform/win/user.h"

#include <unordered_map>

namespace win::paint {

namespace {

    // What each DC handed out by GetDC, GetWindowDC or BeginPaint belongs to.
    struct DcOwner {
        HWND hwnd;
        // Kept as a handle, so that FinishDC notices when the top-level window has gone before its
        // DC.
        HWND top;
        RECT bounds; // surface rectangle the DC may touch
    };

    std::unordered_map<uint32_t, DcOwner>& DcOwners()
    {
        static std::unordered_map<uint32_t, DcOwner> owners;
        return owners;
    }

} // namespace

// The origin and the clip are in surface coordinates. The result is a null DC when the top-level
// window has no surface, and then nothing is recorded.
HDC MakeDC(Window* w, POINT origin, const RectList& clip)
{
    Window* top = TopLevelOf(w);
    if (!top || !top->surface)
        return HDC();
    HDC dc = gdi::CreateSurfaceDC(top->surface.get(), origin, clip);
    // One rectangle around the whole clip list is kept, so presenting may cover more than was
    // drawn.
    if (dc)
        DcOwners()[dc.value] = DcOwner { w->handle, top->handle, BoundsOfList(clip) };
    return dc;
}

void FinishDC(HDC dc)
{
    auto it = DcOwners().find(dc.value);
    if (it == DcOwners().end())
        return;
    // Done before the erase below, which ends the entry that holds these bounds.
    if (Window* top = Find(it->second.top))
        MarkPresentDirty(top, it->second.bounds);
    DcOwners().erase(it);
    DeleteDC(dc);
}

// A DC clipped to the visible part of a window's update region (client
// coordinates).
HDC UpdateRegionDC(Window* w, const RectList& update)
{
    POINT origin = ClientOriginInSurface(w);
    // The update list moves to surface coordinates before it meets the visible region: with the
    // client origin at (10, 30), (0, 0, 5, 5) becomes (10, 30, 15, 35).
    return MakeDC(w, origin, IntersectLists(ClientVisibleRegion(w), OffsetList(update, origin.x, origin.y)));
}

} // namespace win::paint

using namespace win;
using namespace win::paint;

HDC GetDC(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return HDC();
    return MakeDC(w, ClientOriginInSurface(w), ClientVisibleRegion(w));
}

HDC GetWindowDC(HWND hwnd)
{
    Window* w = Find(hwnd);
    // A window that is not visible still gets a DC, with an empty clip list; only an unknown
    // handle gives a null one.
    if (!w || !IsReallyVisible(w))
        return w ? MakeDC(w, WindowOriginInSurface(w), {}) : HDC();
    RECT whole = SurfaceRectOf(w);
    return MakeDC(w, WindowOriginInSurface(w), Uncovered(w, whole));
}

int ReleaseDC(HWND hwnd, HDC dc)
{
    (void)hwnd;
    // A DC that is not recorded, such as one released before, gives 0 and is not deleted.
    if (!DcOwners().count(dc.value))
        return 0;
    FinishDC(dc);
    return 1;
}

namespace win {

HDC GetNonClientDC(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return HDC();
    RECT whole = SurfaceRectOf(w);
    RectList region = IsReallyVisible(w) ? Uncovered(w, whole) : RectList {};
    POINT origin = WindowOriginInSurface(w);
    RECT client = ClientInWindow(w);
    // The client area is cut out, so menu and scroll bar painting cannot draw over it.
    region = SubtractFromList(region, OffsetRectBy(client, origin.x, origin.y));
    return MakeDC(w, origin, region);
}

} // namespace win

// Update regions and the paint cycle. Each window keeps its update region
// as a disjoint rectangle list in client coordinates. Device contexts draw
// straight into the top-level window's framebuffer, clipped to the visible
// region: the client area inside every ancestor's, minus higher siblings
// at every level (all windows clip their siblings), minus the children when
// the window has WS_CLIPCHILDREN. What was drawn is presented once nothing
// is left to paint.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/win/core.h"
#include "platform/win/layout.h"
#include "platform/win/nonclient.h"
#include "platform/win/params.h"
#include "platform/win/user.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace win {

namespace {

    // What each DC handed out by GetDC, GetWindowDC or BeginPaint belongs to.
    struct DcOwner {
        HWND hwnd;
        HWND top;
        RECT bounds; // surface rectangle the DC may touch
    };

    std::unordered_map<uint32_t, DcOwner>& DcOwners()
    {
        static std::unordered_map<uint32_t, DcOwner> owners;
        return owners;
    }

    // The surface rectangles where a window is not covered by higher siblings
    // of itself or of any ancestor.
    RectList Uncovered(Window* w, const RECT& surfaceRect)
    {
        RectList region { surfaceRect };
        Window* cur = w;
        while (IsChildWindow(cur)) {
            Window* parent = Find(cur->parent);
            if (!parent)
                return {};
            RECT parentClient = ClientInWindow(parent);
            POINT origin = WindowOriginInSurface(parent);
            region = IntersectList(region, OffsetRectBy(parentClient, origin.x, origin.y));
            for (HWND h : parent->children) {
                if (h == cur->handle)
                    break;
                Window* sib = Find(h);
                if (sib && (sib->style & WS_VISIBLE))
                    region = SubtractFromList(region, SurfaceRectOf(sib));
            }
            if (region.empty())
                return region;
            cur = parent;
        }
        return region;
    }

    RectList MinusChildren(Window* w, RectList region)
    {
        for (HWND h : w->children) {
            Window* c = Find(h);
            if (c && (c->style & WS_VISIBLE))
                region = SubtractFromList(region, SurfaceRectOf(c));
        }
        return region;
    }

    HDC MakeDC(Window* w, POINT origin, const RectList& clip)
    {
        Window* top = TopLevelOf(w);
        if (!top || !top->surface)
            return HDC();
        HDC dc = gdi::CreateSurfaceDC(top->surface.get(), origin, clip);
        if (dc)
            DcOwners()[dc.value] = DcOwner { w->handle, top->handle, BoundsOfList(clip) };
        return dc;
    }

    void FinishDC(HDC dc)
    {
        auto it = DcOwners().find(dc.value);
        if (it == DcOwners().end())
            return;
        if (Window* top = Find(it->second.top))
            MarkPresentDirty(top, it->second.bounds);
        DcOwners().erase(it);
        DeleteDC(dc);
    }

    RECT ClientSize(Window* w)
    {
        RECT c = ClientInWindow(w);
        return RECT { 0, 0, c.right - c.left, c.bottom - c.top };
    }

    RectList ClientVisibleRegion(Window* w)
    {
        if (!IsReallyVisible(w))
            return {};
        POINT origin = ClientOriginInSurface(w);
        RECT client = OffsetRectBy(ClientSize(w), origin.x, origin.y);
        RectList region = Uncovered(w, client);
        if (w->style & WS_CLIPCHILDREN)
            region = MinusChildren(w, region);
        return region;
    }

    void ForEachInTree(Window* w, const std::function<void(Window*)>& fn)
    {
        fn(w);
        std::vector<HWND> kids = w->children;
        for (HWND h : kids) {
            if (Window* c = Find(h))
                ForEachInTree(c, fn);
        }
    }

    bool FindPaintIn(Window* w, MSG* msg, HWND filter)
    {
        if (!(w->style & WS_VISIBLE))
            return false;
        if (!filter || filter == w->handle) {
            if (w->ncDirty) {
                w->ncDirty = false;
                SendMessage(w->handle, WM_NCPAINT, 0, 0);
            }
            if (!w->update.empty()) {
                *msg = MSG {};
                msg->hwnd = w->handle;
                msg->message = WM_PAINT;
                return true;
            }
        }
        std::vector<HWND> kids = w->children;
        for (HWND h : kids) {
            Window* c = Find(h);
            if (c && FindPaintIn(c, msg, filter))
                return true;
        }
        return false;
    }

    // The part of a surface rectangle over one window must be drawn again,
    // client and non-client.
    void ExposeInWindow(Window* x, const RECT& surfaceRect)
    {
        if (!IsReallyVisible(x))
            return;
        RECT hit;
        if (!IntersectRects(SurfaceRectOf(x), surfaceRect, &hit))
            return;
        POINT origin = ClientOriginInSurface(x);
        RECT clientSurface = OffsetRectBy(ClientSize(x), origin.x, origin.y);
        if (!RectContains(clientSurface, hit))
            x->ncDirty = true;
        InvalidateClientArea(x, OffsetRectBy(hit, -origin.x, -origin.y), true, false);
    }

    RectList SubtractLists(RectList from, const RectList& cut)
    {
        for (const RECT& r : cut) {
            if (from.empty())
                break;
            from = SubtractFromList(from, r);
        }
        return from;
    }

    RectList IntersectLists(const RectList& a, const RectList& b)
    {
        RectList out;
        for (const RECT& r : b) {
            RectList part = IntersectList(a, r);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    // A DC clipped to the visible part of a window's update region (client
    // coordinates).
    HDC UpdateRegionDC(Window* w, const RectList& update)
    {
        POINT origin = ClientOriginInSurface(w);
        return MakeDC(w, origin, IntersectLists(ClientVisibleRegion(w), OffsetList(update, origin.x, origin.y)));
    }

    // Moves the pixels of the surface rectangles dest from dx, dy to the
    // left and above; the sources are read before anything is written.
    void MovePixels(gdi::Surface* s, const RectList& dest, int dx, int dy)
    {
        RECT src = OffsetRectBy(BoundsOfList(dest), -dx, -dy);
        if (RectEmpty(src) || !RectContains(RECT { 0, 0, s->width, s->height }, src))
            return;
        const int w = src.right - src.left;
        std::vector<uint32_t> copy(size_t(w) * size_t(src.bottom - src.top));
        for (int y = src.top; y < src.bottom; ++y)
            std::copy_n(
                &s->pixels[size_t(y) * size_t(s->width) + size_t(src.left)], w, &copy[size_t(y - src.top) * size_t(w)]);
        for (const RECT& d : dest) {
            for (int y = d.top; y < d.bottom; ++y)
                std::copy_n(&copy[size_t(y - dy - src.top) * size_t(w) + size_t(d.left - dx - src.left)],
                    d.right - d.left, &s->pixels[size_t(y) * size_t(s->width) + size_t(d.left)]);
        }
    }

} // namespace

RECT SurfaceRectOf(Window* w)
{
    POINT origin = WindowOriginInSurface(w);
    return OffsetRectBy(WindowBox(w), origin.x, origin.y);
}

void InvalidateClientArea(Window* w, const RECT& rc, bool erase, bool children)
{
    RECT part;
    if (!IntersectRects(rc, ClientSize(w), &part))
        return;
    AddToList(&w->update, part);
    if (erase)
        w->erasePending = true;
    if (!children || (w->style & WS_CLIPCHILDREN))
        return;
    for (HWND h : w->children) {
        Window* c = Find(h);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        RECT inChild;
        if (!IntersectRects(part, c->rect, &inChild))
            continue;
        inChild = OffsetRectBy(inChild, -c->rect.left, -c->rect.top);
        RECT client = ClientInWindow(c);
        if (!RectContains(client, inChild))
            c->ncDirty = true;
        InvalidateClientArea(c, OffsetRectBy(inChild, -client.left, -client.top), erase, true);
    }
}

void InvalidateWholeWindow(Window* w)
{
    ForEachInTree(w, [](Window* x) {
        x->ncDirty = true;
        InvalidateClientArea(x, ClientSize(x), true, false);
    });
}

void ExposeSurfaceRect(Window* top, const RECT& surfaceRect)
{
    if (!top || RectEmpty(surfaceRect))
        return;
    ForEachInTree(top, [&](Window* x) { ExposeInWindow(x, surfaceRect); });
}

bool FindPaintMessage(MSG* msg, HWND filter)
{
    std::vector<HWND> tops = TopLevels();
    for (HWND h : tops) {
        Window* top = Find(h);
        if (top && FindPaintIn(top, msg, filter))
            return true;
    }
    return false;
}

void MarkPresentDirty(Window* top, const RECT& surfaceRect)
{
    if (!top || !top->surface)
        return;
    RECT r;
    if (IntersectRects(surfaceRect, RECT { 0, 0, top->surface->width, top->surface->height }, &r))
        AddToList(&top->presentDirty, r);
}

void PresentChanged()
{
    host::Backend* backend = host::Current();
    for (HWND h : TopLevels()) {
        Window* top = Find(h);
        if (!top || !top->surface || top->presentDirty.empty())
            continue;
        RectList dirty;
        dirty.swap(top->presentDirty);
        if (!backend || !top->hostId)
            continue;
        const gdi::Surface& s = *top->surface;
        for (const RECT& r : dirty)
            backend->Present(top->hostId, s.pixels.data(), s.width, s.height, s.width, r.left, r.top, r.right - r.left,
                r.bottom - r.top);
    }
}

void ResizeSurface(Window* top)
{
    if (!top->surface)
        return;
    int width = WindowWidth(top), height = WindowHeight(top);
    if (top->surface->width == width && top->surface->height == height)
        return;
    top->surface->Resize(width, height);
    top->presentDirty.clear();
    MarkPresentDirty(top, RECT { 0, 0, width, height });
}

} // namespace win

using namespace win;

BOOL InvalidateRect(HWND hwnd, const RECT* r, BOOL erase)
{
    if (!hwnd) {
        for (HWND h : TopLevels()) {
            if (Window* top = Find(h))
                InvalidateWholeWindow(top);
        }
        return TRUE;
    }
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    InvalidateClientArea(w, r ? *r : ClientSize(w), erase != FALSE, true);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* r)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    if (!r) {
        w->update.clear();
        w->erasePending = false;
    } else {
        w->update = SubtractFromList(w->update, *r);
        if (w->update.empty())
            w->erasePending = false;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* r, BOOL erase)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    RECT bounds = BoundsOfList(w->update);
    if (r)
        *r = bounds;
    if (erase && w->erasePending && !w->update.empty()) {
        // Erased now, so BeginPaint need not; a window that leaves the
        // erase undone is asked again there.
        if (HDC dc = UpdateRegionDC(w, w->update)) {
            LRESULT done;
            {
                ScopedDCParam word(dc);
                done = SendMessage(hwnd, WM_ERASEBKGND, word.Get(), 0);
            }
            FinishDC(dc);
            if (done) {
                if (Window* again = Find(hwnd))
                    again->erasePending = false;
            }
        }
    }
    return RectEmpty(bounds) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    MSG msg;
    // Paint the window and then its children, as far as they need it.
    std::vector<HWND> order;
    std::function<void(Window*)> collect = [&](Window* x) {
        order.push_back(x->handle);
        for (HWND h : x->children)
            if (Window* c = Find(h))
                collect(c);
    };
    collect(w);
    for (HWND h : order) {
        while (FindPaintMessage(&msg, h))
            DispatchMessage(&msg);
    }
    return TRUE;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    Window* w = Find(hwnd);
    if (!w || !ps)
        return HDC();
    if (w->ncDirty) {
        w->ncDirty = false;
        SendMessage(hwnd, WM_NCPAINT, 0, 0);
        w = Find(hwnd);
        if (!w)
            return HDC();
    }
    w->beganPaint = true;
    RectList update;
    update.swap(w->update);
    bool erase = w->erasePending;
    w->erasePending = false;

    HDC dc = UpdateRegionDC(w, update);
    *ps = PAINTSTRUCT {};
    ps->hdc = dc;
    ps->rcPaint = BoundsOfList(update);
    ps->fErase = FALSE;
    if (erase && dc) {
        ScopedDCParam word(dc);
        ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, word.Get(), 0) ? FALSE : TRUE;
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    (void)hwnd;
    if (!ps || !ps->hdc)
        return FALSE;
    FinishDC(ps->hdc);
    return TRUE;
}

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
    if (!w || !IsReallyVisible(w))
        return w ? MakeDC(w, WindowOriginInSurface(w), {}) : HDC();
    RECT whole = SurfaceRectOf(w);
    return MakeDC(w, WindowOriginInSurface(w), Uncovered(w, whole));
}

int ReleaseDC(HWND hwnd, HDC dc)
{
    (void)hwnd;
    if (!DcOwners().count(dc.value))
        return 0;
    FinishDC(dc);
    return 1;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    // Screen offsets are 16-bit; larger ones move everything out of sight.
    dx = std::clamp(dx, -32767, 32767);
    dy = std::clamp(dy, -32767, 32767);
    const RECT client = ClientSize(w);
    // The bits of area move; only those landing inside dest change.
    RECT area = client;
    if (scroll && !IntersectRects(*scroll, client, &area))
        return TRUE;
    RECT dest = client;
    if (clip && !IntersectRects(*clip, client, &dest))
        return TRUE;
    // The whole client area carries the children along with their bits.
    const bool moveChildren = !scroll;
    if (moveChildren) {
        for (HWND h : w->children) {
            if (Window* c = Find(h))
                c->rect = OffsetRectBy(c->rect, dx, dy);
        }
    }
    RectList changed = IntersectList(RectList { area }, dest);
    RECT movedTo;
    if (IntersectRects(OffsetRectBy(area, dx, dy), dest, &movedTo))
        AddToList(&changed, movedTo);

    // Bits that can move: shown on screen and not waiting to be painted.
    // Moved children take their own bits along; children left in place keep
    // theirs.
    POINT origin = ClientOriginInSurface(w);
    RectList visible;
    if (IsReallyVisible(w))
        visible = Uncovered(w, OffsetRectBy(client, origin.x, origin.y));
    if (!moveChildren)
        visible = MinusChildren(w, visible);
    RectList source = SubtractLists(
        IntersectList(visible, OffsetRectBy(area, origin.x, origin.y)), OffsetList(w->update, origin.x, origin.y));
    RectList landed
        = IntersectLists(IntersectLists(OffsetList(source, dx, dy), visible), OffsetList(changed, origin.x, origin.y));
    Window* top = TopLevelOf(w);
    if (top && top->surface && !landed.empty()) {
        MovePixels(top->surface.get(), landed, dx, dy);
        for (const RECT& r : landed)
            MarkPresentDirty(top, r);
    }

    // What changed and got no bits is painted again; the update region that
    // was there is replaced.
    RectList landedClient = OffsetList(landed, -origin.x, -origin.y);
    w->update = SubtractLists(w->update, changed);
    for (const RECT& r : SubtractLists(changed, landedClient))
        InvalidateClientArea(w, r, true, true);
    if (moveChildren) {
        // A child shows its moved bits; the rest of it is drawn again.
        for (HWND h : w->children) {
            Window* c = Find(h);
            if (!c)
                continue;
            ForEachInTree(c, [&](Window* x) {
                for (const RECT& r : SubtractLists(RectList { SurfaceRectOf(x) }, landed))
                    ExposeInWindow(x, r);
            });
        }
    }
    return TRUE;
}

namespace win {

void InvalidateNonClient(HWND hwnd, int part)
{
    (void)part;
    if (Window* w = Find(hwnd))
        w->ncDirty = true;
}

HDC GetNonClientDC(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return HDC();
    RECT whole = SurfaceRectOf(w);
    RectList region = IsReallyVisible(w) ? Uncovered(w, whole) : RectList {};
    POINT origin = WindowOriginInSurface(w);
    RECT client = ClientInWindow(w);
    region = SubtractFromList(region, OffsetRectBy(client, origin.x, origin.y));
    return MakeDC(w, origin, region);
}

} // namespace win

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
#include "platform/win/paint_dc.h"
#include "platform/win/paint_region.h"
#include "platform/win/params.h"
#include "platform/win/user.h"

#include <functional>

namespace win {

using namespace paint;

namespace {

    // Searches depth first, a window before its children, and skips the whole subtree of a hidden
    // one. The update region is left as it is, so the same window is found again until BeginPaint
    // or ValidateRect empties it.
    bool FindPaintIn(Window* w, MSG* msg, HWND filter)
    {
        if (!(w->style & WS_VISIBLE))
            return false;
        if (!filter || filter == w->handle) {
            if (w->ncDirty) {
                // Cleared before the send, so a handler that marks the non-client parts again is
                // not lost.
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
        // Walks a copy and looks up each handle, because the WM_NCPAINT handlers sent on the way
        // may change the child list.
        std::vector<HWND> kids = w->children;
        for (HWND h : kids) {
            Window* c = Find(h);
            if (c && FindPaintIn(c, msg, filter))
                return true;
        }
        return false;
    }

} // namespace

void InvalidateClientArea(Window* w, const RECT& rc, bool erase, bool children)
{
    RECT part;
    if (!IntersectRects(rc, ClientSize(w), &part))
        return;
    AddToList(&w->update, part);
    if (erase)
        w->erasePending = true;
    // Under WS_CLIPCHILDREN the parent cannot draw over its children, so their contents stay
    // valid.
    if (!children || (w->style & WS_CLIPCHILDREN))
        return;
    for (HWND h : w->children) {
        Window* c = Find(h);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        RECT inChild;
        if (!IntersectRects(part, c->rect, &inChild))
            continue;
        // From the parent's client to the child's window coordinates, and below to its client
        // ones. For a child at (10, 20, 110, 120) with a border of 1, the part (0, 0, 50, 50)
        // meets it in (10, 20, 50, 50), which becomes (0, 0, 40, 30). That reaches over the
        // border, so ncDirty is set, and the recursive call gets (-1, -1, 39, 29) and clips it to
        // the client area.
        inChild = OffsetRectBy(inChild, -c->rect.left, -c->rect.top);
        RECT client = ClientInWindow(c);
        if (!RectContains(client, inChild))
            c->ncDirty = true;
        InvalidateClientArea(c, OffsetRectBy(inChild, -client.left, -client.top), erase, true);
    }
}

void InvalidateWholeWindow(Window* w)
{
    // ForEachInTree already visits the descendants, so the call does not recurse. This way
    // children under a WS_CLIPCHILDREN parent are reached too.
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

// WM_PAINT is made on demand from the update regions, with no queue entry behind it. A window with
// only ncDirty set is painted during the search and yields no message.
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
    // Clipped to the surface, so PresentChanged does not hand the backend a rectangle outside the
    // pixels.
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
        // Taken before the backend is checked: without a backend or host window the rectangles are
        // dropped instead of piling up.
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
    // The old rectangles may lie outside the new size; the whole surface replaces them.
    top->presentDirty.clear();
    MarkPresentDirty(top, RECT { 0, 0, width, height });
}

} // namespace win

using namespace win;

BOOL InvalidateRect(HWND hwnd, const RECT* r, BOOL erase)
{
    // A null handle invalidates all top-level windows with their descendants, always with erasing,
    // whatever r and erase say.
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
        // A pending erase lasts as long as some of the region is left. The non-client mark is not
        // touched here.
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
    // Measured before WM_ERASEBKGND is sent, so the result tells the region as the caller found
    // it. The region itself is kept for BeginPaint.
    RECT bounds = BoundsOfList(w->update);
    if (r)
        *r = bounds;
    if (erase && w->erasePending && !w->update.empty()) {
        // Erased now, so BeginPaint need not; a window that leaves the
        // erase undone is asked again there.
        if (HDC dc = UpdateRegionDC(w, w->update)) {
            LRESULT done;
            {
                // The inner scope ends the DC's message parameter before FinishDC deletes the DC.
                ScopedDCParam word(dc);
                done = SendMessage(hwnd, WM_ERASEBKGND, word.Get(), 0);
            }
            FinishDC(dc);
            if (done) {
                // Looked up again, since the handler may have destroyed the window.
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
    // Handles are gathered before anything is painted, parents first, because painting may create
    // or destroy windows. One created meanwhile is not in this pass.
    std::function<void(Window*)> collect = [&](Window* x) {
        order.push_back(x->handle);
        for (HWND h : x->children)
            if (Window* c = Find(h))
                collect(c);
    };
    collect(w);
    for (HWND h : order) {
        // Repeats while the window has an update region, so its WM_PAINT handling has to empty
        // that, as BeginPaint does.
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
    // Emptied before WM_ERASEBKGND and the caller's drawing, so whatever is invalidated meanwhile
    // collects in a fresh region and brings another WM_PAINT.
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
        // TRUE only when an erase was due and the handler returned 0, which leaves the background
        // to the caller.
        ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, word.Get(), 0) ? FALSE : TRUE;
    }
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    (void)hwnd;
    if (!ps || !ps->hdc)
        return FALSE;
    // The update region was emptied in BeginPaint already; this ends the DC and marks its area to
    // be presented.
    FinishDC(ps->hdc);
    return TRUE;
}

namespace win {

void InvalidateNonClient(HWND hwnd, int part)
{
    (void)part;
    // Any part marks all of them. The drawing waits for the next paint search or BeginPaint.
    if (Window* w = Find(hwnd))
        w->ncDirty = true;
}

} // namespace win

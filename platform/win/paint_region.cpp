// Visible regions and the rectangle-list arithmetic of painting.
#include "platform/win/paint_region.h"

#include "platform/win/core.h"
#include "platform/win/layout.h"

namespace win {

namespace paint {

    // The surface rectangles where a window is not covered by higher siblings
    // of itself or of any ancestor.
    RectList Uncovered(Window* w, const RECT& surfaceRect)
    {
        // Starts with the given rectangle and climbs to the top-level window, at each level
        // clipping to the parent's client area and cutting out the higher siblings. The region
        // only shrinks on the way, so an empty one ends the climb early.
        RectList region { surfaceRect };
        Window* cur = w;
        while (IsChildWindow(cur)) {
            Window* parent = Find(cur->parent);
            if (!parent)
                return {};
            RECT parentClient = ClientInWindow(parent);
            POINT origin = WindowOriginInSurface(parent);
            region = IntersectList(region, OffsetRectBy(parentClient, origin.x, origin.y));
            // Children are listed from the highest down, so those before cur cover it. With A, B,
            // C in the list and cur at B, only A is cut out.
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
            // A child's whole window is cut out, its non-client parts included; hidden children
            // cover nothing.
            if (c && (c->style & WS_VISIBLE))
                region = SubtractFromList(region, SurfaceRectOf(c));
        }
        return region;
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
        // Without WS_CLIPCHILDREN the window may draw over its own children, so they stay in the
        // region.
        if (w->style & WS_CLIPCHILDREN)
            region = MinusChildren(w, region);
        return region;
    }

    void ForEachInTree(Window* w, const std::function<void(Window*)>& fn)
    {
        fn(w);
        // A copy, because fn may change the child list; a child destroyed meanwhile is skipped by
        // the lookup.
        std::vector<HWND> kids = w->children;
        for (HWND h : kids) {
            if (Window* c = Find(h))
                ForEachInTree(c, fn);
        }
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
        // Some of the hit lies outside the client area, so the border, menu or scroll bars need
        // drawing too.
        if (!RectContains(clientSurface, hit))
            x->ncDirty = true;
        // Children are left out here: ExposeSurfaceRect calls this for each window of the tree. A
        // hit that reaches beyond the client area is clipped by the call.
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
        // The pieces are joined without merging, so the result is disjoint only if both lists are.
        // For example, (0, 0, 10, 10) and (5, 0, 15, 10) give (5, 0, 10, 10).
        for (const RECT& r : b) {
            RectList part = IntersectList(a, r);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

} // namespace paint

RECT SurfaceRectOf(Window* w)
{
    // The window's box, non-client parts included, moved from its own coordinates to the top-level
    // window's surface.
    POINT origin = WindowOriginInSurface(w);
    return OffsetRectBy(WindowBox(w), origin.x, origin.y);
}

} // namespace win

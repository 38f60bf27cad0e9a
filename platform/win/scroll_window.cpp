// ScrollWindow: moves the bits of a client area on the surface and repaints
// what got none.
#include "platform/gdi/surface.h"
#include "platform/win/core.h"
#include "platform/win/layout.h"
#include "platform/win/paint_region.h"
#include "platform/win/user.h"

#include <algorithm>

using namespace win;
using namespace win::paint;

namespace {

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
            std::copy_n(&copy[size_t(y - dy - src.top) * size_t(w) + size_t(d.left - dx - src.left)], d.right - d.left,
                &s->pixels[size_t(y) * size_t(s->width) + size_t(d.left)]);
    }
}

} // namespace

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    // What a tip tells of may have moved away under it.
    CancelTips();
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

/*
 * Arithmetic on half-open rectangles, and region operations that hold a region as a list of them.
 * Subtraction cuts each rectangle into pieces around its overlap, and adding first subtracts what
 * the list already covers, so the pieces stay disjoint. A list that outgrows its cap is traded for
 * one bounding box, which can cover more than was ever added.
 */
#include "platform/win/rect_list.h"

#include <algorithm>

namespace win {

namespace {
    constexpr size_t MAX_UPDATE_RECTS = 16;
}

bool IntersectRects(const RECT& a, const RECT& b, RECT* out)
{
    RECT r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    // Touching edges are no overlap: spans 0 to 10 and 10 to 20 meet as left 10, right 10, which
    // is empty.
    if (RectEmpty(r)) {
        *out = RECT {};
        return false;
    }
    *out = r;
    return true;
}

bool RectContains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

bool PointInRect(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

RECT UnionRects(const RECT& a, const RECT& b)
{
    // An empty rectangle must not take part in the minimum and maximum: the zero rectangle
    // BoundsOfList starts from would drag the origin into the result.
    if (RectEmpty(a))
        return b;
    if (RectEmpty(b))
        return a;
    return RECT { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom) };
}

RectList IntersectList(const RectList& list, const RECT& r)
{
    RectList out;
    for (const RECT& item : list) {
        RECT part;
        if (IntersectRects(item, r, &part))
            out.push_back(part);
    }
    return out;
}

RectList SubtractFromList(const RectList& list, const RECT& r)
{
    RectList out;
    for (const RECT& a : list) {
        RECT cut;
        if (!IntersectRects(a, r, &cut)) {
            out.push_back(a);
            continue;
        }
        // Bands above and below the cut, then the pieces left and right of it.
        if (a.top < cut.top)
            out.push_back(RECT { a.left, a.top, a.right, cut.top });
        if (cut.bottom < a.bottom)
            out.push_back(RECT { a.left, cut.bottom, a.right, a.bottom });
        // The side pieces are only as tall as the cut, so they never overlap the bands. 0,0,10,10
        // minus 2,2,5,5 leaves 0,0,10,2 and 0,5,10,10, then 0,2,2,5 and 5,2,10,5.
        if (a.left < cut.left)
            out.push_back(RECT { a.left, cut.top, cut.left, cut.bottom });
        if (cut.right < a.right)
            out.push_back(RECT { cut.right, cut.top, a.right, cut.bottom });
    }
    return out;
}

void AddToList(RectList* list, const RECT& r)
{
    if (RectEmpty(r))
        return;
    // Only the parts not yet covered join, so the list stays disjoint.
    RectList pieces { r };
    for (const RECT& item : *list) {
        pieces = SubtractFromList(pieces, item);
        if (pieces.empty())
            return;
    }
    list->insert(list->end(), pieces.begin(), pieces.end());
    if (list->size() > MAX_UPDATE_RECTS) {
        // Measured into a local first, because assign overwrites the list being measured.
        RECT bounds = BoundsOfList(*list);
        list->assign(1, bounds);
    }
}

RECT BoundsOfList(const RectList& list)
{
    RECT out {};
    for (const RECT& r : list)
        out = UnionRects(out, r);
    return out;
}

RectList OffsetList(const RectList& list, int dx, int dy)
{
    RectList out;
    out.reserve(list.size());
    for (const RECT& r : list)
        out.push_back(OffsetRectBy(r, dx, dy));
    return out;
}

} // namespace win

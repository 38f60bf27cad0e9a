/*
 * Does the rectangle arithmetic that clips are built from, with right and bottom edges excluded.
 * SubtractRect cuts one rectangle by another, SubtractList does so for a list, and MakeDisjoint
 * applies that repeatedly to remove overlaps.
 */
#include "platform/gdi/clip.h"

#include <algorithm>

namespace gdi {

bool IntersectRects(const RECT& a, const RECT& b, RECT* out)
{
    RECT r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    // Rectangles that merely share an edge count as not meeting. The result is then zeroed, so
    // callers never see inverted edges.
    if (IsEmpty(r)) {
        *out = RECT {};
        return false;
    }
    *out = r;
    return true;
}

RECT Normalized(const RECT& r)
{
    return RECT { std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
        std::max(r.top, r.bottom) };
}

RECT Offset(const RECT& r, int dx, int dy) { return RECT { r.left + dx, r.top + dy, r.right + dx, r.bottom + dy }; }

void SubtractRect(const RECT& a, const RECT& b, std::vector<RECT>* out)
{
    RECT cut;
    if (!IntersectRects(a, b, &cut)) {
        if (!IsEmpty(a))
            out->push_back(a);
        return;
    }
    // The bands above and below take the full width, and the side pieces only the height of the
    // cut, so no two pieces overlap. Taking 2,2,8,8 from 0,0,10,10 leaves areas 20, 20, 12 and 12.
    if (a.top < cut.top)
        out->push_back(RECT { a.left, a.top, a.right, cut.top });
    if (cut.bottom < a.bottom)
        out->push_back(RECT { a.left, cut.bottom, a.right, a.bottom });
    if (a.left < cut.left)
        out->push_back(RECT { a.left, cut.top, cut.left, cut.bottom });
    if (cut.right < a.right)
        out->push_back(RECT { cut.right, cut.top, a.right, cut.bottom });
}

std::vector<RECT> IntersectList(const std::vector<RECT>& list, const RECT& r)
{
    std::vector<RECT> out;
    for (const RECT& item : list) {
        RECT cut;
        if (IntersectRects(item, r, &cut))
            out.push_back(cut);
    }
    return out;
}

std::vector<RECT> SubtractList(const std::vector<RECT>& list, const RECT& r)
{
    std::vector<RECT> out;
    for (const RECT& item : list)
        SubtractRect(item, r, &out);
    return out;
}

std::vector<RECT> MakeDisjoint(const std::vector<RECT>& list)
{
    std::vector<RECT> out;
    for (const RECT& item : list) {
        if (IsEmpty(item))
            continue;
        // Only what the earlier rectangles have not covered is added, which keeps out disjoint
        // after each round.
        std::vector<RECT> pieces { item };
        for (const RECT& done : out)
            pieces = SubtractList(pieces, done);
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

RECT BoundsOf(const std::vector<RECT>& list)
{
    if (list.empty())
        return RECT {};
    RECT b = list.front();
    for (const RECT& r : list) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

} // namespace gdi

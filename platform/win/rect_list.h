// Rectangle lists for update regions and visible regions: plain vectors of
// non-empty rectangles, right and bottom exclusive.
#pragma once

#include "platform/base/types.h"

#include <vector>

namespace win {

using RectList = std::vector<RECT>;

inline bool RectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline RECT MakeRect(int left, int top, int right, int bottom) { return RECT { left, top, right, bottom }; }
inline RECT OffsetRectBy(const RECT& r, int dx, int dy)
{
    return RECT { r.left + dx, r.top + dy, r.right + dx, r.bottom + dy };
}
bool IntersectRects(const RECT& a, const RECT& b, RECT* out);
bool RectContains(const RECT& outer, const RECT& inner);
bool PointInRect(const RECT& r, POINT p);
RECT UnionRects(const RECT& a, const RECT& b);

// list clipped to r.
RectList IntersectList(const RectList& list, const RECT& r);
// list minus r.
RectList SubtractFromList(const RectList& list, const RECT& r);
// Adds r to a disjoint list kept small: only uncovered parts join, and past a
// limit the list collapses into its bounding box.
void AddToList(RectList* list, const RECT& r);
RECT BoundsOfList(const RectList& list);
RectList OffsetList(const RectList& list, int dx, int dy);

} // namespace win

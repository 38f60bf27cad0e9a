// Rectangle arithmetic for clips: lists of disjoint, non-empty rectangles.
#pragma once

#include "platform/base/types.h"

#include <vector>

namespace gdi {

inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
bool IntersectRects(const RECT& a, const RECT& b, RECT* out);
RECT Normalized(const RECT& r);
RECT Offset(const RECT& r, int dx, int dy);
// The parts of a outside b, appended to out.
void SubtractRect(const RECT& a, const RECT& b, std::vector<RECT>* out);
// Every rectangle of list clipped to r.
std::vector<RECT> IntersectList(const std::vector<RECT>& list, const RECT& r);
// list minus r.
std::vector<RECT> SubtractList(const std::vector<RECT>& list, const RECT& r);
// Turns any rectangles into a disjoint list covering the same pixels.
std::vector<RECT> MakeDisjoint(const std::vector<RECT>& list);
RECT BoundsOf(const std::vector<RECT>& list);

} // namespace gdi

// Visible regions for painting, in surface coordinates of the top-level
// window: where a window is not covered by higher siblings at any level,
// and the list arithmetic the paint cycle and scrolling share.
#pragma once

#include "platform/win/rect_list.h"
#include "platform/win/window.h"

#include <functional>

namespace win::paint {

// The client rectangle of a window in its own client coordinates.
RECT ClientSize(Window* w);
// The surface rectangles where a window is not covered by higher siblings
// of itself or of any ancestor.
RectList Uncovered(Window* w, const RECT& surfaceRect);
RectList MinusChildren(Window* w, RectList region);
// Where the client area shows, minus the children under WS_CLIPCHILDREN.
RectList ClientVisibleRegion(Window* w);

RectList SubtractLists(RectList from, const RectList& cut);
RectList IntersectLists(const RectList& a, const RectList& b);

// Calls fn for a window and then each of its descendants.
void ForEachInTree(Window* w, const std::function<void(Window*)>& fn);
// The part of a surface rectangle over one window must be drawn again,
// client and non-client.
void ExposeInWindow(Window* x, const RECT& surfaceRect);

} // namespace win::paint

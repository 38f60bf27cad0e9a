// Device contexts of windows. Each DC handed out by GetDC, GetWindowDC,
// BeginPaint or the non-client painting is recorded with the top-level it
// draws into, so that releasing it marks what it touched to be presented.
#pragma once

#include "platform/win/rect_list.h"
#include "platform/win/window.h"

namespace win::paint {

HDC MakeDC(Window* w, POINT origin, const RectList& clip);
// Releases a DC made by MakeDC; others are left alone.
void FinishDC(HDC dc);
// A DC clipped to the visible part of a window's update region (client
// coordinates).
HDC UpdateRegionDC(Window* w, const RectList& update);

} // namespace win::paint

// The solid fills that the menu bar, the drop-down menus and the scroll
// bars share, in the colours of the chiselled look (look_colors.h).
#pragma once

#include "platform/base/types.h"
#include "platform/gdi/gdi.h"
#include "platform/win/look_colors.h"

namespace win {

inline void FillSolid(HDC dc, const RECT& r, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

inline void DrawHLine(HDC dc, int x0, int x1, int y, COLORREF color)
{
    FillSolid(dc, RECT { x0, y, x1, y + 1 }, color);
}

inline void DrawVLine(HDC dc, int x, int y0, int y1, COLORREF color)
{
    FillSolid(dc, RECT { x, y0, x + 1, y1 }, color);
}

} // namespace win

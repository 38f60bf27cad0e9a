// The colours and the solid fills that the menu bar, the drop-down menus
// and the scroll bars share: the light grey, chiselled look.
#pragma once

#include "platform/base/types.h"
#include "platform/gdi/gdi.h"

namespace win {

constexpr COLORREF NC_FACE = RGB(192, 192, 192);
constexpr COLORREF NC_LIGHT = RGB(255, 255, 255);
constexpr COLORREF NC_SHADOW = RGB(128, 128, 128);
constexpr COLORREF NC_DARK = RGB(0, 0, 0);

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

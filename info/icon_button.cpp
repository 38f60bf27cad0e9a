/*
 * Paints the button in two layers, the grey fill first because it would cover the icon.
 */
#include "info/icon_button.h"

#include "platform/gdi/gdi.h"

TIconButton::TIconButton(TWindowsObject* parent, int resourceId, HICON icon)
    : TButton(parent, resourceId)
    , icon(icon)
{
}

void TIconButton::ODADrawEntire(DRAWITEMSTRUCT& dis)
{
    HRGN square = CreateRectRgnIndirect(&dis.rcItem);
    FillRgn(dis.hDC, square, GetStockObject(LTGRAY_BRUSH));
    // The region was created here and must be freed; the stock brush must not be.
    DeleteObject(square);
    DrawIcon(dis.hDC, dis.rcItem.left, dis.rcItem.top, icon);
}

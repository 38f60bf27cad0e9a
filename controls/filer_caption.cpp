/*
 * Draws a path it only points to, so a changed path shows at the next paint, and the path must
 * outlive the window.
 */
#include "controls/filer_caption.h"

#include "platform/gdi/gdi.h"
#include "platform/win/user.h"

#include <string>

TFilerCaption::TFilerCaption(TWindowsObject* parent, LPCSTR title, const PanePath* path)
    : TWindow(parent, title)
    , path(path)
{
    Attr.Style = WS_CHILD | WS_VISIBLE;
    Attr.X = Attr.Y = Attr.W = Attr.H = 0;
}

void TFilerCaption::GetWindowClass(WNDCLASS& wc)
{
    TWindow::GetWindowClass(wc);
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
}

void TFilerCaption::Paint(HDC dc, PAINTSTRUCT&)
{
    RECT r;
    GetClientRect(HWindow, &r);
    // The text hangs from its bottom centre: in a bar of 300 x 20 that point is (150, 20).
    SetTextAlign(dc, TA_CENTER | TA_BOTTOM);
    SetBkColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const std::string& text = path->Text();
    TextOut(dc, r.right / 2, r.bottom, text.c_str(), int(text.size()));
}

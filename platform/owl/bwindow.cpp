/*
 * Lets TWindow fill in the window class, then replaces only its background brush.
 */
#include "platform/owl/bwindow.h"

#include "platform/bwcc/bwcc.h"

TBWindow::TBWindow(TWindowsObject* parent, LPCSTR title, TModule* module)
    : TWindow(parent, title, module)
{
    BWCCGetVersion();
}

void TBWindow::GetWindowClass(WNDCLASS& wc)
{
    TWindow::GetWindowClass(wc);
    wc.hbrBackground = BWCCGetPattern();
}

// The non-client module's entry points for the core: each routes to the
// menus or the scroll bars, so those two never call each other.
#include "platform/win/menu.h"
#include "platform/win/menu_tracker.h"
#include "platform/win/nonclient.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/scroll_tracker.h"
#include "platform/win/user.h"

namespace win {

POINT ClientOriginInWindow(HWND hwnd)
{
    // The client area starts under the menu bar and ends where the scroll
    // bars start; with neither, only a border can move it.
    RECT menu = NonClientArea(hwnd, NC_MENU);
    if (menu.bottom > menu.top)
        return POINT { menu.left, menu.bottom };
    RECT client;
    GetClientRect(hwnd, &client);
    RECT v = NonClientArea(hwnd, NC_VSCROLL);
    if (v.bottom > v.top)
        return POINT { v.left - client.right, v.top };
    RECT h = NonClientArea(hwnd, NC_HSCROLL);
    if (h.right > h.left)
        return POINT { h.left, h.top - client.bottom };
    DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
    bool hostFramed = !(style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION;
    int border = (style & WS_BORDER) && !hostFramed ? GetSystemMetrics(SM_CXBORDER) : 0;
    return POINT { border, border };
}

} // namespace win

bool win::MenuKeyboard(HWND topLevel, const MSG& msg) { return MenuTracker::Keyboard(topLevel, msg); }

void win::NonClientButtonDown(HWND hwnd, int part, POINT windowPt, UINT msg, WPARAM keys)
{
    bool left = msg == WM_NCLBUTTONDOWN || msg == 0x00A3 || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
    if (!left)
        return;
    if (part == NC_MENU) {
        ScrollTracker::End();
        MenuTracker::ButtonDownOnBar(hwnd, windowPt);
    } else if (part == NC_VSCROLL || part == NC_HSCROLL) {
        MenuTracker::Cancel();
        ScrollBarButtonDown(hwnd, part == NC_VSCROLL ? SB_VERT : SB_HORZ, windowPt);
    }
}

void win::NonClientWindowDestroyed(HWND hwnd)
{
    MenuWindowDestroyed(hwnd);
    ScrollWindowDestroyed(hwnd);
}

void win::CancelNonClientTracking()
{
    MenuTracker::Cancel();
    ScrollTracker::End();
}

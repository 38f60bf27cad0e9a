// The seam inside the window manager between its core (window tree, layout,
// paint, input routing) and the non-client parts: the menu bar with its
// drop-down menus, and the scroll bars. Coordinates are window coordinates
// (0, 0 is the window's top-left corner; for a top-level window, the top of
// its content area, where the menu bar starts).
#pragma once

#include "platform/win/user.h"

namespace win {

enum NonClientPart : int { NC_NONE = 0, NC_MENU = 1, NC_VSCROLL = 2, NC_HSCROLL = 3, NC_SIZEBOX = 4 };

// Provided by the non-client module (menus and scroll bars).
int MenuBarHeight(HWND hwnd, int windowWidth); // 0 when the window has no menu
void PaintMenuBar(HWND hwnd, HDC windowDC, const RECT& bar);
bool ScrollBarShown(HWND hwnd, int bar); // SB_VERT or SB_HORZ
void PaintScrollBar(HWND hwnd, HDC windowDC, int bar, const RECT& area);
// A button press on a non-client part. It may track the mouse in a nested
// loop (menu tracking, thumb drags) before it returns.
void NonClientButtonDown(HWND hwnd, int part, POINT windowPt, UINT msg, WPARAM keys);
// Mouse wheel over a window with a vertical scroll bar.
void NonClientWheel(HWND hwnd, int steps);
// Keyboard access to the menu (Alt, F10, Alt+letter); true when consumed.
bool MenuKeyboard(HWND topLevel, const MSG& msg);
// A window is going away: drop its menu and scroll state.
void NonClientWindowDestroyed(HWND hwnd);
// The application loses the activation: an open menu or a scroll-bar drag
// ends without a command.
void CancelNonClientTracking();
// Where a window's client area starts, in its window coordinates.
POINT ClientOriginInWindow(HWND hwnd);

// Provided by the core for the non-client module.
RECT NonClientArea(HWND hwnd, int part); // empty when the part is absent
void NonClientChanged(HWND hwnd); // the parts changed size: lay out again, send WM_SIZE, repaint
void InvalidateNonClient(HWND hwnd, int part);
HDC GetNonClientDC(HWND hwnd); // window coordinates, clipped to the non-client parts

} // namespace win

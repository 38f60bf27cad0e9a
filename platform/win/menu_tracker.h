// Menu tracking. While a menu is active, a drop-down window (a child of the
// top-level window, above its siblings) holds the mouse capture and shows
// the open popup; key messages of the top-level reach the tracker before
// they are dispatched. The tracker is a state machine fed by the message
// loop, so timers and painting go on while a menu is open. Choosing an item
// ends tracking and posts WM_COMMAND (id, 0) to the owner.
#pragma once

#include "platform/win/menu_layout.h"
#include "platform/win/user.h"

namespace win {

class MenuTracker {
public:
    static bool Active();
    static HWND Owner();
    // The highlighted title of owner's bar, or -1.
    static int HotTitle(HWND owner);
    // The highlighted item of the open popup, or -1.
    static int HotItem();
    // The open popup, and where its item lies in the owner's client area.
    static HMENU OpenPopup();
    static bool ItemRect(int index, RECT* ownerClient);

    // A left press on the menu bar, in window coordinates.
    static void ButtonDownOnBar(HWND owner, POINT windowPt);
    // Alt, F10, Alt+letter, and every key while a menu is active.
    static bool Keyboard(HWND topLevel, const MSG& msg);

    static void MenuChanged(HMENU menu);
    static void WindowDestroyed(HWND hwnd);
    // Closes the menu without a command.
    static void Cancel();

    // The drop-down window's procedure.
    static LRESULT DropDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

// The title of the bar under a point relative to the bar's top-left corner.
int MenuBarTitleAt(HWND owner, POINT barPt);
// The title rectangles of owner's bar, in window coordinates.
BarLayout MenuBarLayoutFor(HWND owner, RECT* bar);
// Draws a drop-down menu into a DC whose origin is its top-left corner.
void PaintDropDown(HDC dc, const MenuData& menu, const PopupLayout& layout, int hotItem);

} // namespace win

// Menus as records in a handle registry. A menu bar and a drop-down menu
// are the same record; an item with MF_POPUP points to another menu, which
// its parent owns from then on and destroys with itself.
#pragma once

#include "platform/base/constants.h"
#include "platform/base/types.h"

#include <string>
#include <vector>

namespace win {

struct MenuItem {
    UINT flags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, MF_HELP
    UINT id = 0; // the command; 0 for separators and popups
    HMENU popup; // MF_POPUP only
    std::string text; // "&" marks the access letter, "\t" starts the right-aligned part
};

struct MenuData {
    bool isPopup = false;
    std::vector<MenuItem> items;
};

// Null for a stale or unknown handle.
MenuData* FindMenu(HMENU menu);

// An item by command (searching popups recursively) or by position.
MenuItem* FindMenuItem(HMENU menu, UINT idOrPos, UINT flags);

// The menu of a window, or null.
HMENU MenuOfWindow(HWND hwnd);
// The window whose bar shows the menu, or null.
HWND WindowOfMenu(HMENU menu);

// Items that can be chosen: not greyed, not disabled, not a separator.
inline bool MenuItemEnabled(const MenuItem& item)
{
    return (item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) == 0;
}

// The text before "\t" with its "&" marks removed, the text after the
// tab, and the access letter (upper case, 0 for none).
struct MenuText {
    std::string label;
    std::string accelerator;
    char accessLetter = 0;
    int accessIndex = -1; // index of the access letter in label
};
MenuText SplitMenuText(const std::string& text);

// Bumped whenever a menu is made, destroyed or given an item, so that
// layouts can be kept between changes.
uint64_t MenuRevision();
void MenusChanged();

// The window is going away: its menu goes with it.
void MenuWindowDestroyed(HWND hwnd);

} // namespace win

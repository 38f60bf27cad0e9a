// The menu registry and the Win16 menu calls.
#include "platform/win/menu.h"

#include "platform/win/menu_tracker.h"
#include "platform/win/nonclient.h"
#include "platform/win/user.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace win {

namespace {

    // Handles travel in 16-bit words (AppendMenu's idOrPopup, the WParam
    // of WM_INITMENUPOPUP), so they stay below 0x10000. Values are not
    // reused until the counter wraps, and then only free ones.
    struct MenuRegistry {
        std::unordered_map<uint32_t, std::unique_ptr<MenuData>> menus;
        // An entry may outlive its menu, so MenuOfWindow checks the handle before giving it out.
        std::map<uint32_t, HMENU> windowMenus; // HWND value -> menu
        uint32_t next = 1;

        HMENU Add(bool popup)
        {
            // There are 0xFFFF usable values, 1 to 0xFFFF. Refusing at 0xFFFE menus leaves some of
            // them free, so the search below must end.
            if (menus.size() >= 0xFFFE)
                return HMENU();
            while (menus.count(next) || next == 0 || next > 0xFFFF)
                next = next >= 0xFFFF ? 1 : next + 1;
            uint32_t value = next;
            next = next >= 0xFFFF ? 1 : next + 1;
            auto data = std::make_unique<MenuData>();
            data->isPopup = popup;
            // The records are held by pointer, so a MenuData* from FindMenu stays good while other
            // menus are added, until its own menu is destroyed.
            menus.emplace(value, std::move(data));
            MenusChanged();
            return HMENU(value);
        }
    };

    MenuRegistry& Registry()
    {
        static MenuRegistry registry;
        return registry;
    }

    // Starts at 1, so it differs from the 0 in an empty kept layout.
    uint64_t revision = 1;

    // Menus nest only a few levels; the limit also stops a menu that was
    // appended into itself.
    constexpr int MAX_DEPTH = 8;

    // Searches depth first in item order and returns the first match. An item with MF_POPUP never
    // matches by itself; only its contents are searched. A popup whose menu is gone comes in as
    // null and is passed over.
    MenuItem* FindByCommand(MenuData* menu, UINT id, int depth)
    {
        if (!menu || depth > MAX_DEPTH)
            return nullptr;
        for (auto& item : menu->items) {
            if (item.flags & MF_POPUP) {
                if (MenuItem* found = FindByCommand(FindMenu(item.popup), id, depth + 1))
                    return found;
            } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
                return &item;
            }
        }
        return nullptr;
    }

    void DestroyTree(uint32_t value, std::unordered_set<uint32_t>& seen)
    {
        auto& menus = Registry().menus;
        auto it = menus.find(value);
        // A handle already destroyed, or met a second time through another parent, ends the
        // descent here.
        if (it == menus.end() || !seen.insert(value).second)
            return;
        std::unique_ptr<MenuData> data = std::move(it->second);
        // The record leaves the registry before its popups are visited, so a chain that leads back
        // to this menu no longer finds it. The local pointer keeps the items alive for the loop.
        menus.erase(it);
        MenusChanged();
        for (auto& item : data->items) {
            if (item.flags & MF_POPUP)
                DestroyTree(item.popup.value, seen);
        }
    }

    void DestroyMenuTree(HMENU menu)
    {
        std::unordered_set<uint32_t> seen;
        DestroyTree(menu.value, seen);
    }

} // namespace

uint64_t MenuRevision() { return revision; }

void MenusChanged() { ++revision; }

MenuData* FindMenu(HMENU menu)
{
    auto& menus = Registry().menus;
    auto it = menus.find(menu.value);
    return it == menus.end() ? nullptr : it->second.get();
}

// The pointer goes into the menu's item vector: an AppendMenu to the menu that holds the item may
// move it, so don't keep it across one. Without MF_BYPOSITION the value is a command id, and the
// item may lie in a nested popup.
MenuItem* FindMenuItem(HMENU menu, UINT idOrPos, UINT flags)
{
    MenuData* data = FindMenu(menu);
    if (!data)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return idOrPos < data->items.size() ? &data->items[idOrPos] : nullptr;
    return FindByCommand(data, idOrPos, 0);
}

HMENU MenuOfWindow(HWND hwnd)
{
    auto& windows = Registry().windowMenus;
    auto it = windows.find(hwnd.value);
    if (it == windows.end())
        return HMENU();
    return FindMenu(it->second) ? it->second : HMENU();
}

// If several windows have the same menu, the one with the lowest handle value is returned.
HWND WindowOfMenu(HMENU menu)
{
    for (auto& [window, m] : Registry().windowMenus) {
        if (m == menu)
            return HWND(window);
    }
    return HWND();
}

// "E&xit\tAlt+F4" gives label "Exit", accessIndex 1, accessLetter 'X' and accelerator "Alt+F4".
// "R&&D" gives "R&D" with no access letter. Only the first marked letter counts; later single
// marks are just removed.
MenuText SplitMenuText(const std::string& text)
{
    MenuText out;
    size_t tab = text.find('\t');
    std::string left = tab == std::string::npos ? text : text.substr(0, tab);
    if (tab != std::string::npos)
        out.accelerator = text.substr(tab + 1);
    for (size_t i = 0; i < left.size(); ++i) {
        if (left[i] == '&' && i + 1 < left.size()) {
            ++i;
            if (left[i] != '&' && out.accessIndex < 0) {
                // Taken before the letter is added, so it is an index into the label without
                // marks, not into the original text.
                out.accessIndex = int(out.label.size());
                out.accessLetter = char(std::toupper(static_cast<unsigned char>(left[i])));
            }
        } else if (left[i] == '&') {
            continue; // a lone "&" at the end shows nothing
        }
        out.label += left[i];
    }
    return out;
}

// The tracker is told first, while the menu still exists. Then the entry is removed and the menu
// is destroyed with its popups.
void MenuWindowDestroyed(HWND hwnd)
{
    MenuTracker::WindowDestroyed(hwnd);
    auto& windows = Registry().windowMenus;
    auto it = windows.find(hwnd.value);
    if (it == windows.end())
        return;
    HMENU menu = it->second;
    windows.erase(it);
    DestroyMenuTree(menu);
}

} // namespace win

using win::FindMenu;
using win::FindMenuItem;
using win::MenuData;
using win::MenuItem;

HMENU CreateMenu() { return win::Registry().Add(false); }

HMENU CreatePopupMenu() { return win::Registry().Add(true); }

BOOL DestroyMenu(HMENU menu)
{
    if (!FindMenu(menu))
        return FALSE;
    auto& windows = win::Registry().windowMenus;
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (it->second == menu) {
            // The handle is copied because erasing invalidates the iterator, which is also why the
            // loop stops here. The window is told after its entry is gone, so a layout made from
            // that call finds no menu.
            HWND hwnd(it->first);
            windows.erase(it);
            win::NonClientChanged(hwnd);
            break;
        }
    }
    win::DestroyMenuTree(menu);
    return TRUE;
}

// For MF_POPUP, idOrPopup is the handle value of a live menu other than this one; otherwise it is
// the command id. Nothing is added when the call fails.
BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR text)
{
    MenuData* data = FindMenu(menu);
    if (!data)
        return FALSE;
    MenuItem item;
    item.flags = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_HELP);
    if (item.flags & MF_SEPARATOR) {
        // A separator drops every other flag and keeps id 0 and an empty text, so a grey or
        // checked separator can't occur.
        item.flags = MF_SEPARATOR;
    } else {
        if (item.flags & MF_POPUP) {
            item.popup = HMENU(idOrPopup);
            if (!FindMenu(item.popup) || item.popup == menu)
                return FALSE;
        } else {
            item.id = idOrPopup;
        }
        item.text = text ? text : "";
    }
    data->items.push_back(std::move(item));
    // The new item changes the widths, so kept layouts must be measured again.
    win::MenusChanged();
    return TRUE;
}

HMENU GetMenu(HWND hwnd) { return win::MenuOfWindow(hwnd); }

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    if (!IsWindow(hwnd) || (menu && !FindMenu(menu)))
        return FALSE;
    auto& windows = win::Registry().windowMenus;
    // The menu that was attached before is only detached, not destroyed; it stays valid, and a
    // later DestroyMenu is up to its holder.
    if (menu)
        windows[hwnd.value] = menu;
    else
        windows.erase(hwnd.value);
    win::NonClientChanged(hwnd);
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int pos)
{
    MenuData* data = FindMenu(menu);
    if (!data || pos < 0 || size_t(pos) >= data->items.size())
        return HMENU();
    const MenuItem& item = data->items[size_t(pos)];
    return (item.flags & MF_POPUP) && FindMenu(item.popup) ? item.popup : HMENU();
}

int GetMenuItemCount(HMENU menu)
{
    MenuData* data = FindMenu(menu);
    return data ? int(data->items.size()) : -1;
}

// Returns UINT(-1) for a popup or a bad position. A separator gives 0.
UINT GetMenuItemID(HMENU menu, int pos)
{
    MenuData* data = FindMenu(menu);
    if (!data || pos < 0 || size_t(pos) >= data->items.size())
        return UINT(-1);
    const MenuItem& item = data->items[size_t(pos)];
    return (item.flags & MF_POPUP) ? UINT(-1) : item.id;
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags)
{
    MenuItem* item = FindMenuItem(menu, id, flags);
    if (!item)
        return UINT(-1);
    if (item->flags & MF_POPUP) {
        // A popup reports its item count in the high byte.
        int count = GetMenuItemCount(item->popup);
        // A popup with three items and no flag but MF_POPUP (0x10) gives 0x310. A popup whose menu
        // was destroyed counts as empty.
        return UINT(((count < 0 ? 0 : count & 0xFF) << 8) | (item->flags & 0xFF));
    }
    return item->flags;
}

// Copies the raw text with its "&" marks and tab, and returns the length without the terminator.
// "Options" with size 5 gives "Opti" and 4. Without a buffer the full length is returned.
int GetMenuString(HMENU menu, UINT id, LPSTR buf, int size, UINT flags)
{
    MenuItem* item = FindMenuItem(menu, id, flags);
    if (!item)
        return 0;
    if (!buf || size <= 0)
        return int(item->text.size());
    size_t count = std::min(item->text.size(), size_t(size - 1));
    std::memcpy(buf, item->text.data(), count);
    buf[count] = '\0';
    return int(count);
}

int CheckMenuItem(HMENU menu, UINT id, UINT check)
{
    // check carries both the new state and the MF_BYPOSITION choice. MF_UNCHECKED is 0, so a
    // missing MF_CHECKED means clear.
    MenuItem* item = FindMenuItem(menu, id, check);
    if (!item)
        return -1;
    int previous = item->flags & MF_CHECKED;
    if (check & MF_CHECKED)
        item->flags |= MF_CHECKED;
    else
        item->flags &= UINT(~MF_CHECKED);
    // No MenusChanged here: the check mark has its own area whether set or not, so the layout
    // stays the same.
    win::MenuTracker::MenuChanged(menu);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable)
{
    MenuItem* item = FindMenuItem(menu, id, enable);
    if (!item)
        return -1;
    int previous = item->flags & (MF_GRAYED | MF_DISABLED);
    // Both state bits are replaced together: MF_GRAYED alone also clears an earlier MF_DISABLED,
    // and neither bit enables the item.
    item->flags = UINT((item->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED)));
    win::MenuTracker::MenuChanged(menu);
    return previous;
}

void DrawMenuBar(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return;
    // The bar may need more or fewer rows than before.
    RECT bar = win::NonClientArea(hwnd, win::NC_MENU);
    int height = win::MenuBarHeight(hwnd, bar.right - bar.left);
    // A changed height moves the client area, so the whole frame is worked out again; with the
    // same height it is enough to repaint the bar. An empty bar area also takes the first path.
    if (height != bar.bottom - bar.top || bar.right <= bar.left)
        win::NonClientChanged(hwnd);
    else
        win::InvalidateNonClient(hwnd, win::NC_MENU);
}

// The menu bar in the non-client area, and the drawing of a drop-down menu.
#include "platform/gdi/gdi.h"
#include "platform/win/menu.h"
#include "platform/win/menu_layout.h"
#include "platform/win/menu_tracker.h"
#include "platform/win/nonclient.h"
#include "platform/win/user.h"

namespace win {

namespace {

    // A test of the WS_CHILD style alone, unlike the two-window call of the Windows API. Child
    // windows get no menu bar height.
    bool IsChild(HWND hwnd) { return (DWORD(GetWindowLong(hwnd, GWL_STYLE)) & WS_CHILD) != 0; }

    // A tick in the check area, two pixels thick.
    void DrawCheckMark(HDC dc, int x, int midY, COLORREF color)
    {
        // Three columns step down to the right, then six step up, each one pixel wide and three
        // high. The last of the first group and the first of the second both start at midY + 1, so
        // the strokes join.
        for (int i = 0; i < 3; ++i)
            FillSolid(dc, RECT { x + 3 + i, midY - 1 + i, x + 4 + i, midY + 2 + i }, color);
        for (int i = 0; i < 6; ++i)
            FillSolid(dc, RECT { x + 6 + i, midY + 1 - i, x + 7 + i, midY + 4 - i }, color);
    }

} // namespace

// Takes the width as an argument and never asks for NonClientArea, so it can be used while the
// frame is being worked out. It includes the line under the rows, and is 0 without a live menu.
int MenuBarHeight(HWND hwnd, int windowWidth)
{
    MenuData* menu = FindMenu(MenuOfWindow(hwnd));
    if (!menu || IsChild(hwnd))
        return 0;
    return LayoutMenuBar(*menu, windowWidth).height;
}

// LayoutMenuBar measures from the bar's own corner; here the titles are moved to where the bar
// lies in the window. barOut is filled even when there is no menu and the layout is empty.
BarLayout MenuBarLayoutFor(HWND owner, RECT* barOut)
{
    RECT bar = NonClientArea(owner, NC_MENU);
    if (barOut)
        *barOut = bar;
    MenuData* menu = FindMenu(MenuOfWindow(owner));
    if (!menu)
        return BarLayout {};
    BarLayout layout = LayoutMenuBar(*menu, bar.right - bar.left);
    // The layout is a copy, so moving its rectangles leaves the one kept by LayoutMenuBar as it
    // was.
    for (auto& r : layout.titles) {
        r.left += bar.left;
        r.right += bar.left;
        r.top += bar.top;
        r.bottom += bar.top;
    }
    return layout;
}

int MenuBarTitleAt(HWND owner, POINT pt)
{
    RECT bar;
    BarLayout layout = MenuBarLayoutFor(owner, &bar);
    // Right and bottom edges are outside, so a point on the border of two titles belongs to the
    // right or lower one. The index is also the item's position in the menu, since titles are laid
    // out in item order.
    for (size_t i = 0; i < layout.titles.size(); ++i) {
        const RECT& r = layout.titles[i];
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom)
            return int(i);
    }
    return -1;
}

void PaintMenuBar(HWND hwnd, HDC dc, const RECT& bar)
{
    FillSolid(dc, RECT { bar.left, bar.top, bar.right, bar.bottom - 1 }, LOOK_FACE);
    DrawHLine(dc, bar.left, bar.right, bar.bottom - 1, LOOK_DARK);
    MenuData* menu = FindMenu(MenuOfWindow(hwnd));
    if (!menu)
        return;
    BarLayout layout = LayoutMenuBar(*menu, bar.right - bar.left);
    MenuFontMetrics fm = GetMenuFontMetrics();
    HGDIOBJ oldFont = SelectMenuFont(dc);
    int hot = MenuTracker::HotTitle(hwnd);
    for (size_t i = 0; i < menu->items.size() && i < layout.titles.size(); ++i) {
        const MenuItem& item = menu->items[i];
        RECT r = layout.titles[i];
        r.left += bar.left;
        r.right += bar.left;
        r.top += bar.top;
        r.bottom += bar.top;
        bool grey = (item.flags & MF_GRAYED) != 0;
        COLORREF color = grey ? MENU_GRAYTEXT : MENU_TEXT;
        if (int(i) == hot) {
            FillSolid(dc, r, MENU_SELECTION);
            color = grey ? MENU_GRAYTEXT : MENU_SELECTIONTEXT;
        }
        int y = r.top + (r.bottom - r.top - fm.height) / 2;
        DrawMenuLabel(dc, r.left + MENU_TITLE_PAD, y, SplitMenuText(item.text), color);
    }
    SelectObject(dc, oldFont);
}

void PaintDropDown(HDC dc, const MenuData& menu, const PopupLayout& layout, int hotItem)
{
    RECT all { 0, 0, layout.width, layout.height };
    FillSolid(dc, all, LOOK_FACE);
    // Black outline, then a raised chisel inside it.
    HBRUSH black = CreateSolidBrush(LOOK_DARK);
    FrameRect(dc, &all, black);
    DeleteObject(black);
    DrawHLine(dc, 1, layout.width - 1, 1, LOOK_LIGHT);
    DrawVLine(dc, 1, 1, layout.height - 1, LOOK_LIGHT);
    DrawHLine(dc, 1, layout.width - 1, layout.height - 2, LOOK_SHADOW);
    DrawVLine(dc, layout.width - 2, 1, layout.height - 1, LOOK_SHADOW);

    MenuFontMetrics fm = GetMenuFontMetrics();
    HGDIOBJ oldFont = SelectMenuFont(dc);
    for (size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        const RECT& r = layout.items[i];
        if (item.flags & MF_SEPARATOR) {
            int mid = (r.top + r.bottom) / 2 - 1;
            DrawHLine(dc, r.left + 1, r.right - 1, mid, LOOK_SHADOW);
            DrawHLine(dc, r.left + 1, r.right - 1, mid + 1, LOOK_LIGHT);
            continue;
        }
        bool hot = int(i) == hotItem;
        bool grey = (item.flags & MF_GRAYED) != 0;
        if (hot)
            FillSolid(dc, r, MENU_SELECTION);
        COLORREF color = hot ? MENU_SELECTIONTEXT : MENU_TEXT;
        if (grey)
            color = MENU_GRAYTEXT;
        MenuText text = SplitMenuText(item.text);
        int y = r.top + (r.bottom - r.top - fm.height) / 2;
        if (grey && !hot) {
            // Etched: a white copy one pixel down and right.
            MenuText shadow = text;
            DrawMenuLabel(dc, r.left + MENU_CHECK_AREA + 1, y + 1, shadow, LOOK_LIGHT);
        }
        DrawMenuLabel(dc, r.left + MENU_CHECK_AREA, y, text, color);
        if (!text.accelerator.empty()) {
            MenuText accel;
            accel.label = text.accelerator;
            int x = layout.accelX - MenuTextWidth(accel.label);
            if (grey && !hot)
                DrawMenuLabel(dc, x + 1, y + 1, accel, LOOK_LIGHT);
            DrawMenuLabel(dc, x, y, accel, color);
        }
        if (item.flags & MF_CHECKED)
            DrawCheckMark(dc, r.left, (r.top + r.bottom) / 2 - 1, color);
        if (item.flags & MF_POPUP) {
            // A small arrow for a cascading item.
            int ax = r.right - 10;
            int my = (r.top + r.bottom) / 2;
            for (int k = 0; k < 4; ++k)
                DrawVLine(dc, ax + k, my - 3 + k, my + 4 - k, color);
        }
    }
    SelectObject(dc, oldFont);
}

} // namespace win

// Where the titles of a menu bar and the items of a drop-down menu go, and
// the drawing pieces both share: the menu's colours and font, labels with
// their underlined access letter.
#pragma once

#include "platform/base/constants.h"
#include "platform/base/types.h"
#include "platform/win/menu.h"
#include "platform/win/nonclient_look.h"

#include <vector>

namespace win {

// The chiselled face and edges are the non-client parts' (nonclient_look.h).
constexpr COLORREF MENU_TEXT = RGB(0, 0, 0);
constexpr COLORREF MENU_GRAYTEXT = RGB(128, 128, 128);
constexpr COLORREF MENU_SELECTION = RGB(0, 0, 128);
constexpr COLORREF MENU_SELECTIONTEXT = RGB(255, 255, 255);

constexpr int MENU_TITLE_PAD = 7; // on each side of a bar title
constexpr int MENU_CHECK_AREA = 18; // left of a drop-down item's text

struct MenuFontMetrics {
    int height = 16; // text line height
    int ascent = 13;
};
MenuFontMetrics GetMenuFontMetrics();
int MenuTextWidth(const std::string& text);

// Titles of a bar, in coordinates relative to the bar's top-left corner.
// One rectangle per item (in item order); the bar wraps into rows when the
// window is narrow. Items from the first MF_HELP item on stand at the
// right end of the last row.
struct BarLayout {
    std::vector<RECT> titles;
    int rows = 1;
    int rowHeight = 0;
    int height = 0; // the rows and the line below them
};
BarLayout LayoutMenuBar(const MenuData& menu, int width);
// The same, measured afresh.
BarLayout MeasureMenuBar(const MenuData& menu, int width);

// Items of a drop-down menu, relative to its top-left corner, inside the
// frame.
struct PopupLayout {
    std::vector<RECT> items;
    int width = 0;
    int height = 0;
    int accelX = 0; // where the text after "\t" starts
};
PopupLayout LayoutPopup(const MenuData& menu);

// A label at (x, y) (top of the text) with its access letter underlined.
void DrawMenuLabel(HDC dc, int x, int y, const MenuText& text, COLORREF color);

// The font that menus draw with, selected into dc; returns the old one.
HGDIOBJ SelectMenuFont(HDC dc);

} // namespace win

// Menu geometry and the shared drawing pieces.
#include "platform/win/menu_layout.h"

#include "platform/gdi/gdi.h"
#include "platform/win/nonclient.h"
#include "platform/win/user.h"

#include <algorithm>

namespace win {

namespace {

    constexpr int BAR_LEFT = 2;
    // Room for the outline and chisel lines that PaintDropDown draws; items start inside it.
    constexpr int POPUP_FRAME = 2;
    constexpr int ACCEL_GAP = 20;
    constexpr int RIGHT_MARGIN = 12;
    constexpr int SEPARATOR_HEIGHT = 8;
    constexpr int MIN_POPUP_WIDTH = 60;

    // A memory DC with the menu font, for measuring outside of painting.
    HDC MeasureDC()
    {
        static HDC dc;
        TEXTMETRIC tm;
        // The DC is made on first use, and again if it no longer answers. When none can be made, a
        // null handle is returned, and the callers fall back on their own guesses.
        if (!dc || !GetTextMetrics(dc, &tm)) {
            dc = CreateCompatibleDC(HDC());
            if (dc)
                SelectMenuFont(dc);
            MenusChanged(); // the measures may differ now
        }
        return dc;
    }

} // namespace

// Returns the font selected before, which painting code must select again when it is done.
HGDIOBJ SelectMenuFont(HDC dc) { return SelectObject(dc, GetStockObject(SYSTEM_FONT)); }

MenuFontMetrics GetMenuFontMetrics()
{
    MenuFontMetrics m;
    TEXTMETRIC tm;
    // If nothing can be measured, the struct's own defaults are returned.
    if (HDC dc = MeasureDC(); dc && GetTextMetrics(dc, &tm) && tm.tmHeight > 0) {
        m.height = tm.tmHeight;
        m.ascent = tm.tmAscent;
    }
    return m;
}

int MenuTextWidth(const std::string& text)
{
    if (text.empty())
        return 0;
    SIZE size;
    if (HDC dc = MeasureDC(); dc && GetTextExtentPoint(dc, text.c_str(), int(text.size()), &size))
        return size.cx;
    return int(text.size()) * 8; // no font: a fair guess keeps the layout usable
}

BarLayout LayoutMenuBar(const MenuData& menu, int width)
{
    // Asked by every client-area query of a window with a menu; the text
    // measures are what costs, so the last layout is kept.
    struct Kept {
        // The address alone isn't enough, as a new menu may get the memory of a destroyed one.
        // Making, destroying and appending all change the revision, so such a layout is not taken
        // for the new menu's.
        const MenuData* menu = nullptr;
        uint64_t revision = 0;
        int width = 0;
        BarLayout layout;
    };
    static Kept kept;
    MeasureDC(); // a new measuring DC changes the revision
    if (kept.menu == &menu && kept.revision == MenuRevision() && kept.width == width)
        return kept.layout;
    kept = Kept { &menu, MenuRevision(), width, MeasureMenuBar(menu, width) };
    return kept.layout;
}

// Places titles from left to right, starting a new row when one doesn't fit, and then the help
// group at the right. There is one rectangle per item, in item order, relative to the bar's
// corner. A separator gets a title too, just as wide as its padding.
BarLayout MeasureMenuBar(const MenuData& menu, int width)
{
    BarLayout out;
    MenuFontMetrics fm = GetMenuFontMetrics();
    // One row and its line make SM_CYMENU, unless the font needs more.
    int metric = GetSystemMetrics(SM_CYMENU);
    // With a metric of 18 and a font 16 high, a row is 17 and a one-row bar 18 with its line. A
    // font 20 high makes the row 21.
    out.rowHeight = std::max(metric > 1 ? metric - 1 : 17, fm.height + 1);
    width = std::max(width, 1);

    // The first item with MF_HELP takes all items after it along, whether they have the flag or
    // not.
    size_t helpStart = menu.items.size();
    for (size_t i = 0; i < menu.items.size(); ++i) {
        if (menu.items[i].flags & MF_HELP) {
            helpStart = i;
            break;
        }
    }
    std::vector<int> widths;
    for (auto& item : menu.items)
        widths.push_back(MenuTextWidth(SplitMenuText(item.text).label) + 2 * MENU_TITLE_PAD);

    int x = BAR_LEFT;
    int row = 0;
    auto place = [&](size_t i) {
        // The first title of a row stays there even if it is too wide; wrapping it would only
        // leave an empty row.
        if (x > BAR_LEFT && x + widths[i] > width) {
            ++row;
            x = BAR_LEFT;
        }
        int top = row * out.rowHeight;
        out.titles.push_back(RECT { x, top, x + widths[i], top + out.rowHeight });
        x += widths[i];
    };
    for (size_t i = 0; i < helpStart; ++i)
        place(i);

    // The help group goes to the right end, on a row of its own if needed.
    int helpWidth = 0;
    for (size_t i = helpStart; i < menu.items.size(); ++i)
        helpWidth += widths[i];
    if (helpStart < menu.items.size()) {
        // In a bar 300 wide with a help group of 60, the group starts at 240. If the other titles
        // end at 250, it moves to the next row and still starts at 240.
        int start = width - helpWidth;
        if (start < x) {
            if (x > BAR_LEFT)
                ++row;
            // A group wider than the bar starts at the left edge and runs past the right one; it
            // isn't wrapped further.
            start = std::max(BAR_LEFT, width - helpWidth);
        }
        x = start;
        for (size_t i = helpStart; i < menu.items.size(); ++i) {
            int top = row * out.rowHeight;
            out.titles.push_back(RECT { x, top, x + widths[i], top + out.rowHeight });
            x += widths[i];
        }
    }
    out.rows = row + 1;
    out.height = out.rows * out.rowHeight + 1;
    return out;
}

// Sizes the drop-down by its widest label and widest accelerator, which may come from different
// items, so that both columns line up. With a font 16 high, an item, a separator and an item span
// 2 to 22, 22 to 30 and 30 to 50, and the height is 52.
PopupLayout LayoutPopup(const MenuData& menu)
{
    PopupLayout out;
    MenuFontMetrics fm = GetMenuFontMetrics();
    int itemHeight = fm.height + 4;
    int maxLabel = 0;
    int maxAccel = 0;
    for (auto& item : menu.items) {
        if (item.flags & MF_SEPARATOR)
            continue;
        MenuText text = SplitMenuText(item.text);
        maxLabel = std::max(maxLabel, MenuTextWidth(text.label));
        maxAccel = std::max(maxAccel, MenuTextWidth(text.accelerator));
    }
    // The gap is added only if some item has an accelerator.
    out.width = 2 * POPUP_FRAME + MENU_CHECK_AREA + maxLabel + (maxAccel ? ACCEL_GAP + maxAccel : 0) + RIGHT_MARGIN;
    out.width = std::max(out.width, MIN_POPUP_WIDTH);
    // Taken after the minimum width is applied, so the accelerators stay at the right margin of a
    // widened menu.
    out.accelX = out.width - POPUP_FRAME - RIGHT_MARGIN;
    int y = POPUP_FRAME;
    for (auto& item : menu.items) {
        int h = (item.flags & MF_SEPARATOR) ? SEPARATOR_HEIGHT : itemHeight;
        out.items.push_back(RECT { POPUP_FRAME, y, out.width - POPUP_FRAME, y + h });
        y += h;
    }
    out.height = y + POPUP_FRAME;
    return out;
}

// Draws only the label and the line under its access letter; accelerator text is passed in as a
// label of its own. The text alignment is put back, but the background mode and text color stay
// changed in the DC.
void DrawMenuLabel(HDC dc, int x, int y, const MenuText& text, COLORREF color)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
    TextOut(dc, x, y, text.label.c_str(), int(text.label.size()));
    SetTextAlign(dc, oldAlign);
    if (text.accessIndex >= 0 && size_t(text.accessIndex) < text.label.size()) {
        SIZE before;
        SIZE letter;
        // The width of the text before the letter gives the line's start. For index 0 there is
        // nothing to measure, and before.cx is set to 0 below.
        bool measured = text.accessIndex == 0 || GetTextExtentPoint(dc, text.label.c_str(), text.accessIndex, &before);
        if (measured && GetTextExtentPoint(dc, text.label.c_str() + text.accessIndex, 1, &letter)) {
            TEXTMETRIC tm;
            int base = GetTextMetrics(dc, &tm) ? tm.tmAscent + 1 : 14;
            if (text.accessIndex == 0)
                before.cx = 0;
            DrawHLine(dc, x + before.cx, x + before.cx + letter.cx, y + base, color);
        }
    }
}

} // namespace win

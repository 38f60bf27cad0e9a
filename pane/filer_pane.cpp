/*
 * Sets up a pane's window and scroller, paints the grid cells in view and finds the entry under a
 * point. Painting and hit testing each work out a cell from the column count for the current
 * client width, so both must follow the same grid layout. Positions are content pixels, with the
 * scroll position converted through SCROLL_UNIT. The list's single cursor is shared with other
 * walks: Paint puts it back, while HitTest leaves it moved.
 */
#include "pane/filer_pane.h"

#include "pane/pane_grid.h"
#include "platform/gdi/gdi.h"
#include "platform/owl/scroller.h"
#include "platform/resource/resource.h"
#include "platform/win/user.h"

#include <cstdint>
#include <cstring>

// The initial readPath is a copy of the current path, so a first ListRead with the path unchanged
// counts as a rescan of the same folder.
TFilerPane::TFilerPane(TWindowsObject* parent, LPCSTR title, int16_t paneIndex, EntryList* entries, PanePath* path)
    : TWindow(parent, title)
    , path(path)
    , entries(entries)
    , paneIndex(paneIndex)
    , readPath(*path)
{
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
    Attr.X = 20;
    // Pane 0 covers 40 to 150 and pane 1 covers 210 to 320, both at the height of 110 set below.
    Attr.Y = 40 + 170 * paneIndex;
    Attr.W = 560;
    Attr.H = 110;
    Scroller = std::make_unique<TScroller>(this, SCROLL_UNIT, SCROLL_UNIT, -1, 50);
    // Every row stays reachable however long the list: the range is not
    // held to 16 bits (the bar maps through the scroller's scale).
    Scroller->MaxRange = INT32_MAX;
    Scroller->YPage = 2;
    Scroller->ScrollTo(0, 0);
    // System cursors load with a null instance, the pane's own from the program's module.
    waitCursor = LoadCursor(HINSTANCE(), IDC_WAIT);
    arrowCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    copyCursor = LoadCursor(GetInstance(), "CUR_COPY");
    moveCursor = LoadCursor(GetInstance(), "CUR_MOVE");
    tracking = 0;
    On(WM_LBUTTONDOWN, &TFilerPane::WMLButtonDown);
    On(WM_RBUTTONDOWN, &TFilerPane::WMRButtonDown);
    On(WM_MOUSEMOVE, &TFilerPane::WMMouseMove);
    On(WM_LBUTTONUP, &TFilerPane::WMLButtonUp);
    On(WM_RBUTTONUP, &TFilerPane::WMRButtonUp);
    On(WM_LBUTTONDBLCLK, &TFilerPane::WMLButtonDblClk);
    On(WM_RBUTTONDBLCLK, &TFilerPane::WMRButtonDblClk);
    On(WM_MOUSELEAVE, &TFilerPane::WMMouseLeave);
    On(WM_TIMER, &TFilerPane::WMTimer);
    On(WM_VSCROLL, &TFilerPane::WMVScroll);
    On(WM_HSCROLL, &TFilerPane::WMHScroll);
}

TFilerPane::~TFilerPane() = default;

// The base fills the class first, then this adjusts it. Without CS_DBLCLKS Windows would send no
// double-click messages to the handlers registered above.
void TFilerPane::GetWindowClass(WNDCLASS& wc)
{
    TWindow::GetWindowClass(wc);
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.style |= CS_DBLCLKS;
}

int TFilerPane::ClientWidth()
{
    RECT r;
    GetClientRect(HWindow, &r);
    return r.right;
}

void TFilerPane::Paint(HDC dc, PAINTSTRUCT&)
{
    RECT client;
    GetClientRect(HWindow, &client);
    int width = client.right;
    // Only the rows that meet the visible content are walked: a row's cells
    // reach from 5 above the row's icons to the bottom of their names.
    int64_t top = int64_t(Scroller->YPos) * SCROLL_UNIT;
    int64_t bottom = top + client.bottom;
    int columns = GridColumns(width);
    // Small offsets fall back to row 0 instead of going negative, and rounding down keeps a partly
    // visible row in the walk.
    int64_t firstRow = top > 60 ? (top - 60) / GRID_STEP_Y : 0;
    int64_t lastRow = bottom > 5 ? (bottom - 5) / GRID_STEP_Y : 0;

    int32_t saved = entries->cursor;
    int64_t first = firstRow * columns;
    // Also the way out for an empty list, before anything is selected into dc.
    if (first >= entries->Count()) {
        entries->cursor = saved;
        return;
    }
    // Next returns the item after the cursor: with first at 12 it gives item 13, whose 0-based
    // index is 12.
    entries->cursor = int32_t(first);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ black = GetStockObject(BLACK_PEN);
    HGDIOBJ white = GetStockObject(WHITE_PEN);
    COLORREF grayText = GetSysColor(COLOR_GRAYTEXT);
    SetTextAlign(dc, TA_CENTER | TA_BOTTOM);
    GridCell cell = GridCellOf(first, width);
    for (int64_t index = first; index < (lastRow + 1) * columns; ++index) {
        FileEntry* e = entries->Next();
        if (!e)
            break;
        int x = cell.x, y = cell.y;
        DrawIcon(dc, x, y, e->icon);
        if (e->selected == 1) {
            SetBkColor(dc, RGB(100, 100, 100));
            SetTextColor(dc, RGB(255, 255, 255));
            // One unbroken path from the top left corner: black top, white right and bottom, black
            // left. Each LineTo starts where the last one ended, so the order matters.
            MoveTo(dc, x - 5, y - 5);
            SelectObject(dc, black);
            LineTo(dc, x + 37, y - 5);
            SelectObject(dc, white);
            LineTo(dc, x + 37, y + 37);
            LineTo(dc, x - 5, y + 37);
            SelectObject(dc, black);
            LineTo(dc, x - 5, y - 5);
        } else {
            SetBkColor(dc, grayText);
            SetTextColor(dc, RGB(0, 0, 0));
        }
        // With the centre and bottom alignment set above, x + 16 is the middle of the 32-pixel
        // icon and y + 50 the bottom of the name.
        TextOut(dc, x + 16, y + 50, e->name, int(std::strlen(e->name)));
        cell.Advance(width);
    }
    // Only a focus entry in the rows walked: no walk of the list to it.
    if (focusIndex >= first && focusIndex < (lastRow + 1) * columns)
        DrawFocusFrame(dc, width);
    // The font goes back only after the focus frame, because DrawFocusFrame measures the name with
    // the font selected in dc.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    entries->cursor = saved;
}

// Must not be called in the middle of a walk of the same list, which would lose its place.
FileEntry* TFilerPane::HitTest(int px, int py)
{
    int64_t index = EntryIndexAt(px, py);
    entries->cursor = index < 0 ? entries->Count() + 1 : int32_t(index); // where the walk would stop
    return index < 0 ? nullptr : entries->Next();
}

int64_t TFilerPane::EntryIndexAt(int px, int py)
{
    // The cell under the point follows from the column count; the walk of
    // the whole list would find the same one.
    int width = ClientWidth();
    int columns = GridColumns(width);
    int32_t count = entries->Count();
    if (px <= GRID_FIRST_X || py <= GRID_FIRST_Y)
        return -1;
    int column = (px - GRID_FIRST_X) / GRID_STEP_X;
    int64_t row = (py - GRID_FIRST_Y) / GRID_STEP_Y;
    int x = GRID_FIRST_X + GRID_STEP_X * column;
    int64_t y = GRID_FIRST_Y + int64_t(GRID_STEP_Y) * row;
    // A point right of the last column would otherwise hit the next row: with 4 columns, column 4
    // of row 0 gives index 4, the first entry of row 1. The comparisons are strict, so x + 1 to x
    // + 31 hit and the gap between icons does not.
    if (column >= columns || !(x < px && px < x + 32) || !(y < py && py < y + GRID_STEP_Y))
        return -1;
    int64_t index = row * columns + column;
    // The last row may be only partly filled; its empty cells hit nothing.
    return index < count ? index : -1;
}

// The range depends on the entry count and the client size, so it has to be set again when either
// changes.
void TFilerPane::UpdateScrollRange()
{
    RECT client;
    GetClientRect(HWindow, &client);
    Scroller->SetRange(-1, GridScrollRange(entries->Count(), client.right, client.bottom));
}

// The pane's focus entry: its place, its frame, keeping it in view, and
// finding it again after the list was read again. The index is what the
// pane keeps, never the entry, which a rescan destroys.
#include "pane/filer_pane.h"
#include "pane/pane_grid.h"
#include "platform/gdi/gdi.h"
#include "platform/owl/scroller.h"
#include "platform/win/user.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The frame stands off the selection frame (x - 5 ... x + 37) by one pixel
// on every side and reaches down to the bottom of the name, so it never
// crosses a selection frame, its own or the next row's.
constexpr int FRAME_ABOVE = 6; // from the icon's top
constexpr int FRAME_LEFT = 6;
constexpr int FRAME_RIGHT = 39; // from the icon's left, past the edge
constexpr int FRAME_BELOW = 50; // the name's bottom, past the edge
constexpr int NAME_CENTRE = 16;

// The name of the folder a path came up from, when to is one level above
// from ("DOS" from C:\DOS\*.* to C:\*.*, the drive "C" from C:\*.* to the
// drives view); empty otherwise.
std::string FolderLeft(const PanePath& from, const PanePath& to)
{
    if (from.IsDrives())
        return {};
    PanePath up = from;
    up.Back();
    if (!(up == to))
        return {};
    if (to.IsDrives())
        return std::string(1, from.Text()[0]);
    std::string_view folder = from.Folder();
    folder.remove_suffix(1);
    return std::string(folder.substr(folder.find_last_of('\\') + 1));
}

} // namespace

FileEntry* TFilerPane::FocusEntry()
{
    if (!focusShown || focusIndex < 0 || focusIndex >= entries->Count())
        return nullptr;
    return entries->At(focusIndex + 1);
}

void TFilerPane::ShowFocus(bool shown)
{
    if (shown == focusShown)
        return;
    focusShown = shown;
    InvalidateFocusRow();
}

void TFilerPane::FocusOn(int32_t index, bool intoView)
{
    if (focusShown)
        InvalidateFocusRow();
    FileEntry* e = index >= 0 ? entries->At(index + 1) : nullptr;
    focusIndex = e ? index : -1;
    std::memcpy(focusName, e ? e->name : "", e ? sizeof focusName : 1);
    focusName[sizeof focusName - 1] = 0;
    if (!focusShown)
        return;
    if (intoView)
        ScrollToFocus();
    InvalidateFocusRow();
}

void TFilerPane::InvalidateFocusRow()
{
    if (focusIndex < 0 || !HWindow)
        return;
    RECT client;
    GetClientRect(HWindow, &client);
    int64_t top = int64_t(GridCellOf(focusIndex, client.right).y) - int64_t(Scroller->YPos) * SCROLL_UNIT;
    int64_t above = top - FRAME_ABOVE, below = top + FRAME_BELOW;
    if (below <= 0 || above >= client.bottom)
        return;
    RECT row { 0, LONG(std::max<int64_t>(above, 0)), client.right, LONG(std::min<int64_t>(below, client.bottom)) };
    InvalidateRect(HWindow, &row, TRUE);
}

void TFilerPane::ScrollToFocus()
{
    if (focusIndex < 0)
        return;
    RECT client;
    GetClientRect(HWindow, &client);
    int64_t y = GridCellOf(focusIndex, client.right).y;
    int64_t top = y - FRAME_ABOVE, bottom = y + FRAME_BELOW;
    int64_t viewTop = int64_t(Scroller->YPos) * SCROLL_UNIT;
    int64_t units = Scroller->YPos;
    // A pane lower than the cell shows the cell's top.
    if (top < viewTop || bottom - top > client.bottom)
        units = top / SCROLL_UNIT;
    else if (bottom > viewTop + client.bottom)
        units = (bottom - client.bottom + SCROLL_UNIT - 1) / SCROLL_UNIT;
    if (units == Scroller->YPos)
        return;
    Scroller->ScrollTo(Scroller->XPos, long(units));
    EndHover();
}

void TFilerPane::DrawFocusFrame(HDC dc, int clientWidth)
{
    FileEntry* e = FocusEntry();
    if (!e)
        return;
    GridCell cell = GridCellOf(focusIndex, clientWidth);
    SIZE name {};
    GetTextExtentPoint(dc, e->name, int(strnlen(e->name, sizeof e->name)), &name);
    int nameLeft = cell.x + NAME_CENTRE - int(name.cx) / 2;
    RECT frame { std::min(cell.x - FRAME_LEFT, nameLeft - 1), cell.y - FRAME_ABOVE,
        std::max(cell.x + FRAME_RIGHT, nameLeft + int(name.cx) + 1), cell.y + FRAME_BELOW };
    DrawFocusRect(dc, &frame);
}

void TFilerPane::ListRead()
{
    anchorIndex = -1;
    bool samePath = *path == readPath;
    // The same folder keeps its focus entry by name, or its place when the
    // name went; one level up, the folder left has it, and any other folder
    // starts with none, or its first entry when the focus is on show.
    std::string wanted = samePath ? std::string(focusName) : FolderLeft(readPath, *path);
    int32_t count = entries->Count();
    auto named = [&](int32_t i) {
        FileEntry* e = entries->At(i + 1);
        return e && std::strncmp(e->name, wanted.c_str(), sizeof e->name) == 0;
    };
    // Most rescans find it where it was.
    int32_t found = samePath && focusIndex >= 0 && focusIndex < count && named(focusIndex) ? focusIndex : -1;
    for (int32_t i = 0; !wanted.empty() && i < count && found < 0; ++i) {
        if (named(i))
            found = i;
    }
    int32_t index = -1;
    if (samePath)
        index = found >= 0 ? found : std::min(focusIndex, count - 1);
    else if (focusShown)
        index = found;
    // A focus entry on show stays on show while there are entries.
    if (index < 0 && focusShown && count > 0)
        index = 0;
    readPath = *path;
    FocusOn(index, !samePath);
}

// Scroll bar state, the Win16 scroll calls, geometry and drawing.
#include "platform/win/scroll_bar.h"

#include "platform/gdi/gdi.h"
#include "platform/win/nonclient.h"
#include "platform/win/nonclient_look.h"
#include "platform/win/scroll_tracker.h"
#include "platform/win/user.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_map>

namespace win {

namespace {

    // Looked up on every layout of a window with a bar style, so hashed.
    std::unordered_map<uint32_t, std::array<ScrollInfo, 2>>& Bars()
    {
        // Entries are keyed by handle value and indexed by bar code. Adding an entry leaves
        // pointers to the others valid, so a ScrollInfo pointer lasts until ScrollWindowDestroyed
        // erases its window's entry.
        static std::unordered_map<uint32_t, std::array<ScrollInfo, 2>> bars;
        return bars;
    }

    // Guards the array index: SB_BOTH names no single entry, so ShowScrollBar splits it before
    // asking for state.
    bool ValidBar(int bar) { return bar == SB_VERT || bar == SB_HORZ; }

    int PartOf(int bar) { return bar == SB_VERT ? NC_VSCROLL : NC_HSCROLL; }

    ScrollInfo* Info(HWND hwnd, int bar)
    {
        if (!ValidBar(bar) || !IsWindow(hwnd))
            return nullptr;
        // Creates the state on first use, unlike FindScrollInfo. The window check above keeps dead
        // handles from gaining entries that no later destruction would erase.
        return &Bars()[hwnd.value][size_t(bar)];
    }

    bool HasStyle(HWND hwnd, int bar)
    {
        DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
        return (style & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
    }

    // The bar's own state first: the style costs a window lookup.
    bool Visible(HWND hwnd, int bar, const ScrollInfo& info)
    {
        // An empty range hides the bar just as ShowScrollBar does, so a window with the style but
        // no range set shows no bar.
        return !info.hiddenByCall && info.maxPos > info.minPos && HasStyle(hwnd, bar);
    }

    int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

    // A raised button face with the Win 3.1 bevel.
    void DrawRaised(HDC dc, const RECT& r, bool pressed)
    {
        FillSolid(dc, r, LOOK_FACE);
        HBRUSH black = CreateSolidBrush(LOOK_DARK);
        FrameRect(dc, &r, black);
        DeleteObject(black);
        // The bevel lines lie one pixel inside the frame; on a side under 4 pixels the light and
        // shadow lines would meet or fall on the frame.
        if (r.right - r.left < 4 || r.bottom - r.top < 4)
            return;
        if (pressed) {
            DrawHLine(dc, r.left + 1, r.right - 1, r.top + 1, LOOK_SHADOW);
            DrawVLine(dc, r.left + 1, r.top + 1, r.bottom - 1, LOOK_SHADOW);
            return;
        }
        DrawHLine(dc, r.left + 1, r.right - 1, r.top + 1, LOOK_LIGHT);
        DrawVLine(dc, r.left + 1, r.top + 1, r.bottom - 1, LOOK_LIGHT);
        // Drawn after the light lines, so shadow wins the two corner pixels they share.
        DrawHLine(dc, r.left + 1, r.right - 1, r.bottom - 2, LOOK_SHADOW);
        DrawVLine(dc, r.right - 2, r.top + 1, r.bottom - 1, LOOK_SHADOW);
    }

    // A solid triangle pointing up, down, left or right, centred in r.
    void DrawArrow(HDC dc, const RECT& r, int direction, bool pressed)
    {
        int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0);
        int cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
        // In a 16 × 16 button at the origin the size is 5: an up arrow takes rows 6 to 10, with
        // widths 1, 3, 5, 7 and 9.
        int size = std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 3);
        for (int i = 0; i < size; ++i) {
            int half = i;
            switch (direction) {
            case 0: // up
                DrawHLine(dc, cx - half, cx + half + 1, cy - size / 2 + i, LOOK_DARK);
                break;
            case 1: // down
                // Built from the tip as well, so the rows run upward from the lowest one.
                DrawHLine(dc, cx - half, cx + half + 1, cy + size / 2 - i, LOOK_DARK);
                break;
            case 2: // left
                DrawVLine(dc, cx - size / 2 + i, cy - half, cy + half + 1, LOOK_DARK);
                break;
            default: // right
                DrawVLine(dc, cx + size / 2 - i, cy - half, cy + half + 1, LOOK_DARK);
                break;
            }
        }
    }

    // A rectangle spanning [from, to) along the bar.
    RECT Span(const RECT& area, bool vertical, int from, int to)
    {
        if (vertical)
            return RECT { area.left, area.top + from, area.right, area.top + to };
        return RECT { area.left + from, area.top, area.left + to, area.bottom };
    }

} // namespace

const ScrollInfo* FindScrollInfo(HWND hwnd, int bar)
{
    if (!ValidBar(bar))
        return nullptr;
    auto it = Bars().find(hwnd.value);
    return it == Bars().end() ? nullptr : &it->second[size_t(bar)];
}

// All offsets count from the bar's own start, not from the window. A vertical bar 16 wide and 116
// long with range 0 to 100 and position 50 has arrows of 16, a track from 16 to 100, and a thumb
// at 16 + 50 * 68 / 100 = 50.
ScrollGeometry ComputeScrollGeometry(const RECT& area, bool vertical, int minPos, int maxPos, int pos)
{
    ScrollGeometry g;
    g.vertical = vertical;
    g.length = std::max(0, vertical ? area.bottom - area.top : area.right - area.left);
    g.thickness = std::max(0, vertical ? area.right - area.left : area.bottom - area.top);
    // A bar too short for two square arrows splits its length between them: length 20 and
    // thickness 16 give arrows of 10 and no track.
    g.arrow = std::min(g.thickness, g.length / 2);
    g.trackStart = g.arrow;
    g.trackEnd = g.length - g.arrow;
    int track = g.trackEnd - g.trackStart;
    // Win 3.1 thumbs are square; with no room there is none.
    g.thumbSize = track >= g.thickness && maxPos > minPos ? g.thickness : 0;
    g.thumbStart = g.trackStart;
    if (g.thumbSize > 0) {
        // The span cannot be zero here, since a thumb exists only when maxPos is above minPos. 64
        // bits keep the product below from overflowing.
        int64_t span = int64_t(maxPos) - minPos;
        int64_t offset = int64_t(Clamp(pos, minPos, maxPos)) - minPos;
        g.thumbStart = g.trackStart + int(offset * (track - g.thumbSize) / span);
    }
    return g;
}

// The tests run from the bar's start to its end, and each relies on those before it. With a track
// from 16 to 100 and a 16-pixel thumb at 50, offset 49 is a page up, 50 to 65 the thumb, and 66 a
// page down.
int ScrollPartAt(const ScrollGeometry& g, int offset)
{
    if (offset < 0 || offset >= g.length)
        return -1;
    if (offset < g.trackStart)
        return SB_LINEUP;
    if (offset >= g.trackEnd)
        return SB_LINEDOWN;
    // Without a thumb there is no before or after, so a press on the track means nothing.
    if (g.thumbSize == 0)
        return -1;
    if (offset < g.thumbStart)
        return SB_PAGEUP;
    if (offset >= g.thumbStart + g.thumbSize)
        return SB_PAGEDOWN;
    return SB_THUMBTRACK;
}

// The inverse of the thumb placement in ComputeScrollGeometry, for a thumb moved by pixels. A
// thumb beyond either end of the track gives minPos or maxPos.
int ScrollPosFromThumb(const ScrollGeometry& g, int thumbStart, int minPos, int maxPos)
{
    int room = g.trackEnd - g.trackStart - g.thumbSize;
    if (room <= 0 || maxPos <= minPos)
        return minPos;
    int64_t offset = Clamp(thumbStart - g.trackStart, 0, room);
    int64_t span = int64_t(maxPos) - minPos;
    // Adding half the room rounds to the nearest position: an offset of 34 in a room of 68 over a
    // span of 100 gives 3434 / 68 = 50.
    return minPos + int((offset * span + room / 2) / room);
}

bool ScrollBarShown(HWND hwnd, int bar)
{
    // Asked by every client-area query. A destroyed window has no state
    // left, and a stale handle has no style.
    const ScrollInfo* info = FindScrollInfo(hwnd, bar);
    return info && Visible(hwnd, bar, *info);
}

void PaintScrollBar(HWND hwnd, HDC dc, int bar, const RECT& area)
{
    const ScrollInfo* info = FindScrollInfo(hwnd, bar);
    if (!info)
        return;
    bool vertical = bar == SB_VERT;
    int pos = info->pos;
    // The tracker gets the address of a local copy, so a position it puts there affects this
    // painting only and not the stored one.
    int pressed = ScrollTracker::PressedPart(hwnd, bar, &pos);
    ScrollGeometry g = ComputeScrollGeometry(area, vertical, info->minPos, info->maxPos, pos);

    RECT track = Span(area, vertical, g.trackStart, g.trackEnd);
    FillSolid(dc, track, LOOK_FACE);
    HBRUSH black = CreateSolidBrush(LOOK_DARK);
    FrameRect(dc, &area, black);
    DeleteObject(black);
    if (g.thumbSize > 0 && (pressed == SB_PAGEUP || pressed == SB_PAGEDOWN)) {
        RECT page = pressed == SB_PAGEUP ? Span(area, vertical, g.trackStart, g.thumbStart)
                                         : Span(area, vertical, g.thumbStart + g.thumbSize, g.trackEnd);
        // Inset across the bar, so the fill leaves the frame's long sides standing.
        if (vertical) {
            page.left += 1;
            page.right -= 1;
        } else {
            page.top += 1;
            page.bottom -= 1;
        }
        FillSolid(dc, page, LOOK_SHADOW);
    }

    RECT up = Span(area, vertical, 0, g.arrow);
    RECT down = Span(area, vertical, g.length - g.arrow, g.length);
    DrawRaised(dc, up, pressed == SB_LINEUP);
    DrawArrow(dc, up, vertical ? 0 : 2, pressed == SB_LINEUP);
    DrawRaised(dc, down, pressed == SB_LINEDOWN);
    DrawArrow(dc, down, vertical ? 1 : 3, pressed == SB_LINEDOWN);
    if (g.thumbSize > 0)
        DrawRaised(dc, Span(area, vertical, g.thumbStart, g.thumbStart + g.thumbSize), false);
}

void NonClientWheel(HWND hwnd, int steps)
{
    if (!ScrollBarShown(hwnd, SB_VERT) || steps == 0)
        return;
    // A fling of the wheel cannot queue an endless burst.
    int count = std::min(std::abs(steps), 100) * 3;
    WPARAM code = steps > 0 ? SB_LINEUP : SB_LINEDOWN;
    // Each message runs the window's procedure at once, which may scroll or destroy the window.
    // Hence the position is read afresh and the handle checked every time round.
    for (int i = 0; i < count && IsWindow(hwnd); ++i)
        SendMessage(hwnd, WM_VSCROLL, code, MAKELONG(GetScrollPos(hwnd, SB_VERT), 0));
}

void ScrollWindowDestroyed(HWND hwnd)
{
    // The tracker hears of it while the bar's state still exists; the erase then invalidates every
    // pointer to it.
    ScrollTracker::WindowDestroyed(hwnd);
    Bars().erase(hwnd.value);
}

void ScrollBarButtonDown(HWND hwnd, int bar, POINT windowPt)
{
    if (ScrollBarShown(hwnd, bar))
        ScrollTracker::Begin(hwnd, bar, windowPt);
}

} // namespace win

using win::Info;
using win::ScrollInfo;

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    ScrollInfo* info = Info(hwnd, bar);
    if (!info)
        return 0;
    // The caller gets the old position, not the clamped new one: at 40 in a range of 0 to 100, a
    // request for 150 stores 100 and returns 40. A return of 0 can also mean an invalid window or
    // bar.
    int previous = info->pos;
    info->pos = win::Clamp(pos, info->minPos, info->maxPos);
    if (redraw && info->pos != previous && win::Visible(hwnd, bar, *info))
        win::InvalidateNonClient(hwnd, win::PartOf(bar));
    return previous;
}

int GetScrollPos(HWND hwnd, int bar)
{
    const ScrollInfo* info = win::FindScrollInfo(hwnd, bar);
    return info && IsWindow(hwnd) ? info->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    ScrollInfo* info = Info(hwnd, bar);
    if (!info)
        return;
    // Taken before the range changes, to tell a bar that appears or vanishes from one that only
    // needs repainting.
    bool wasVisible = win::Visible(hwnd, bar, *info);
    // Kept to what a 16-bit bar can hold, whatever the caller computed.
    info->minPos = win::Clamp(minPos, 0, win::SCROLL_LIMIT);
    // A maximum below the minimum is raised to it, leaving an empty range that hides the bar: 10
    // and 5 become 10 and 10.
    info->maxPos = std::max(info->minPos, win::Clamp(maxPos, 0, win::SCROLL_LIMIT));
    info->pos = win::Clamp(info->pos, info->minPos, info->maxPos);
    // Setting a range undoes an earlier ShowScrollBar that hid the bar.
    info->hiddenByCall = false;
    bool visible = win::Visible(hwnd, bar, *info);
    // Showing or hiding the bar resizes the client area, so the layout is redone even when redraw
    // is false. This stays the last step because the WM_SIZE it sends can call back into these
    // functions.
    if (visible != wasVisible)
        win::NonClientChanged(hwnd);
    else if (redraw && visible)
        win::InvalidateNonClient(hwnd, win::PartOf(bar));
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    const ScrollInfo* info = win::FindScrollInfo(hwnd, bar);
    // The outputs are set to 0 when there is no state, so callers never read stale values; either
    // pointer may be null.
    bool ok = info && IsWindow(hwnd);
    if (minPos)
        *minPos = ok ? info->minPos : 0;
    if (maxPos)
        *maxPos = ok ? info->maxPos : 0;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (bar == SB_BOTH) {
        ShowScrollBar(hwnd, SB_VERT, show);
        ShowScrollBar(hwnd, SB_HORZ, show);
        return;
    }
    ScrollInfo* info = Info(hwnd, bar);
    if (!info)
        return;
    bool wasVisible = win::Visible(hwnd, bar, *info);
    // Only the wish is recorded: a bar with an empty range or without the style stays invisible
    // even when shown.
    info->hiddenByCall = !show;
    if (win::Visible(hwnd, bar, *info) != wasVisible)
        win::NonClientChanged(hwnd);
}

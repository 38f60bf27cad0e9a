// The scroll bars of WS_VSCROLL and WS_HSCROLL windows: their range and
// position, their geometry and their drawing. A bar only reports; the
// window scrolls its content itself on WM_VSCROLL and WM_HSCROLL.
#pragma once

#include "platform/base/constants.h"
#include "platform/base/types.h"

namespace win {

constexpr int SCROLL_LIMIT = 32767;

struct ScrollInfo {
    int minPos = 0;
    int maxPos = 0;
    int pos = 0;
    bool hiddenByCall = false; // ShowScrollBar(FALSE)
};

// The state of one bar; null for a window that never had one set.
const ScrollInfo* FindScrollInfo(HWND hwnd, int bar);

// Positions along the bar, relative to the start of its area.
struct ScrollGeometry {
    bool vertical = true;
    int length = 0; // along the bar
    int thickness = 0;
    int arrow = 0; // size of each arrow button
    int trackStart = 0;
    int trackEnd = 0;
    int thumbStart = 0;
    int thumbSize = 0; // 0: no room for a thumb
};
ScrollGeometry ComputeScrollGeometry(const RECT& area, bool vertical, int minPos, int maxPos, int pos);
// The part under an offset along the bar: SB_LINEUP, SB_PAGEUP,
// SB_THUMBTRACK (the thumb), SB_PAGEDOWN, SB_LINEDOWN; -1 outside.
int ScrollPartAt(const ScrollGeometry& g, int offset);
// The position that a thumb starting at thumbStart stands for.
int ScrollPosFromThumb(const ScrollGeometry& g, int thumbStart, int minPos, int maxPos);

// Press on a bar of hwnd, in window coordinates; tracks until release.
void ScrollBarButtonDown(HWND hwnd, int bar, POINT windowPt);
void ScrollWindowDestroyed(HWND hwnd);

} // namespace win

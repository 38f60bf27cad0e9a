// Mouse tracking on a scroll bar after a press: arrows and page areas
// repeat on a timer while held, the thumb follows the mouse. A hidden child
// of the scrolled window holds the capture, so the loop goes on meanwhile.
#pragma once

#include "platform/base/constants.h"
#include "platform/base/types.h"

namespace win {

class ScrollTracker {
public:
    static void Begin(HWND hwnd, int bar, POINT windowPt);
    static bool Active();
    // The part held down on this bar (SB_LINEUP ... SB_THUMBTRACK) or -1;
    // while the thumb is dragged, *pos becomes the tracked position.
    static int PressedPart(HWND hwnd, int bar, int* pos);
    static void WindowDestroyed(HWND hwnd);
    static void End();

    static LRESULT TrackerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

// The first repeat comes after a pause, the next ones faster.
constexpr UINT SCROLL_REPEAT_DELAY = 400;
constexpr UINT SCROLL_REPEAT_RATE = 100;

} // namespace win

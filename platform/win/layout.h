// Where the parts of a window lie. "Window coordinates" have (0, 0) at the
// window's top-left corner; for a top-level window whose caption and frame
// the host draws, at the top-left of its content area (where the menu bar
// starts). The content area of a top-level window is its framebuffer.
//
// Metrics follow the 16-bit system at VGA resolution. SM_CYMENU is the
// height of a one-line menu bar without the line under it.
#pragma once

#include "platform/win/window.h"

namespace win {

enum : int {
    METRIC_CAPTION = 20,
    METRIC_BORDER = 1,
    METRIC_FRAME = 4,
    METRIC_DLGFRAME = 4,
    METRIC_MENU = 18,
    METRIC_SCROLL = 17,
    METRIC_ICON = 32,
    METRIC_DOUBLECLICK_DISTANCE = 4,
    DOUBLECLICK_TIME_MS = 500,
};

// The host draws caption and frame of a top-level window with a caption.
bool HostDecorated(const Window* w);
// Host frame sizes around the content area (0 for other windows).
void HostFrame(DWORD style, int* frameX, int* frameY, int* captionHeight);

int WindowWidth(const Window* w);
int WindowHeight(const Window* w);
// The window-coordinate extent of a window: (0, 0, content width, height).
RECT WindowBox(const Window* w);
RECT ClientInWindow(Window* w);
RECT PartInWindow(Window* w, int part);

// Framebuffer positions, in the surface of the window's top-level window.
POINT WindowOriginInSurface(Window* w);
POINT ClientOriginInSurface(Window* w);
// Screen positions.
POINT ContentScreenOrigin(Window* top);
POINT ClientScreenOrigin(Window* w);

// The deepest visible window under a surface point of a top-level window,
// or the top-level itself; skips disabled children, and transparent ones
// as if they were not there.
Window* HitTestSurface(Window* top, POINT surfacePt);

} // namespace win

// The tip: a small pop-up that shows a text of the host (UTF-8, such as a
// host file name) just below a point of the screen, over a top-level
// window. Like a drop-down menu it is a child of that window, drawn in its
// surface above the other children; the mouse passes through it to the
// window below, and it never takes the focus or the activation, so showing
// it sends nobody a focus or an activation message. One tip shows at a
// time. It goes by itself on a press, a key, the wheel, a scroll, a menu
// and any change of the activation.
#pragma once

#include "platform/base/types.h"

#include <string>
#include <string_view>
#include <vector>

constexpr int TIP_LINE_CHARS = 60;
constexpr int TIP_MAX_LINES = 3;
constexpr COLORREF TIP_BACKGROUND = RGB(255, 255, 225);

// Shows the text in a tip over the top-level window of over, its top-left
// corner just below the screen point (above it, or moved to the left, where
// the window's client area ends); replaces the tip shown before. Null for
// an empty text or a window that is gone.
HWND ShowTip(HWND over, POINT screen, const std::string& utf8);
void HideTip();
// The tip shown, or null.
HWND GetTip();
// The text of the tip shown, line by line.
std::vector<std::string> GetTipLines();
// Counts the events that end tips by themselves (not HideTip: one window
// giving up its tip says nothing about the next). A tip made ready to show
// before the count moved is out of date.
DWORD GetTipEpoch();

// The lines for a text: at most TIP_LINE_CHARS characters each, broken
// after a blank or a dash where one is near the end of a line, and at most
// TIP_MAX_LINES of them, the last ending with "…" when the text goes on.
std::vector<std::string> TipLines(std::string_view utf8);

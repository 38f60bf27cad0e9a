// The four colours of the light grey, chiselled look, one set for all who
// draw it: the window manager's menu bar, menus and scroll bars, and the
// custom controls with their dialogs and message boxes.
#pragma once

#include "platform/base/types.h"

namespace win {

constexpr COLORREF LOOK_FACE = RGB(192, 192, 192);
constexpr COLORREF LOOK_LIGHT = RGB(255, 255, 255);
constexpr COLORREF LOOK_SHADOW = RGB(128, 128, 128);
constexpr COLORREF LOOK_DARK = RGB(0, 0, 0);

} // namespace win

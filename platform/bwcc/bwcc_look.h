// The shared drawing of the custom controls' look: a light grey face,
// chiselled with white highlights and grey shadows, in the colours of
// platform/win/look_colors.h.
#pragma once

#include "platform/base/types.h"
#include "platform/win/look_colors.h"

namespace bwcc {

// The brush of the face colour (shared, never deleted).
HBRUSH FaceBrush();
void RegisterClasses();

LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ShadeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CheckProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The standard face of a button id in the system module (OK, Cancel, Yes,
// No, Retry), or null; and the word drawn when the picture is missing.
LPCSTR FaceName(int id);
const char* FaceWord(int id);

} // namespace bwcc

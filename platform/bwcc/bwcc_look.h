// The colours and the shared drawing of the custom controls' look: a light
// grey face, chiselled with white highlights and grey shadows.
#pragma once

#include "platform/base/types.h"

namespace bwcc {

constexpr COLORREF FACE = RGB(192, 192, 192);
constexpr COLORREF LIGHT = RGB(255, 255, 255);
constexpr COLORREF SHADOW = RGB(128, 128, 128);
constexpr COLORREF DARK = RGB(0, 0, 0);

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

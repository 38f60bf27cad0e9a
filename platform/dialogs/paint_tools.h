// Small drawing helpers the controls share: solid fills and lines in a
// colour, bevels, and text laid out in lines (kept line breaks, word wrap,
// '&' access marks removed).
#pragma once

#include "platform/base/types.h"

#include <string>
#include <vector>

namespace dialogs {

void FillSolid(HDC dc, const RECT& r, COLORREF color);
// A line from (x1, y1) to (x2, y2), the end point not drawn.
void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color);
// A frame `width` pixels thick: light along the top and left, dark along
// the bottom and right (swap them for a sunken look).
void DrawBevel(HDC dc, const RECT& r, COLORREF light, COLORREF dark, int width = 1);
void DrawFrame(HDC dc, const RECT& r, COLORREF color);

// "&&" becomes "&", a single "&" (the access mark) goes.
std::string StripAccessMarks(const std::string& text);
// The letter or digit after the access mark, in upper case; 0 for none.
char AccessLetter(const std::string& text);
// The lines of a text in the DC's font: each line break kept; with wrap,
// lines broken at blanks to fit `width` (a word wider than that stays
// whole).
std::vector<std::string> LayoutLines(HDC dc, const std::string& text, int width, bool wrap);
int TextWidth(HDC dc, const std::string& text);
// A window's text, whole.
std::string WindowText(HWND hwnd);
int LineHeight(HDC dc);

} // namespace dialogs

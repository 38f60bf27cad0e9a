// Integer scaling of the whole display for high-DPI screens. Every logical
// pixel becomes a square of scale × scale device pixels.
#pragma once

#include <string>

namespace host::sdl {

// The largest scale the automatic choice or an override may give.
constexpr int kMaxScale = 8;

// The scale to use. A valid TARVOLIN_SCALE value (1 to kMaxScale) wins; any
// other set value is ignored, with one line for the user in *note.
// Otherwise the larger of: how many times the desktop holds a 1280 × 800
// screen in both directions, and the dots per inch over 96 (only when the
// display reports a plausible DPI, 72 to 600). Never below 1.
int ChooseScale(const char* env, int desktopWidth, int desktopHeight, float dpi, std::string* note = nullptr);

// The largest scale up to `scale` at which a window of width × height
// logical pixels fits the desktop; never below 1. An unknown desktop
// (0 × 0) keeps the scale. *note gets one line when it was lowered.
int FitScale(int scale, int width, int height, int desktopWidth, int desktopHeight, std::string* note = nullptr);

// Division rounding towards minus infinity, so -1 device pixel at scale 2
// is logical -1, not 0.
constexpr int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace host::sdl

// Reads an XPM picture (the text pixel grid format) into an Image: size,
// hot spot, palette and indices. Colours are "#RRGGBB" or "None"
// (see-through) and must be among the sixteen standard colours.
#pragma once

#include "tools/rc/rc_error.h"
#include "tools/rc/script.h"

#include <string>

namespace rc {

// Fills width, height, hot spot, palette, transparent and indices of
// `image` from the XPM text; faults are RcErrors naming `file` and a line.
void ReadXpm(const std::string& file, const std::string& text, Image* image);

// The sixteen colours, 0x00RRGGBB.
bool IsStandardColor(uint32_t rgb);

} // namespace rc

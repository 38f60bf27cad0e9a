// Decodes one icon image as stored in a program file: a device-independent
// bitmap of 1, 4, 8, 24 or 32 bits followed by its AND mask, or a PNG.
#pragma once

#include "platform/gdi/surface.h"

#include <cstddef>
#include <cstdint>

namespace shell {

constexpr int MAX_ICON_SIDE = 256;

// False when the data is not a complete image of a supported kind.
bool DecodeIconImage(const uint8_t* data, size_t size, gdi::IconImage* image);

} // namespace shell

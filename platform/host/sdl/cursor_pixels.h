// A window-system cursor image as host cursor pixels.
#pragma once

#include "platform/host/backend.h"

#include <cstdint>
#include <vector>

namespace host::sdl {

// ARGB pixels (0xAARRGGBB) of a cursor scaled by an integer factor, size
// (width × scale) × (height × scale). The image follows the AND/XOR rule:
// unmasked pixels show their colour; masked black ones are transparent;
// masked non-black ones would invert the screen, which host colour cursors
// cannot do, so they show black and the transparent pixels next to them a
// white outline, which reads on any background.
std::vector<uint32_t> CursorToArgb(const CursorImage& image, int scale);

constexpr uint32_t kArgbOpaque = 0xFF000000u;

} // namespace host::sdl

// Surfaces to and from PNG files (8-bit RGB; alpha is dropped on load), and
// pictures with see-through pixels to PNG files with alpha.
#pragma once

#include "platform/gdi/surface.h"

#include <string>

namespace gdi {

bool SavePng(const Surface& surface, const std::string& path);
// Pixels 0xAARRGGBB, width x height, rows top to bottom.
bool SavePngWithAlpha(int width, int height, const uint32_t* argb, const std::string& path);
bool LoadPng(const std::string& path, Surface* surface);

} // namespace gdi

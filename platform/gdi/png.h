// Surfaces to and from PNG files (8-bit RGB; alpha is dropped on load).
#pragma once

#include "platform/gdi/surface.h"

#include <string>

namespace gdi {

bool SavePng(const Surface& surface, const std::string& path);
bool LoadPng(const std::string& path, Surface* surface);

} // namespace gdi

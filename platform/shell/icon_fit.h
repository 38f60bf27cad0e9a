// Brings a decoded icon image to the one size the panes draw. Program files
// often hold only 48 x 48 or 256 x 256 pictures; drawn as they are they would
// cover the neighbouring cells.
#pragma once

#include "platform/gdi/surface.h"

namespace shell {

constexpr int ICON_SIDE = 32;

// Each target pixel covers a box of source pixels: it is transparent when
// most of them are, and its colour is the average of those that share its
// mask. An image already of that size comes back unchanged.
gdi::IconImage FitIconImage(const gdi::IconImage& image, int side = ICON_SIDE);

} // namespace shell

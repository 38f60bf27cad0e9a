// Small NE and PE program files built in memory, with icon resources made
// from plain pixel functions, for the icon reader's tests and fuzz seeds.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace fixtures {

using Bytes = std::vector<uint8_t>;

struct Resource {
    uint16_t type;
    uint16_t id;
    Bytes data;
};

// A palette index (bits <= 8) or 0x00RRGGBB (24), 0xAARRGGBB (32) at (x, y), top-down.
using PixelFn = std::function<uint32_t(int x, int y)>;
using MaskFn = std::function<bool(int x, int y)>;

// The standard 16-colour palette: index 0 black ... 15 white.
uint32_t Vga(int index);

// An icon image: header, palette (for bits <= 8), colour rows, AND mask.
Bytes IconBitmap(int width, int height, int bits, const PixelFn& pixel, const MaskFn& mask);
// A PNG image (RGBA pixels 0xAARRGGBB).
Bytes IconPng(int width, int height, const PixelFn& pixel);

struct GroupItem {
    int width; // 256 is stored as 0
    int height;
    int colors;
    int bits;
    uint32_t bytes;
    uint16_t id;
};
Bytes IconGroup(const std::vector<GroupItem>& items);
// A group entry describing an image made by IconBitmap.
GroupItem ItemFor(const Bytes& image, int width, int height, int bits, uint16_t id);

Bytes MakeNe(const std::vector<Resource>& resources, int alignShift = 4);
Bytes MakePe(const std::vector<Resource>& resources, bool plus = false);
// An NE and a PE file with one group (id 1) of one 32 x 32 4-bit image (id 1).
Bytes SimpleNe();
Bytes SimplePe(bool plus = false);
// The pixel pattern of the simple files: palette index and mask at (x, y).
int SimpleIndex(int x, int y);
bool SimpleMask(int x, int y);

} // namespace fixtures

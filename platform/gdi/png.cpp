/*
 * Converts between 32-bit pixels and packed 8-bit PNG samples through libpng's simplified
 * png_image interface. Both save functions unpack their pixels into a byte buffer and share Write,
 * while LoadPng reads the header, checks the size, decodes and repacks. Failures libpng reports
 * come back as false.
 */
#include "platform/gdi/png.h"

#include "platform/gdi/object_table.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace gdi {

namespace {

    bool Write(int width, int height, png_uint_32 format, const uint8_t* bytes, const std::string& path)
    {
        png_image image;
        // libpng expects the structure to start zeroed, with the version set before the first
        // call.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = png_uint_32(width);
        image.height = png_uint_32(height);
        image.format = format;
        // A row stride of 0 means rows packed without padding, which is how both callers lay out
        // their buffers.
        int ok = png_image_write_to_file(&image, path.c_str(), 0, bytes, 0, nullptr);
        png_image_free(&image);
        return ok != 0;
    }

} // namespace

bool SavePng(const Surface& surface, const std::string& path)
{
    // A pixel array shorter than width x height is refused, because the loop below indexes by the
    // size alone.
    if (surface.width <= 0 || surface.height <= 0
        || surface.pixels.size() < size_t(surface.width) * size_t(surface.height))
        return false;
    std::vector<uint8_t> rgb(size_t(surface.width) * size_t(surface.height) * 3);
    for (size_t i = 0, n = size_t(surface.width) * size_t(surface.height); i < n; ++i) {
        uint32_t p = surface.pixels[i];
        rgb[3 * i] = uint8_t(p >> 16);
        rgb[3 * i + 1] = uint8_t(p >> 8);
        rgb[3 * i + 2] = uint8_t(p);
    }
    return Write(surface.width, surface.height, PNG_FORMAT_RGB, rgb.data(), path);
}

bool SavePngWithAlpha(int width, int height, const uint32_t* argb, const std::string& path)
{
    if (width <= 0 || height <= 0 || !argb)
        return false;
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) {
        // Alpha moves from the top byte to the end: 0x80112233 becomes the bytes 11 22 33 80. The
        // colours are not scaled by alpha.
        uint32_t p = argb[i];
        rgba[4 * i] = uint8_t(p >> 16);
        rgba[4 * i + 1] = uint8_t(p >> 8);
        rgba[4 * i + 2] = uint8_t(p);
        rgba[4 * i + 3] = uint8_t(p >> 24);
    }
    return Write(width, height, PNG_FORMAT_RGBA, rgba.data(), path);
}

bool LoadPng(const std::string& path, Surface* surface)
{
    if (!surface)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set between the two read calls: the first reports the file's own format, and this asks the
    // second to convert to RGB. PNG_IMAGE_SIZE depends on it too.
    image.format = PNG_FORMAT_RGB;
    // No larger than a bitmap may be, so a bad header cannot ask for gigabytes.
    if (image.width == 0 || image.height == 0 || image.width > png_uint_32(MAX_BITMAP_SIDE)
        || image.height > png_uint_32(MAX_BITMAP_SIDE) || size_t(image.width) * image.height > MAX_BITMAP_PIXELS) {
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // Transparent pixels come out over black.
    png_color black { 0, 0, 0 };
    if (!png_image_finish_read(&image, &black, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The caller's surface is first touched here, so a failure above leaves it as it was.
    int w = int(image.width);
    int h = int(image.height);
    surface->width = w;
    surface->height = h;
    surface->pixels.assign(size_t(w) * size_t(h), 0);
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i)
        surface->pixels[i] = (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) | uint32_t(rgb[3 * i + 2]);
    return true;
}

} // namespace gdi

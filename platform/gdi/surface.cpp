/*
 * Manages pixel surfaces and wraps them as device contexts, bitmaps and icons. The wrappers live
 * in shared tables and callers hold handles, which are looked up again on each call. A DC made
 * here only points at the caller's Surface, while a bitmap's surface belongs to its table object.
 */
#include "platform/gdi/surface.h"

#include "platform/gdi/dc_table.h"
#include "platform/gdi/icon_table.h"
#include "platform/gdi/object_table.h"

#include <algorithm>

namespace gdi {

void Surface::Resize(int w, int h)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width && h == height)
        return;
    // Keep what fits of the old picture at the top left; the rest is black.
    std::vector<uint32_t> next(size_t(w) * size_t(h), 0);
    int keepW = std::min(w, width);
    int keepH = std::min(h, height);
    // The row strides differ, so rows are copied one by one: growing 2 by 2 to 3 by 2 moves old
    // index 2 to index 3.
    for (int y = 0; y < keepH; ++y)
        std::copy_n(&pixels[size_t(y) * size_t(width)], keepW, &next[size_t(y) * size_t(w)]);
    // Pointers into the old pixels are invalid from here on.
    pixels = std::move(next);
    width = w;
    height = h;
}

HDC CreateSurfaceDC(Surface* surface, POINT origin, const std::vector<RECT>& clip)
{
    if (!surface)
        return HDC();
    auto dc = std::make_unique<DeviceContext>();
    dc->Bind(surface, origin, clip);
    return DcTable::Get().Add(std::move(dc));
}

void SetSurfaceDCClip(HDC handle, POINT origin, const std::vector<RECT>& clip)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    // A memory DC keeps its own origin and clip.
    if (!dc || dc->memory)
        return;
    dc->Bind(dc->Target(), origin, clip);
}

Surface* GetDCSurface(HDC handle)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    return dc ? dc->Target() : nullptr;
}

HBITMAP CreateBitmapFromPixels(int width, int height, const uint32_t* pixels)
{
    HBITMAP handle = AddBitmap(width, height, 32);
    if (!handle || !pixels)
        return handle;
    Surface& surface = *ObjectTable::Get().Find(handle)->bitmap.surface;
    // The caller's array must hold at least as many values as the new surface; the top byte of
    // each is dropped.
    for (size_t i = 0; i < surface.pixels.size(); ++i)
        surface.pixels[i] = pixels[i] & 0xFFFFFF;
    return handle;
}

const Surface* GetBitmapSurface(HBITMAP bitmap)
{
    GdiObject* object = ObjectTable::Get().Find(bitmap, ObjectKind::BITMAP);
    return object ? object->bitmap.surface.get() : nullptr;
}

HICON CreateIconFromImage(const IconImage& image) { return IconTable::Get().Add(image); }

const IconImage* GetIconImage(HICON icon) { return IconTable::Get().Find(icon); }

std::vector<uint32_t> IconPixelsWithAlpha(const IconImage& image)
{
    const size_t count = size_t(std::max(image.width, 0)) * size_t(std::max(image.height, 0));
    if (image.color.size() != count || image.mask.size() != count)
        return {};
    std::vector<uint32_t> argb(count);
    // A masked pixel becomes 0 whatever its colour, so pixels that would invert the screen turn
    // out fully transparent.
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = image.mask[i] ? 0 : (0xFF000000u | (image.color[i] & 0xFFFFFFu));
    return argb;
}

} // namespace gdi

/*
 * Makes SDL cursors on first request and returns the same pointer afterwards; the cache owns them,
 * so callers must not free them. System shapes sit in slots by enum value, while images are found
 * by a linear search over copies of their pixels and settings. The cache has to be destroyed
 * before SDL shuts down, as its destructor frees through SDL.
 */
#include "platform/host/sdl/cursor_cache.h"

#include "platform/host/sdl/cursor_pixels.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace host::sdl {

CursorCache::~CursorCache()
{
    for (SDL_Cursor* c : system) {
        if (c)
            SDL_FreeCursor(c);
    }
    for (Entry& e : images) {
        if (e.cursor)
            SDL_FreeCursor(e.cursor);
    }
}

SDL_Cursor* CursorCache::System(SystemCursor shape)
{
    int i = int(shape);
    if (i < 0 || i >= 4)
        i = 0;
    // A failed creation leaves the slot null, so the next request tries again, unlike with images.
    if (!system[i]) {
        static constexpr SDL_SystemCursor kShapes[4]
            = { SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT, SDL_SYSTEM_CURSOR_IBEAM, SDL_SYSTEM_CURSOR_CROSSHAIR };
        system[i] = SDL_CreateSystemCursor(kShapes[i]);
    }
    return system[i];
}

SDL_Cursor* CursorCache::Image(const CursorImage& image, int scale)
{
    if (image.width <= 0 || image.height <= 0 || !image.color)
        return nullptr;
    const size_t n = size_t(image.width) * size_t(image.height);
    std::vector<uint32_t> color(image.color, image.color + n);
    std::vector<uint8_t> mask;
    if (image.mask)
        mask.assign(image.mask, image.mask + n);
    for (const Entry& e : images) {
        if (e.width == image.width && e.height == image.height && e.hotX == image.hotX && e.hotY == image.hotY
            && e.scale == scale && e.color == color && e.mask == mask)
            return e.cursor;
    }

    // The surface borrows these pixels, so argb must outlive it.
    std::vector<uint32_t> argb = CursorToArgb(image, scale);
    SDL_Cursor* cursor = nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        argb.data(), image.width * scale, image.height * scale, 32, image.width * scale * 4, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        // The hot spot is clamped before scaling: 40 in a 32-wide image at scale 2 becomes 31 * 2
        // = 62.
        int hotX = std::clamp(image.hotX, 0, image.width - 1) * scale;
        int hotY = std::clamp(image.hotY, 0, image.height - 1) * scale;
        cursor = SDL_CreateColorCursor(s, hotX, hotY);
        SDL_FreeSurface(s);
    }
    // A failure is remembered too, so it is not retried on every move.
    images.push_back(
        Entry { image.width, image.height, image.hotX, image.hotY, scale, std::move(color), std::move(mask), cursor });
    return cursor;
}

} // namespace host::sdl

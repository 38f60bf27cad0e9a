/*
 * Enlarges logical pixels into an SDL window's surface by repeating each one scale times across
 * and down, then sends the touched rectangle to the display. Present, Refresh and ReadDevicePixel
 * all fetch the surface through CurrentSurface, which spots a replaced one, blackens it and clears
 * drawn. Present sets drawn again once it has copied something.
 */
#include "platform/host/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace host::sdl {

SdlWindow::SdlWindow(SDL_Window* window, int scale, uint32_t owner)
    : window(window)
    , scale(scale)
    , owner(owner)
{
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window); }

SDL_Surface* SdlWindow::CurrentSurface()
{
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s)
        return nullptr;
    // A new surface (after a resize) starts black, not with stale memory.
    if (s != lastSurface || s->w != lastWidth || s->h != lastHeight) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        // The size is compared as well as the pointer, since SDL may allocate the new surface at
        // the old one's address.
        lastSurface = s;
        lastWidth = s->w;
        lastHeight = s->h;
        drawn = false;
    }
    return s;
}

void SdlWindow::Present(const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h)
{
    SDL_Surface* s = CurrentSurface();
    if (!s || !pixels)
        return;
    // Clip to the source and to what the surface holds in logical pixels.
    int right = std::min({ x + w, width, s->w / scale });
    // The division drops a partial logical pixel: a surface 101 high at scale 2 holds 50 rows.
    int bottom = std::min({ y + h, height, s->h / scale });
    // Clamped only after right and bottom are taken from the unclamped origin: x = -3 with w = 10
    // gives right = 7, then x = 0, so seven columns remain.
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x >= right || y >= bottom)
        return;

    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return;
    const Uint32 format = s->format->format;
    // Both formats keep red, green and blue where the source has them, so whole words can be
    // copied.
    const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    const Uint32 alpha = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0;
    for (int ly = y; ly < bottom; ++ly) {
        // stride counts pixels, while the surface's pitch counts bytes.
        const uint32_t* src = pixels + size_t(ly) * size_t(stride);
        for (int dy = 0; dy < scale; ++dy) {
            auto* row = static_cast<Uint8*>(s->pixels) + size_t(ly * scale + dy) * size_t(s->pitch);
            if (direct) {
                auto* dst = reinterpret_cast<Uint32*>(row) + size_t(x) * size_t(scale);
                for (int lx = x; lx < right; ++lx) {
                    Uint32 p = src[lx] | alpha;
                    for (int dx = 0; dx < scale; ++dx)
                        *dst++ = p;
                }
            } else {
                const int bpp = s->format->BytesPerPixel;
                for (int lx = x; lx < right; ++lx) {
                    uint32_t c = src[lx];
                    Uint32 p = SDL_MapRGB(s->format, Uint8(c >> 16), Uint8(c >> 8), Uint8(c));
                    for (int dx = 0; dx < scale; ++dx) {
                        Uint8* d = row + size_t(lx * scale + dx) * size_t(bpp);
                        SDL_memcpy(d, &p, size_t(bpp)); // little-endian hosts
                    }
                }
            }
        }
    }
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);

    drawn = true;
    SDL_Rect r { x * scale, y * scale, (right - x) * scale, (bottom - y) * scale };
    SDL_UpdateWindowSurfaceRects(window, &r, 1);
}

void SdlWindow::Refresh()
{
    // CurrentSurface must run first, because it clears drawn when the surface was replaced.
    if (CurrentSurface() && drawn)
        SDL_UpdateWindowSurface(window);
}

bool SdlWindow::ReadDevicePixel(int x, int y, uint32_t* rgb)
{
    SDL_Surface* s = CurrentSurface();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h)
        return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)
        return false;
    const int bpp = s->format->BytesPerPixel;
    // Zeroed because a format under four bytes fills only part of it.
    Uint32 p = 0;
    SDL_memcpy(
        &p, static_cast<Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch) + size_t(x) * size_t(bpp), size_t(bpp));
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    *rgb = (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    return true;
}

} // namespace host::sdl

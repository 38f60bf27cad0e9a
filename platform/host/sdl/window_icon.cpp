/*
 * Enlarges an ARGB image into a temporary SDL surface for the window's icon, and puts a class name
 * into two environment variables that the destructor clears if the constructor was the one to set
 * them.
 */
#include "platform/host/sdl/window_icon.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace host::sdl {

namespace {

    const char X11_CLASS[] = "SDL_VIDEO_X11_WMCLASS";
    const char WAYLAND_CLASS[] = "SDL_VIDEO_WAYLAND_WMCLASS";

    bool SetIfUnset(const char* name, const std::string& value)
    {
        const char* old = std::getenv(name);
        // A variable that exists but is empty counts as unset. After false the destructor leaves
        // the variable alone.
        if ((old && *old) || value.empty())
            return false;
        return setenv(name, value.c_str(), 1) == 0;
    }

} // namespace

void SetWindowIcon(SDL_Window* window, const uint32_t* argb, int width, int height, int scale)
{
    if (!window || !argb || width <= 0 || height <= 0 || scale < 1)
        return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, width * scale, height * scale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    for (int y = 0; y < icon->h; ++y) {
        // Rows are stepped by pitch, which is in bytes and may exceed w * 4 when SDL pads them.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + size_t(y) * size_t(icon->pitch));
        // Integer division repeats source pixels: at scale 3, x 0 to 2 read column 0 and x 3 reads
        // column 1.
        for (int x = 0; x < icon->w; ++x)
            row[x] = argb[size_t(y / scale) * size_t(width) + size_t(x / scale)];
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

AppClassForStart::AppClassForStart(const std::string& appClass)
    : setX11(SetIfUnset(X11_CLASS, appClass))
    , setWayland(SetIfUnset(WAYLAND_CLASS, appClass))
{
    if (!appClass.empty())
        SDL_SetHint(SDL_HINT_APP_NAME, appClass.c_str());
}

AppClassForStart::~AppClassForStart()
{
    if (setX11)
        unsetenv(X11_CLASS);
    if (setWayland)
        unsetenv(WAYLAND_CLASS);
}

} // namespace host::sdl

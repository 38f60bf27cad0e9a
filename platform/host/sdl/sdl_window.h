// One host window of the SDL back end: a top-level window of the window
// system, shown through the host window's software surface at an integer
// scale. Only changed rectangles are copied and sent to the display.
#pragma once

#include "platform/host/sdl/recommit_schedule.h"

#include <cstdint>

struct SDL_Window;
struct SDL_Surface;

namespace host::sdl {

class SdlWindow {
public:
    SdlWindow(SDL_Window* window, int scale, uint32_t owner);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Native() const { return window; }
    uint32_t Owner() const { return owner; }

    // Copies the rectangle (x, y, w, h) of the logical pixels to the host.
    void Present(const uint32_t* pixels, int width, int height, int stride, int x, int y, int w, int h);
    // Shows the surface again after the host lost the window's contents,
    // or to commit what the host configured; nothing before the first
    // Present into the current surface, which would only show black.
    void Refresh();
    // When to commit again without a change (Wayland only).
    RecommitSchedule& Recommits() { return recommits; }
    // The device pixel (0x00RRGGBB) at a device point of the surface.
    bool ReadDevicePixel(int x, int y, uint32_t* rgb);

private:
    SDL_Surface* CurrentSurface();

    SDL_Window* window;
    int scale;
    uint32_t owner;
    SDL_Surface* lastSurface = nullptr;
    int lastWidth = 0;
    int lastHeight = 0;
    bool drawn = false; // the current surface holds presented pixels
    RecommitSchedule recommits;
};

} // namespace host::sdl

// How the desktop knows the program: the window's icon in task bars and
// window lists (_NET_WM_ICON on X11), and the class name its desktop entry
// matches (WM_CLASS on X11, the app id on Wayland).
#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

namespace host::sdl {

// Gives the window the icon (0xAARRGGBB, width x height), each pixel a
// square of scale x scale, so it is as crisp as the window's own pixels.
void SetWindowIcon(SDL_Window* window, const uint32_t* argb, int width, int height, int scale);

// SDL takes the class name from its environment while it starts. This
// sets it for that moment only, so programs started later do not inherit
// it; a name the user set there already is kept.
class AppClassForStart {
public:
    explicit AppClassForStart(const std::string& appClass);
    ~AppClassForStart();
    AppClassForStart(const AppClassForStart&) = delete;
    AppClassForStart& operator=(const AppClassForStart&) = delete;

private:
    bool setX11 = false;
    bool setWayland = false;
};

} // namespace host::sdl

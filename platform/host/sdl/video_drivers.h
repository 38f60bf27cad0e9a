// Which SDL video drivers the program may open. Only the desktop drivers
// show a window; SDL's others (offscreen, dummy, the console's KMSDRM)
// would run the program where nobody sees it, so they are never tried.
#pragma once

#include <string>
#include <vector>

namespace host::sdl {

// The environment the choice depends on; null means unset.
struct DisplayEnvironment {
    const char* videoDriver = nullptr; // SDL_VIDEODRIVER
    const char* x11Display = nullptr; // DISPLAY
    const char* waylandDisplay = nullptr; // WAYLAND_DISPLAY
    const char* runtimeDir = nullptr; // XDG_RUNTIME_DIR
};

struct DriverChoice {
    std::vector<std::string> drivers; // to try, in order
    // Why the others were not tried: their variable is unset ("DISPLAY is
    // not set"), or what it names cannot be opened.
    std::vector<std::string> unset;
    std::vector<std::string> unusable;
    // Set when SDL_VIDEODRIVER names a driver that shows nothing.
    std::string refused;
};

// x11, then wayland. SDL_VIDEODRIVER may narrow or reorder them (a comma
// list, as SDL reads it); naming any other driver is refused. A driver
// whose display variable is unset is skipped, and so is a relative
// WAYLAND_DISPLAY without an absolute XDG_RUNTIME_DIR (the client library
// would only complain on standard error).
DriverChoice ChooseDrivers(const DisplayEnvironment& env);

// The reason for a driver that was tried and did not open.
std::string DriverFailure(const std::string& driver, const DisplayEnvironment& env);

// The one reason given when no driver opened: the refusal, or every driver
// that failed or is unusable; the unset variables only when that is all.
std::string NoDisplayReason(const DriverChoice& choice, const std::vector<std::string>& failures);

} // namespace host::sdl

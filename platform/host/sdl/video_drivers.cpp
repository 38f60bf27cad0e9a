/*
 * Turns the display environment into an ordered list of drivers to try, and words the reasons when
 * none opens. ChooseDrivers only inspects strings and opens nothing; the drivers it passes over
 * leave their reasons in the same result. NoDisplayReason later joins these with the failures of
 * the drivers that were tried.
 */
#include "platform/host/sdl/video_drivers.h"

#include <algorithm>
#include <cctype>

namespace host::sdl {

namespace {

    // A variable set to the empty string counts as unset.
    bool IsSet(const char* v) { return v && *v; }

    std::string Lower(std::string s)
    {
        // The unsigned char keeps bytes above 127 from reaching tolower as negative values, which
        // it does not allow.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    }

    std::string Trim(const std::string& s)
    {
        size_t b = s.find_first_not_of(" \t");
        size_t e = s.find_last_not_of(" \t");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    }

    std::string Join(const std::vector<std::string>& parts)
    {
        std::string out;
        for (const std::string& p : parts)
            out += (out.empty() ? "" : "; ") + p;
        return out;
    }

} // namespace

DriverChoice ChooseDrivers(const DisplayEnvironment& env)
{
    DriverChoice choice;
    std::vector<std::string> wanted;
    if (IsSet(env.videoDriver)) {
        std::string list = env.videoDriver;
        size_t start = 0;
        // The end of the list acts as a last comma: for "x11,wayland", 11 long, start goes 0, 4,
        // 12 and the loop ends.
        while (start <= list.size()) {
            size_t comma = std::min(list.find(',', start), list.size());
            std::string name = Lower(Trim(list.substr(start, comma - start)));
            start = comma + 1;
            if (name.empty())
                continue;
            // One foreign name refuses the whole list, even after a good one; drivers is still
            // empty at this point, so nothing is left to try.
            if (name != "x11" && name != "wayland") {
                choice.refused = "SDL_VIDEODRIVER=" + std::string(env.videoDriver)
                    + " names a driver that shows no window; use x11 or wayland, or unset it";
                return choice;
            }
            if (std::find(wanted.begin(), wanted.end(), name) == wanted.end())
                wanted.push_back(name);
        }
    }
    // Also reached when the variable holds only commas and blanks.
    if (wanted.empty())
        wanted = { "x11", "wayland" };

    for (const std::string& name : wanted) {
        if (name == "x11" && !IsSet(env.x11Display)) {
            choice.unset.push_back("DISPLAY is not set");
        } else if (name == "wayland" && !IsSet(env.waylandDisplay)) {
            // An absolute WAYLAND_DISPLAY needs no runtime directory; a plain name such as
            // "wayland-0" is looked up inside it.
            choice.unset.push_back("WAYLAND_DISPLAY is not set");
        } else if (name == "wayland" && env.waylandDisplay[0] != '/'
            && !(IsSet(env.runtimeDir) && env.runtimeDir[0] == '/')) {
            choice.unusable.push_back("cannot open the Wayland display '" + std::string(env.waylandDisplay)
                + "': XDG_RUNTIME_DIR is not an absolute path");
        } else {
            choice.drivers.push_back(name);
        }
    }
    return choice;
}

std::string DriverFailure(const std::string& driver, const DisplayEnvironment& env)
{
    if (driver == "x11")
        return "cannot open the X display '" + std::string(IsSet(env.x11Display) ? env.x11Display : "") + "'";
    if (driver == "wayland")
        return "cannot open the Wayland display '" + std::string(IsSet(env.waylandDisplay) ? env.waylandDisplay : "")
            + "'";
    return "cannot open the " + driver + " display";
}

std::string NoDisplayReason(const DriverChoice& choice, const std::vector<std::string>& failures)
{
    if (!choice.refused.empty())
        return choice.refused;
    std::vector<std::string> parts = failures;
    parts.insert(parts.end(), choice.unusable.begin(), choice.unusable.end());
    // Unset variables count only when nothing failed or was unusable: if x11 failed and
    // WAYLAND_DISPLAY is unset, only the X failure is told. With both unset and no failure, the
    // two are joined by "; ".
    if (parts.empty())
        parts = choice.unset;
    if (parts.empty())
        return "no desktop display driver";
    return Join(parts);
}

} // namespace host::sdl

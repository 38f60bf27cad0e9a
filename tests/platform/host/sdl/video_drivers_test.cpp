// The choice of SDL video driver: only x11 and wayland, in the order the
// user's SDL_VIDEODRIVER gives, and one reason line when none opens.
#include "platform/host/sdl/sdl_backend.h"
#include "platform/host/sdl/video_drivers.h"
#include "tests/support/saved_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace host::sdl {
namespace {

    using Names = std::vector<std::string>;

    struct ChoiceCase {
        DisplayEnvironment env;
        Names drivers;
        std::string reasonIfNoneOpens;
    };

    TEST(ChooseDrivers, DesktopDriversOnly)
    {
        const ChoiceCase cases[] = {
            { { nullptr, ":0", nullptr, nullptr }, { "x11" }, "cannot open the X display ':0'" },
            { { nullptr, ":0", "wayland-0", "/run/user/1" }, { "x11", "wayland" },
                "cannot open the X display ':0'; cannot open the Wayland display 'wayland-0'" },
            { { nullptr, nullptr, "wayland-9", "/run/user/1" }, { "wayland" },
                "cannot open the Wayland display 'wayland-9'" },
            // Without its runtime folder a relative Wayland name is not tried.
            { { nullptr, "", "wayland-9", nullptr }, {},
                "cannot open the Wayland display 'wayland-9': XDG_RUNTIME_DIR is not an absolute path" },
            { { nullptr, nullptr, "/tmp/sock", nullptr }, { "wayland" },
                "cannot open the Wayland display '/tmp/sock'" },
            { { nullptr, nullptr, nullptr, nullptr }, {}, "DISPLAY is not set; WAYLAND_DISPLAY is not set" },
            // SDL_VIDEODRIVER narrows and orders, in any case and with blanks.
            { { "wayland,x11", ":0", "w", "/r" }, { "wayland", "x11" },
                "cannot open the Wayland display 'w'; cannot open the X display ':0'" },
            { { " X11 ", ":0", "w", "/r" }, { "x11" }, "cannot open the X display ':0'" },
            { { "wayland", ":0", nullptr, nullptr }, {}, "WAYLAND_DISPLAY is not set" },
            { { "", ":0", nullptr, nullptr }, { "x11" }, "cannot open the X display ':0'" },
            // A driver that shows nothing is refused, alone or in a list.
            { { "offscreen", ":0", nullptr, nullptr }, {},
                "SDL_VIDEODRIVER=offscreen names a driver that shows no window; use x11 or wayland, or unset it" },
            { { "x11,dummy", ":0", nullptr, nullptr }, {},
                "SDL_VIDEODRIVER=x11,dummy names a driver that shows no window; use x11 or wayland, or unset it" },
            { { "KMSDRM", ":0", nullptr, nullptr }, {},
                "SDL_VIDEODRIVER=KMSDRM names a driver that shows no window; use x11 or wayland, or unset it" },
        };
        for (const ChoiceCase& c : cases) {
            const char* what = c.env.videoDriver ? c.env.videoDriver : "(unset)";
            DriverChoice choice = ChooseDrivers(c.env);
            EXPECT_EQ(choice.drivers, c.drivers) << what;
            std::vector<std::string> failures;
            for (const std::string& d : choice.drivers)
                failures.push_back(DriverFailure(d, c.env));
            EXPECT_EQ(NoDisplayReason(choice, failures), c.reasonIfNoneOpens) << what;
        }
    }

    // The real opening: nothing but the reason comes back when the only
    // display named is dead or the driver would show nothing.
    TEST(OpenDesktop, FailsWithTheReasonAndNoFallback)
    {
        support::SavedEnv driver("SDL_VIDEODRIVER"), x11("DISPLAY"), wayland("WAYLAND_DISPLAY");
        struct Case {
            const char* driver;
            const char* display;
            const char* reason;
        };
        // A display number with no server: no socket and no lock file.
        int n = 209;
        while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))
            || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            ++n;
        const std::string dead = ":" + std::to_string(n);
        const std::string deadReason = "cannot open the X display '" + dead + "'";
        const Case cases[] = {
            { nullptr, dead.c_str(), deadReason.c_str() },
            { nullptr, "bogus", "cannot open the X display 'bogus'" },
            { "dummy", dead.c_str(),
                "SDL_VIDEODRIVER=dummy names a driver that shows no window; use x11 or wayland, or unset it" },
        };
        unsetenv("WAYLAND_DISPLAY");
        for (const Case& c : cases) {
            if (c.driver)
                setenv("SDL_VIDEODRIVER", c.driver, 1);
            else
                unsetenv("SDL_VIDEODRIVER");
            setenv("DISPLAY", c.display, 1);
            std::string error;
            EXPECT_EQ(SdlBackend::Open(&error), nullptr) << c.display;
            EXPECT_EQ(error, c.reason);
        }
    }

} // namespace
} // namespace host::sdl

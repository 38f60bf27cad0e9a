/*
 * Works out the integer display scale: ChooseScale picks it from an override or the desktop's size
 * and DPI, and FitScale lowers it for a given window.
 */
#include "platform/host/sdl/scale.h"

#include <algorithm>
#include <cstdlib>

namespace host::sdl {

namespace {

    constexpr int kBaseWidth = 1280;
    constexpr int kBaseHeight = 800;
    constexpr float kBaseDpi = 96.0f;

    // A positive integer of at most kMaxScale, or 0.
    int ParseScale(const char* text)
    {
        if (!text || !*text)
            return 0;
        char* end = nullptr;
        long value = std::strtol(text, &end, 10);
        // Trailing text such as "2x" is refused, and an overflowing number saturates in strtol and
        // so exceeds kMaxScale.
        if (*end != '\0' || value < 1 || value > kMaxScale)
            return 0;
        return int(value);
    }

} // namespace

int ChooseScale(const char* env, int desktopWidth, int desktopHeight, float dpi, std::string* note)
{
    if (int forced = ParseScale(env))
        return forced;
    if (env && note)
        *note = "tarvolin: TARVOLIN_SCALE=\"" + std::string(env) + "\" is not a whole number from 1 to "
            + std::to_string(kMaxScale) + "; ignored";
    int byDesktop = 1;
    // The tighter direction decides: 3840 x 2160 gives min(3, 2) = 2. A desktop below the base
    // size gives 0, which the final clamp lifts to 1.
    if (desktopWidth > 0 && desktopHeight > 0)
        byDesktop = std::min(desktopWidth / kBaseWidth, desktopHeight / kBaseHeight);
    int byDpi = 1;
    // Fractions are cut off, so 144 DPI still gives 1 and 192 gives 2.
    if (dpi >= 72.0f && dpi <= 600.0f)
        byDpi = int(dpi / kBaseDpi);
    return std::clamp(std::max(byDesktop, byDpi), 1, kMaxScale);
}

int FitScale(int scale, int width, int height, int desktopWidth, int desktopHeight, std::string* note)
{
    if (desktopWidth <= 0 || desktopHeight <= 0)
        return scale;
    int fit = scale;
    // An 800 x 600 window at scale 3 on 1920 x 1200 drops to 2, as 1600 x 1200 just fits.
    while (fit > 1 && (long(width) * fit > desktopWidth || long(height) * fit > desktopHeight))
        --fit;
    if (fit != scale && note)
        *note = "tarvolin: a window at scale " + std::to_string(scale) + " does not fit the screen; scale "
            + std::to_string(fit) + " is used";
    return fit;
}

} // namespace host::sdl

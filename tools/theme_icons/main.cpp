// tarvolin-theme-icons FOLDER: writes the program's icon AICON_1 for the
// desktop's hicolor theme, FOLDER/NxN/apps/tarvolin.png for each size.
#include "platform/gdi/png.h"
#include "res/program_instance.h"
#include "tools/theme_icons/theme_icon.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvolin-theme-icons FOLDER\n");
        return 2;
    }
    const resource::Picture* picture = resource::FindPicture(res::ProgramInstance(), resource::PICTURE_ICON, "AICON_1");
    if (!picture) {
        std::fprintf(stderr, "tarvolin-theme-icons: the program has no icon AICON_1\n");
        return 1;
    }
    // Converted once; each size is then made from this picture and not from the previous size.
    theme_icons::RgbaImage icon = theme_icons::FromPicture(*picture);
    for (int size : theme_icons::THEME_SIZES) {
        theme_icons::RgbaImage image = theme_icons::ThemeIcon(icon, size);
        // ThemeIcon answers a picture of the wrong size with an empty image, whose width is 0. The
        // sizes come from its own list, so only the icon can be the cause, and the first pass
        // stops before anything is written.
        if (image.width != size) {
            std::fprintf(stderr, "tarvolin-theme-icons: AICON_1 is %d x %d, not 32 x 32\n", icon.width, icon.height);
            return 1;
        }
        std::string side = std::to_string(size);
        // For size 48 this is FOLDER/48x48/apps.
        std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        // With an error code, create_directories reports failure here instead of throwing, and a
        // folder that already exists is no failure.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::string file = (folder / "tarvolin.png").string();
        // A folder error skips the save. Sizes written before a failure stay on disk.
        if (error || !gdi::SavePngWithAlpha(image.width, image.height, image.pixels.data(), file)) {
            std::fprintf(stderr, "tarvolin-theme-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

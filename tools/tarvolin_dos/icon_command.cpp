// tarvolin-dos icon HOSTFILE OUT.png: the icon ExtractIcon would give for a
// host file, written as a PNG (transparent where the mask is set). With no
// icon nothing is written; the result (0 or 1) is printed and the exit is 1.
#include "platform/shell/shell.h"
#include "tools/tarvolin_dos/subcommands.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

int RunIcon(int argc, char** argv)
{
    if (argc != 3)
        return ToolError("usage: tarvolin-dos icon HOSTFILE OUT.png");
    gdi::IconImage image;
    shell::IconResult result = shell::ExtractIconImage(argv[1], 0, &image);
    if (result != shell::IconResult::ICON) {
        std::printf("%d\n", result == shell::IconResult::NO_ICON ? 0 : 1);
        return 1;
    }
    std::vector<uint8_t> rgba(image.color.size() * 4);
    for (size_t i = 0; i < image.color.size(); i++) {
        uint32_t c = image.color[i];
        rgba[4 * i] = uint8_t(c >> 16);
        rgba[4 * i + 1] = uint8_t(c >> 8);
        rgba[4 * i + 2] = uint8_t(c);
        rgba[4 * i + 3] = image.mask[i] ? 0 : 255;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = uint32_t(image.width);
    png.height = uint32_t(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, argv[2], 0, rgba.data(), 0, nullptr))
        return ToolError("%s: cannot write (%s)", argv[2], png.message);
    return 0;
}

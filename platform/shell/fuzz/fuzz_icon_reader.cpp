// libFuzzer entry over the icon reader: the whole file path (MZ, NE or PE,
// resource tables, group, image, fitting), the group count and the image
// decoder on its own.
#include "platform/shell/icon_decoder.h"
#include "platform/shell/icon_fit.h"
#include "platform/shell/shell.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gdi::IconImage image;
    if (shell::ReadFirstIconFromMemory(data, size, &image) == shell::IconResult::ICON) {
        if (image.width < 1 || image.width > shell::MAX_ICON_SIDE || image.height < 1
            || image.height > shell::MAX_ICON_SIDE || image.color.size() != size_t(image.width) * size_t(image.height)
            || image.mask.size() != image.color.size())
            __builtin_trap();
        gdi::IconImage fitted = shell::FitIconImage(image);
        if (fitted.width != shell::ICON_SIDE || fitted.color.size() != size_t(shell::ICON_SIDE * shell::ICON_SIDE))
            __builtin_trap();
    }
    shell::CountIcons(shell::MemoryReader(data, size), size);
    shell::ReadIconFromMemory(data, size, 1, &image);
    shell::DecodeIconImage(data, size, &image);
    return 0;
}

/*
 * Checks and copies each icon and files it under a rising number that serves as its handle; a
 * pointer from Find lasts until Remove erases that handle.
 */
#include "platform/gdi/icon_table.h"

namespace gdi {

IconTable& IconTable::Get()
{
    static IconTable table;
    return table;
}

HICON IconTable::Add(const IconImage& image)
{
    // A negative side makes this count meaningless, but the sign tests below come before its use.
    size_t count = size_t(image.width) * size_t(image.height);
    if (image.width <= 0 || image.height <= 0 || image.color.size() < count || image.mask.size() < count)
        return HICON();
    uint32_t value = nextHandle++;
    icons[value] = std::make_unique<IconImage>(image);
    return HICON(value);
}

const IconImage* IconTable::Find(HICON handle) const
{
    auto it = icons.find(handle.value);
    return it == icons.end() ? nullptr : it->second.get();
}

bool IconTable::Remove(HICON handle) { return icons.erase(handle.value) > 0; }

} // namespace gdi

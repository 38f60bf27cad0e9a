// The registry of icons and cursors. Handles are never reused.
#pragma once

#include "platform/gdi/surface.h"

#include <memory>
#include <unordered_map>

namespace gdi {

class IconTable {
public:
    static IconTable& Get();
    HICON Add(const IconImage& image);
    const IconImage* Find(HICON handle) const;
    bool Remove(HICON handle);

private:
    IconTable() = default;
    std::unordered_map<uint32_t, std::unique_ptr<IconImage>> icons;
    uint32_t nextHandle = 0x3000;
};

} // namespace gdi

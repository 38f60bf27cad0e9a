// Finds resources by integer type and id inside a program file. The NE and
// PE readers implement it; the icon reader only asks these two questions.
#pragma once

#include <cstdint>

namespace shell {

constexpr uint16_t RT_ICON = 3;
constexpr uint16_t RT_GROUP_ICON = 14;

struct ResourceBlob {
    uint64_t offset = 0;
    uint32_t size = 0;
};

class ResourceFinder {
public:
    virtual ~ResourceFinder() = default;
    // The index-th resource of an integer type, in directory order.
    virtual bool NthOfType(uint16_t type, unsigned index, ResourceBlob* out) = 0;
    // How many NthOfType finds.
    virtual unsigned CountOfType(uint16_t type) = 0;
    // The resource of an integer type with an integer id.
    virtual bool ById(uint16_t type, uint16_t id, ResourceBlob* out) = 0;
};

} // namespace shell

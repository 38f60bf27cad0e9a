// The resource tree of a 32- or 64-bit PE file: type, name and language
// directories below the resource data directory, mapped to file offsets
// through the section table. The walk has a fixed depth of three, so a
// directory that points back at itself cannot loop it.
#pragma once

#include "platform/shell/byte_source.h"
#include "platform/shell/resource_finder.h"

#include <vector>

namespace shell {

class PeResources : public ResourceFinder {
public:
    PeResources(ByteSource& src, uint64_t peHeader);
    // False when the headers cannot be read or are not a PE image's.
    bool Open();
    bool NthOfType(uint16_t type, unsigned index, ResourceBlob* out) override;
    unsigned CountOfType(uint16_t type) override;
    bool ById(uint16_t type, uint16_t id, ResourceBlob* out) override;

private:
    struct Section {
        uint32_t address;
        uint32_t rawSize;
        uint32_t rawOffset;
    };
    bool RvaToOffset(uint32_t rva, uint32_t length, uint64_t* offset) const;
    bool Directory(uint64_t dir, uint32_t* count);
    bool DirEntry(uint64_t dir, uint32_t i, uint32_t* name, uint32_t* target);
    bool TypeDirectory(uint16_t type, uint64_t* dir);
    // Calls visit(name, target) for each entry of the type's directory until it returns true.
    template <typename Visit> bool ForEachEntry(uint16_t type, Visit visit);
    // The data of a name entry's target: through its first language entry.
    bool NameData(uint32_t target, ResourceBlob* out);

    ByteSource& src;
    uint64_t pe;
    std::vector<Section> sections;
    uint64_t root = 0;
    bool hasRoot = false;
};

} // namespace shell

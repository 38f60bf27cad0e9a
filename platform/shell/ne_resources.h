// The resource table of a 16-bit NE file: type records, each followed by
// its 12-byte entries, with offsets and lengths in alignment units.
#pragma once

#include "platform/shell/byte_source.h"
#include "platform/shell/resource_finder.h"

namespace shell {

class NeResources : public ResourceFinder {
public:
    NeResources(ByteSource& src, uint64_t neHeader);
    // False when the NE header itself cannot be read.
    bool Open();
    bool NthOfType(uint16_t type, unsigned index, ResourceBlob* out) override;
    unsigned CountOfType(uint16_t type) override;
    bool ById(uint16_t type, uint16_t id, ResourceBlob* out) override;

private:
    // Calls visit(entryOffset) for each entry of the type until it returns true.
    template <typename Visit> bool ForEachOfType(uint16_t type, Visit visit);
    bool Entry(uint64_t entry, ResourceBlob* out);

    ByteSource& src;
    uint64_t ne;
    uint64_t table = 0;
    uint64_t tableEnd = 0;
    bool hasTable = false;
    uint16_t shift = 0;
};

} // namespace shell

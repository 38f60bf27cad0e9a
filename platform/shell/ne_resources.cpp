/*
 * Looks up resources by walking the table's type records afresh on each call, keeping no index.
 * Open must come first, as it sets the table's bounds and shift; unless it finds a table, the
 * lookups find nothing. The three lookups each hand a visitor to one shared walk, and Entry turns
 * a chosen entry into a file offset and byte size.
 */
#include "platform/shell/ne_resources.h"

namespace shell {

namespace {
    constexpr size_t NE_HEADER_SIZE = 0x40;
    constexpr unsigned MAX_TYPES = 1024;
    constexpr unsigned MAX_SHIFT = 20;
}

NeResources::NeResources(ByteSource& src, uint64_t neHeader)
    : src(src)
    , ne(neHeader)
{
}

bool NeResources::Open()
{
    if (!src.Contains(ne, NE_HEADER_SIZE))
        return false;
    uint16_t rsrc = 0, resident = 0;
    if (!src.U16(ne + 0x24, &rsrc) || !src.U16(ne + 0x26, &resident))
        return false;
    // An empty table is marked by the resource offset equal to the next table's.
    if (rsrc == resident)
        return true;
    table = ne + rsrc;
    tableEnd = resident > rsrc ? ne + resident : src.Size();
    // A shift out of range leaves hasTable false: the file still opens, but holds no resources.
    if (!src.U16(table, &shift) || shift > MAX_SHIFT)
        return true;
    hasTable = true;
    return true;
}

template <typename Visit> bool NeResources::ForEachOfType(uint16_t type, Visit visit)
{
    if (!hasTable)
        return false;
    uint64_t p = table + 2;
    for (unsigned n = 0; n < MAX_TYPES; n++) {
        uint16_t typeId = 0, count = 0;
        if (p + 8 > tableEnd || !src.U16(p, &typeId) || typeId == 0 || !src.U16(p + 2, &count))
            return false;
        uint64_t entries = p + 8;
        // Integer types are stored with the high bit set, type 3 as 0x8003. The walk goes on past
        // a matching record, so a type split over several records is seen whole.
        if (typeId == (0x8000 | type)) {
            for (unsigned i = 0; i < count; i++) {
                uint64_t e = entries + 12 * uint64_t(i);
                if (e + 12 > tableEnd)
                    return false;
                if (visit(e))
                    return true;
            }
        }
        p = entries + 12 * uint64_t(count);
    }
    return false;
}

bool NeResources::Entry(uint64_t e, ResourceBlob* out)
{
    uint16_t offset = 0, length = 0;
    if (!src.U16(e, &offset) || !src.U16(e + 2, &length))
        return false;
    out->offset = uint64_t(offset) << shift;
    uint64_t bytes = uint64_t(length) << shift;
    // 65535 units at shift 20 exceed 32 bits, so the size is capped rather than wrapped.
    out->size = bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(bytes);
    return true;
}

bool NeResources::NthOfType(uint16_t type, unsigned index, ResourceBlob* out)
{
    unsigned seen = 0;
    return ForEachOfType(type, [&](uint64_t e) { return seen++ == index && Entry(e, out); });
}

unsigned NeResources::CountOfType(uint16_t type)
{
    unsigned seen = 0;
    ForEachOfType(type, [&](uint64_t) {
        seen++;
        return false;
    });
    return seen;
}

bool NeResources::ById(uint16_t type, uint16_t id, ResourceBlob* out)
{
    return ForEachOfType(type, [&](uint64_t e) {
        uint16_t entryId = 0;
        // Ids carry the same bit: id 5 is stored as 0x8005.
        return src.U16(e + 6, &entryId) && entryId == (0x8000 | id) && Entry(e, out);
    });
}

} // namespace shell

// The short names of one host folder: every host entry with its alias,
// in host byte order, and a snapshot of what a search shows of it.
#pragma once

#include "platform/base/types.h"
#include "platform/dos/short_key_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// What a directory search shows of an entry, taken from the host at
// stampNs (monotonic); 0 means not taken yet.
struct EntryInfo {
    int64_t stampNs = 0;
    int64_t size = 0;
    WORD date = 0;
    WORD time = 0;
    BYTE attrib = 0;
    bool listed = false; // false for FIFOs, sockets, devices and vanished entries
    bool link = false; // a symbolic link; the rest is of what it points to
    char special = 0; // 'p' a FIFO, 's' a socket, 'c' or 'b' a device
    uint64_t dev = 0, ino = 0; // of the entry itself, a link not followed
    bool storedRead = false; // hidden, system and archive read from the host
    uint32_t listing = 0; // the folder's listing that took or last showed it
};

struct MapEntry {
    std::string host;
    std::string alias;
    bool alive = true;
    EntryInfo info;
};

// Aliases are given in sorted host-name order when the folder is first
// seen: first the names that are 8.3 names but for case, then the rest
// with numeric tails, then names from a hash of the host name once the
// tails of a basis run out. Later arrivals get free aliases; an entry keeps its
// alias as long as it exists. Ids stay valid until the generation changes.
// Entries added one at a time wait in a short sorted list of their own and
// join the order in one merge, so many adds to a large folder never shift
// the whole order each.
class FolderMap {
public:
    static constexpr uint32_t NONE = UINT32_MAX;

    void Build(std::vector<std::string> names);
    // Takes the folder's current names: survivors keep their aliases.
    void Merge(std::vector<std::string> names);
    uint32_t Add(const std::string& host); // NONE when no alias is left
    void Remove(std::string_view host);

    uint32_t FindAlias(std::string_view upperAlias) const;
    uint32_t FindHost(std::string_view host) const;
    MapEntry& Entry(uint32_t id) { return entries[id]; }
    const MapEntry& Entry(uint32_t id) const { return entries[id]; }

    // The walk in host byte order; positions hold dead entries too.
    // OrderSize takes in the entries added since, first.
    size_t OrderSize()
    {
        Fold();
        return order.size();
    }
    uint32_t OrderAt(size_t pos) const { return order[pos]; }
    size_t PositionAfter(std::string_view host) const;
    size_t PositionOf(std::string_view host) const { return LowerBound(host); }
    uint64_t Generation() const { return generation; }
    // Listings: each search over the whole folder begins one, but the
    // second pass of a reading, which goes on with the current one.
    uint32_t NewListing() { return ++listing; }
    uint32_t Listing() const { return listing; }
    size_t LiveCount() const { return order.size() + fresh.size() - dead; }

    // Forgets every snapshot, so the next search asks the host again.
    void DropInfo();
    // For tests: numeric tails end at last, not at ~999999.
    void LimitTails(unsigned last) { tailLimit = last; }

private:
    bool AssignTail(uint32_t id, const struct ShortBasis& basis);
    void Assign(const std::vector<uint32_t>& ids);
    void Compact();
    void Fold();
    size_t LowerBound(std::string_view host) const;
    size_t FreshBound(std::string_view host) const;

    std::vector<MapEntry> entries;
    std::vector<uint32_t> order;
    std::vector<uint32_t> fresh; // added since the last fold, sorted, none in order
    ShortKeyTable byAlias;
    ShortKeyTable nextTail; // a prefix with the width of the tail → next tail to try
    size_t dead = 0;
    uint64_t generation = 0;
    unsigned tailLimit = 999999;
    uint32_t listing = 0;
};

} // namespace dos

// The short names of one host folder: every host entry with its alias,
// in host byte order, and a snapshot of what a search shows of it.
#pragma once

#include "platform/dos/map_entry.h"
#include "platform/dos/short_aliases.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The names are given as ShortAliases gives them, when the folder is first
// seen or read again: an entry keeps its alias as long as it exists, and
// later arrivals get free aliases. Ids stay valid until the generation
// changes. Entries added one at a time wait in a short sorted list of their
// own and join the order in one merge, so many adds to a large folder never
// shift the whole order each.
class FolderMap {
public:
    static constexpr uint32_t NONE = UINT32_MAX;

    // births tells which contending entries were made first (else the host
    // names' order does); kept gives back the aliases the entries had when
    // the folder's mapping was let go, sorted by hash.
    void Build(
        std::vector<std::string> names, const BirthReader& births = {}, const std::vector<KeptAlias>* kept = nullptr);
    // Takes the folder's current names: survivors keep their aliases.
    void Merge(std::vector<std::string> names, const BirthReader& births = {});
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

    // What Build takes as kept to give every live entry its alias again.
    std::vector<KeptAlias> KeptAliases() const;
    // Forgets every snapshot, so the next search asks the host again.
    void DropInfo();
    // For tests: numeric tails end at last, not at ~999999.
    void LimitTails(unsigned last) { aliases.LimitTails(last); }

private:
    void Compact();
    void Fold();
    size_t LowerBound(std::string_view host) const;
    size_t FreshBound(std::string_view host) const;

    std::vector<MapEntry> entries;
    std::vector<uint32_t> order;
    std::vector<uint32_t> fresh; // added since the last fold, sorted, none in order
    ShortAliases aliases;
    size_t dead = 0;
    uint64_t generation = 0;
    uint32_t listing = 0;
};

} // namespace dos

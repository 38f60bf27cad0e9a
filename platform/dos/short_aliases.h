// The short names given in one folder, and the rules that give them: a
// host name that is an 8.3 name but for case keeps it, the rest take
// numeric tails per basis (~1 to ~9, then ~10 with the base one character
// shorter, up to ~999999), then a name from a hash of the host name. Where
// entries contend for the same names, the one made first takes the first
// of them. A name given stays with its entry; a name let go is the first
// one given again for its basis.
#pragma once

#include "platform/dos/map_entry.h"
#include "platform/dos/short_key_table.h"

#include <string_view>
#include <vector>

namespace dos {

struct ShortBasis;

class ShortAliases {
public:
    void Clear();
    void Reserve(size_t count) { byAlias.Reserve(count); }
    uint32_t Find(std::string_view upperAlias) const { return byAlias.Find(upperAlias); }
    // Gives entry id an alias it had before, when it is still free.
    bool Restore(std::vector<MapEntry>& entries, uint32_t id, std::string_view alias);
    // Gives aliases to the entries ids, which have none yet; births, when
    // given, tells which of two contending entries was made first (else the
    // host names' order does). An entry left without an alias has none left.
    void Give(std::vector<MapEntry>& entries, const std::vector<uint32_t>& ids, const BirthReader& births);
    // The first free alias for one new entry; false when none is left.
    bool GiveOne(std::vector<MapEntry>& entries, uint32_t id);
    void Release(std::string_view alias);
    // The table made again from the entries' aliases, after they were renumbered.
    void Renumber(const std::vector<MapEntry>& entries);
    void LimitTails(unsigned last) { tailLimit = last; }

private:
    bool TakeTail(MapEntry& entry, uint32_t id, const ShortBasis& basis, size_t digits, uint32_t* next);
    bool TakeTails(MapEntry& entry, uint32_t id, const ShortBasis& basis);
    bool TakeHashed(MapEntry& entry, uint32_t id, const ShortBasis& basis);

    ShortKeyTable byAlias;
    // A tail's key (the base's prefix kept before "~n", the width of n, the
    // extension) → the next tail to try; every tail below it is taken.
    ShortKeyTable nextTail;
    unsigned tailLimit = 999999;
};

} // namespace dos

/*
 * Keeps a two-way mapping between the host names of a folder and their short DOS aliases. Entries
 * sit in a vector and are addressed by id; one list holds the ids sorted by host name, a small
 * second list takes single additions, and a table leads from alias to id. Build and Merge take a
 * full list of names, while Add and Remove change one. A removed entry is first only marked dead,
 * and leaves when Merge or Compact rebuilds the order. Each reordering raises the generation,
 * which tells a walker that its position is stale.
 */
#include "platform/dos/folder_map.h"

#include "platform/dos/short_name.h"

#include <algorithm>

namespace dos {

void FolderMap::Build(std::vector<std::string> names)
{
    entries.clear();
    order.clear();
    fresh.clear();
    byAlias.Clear();
    nextTail.Clear();
    dead = 0;
    ++generation;
    // Sorted names make the numbering depend on the set of names, not on the order the host listed
    // them in.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    entries.reserve(names.size());
    order.reserve(names.size());
    byAlias.Reserve(names.size());
    std::vector<uint32_t> ids;
    ids.reserve(names.size());
    for (auto& name : names) {
        uint32_t id = uint32_t(entries.size());
        entries.push_back(MapEntry { std::move(name), {}, true, {} });
        order.push_back(id);
        ids.push_back(id);
    }
    Assign(ids);
}

// Gives aliases to the entries ids (in host order): exact names first.
void FolderMap::Assign(const std::vector<uint32_t>& ids)
{
    // Two passes are needed: a tail given out in the first could take an alias that a later host
    // name in ids spells exactly.
    std::vector<ShortBasis> bases(ids.size());
    std::vector<bool> pending(ids.size(), false);
    for (size_t i = 0; i < ids.size(); ++i) {
        bases[i] = MakeBasis(entries[ids[i]].host);
        if (!bases[i].lossy) {
            std::string alias = JoinShort(bases[i].base, bases[i].ext);
            if (byAlias.TryEmplace(alias, ids[i]).second) {
                entries[ids[i]].alias = std::move(alias);
                continue;
            }
        }
        pending[i] = true;
    }
    for (size_t i = 0; i < ids.size(); ++i)
        if (pending[i] && !AssignTail(ids[i], bases[i]))
            entries[ids[i]].alias.clear();
}

// Tails per prefix: the bases that share the prefix kept before "~n" share
// one counter for each width of n, so a folder of many similar names is
// numbered in one sweep, not by trying every taken alias again.
bool FolderMap::AssignTail(uint32_t id, const ShortBasis& basis)
{
    unsigned first = 1;
    // Each round adds a digit and gives up a letter of the base, so the base and tail stay within
    // 8 characters. Base "LONGNAME" with extension "TXT" uses the key "LONGNA|1|TXT" for 1 to 9,
    // then "LONGN|2|TXT" for 10 to 99.
    for (size_t digits = 1; digits <= 6; first *= 10, ++digits) {
        unsigned last = first * 10 - 1;
        std::string key = basis.base.substr(0, 7 - digits);
        key.push_back('|');
        key.push_back(char('0' + digits));
        key.push_back('|');
        key.append(basis.ext);
        uint32_t* next = nextTail.TryEmplace(key, first).first;
        if (!next)
            continue; // no key so long is ever made
        // Starts at the stored counter, not at the first number. Tails freed by a removal are
        // therefore not given out again until Build clears the counters, unless the hashed names
        // below happen to match one.
        for (unsigned n = *next; n <= last && n <= tailLimit; ++n) {
            std::string alias = WithTail(basis, n);
            if (byAlias.TryEmplace(alias, id).second) {
                entries[id].alias = std::move(alias);
                *next = n + 1;
                return true;
            }
        }
        *next = last + 1;
    }
    // The tails ran out: a name from a hash of the host name, so every
    // entry still shows.
    for (unsigned attempt = 0; attempt < 4096; ++attempt) {
        std::string alias = HashedShort(basis, entries[id].host, attempt);
        if (byAlias.TryEmplace(alias, id).second) {
            entries[id].alias = std::move(alias);
            return true;
        }
    }
    // The callers then leave the alias empty. The entry stays in the map, but alias lookups and
    // searches don't show it.
    return false;
}

// Walks the sorted names and the old order side by side. With a, b, d in the map and b, c given, a
// is dropped, b keeps its id and alias, c is added, and d falls to the loop after the names.
void FolderMap::Merge(std::vector<std::string> names)
{
    // The walk sees only the order, so pending additions must be folded in first or they would be
    // entered twice.
    Fold();
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<uint32_t> added;
    std::vector<uint32_t> merged;
    merged.reserve(names.size());
    size_t pos = 0;
    for (auto& name : names) {
        while (pos < order.size() && entries[order[pos]].host < name) {
            MapEntry& gone = entries[order[pos]];
            if (gone.alive) {
                // Freed before Assign runs, so a new name can take over the alias of one that is
                // gone.
                byAlias.Erase(gone.alias);
                gone.alive = false;
            }
            ++pos;
        }
        if (pos < order.size() && entries[order[pos]].host == name) {
            uint32_t id = order[pos++];
            // A name that comes back reuses its id, but its alias was released and its info is out
            // of date, so both are made anew.
            if (!entries[id].alive) {
                entries[id].alive = true;
                entries[id].info = EntryInfo();
                added.push_back(id);
            }
            merged.push_back(id);
            continue;
        }
        uint32_t id = uint32_t(entries.size());
        entries.push_back(MapEntry { std::move(name), {}, true, {} });
        merged.push_back(id);
        added.push_back(id);
    }
    for (; pos < order.size(); ++pos) {
        MapEntry& gone = entries[order[pos]];
        if (gone.alive) {
            byAlias.Erase(gone.alias);
            gone.alive = false;
        }
    }
    // Dead entries leave the order here; ids of the survivors stay.
    order = std::move(merged);
    dead = 0;
    ++generation;
    Assign(added);
    // Dropped entries still take up room in the vector. With 100 names in the order, they are
    // cleared out once there are more than 264 entries.
    if (entries.size() > 2 * order.size() + 64)
        Compact();
}

// A live name returns its id unchanged. NONE means that no alias could be found, though the entry
// itself stays in the map.
uint32_t FolderMap::Add(const std::string& host)
{
    size_t pos = LowerBound(host);
    size_t at = FreshBound(host);
    uint32_t id = NONE;
    if (pos < order.size() && entries[order[pos]].host == host)
        id = order[pos];
    else if (at < fresh.size() && entries[fresh[at]].host == host)
        id = fresh[at];
    if (id != NONE) {
        if (entries[id].alive)
            return id;
        entries[id].alive = true;
        entries[id].info = EntryInfo();
        // A dead entry is still in one of the two lists, so reviving it needs no insert, only a
        // correct count.
        --dead;
    } else {
        id = uint32_t(entries.size());
        entries.push_back(MapEntry { host, {}, true, {} });
        fresh.insert(fresh.begin() + long(at), id);
        // A list of about the square root of the order keeps both the
        // inserts here and the merges cheap.
        size_t limit = 64;
        // Doubles from 64 until its square covers the order: for 10,000 names 64 is too small and
        // 128 is enough, so the 129th pending entry brings on a Fold.
        while (limit * limit < order.size())
            limit *= 2;
        if (fresh.size() > limit)
            Fold();
    }
    ShortBasis basis = MakeBasis(host);
    if (!basis.lossy) {
        std::string alias = JoinShort(basis.base, basis.ext);
        if (byAlias.TryEmplace(alias, id).second) {
            entries[id].alias = std::move(alias);
            return id;
        }
    }
    if (AssignTail(id, basis))
        return id;
    entries[id].alias.clear();
    return NONE;
}

// The id stays in its list, so positions don't shift and a running walk just skips the entry.
void FolderMap::Remove(std::string_view host)
{
    uint32_t id = FindHost(host);
    if (id == NONE)
        return;
    byAlias.Erase(entries[id].alias);
    entries[id].alive = false;
    entries[id].info = EntryInfo();
    ++dead;
    // Waits until over half are dead: of 200 entries, the 101st removal compacts. This spreads the
    // cost of a rebuild over many removals.
    if (dead > 64 && dead > (order.size() + fresh.size()) / 2)
        Compact();
}

// Ids stay the same here and only positions move. No name is in both lists, since Add looks in
// each before inserting.
void FolderMap::Fold()
{
    if (fresh.empty())
        return;
    std::vector<uint32_t> merged(order.size() + fresh.size());
    std::merge(order.begin(), order.end(), fresh.begin(), fresh.end(), merged.begin(),
        [this](uint32_t a, uint32_t b) { return entries[a].host < entries[b].host; });
    order = std::move(merged);
    fresh.clear();
    ++generation;
}

// Renumbers the entries, so an id obtained earlier must not be used afterwards. Aliases are kept,
// and only the ids they lead to change.
void FolderMap::Compact()
{
    Fold();
    std::vector<MapEntry> kept;
    std::vector<uint32_t> newOrder;
    kept.reserve(order.size() - dead);
    newOrder.reserve(order.size() - dead);
    byAlias.Clear();
    for (uint32_t id : order) {
        if (!entries[id].alive)
            continue;
        uint32_t nid = uint32_t(kept.size());
        if (!entries[id].alias.empty())
            byAlias.TryEmplace(entries[id].alias, nid);
        kept.push_back(std::move(entries[id]));
        newOrder.push_back(nid);
    }
    entries = std::move(kept);
    order = std::move(newOrder);
    dead = 0;
    ++generation;
}

uint32_t FolderMap::FindAlias(std::string_view upperAlias) const { return byAlias.Find(upperAlias); }

size_t FolderMap::LowerBound(std::string_view host) const
{
    return size_t(std::lower_bound(order.begin(), order.end(), host, [this](uint32_t id, std::string_view h) {
        return entries[id].host < h;
    }) - order.begin());
}

size_t FolderMap::FreshBound(std::string_view host) const
{
    return size_t(std::lower_bound(fresh.begin(), fresh.end(), host, [this](uint32_t id, std::string_view h) {
        return entries[id].host < h;
    }) - fresh.begin());
}

uint32_t FolderMap::FindHost(std::string_view host) const
{
    size_t pos = LowerBound(host);
    // A dead match ends the lookup too, because the same name can't also be among the pending
    // ones.
    if (pos < order.size() && entries[order[pos]].host == host)
        return entries[order[pos]].alive ? order[pos] : NONE;
    pos = FreshBound(host);
    if (pos < fresh.size() && entries[fresh[pos]].host == host && entries[fresh[pos]].alive)
        return fresh[pos];
    return NONE;
}

// The host name need not exist any more: the result is the first position sorting after it.
// Pending additions are not seen until they are folded in.
size_t FolderMap::PositionAfter(std::string_view host) const
{
    return size_t(std::upper_bound(order.begin(), order.end(), host, [this](std::string_view h, uint32_t id) {
        return h < entries[id].host;
    }) - order.begin());
}

// Clears only the time stamps; the attributes, dates and sizes stay in the entries.
void FolderMap::DropInfo()
{
    for (auto& entry : entries)
        entry.info.stampNs = 0;
}

} // namespace dos

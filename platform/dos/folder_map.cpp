/*
 * Keeps a folder's names in host byte order while their ids stay put: entries is indexed by id,
 * and two sorted lists of ids, order and fresh, give the sequence. Build fills the map from a
 * whole listing and Merge brings it up to a newer one, while Add and Remove change single names.
 * Removal only marks an entry dead; it can be revived under its id until Merge or Compact drops
 * it. Aliases are given and released through one ShortAliases object, which must be told when
 * entries are renumbered.
 */
#include "platform/dos/folder_map.h"

#include "platform/dos/short_name.h"

#include <algorithm>
#include <cstring>

namespace dos {

void FolderMap::Build(std::vector<std::string> names, const BirthReader& births, const std::vector<KeptAlias>* kept)
{
    entries.clear();
    order.clear();
    fresh.clear();
    aliases.Clear();
    dead = 0;
    ++generation;
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    entries.reserve(names.size());
    order.reserve(names.size());
    aliases.Reserve(names.size());
    std::vector<uint32_t> ids;
    ids.reserve(names.size());
    for (auto& name : names) {
        uint32_t id = uint32_t(entries.size());
        entries.push_back(MapEntry { std::move(name), {}, true, {} });
        order.push_back(id);
        if (kept && !kept->empty()) {
            // The name was moved into the entry above, so the hash has to read the entry's copy.
            uint64_t hash = HostNameHash(entries[id].host);
            auto it = std::lower_bound(
                kept->begin(), kept->end(), hash, [](const KeptAlias& k, uint64_t h) { return k.Hash() < h; });
            // An alias that Restore turns down leaves the entry to fall through to ids, like a
            // name with nothing kept.
            if (it != kept->end() && it->Hash() == hash
                && aliases.Restore(entries, id, std::string_view(it->alias, strnlen(it->alias, sizeof it->alias))))
                continue;
        }
        ids.push_back(id);
    }
    // Runs after the loop, so every kept alias has been restored before new ones are chosen.
    aliases.Give(entries, ids, births);
}

void FolderMap::Merge(std::vector<std::string> names, const BirthReader& births)
{
    // The walk below covers order alone; an entry still in fresh would be missed and added a
    // second time under another id.
    Fold();
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<uint32_t> added;
    std::vector<uint32_t> merged;
    merged.reserve(names.size());
    size_t pos = 0;
    for (auto& name : names) {
        // Both lists are sorted, so one pass pairs them. With order A, C and names B, C, A is
        // released, B gets a new id and C keeps its own.
        while (pos < order.size() && entries[order[pos]].host < name) {
            MapEntry& gone = entries[order[pos]];
            if (gone.alive) {
                aliases.Release(gone.alias);
                gone.alive = false;
            }
            ++pos;
        }
        if (pos < order.size() && entries[order[pos]].host == name) {
            uint32_t id = order[pos++];
            // A revived entry keeps its id, but its alias was released when it died, so it queues
            // for one with the newcomers.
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
            aliases.Release(gone.alias);
            gone.alive = false;
        }
    }
    // Dead entries leave the order here; ids of the survivors stay.
    order = std::move(merged);
    dead = 0;
    ++generation;
    aliases.Give(entries, added, births);
    // Entries dropped from order still take up room in entries. With 100 names left, the 265th
    // entry sets off the renumbering.
    if (entries.size() > 2 * order.size() + 64)
        Compact();
}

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
        --dead;
    } else {
        id = uint32_t(entries.size());
        entries.push_back(MapEntry { host, {}, true, {} });
        fresh.insert(fresh.begin() + long(at), id);
        // A list of about the square root of the order keeps both the
        // inserts here and the merges cheap.
        size_t limit = 64;
        // The limit doubles from 64 until its square reaches the order's size: for 10000 entries
        // it is 128, so the 129th fresh entry folds. Folding moves positions but no ids, so id
        // still holds below.
        while (limit * limit < order.size())
            limit *= 2;
        if (fresh.size() > limit)
            Fold();
    }
    return aliases.GiveOne(entries, id) ? id : NONE;
}

void FolderMap::Remove(std::string_view host)
{
    uint32_t id = FindHost(host);
    if (id == NONE)
        return;
    aliases.Release(entries[id].alias);
    entries[id].alive = false;
    entries[id].info = EntryInfo();
    // Counts the dead still listed in order or fresh; LiveCount and the reserves in Compact
    // subtract it.
    ++dead;
    // The dead entry keeps its place and host name, so positions and binary searches hold until
    // this point. Of 200 listed entries, the 101st dead one triggers the renumbering.
    if (dead > 64 && dead > (order.size() + fresh.size()) / 2)
        Compact();
}

void FolderMap::Fold()
{
    if (fresh.empty())
        return;
    std::vector<uint32_t> merged(order.size() + fresh.size());
    // No host is in both lists, since Add looks in both before it inserts, so the merge meets no
    // equal names.
    std::merge(order.begin(), order.end(), fresh.begin(), fresh.end(), merged.begin(),
        [this](uint32_t a, uint32_t b) { return entries[a].host < entries[b].host; });
    order = std::move(merged);
    fresh.clear();
    ++generation;
}

void FolderMap::Compact()
{
    Fold();
    std::vector<MapEntry> kept;
    std::vector<uint32_t> newOrder;
    kept.reserve(order.size() - dead);
    newOrder.reserve(order.size() - dead);
    for (uint32_t id : order) {
        if (!entries[id].alive)
            continue;
        // The new id is the entry's position among the live ones, so afterwards ids and order
        // positions coincide until the next change.
        newOrder.push_back(uint32_t(kept.size()));
        kept.push_back(std::move(entries[id]));
    }
    entries = std::move(kept);
    // Needs the new entries in place, since the aliases still refer to the old ids.
    aliases.Renumber(entries);
    order = std::move(newOrder);
    dead = 0;
    ++generation;
}

uint32_t FolderMap::FindAlias(std::string_view upperAlias) const { return aliases.Find(upperAlias); }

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
    // A dead match ends the search: a host listed in order is never in fresh as well.
    if (pos < order.size() && entries[order[pos]].host == host)
        return entries[order[pos]].alive ? order[pos] : NONE;
    pos = FreshBound(host);
    if (pos < fresh.size() && entries[fresh[pos]].host == host && entries[fresh[pos]].alive)
        return fresh[pos];
    return NONE;
}

size_t FolderMap::PositionAfter(std::string_view host) const
{
    // The host itself need not be listed, so a walk can resume after a name that has gone: in A,
    // C, E, both B and A lead to position 1. Entries in fresh are not seen until folded.
    return size_t(std::upper_bound(order.begin(), order.end(), host, [this](std::string_view h, uint32_t id) {
        return h < entries[id].host;
    }) - order.begin());
}

std::vector<KeptAlias> FolderMap::KeptAliases() const
{
    std::vector<KeptAlias> kept;
    kept.reserve(LiveCount());
    for (const MapEntry& entry : entries) {
        if (!entry.alive || entry.alias.empty())
            continue;
        KeptAlias k;
        uint64_t hash = HostNameHash(entry.host);
        k.hashLow = uint32_t(hash);
        k.hashHigh = uint32_t(hash >> 32);
        // An alias that fills the field gets no terminator, which is why Build measures it with
        // strnlen.
        std::memcpy(k.alias, entry.alias.data(), std::min(entry.alias.size(), sizeof k.alias));
        kept.push_back(k);
    }
    // Build finds these by binary search on the hash, so they must be in hash order, not name
    // order.
    std::sort(kept.begin(), kept.end(), [](const KeptAlias& a, const KeptAlias& b) { return a.Hash() < b.Hash(); });
    return kept;
}

void FolderMap::DropInfo()
{
    for (auto& entry : entries)
        entry.info.stampNs = 0;
}

} // namespace dos

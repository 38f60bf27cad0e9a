#include "platform/dos/info_prefetch.h"

#include "platform/dos/attributes.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/spread_work.h"

#include <algorithm>
#include <vector>

namespace dos {

bool InfoServes(const EntryInfo& info, uint32_t listing, int64_t now)
{
    if (info.stampNs == 0)
        return false;
    return (listing != 0 && info.listing == listing) || now - info.stampNs <= INFO_REUSE_NS;
}

// Whether what the map holds of an entry serves this search.
bool ServesSearch(const Search& s, const EntryInfo& info, int64_t now)
{
    if (s.fresh)
        return s.listing != 0 && info.stampNs != 0 && info.listing == s.listing;
    return InfoServes(info, s.listing, now);
}

void TakeInfo(const Search& s, const std::string& hostName, EntryInfo* info, int64_t now)
{
    if (!ServesSearch(s, *info, now))
        FillInfo(s.dirFd, hostName, info, now, s.needsStored);
    else if (s.needsStored)
        FillStoredBits(s.dirFd, hostName, info);
    // What this listing showed, for its second pass.
    if (s.listing != 0)
        info->listing = s.listing;
}

void PrefetchInfo(Search& s)
{
    FolderMap& map = *s.map;
    size_t size = map.OrderSize();
    int64_t now = MonotonicNs();
    std::vector<uint32_t> work;
    for (size_t pos = 0; pos < size; ++pos) {
        uint32_t id = map.OrderAt(pos);
        const MapEntry& entry = map.Entry(id);
        if (!entry.alive || entry.alias.empty())
            continue;
        const EntryInfo& info = entry.info;
        if (ServesSearch(s, info, now) && (!s.needsStored || info.storedRead || !info.listed))
            continue;
        work.push_back(id);
    }
    if (work.size() < SPREAD_MIN)
        return; // the walk takes them one by one
    SpreadWork(work.size(), [&](size_t i) {
        MapEntry& entry = map.Entry(work[i]);
        TakeInfo(s, entry.host, &entry.info, now);
    });
}

BirthReader HostBirths(int dirFd, FolderMap& map)
{
    return [dirFd, &map](const std::vector<uint32_t>& ids, std::vector<Birth>* births) {
        // Taken now, not when the folder's reading began: a large folder's
        // listing that follows may still take them.
        int64_t now = MonotonicNs();
        SpreadWork(ids.size(), [&](size_t i) {
            MapEntry& entry = map.Entry(ids[i]);
            FillInfo(dirFd, entry.host, &entry.info, now, false, &(*births)[i]);
        });
    };
}

} // namespace dos

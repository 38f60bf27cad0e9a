// What a search over a whole folder shows of its entries, taken from the
// host before the walk: a large folder's stats and attribute reads are
// spread over a few threads, as the host answers several at once.
#pragma once

#include "platform/dos/search_table.h"

namespace dos {

// Searches one after another share what they learnt of an entry within
// this window; a listing's own passes share it whatever their length.
// The view's own changes drop an entry at once.
constexpr int64_t INFO_REUSE_NS = 1'000'000'000;

// Whether what the map holds of an entry serves a search of the listing
// (0: of none) at now: taken in that listing, or a moment ago.
bool InfoServes(const EntryInfo& info, uint32_t listing, int64_t now);
// The entry's information as the search shows it: taken again unless it
// serves, its stored bits added when the search needs them.
void TakeInfo(const Search& s, const std::string& hostName, EntryInfo* info, int64_t now);
// TakeInfo for every shown entry of the search's folder, ahead of the walk.
void PrefetchInfo(Search& s);
// Asks the host when entries of map were made, through the folder open as
// dirFd, and fills in on the way what a search shows of them (all but the
// stored bits). The map must outlive the reader, and dirFd stay open.
BirthReader HostBirths(int dirFd, FolderMap& map);

} // namespace dos

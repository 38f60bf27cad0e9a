/*
 * Holds each folder's aliases from Keep until Take hands them out once, with a running total of
 * names that Trim checks against the bound after each Keep.
 */
#include "platform/dos/kept_names.h"

#include <algorithm>

namespace dos {

void KeptNames::Keep(FolderId id, const FolderMap& map)
{
    Folder& folder = folders[id];
    // What an earlier Keep stored for this folder leaves the total first, so keeping it twice does
    // not count it double.
    total -= folder.aliases.size();
    folder.aliases = map.KeptAliases();
    folder.keptAt = ++clock;
    total += folder.aliases.size();
    if (folder.aliases.empty())
        folders.erase(id);
    Trim();
}

std::vector<KeptAlias> KeptNames::Take(FolderId id)
{
    auto it = folders.find(id);
    if (it == folders.end())
        return {};
    std::vector<KeptAlias> aliases = std::move(it->second.aliases);
    total -= aliases.size();
    folders.erase(it);
    return aliases;
}

void KeptNames::Clear()
{
    folders.clear();
    total = 0;
}

// Over the bound, forgets the folders let go longest ago in one sweep, down
// to three quarters of it.
void KeptNames::Trim()
{
    if (total <= maxNames)
        return;
    std::vector<std::pair<uint64_t, FolderId>> byAge;
    byAge.reserve(folders.size());
    for (const auto& [key, folder] : folders)
        byAge.emplace_back(folder.keptAt, key);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [age, key] : byAge) {
        // The division comes first, so a bound of 10 gives 6. Even the folder just kept goes when
        // it alone exceeds the bound.
        if (total <= maxNames / 4 * 3)
            break;
        auto it = folders.find(key);
        total -= it->second.aliases.size();
        folders.erase(it);
    }
}

} // namespace dos

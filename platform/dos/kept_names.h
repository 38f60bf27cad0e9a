// The short names of the folders whose mappings the name cache let go,
// known by device and inode, so a folder read again later in the run gives
// each entry still there the name it had. Twenty bytes a name; past the
// bound (MAX_NAMES), the folders let go longest ago are forgotten first.
#pragma once

#include "platform/dos/folder_map.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace dos {

// A folder as the host knows it, whatever path leads to it.
struct FolderId {
    uint64_t dev = 0, ino = 0;
    bool operator==(const FolderId&) const = default;
};
struct FolderIdHash {
    size_t operator()(const FolderId& k) const { return size_t((k.dev * 0x9E3779B97F4A7C15ull) ^ k.ino); }
};

class KeptNames {
public:
    static constexpr size_t MAX_NAMES = 2'000'000;

    explicit KeptNames(size_t maxNames = MAX_NAMES)
        : maxNames(maxNames)
    {
    }
    void Keep(FolderId folder, const FolderMap& map);
    // The names kept for the folder, which are forgotten here; empty when none.
    std::vector<KeptAlias> Take(FolderId folder);
    void Clear();
    size_t Names() const { return total; }

private:
    struct Folder {
        std::vector<KeptAlias> aliases;
        uint64_t keptAt = 0;
    };
    void Trim();

    std::unordered_map<FolderId, Folder, FolderIdHash> folders;
    size_t maxNames;
    size_t total = 0;
    uint64_t clock = 0;
};

} // namespace dos

// The folders a walk that removes what it walks never enters: the home
// folder, the configuration folder and every drive's folder, and each
// folder that holds one of them, known by device and inode as the drive
// table found them at its load, so a walk asks no other drive (one may
// not answer). One that did not answer then is known by its path. A
// drive's own folder and those above it lie outside its walks anyway, so
// one set serves every drive.
#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/held_folder_table.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace dos {

namespace {

    struct KeptSet {
        std::string key; // what it was built from
        std::vector<FolderIdentity> ids; // sorted
        std::vector<std::string> paths; // of the folders unknown by identity
    };

    KeptSet& Set()
    {
        static KeptSet set;
        return set;
    }

    const KeptSet& Current()
    {
        DriveTable& table = DriveTable::Instance();
        table.EnsureLoaded();
        const OwnFolders& own = table.Own();
        // What the set is built from, identities included: a load again
        // may find other folders at the same paths.
        std::string key = own.home + '\n' + own.config + '\n';
        auto add = [&key](const FolderIdentity& id) {
            key += std::to_string(id.first) + ':' + std::to_string(id.second) + ' ';
        };
        for (const FolderIdentity& id : own.ids)
            add(id);
        for (int d = 0; d < 26; ++d)
            if (const Drive* drive = table.Get(d)) {
                key += '\n' + drive->folder + '\n';
                if (drive->identityKnown)
                    add({ drive->dev, drive->ino });
            }
        KeptSet& set = Set();
        if (set.key == key)
            return set;
        set.ids = own.ids;
        set.paths.clear();
        if (own.ids.empty()) {
            set.paths.push_back(own.home);
            set.paths.push_back(own.config);
        }
        for (int d = 0; d < 26; ++d) {
            const Drive* drive = table.Get(d);
            if (!drive)
                continue;
            if (drive->identityKnown) {
                set.ids.push_back({ drive->dev, drive->ino });
                set.ids.insert(set.ids.end(), drive->parents.begin(), drive->parents.end());
            } else {
                set.paths.push_back(drive->folder);
            }
        }
        std::sort(set.ids.begin(), set.ids.end());
        set.ids.erase(std::unique(set.ids.begin(), set.ids.end()), set.ids.end());
        set.key = std::move(key);
        return set;
    }

} // namespace

bool KeptFolder(const struct stat& st, const std::string& hostFolder)
{
    const KeptSet& set = Current();
    if (std::binary_search(set.ids.begin(), set.ids.end(), FolderIdentity { st.st_dev, st.st_ino }))
        return true;
    return std::any_of(
        set.paths.begin(), set.paths.end(), [&](const std::string& kept) { return PathWithin(kept, hostFolder); });
}

} // namespace dos

// The folders a walk that removes what it walks never enters: the home
// folder, the configuration folder and every drive's folder, and each
// folder that holds one of them, known by device and inode. A drive's own
// folder and those above it lie outside its walks anyway, so one set
// serves every drive.
#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/held_folder_table.h"
#include "platform/dos/name_cache.h"

#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace dos {

namespace {

    using Identity = std::pair<uint64_t, uint64_t>; // device, inode

    struct KeptSet {
        std::string key; // what it was built from
        int64_t builtNs = 0;
        std::vector<Identity> ids; // sorted
    };

    // Folders above a folder are few; the set is built again when what it
    // was built from changed, or after a second, as folders may move.
    constexpr int64_t KEPT_REUSE_NS = 1'000'000'000;

    // The folder and each folder above it, through the host's own parents.
    void AddChain(const std::string& folder, std::vector<Identity>* ids)
    {
        int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat st;
        for (int depth = 0; fd >= 0 && depth < 4096; ++depth) {
            if (fstat(fd, &st) != 0)
                break;
            Identity id { st.st_dev, st.st_ino };
            if (!ids->empty() && std::find(ids->begin(), ids->end(), id) != ids->end() && depth > 0)
                break; // the rest of the chain is there already
            ids->push_back(id);
            int up = openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            close(fd);
            fd = up;
            struct stat parent;
            if (fd < 0 || fstat(fd, &parent) != 0 || (parent.st_dev == st.st_dev && parent.st_ino == st.st_ino))
                break;
        }
        if (fd >= 0)
            close(fd);
    }

    KeptSet& Set()
    {
        static KeptSet set;
        return set;
    }

    const std::vector<Identity>& CurrentIds()
    {
        DriveTable& table = DriveTable::Instance();
        table.EnsureLoaded();
        std::string key = HomeFolder() + '\n' + DosConfigFolder() + '\n';
        for (int d = 0; d < 26; ++d)
            if (const Drive* drive = table.Get(d)) {
                key += drive->folder;
                key += '\n';
            }
        KeptSet& set = Set();
        int64_t now = MonotonicNs();
        if (set.builtNs != 0 && set.key == key && now - set.builtNs < KEPT_REUSE_NS)
            return set.ids;
        set.ids.clear();
        AddChain(HomeFolder(), &set.ids);
        AddChain(DosConfigFolder(), &set.ids);
        for (int d = 0; d < 26; ++d) {
            const Drive* drive = table.Get(d);
            if (!drive)
                continue;
            // The folder and those above it as the table knew them when it
            // was loaded, so no other drive is asked (one may not answer);
            // where its path leads now only for a drive unchecked then.
            if (drive->identityKnown) {
                set.ids.push_back({ drive->dev, drive->ino });
                set.ids.insert(set.ids.end(), drive->parents.begin(), drive->parents.end());
            } else {
                AddChain(drive->folder, &set.ids);
            }
        }
        std::sort(set.ids.begin(), set.ids.end());
        set.ids.erase(std::unique(set.ids.begin(), set.ids.end()), set.ids.end());
        set.key = std::move(key);
        set.builtNs = now;
        return set.ids;
    }

} // namespace

bool KeptFolder(const struct stat& st)
{
    const std::vector<Identity>& ids = CurrentIds();
    return std::binary_search(ids.begin(), ids.end(), Identity { st.st_dev, st.st_ino });
}

} // namespace dos

// The folder mappings seen in this run, each checked against its folder's
// modification time before use, so a copy of many files does not read a
// folder again per file. The short names of a folder let go are kept, and
// given back when it is read again.
#pragma once

#include "platform/dos/folder_map.h"
#include "platform/dos/kept_names.h"

#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unordered_map>

namespace dos {

class NameCache {
public:
    static NameCache& Instance();

    // The current mapping of a host folder; null (errno set) when it cannot be read.
    // recent: a mapping checked against the host within TRUST_NS will do,
    // unchecked; for the folders a path only passes through.
    std::shared_ptr<FolderMap> Get(const std::string& hostFolder, bool recent = false);
    // After one of this view's own changes was mirrored into the mapping:
    // take the folder's new time without reading it again. A folder that was
    // racy is then read once more after the racy window, not at every use.
    // dirFd: the folder held open, asked in place of its path.
    void Settle(const std::string& hostFolder, int dirFd = -1);
    // Get for a folder held open as dirFd: checked and read through the
    // descriptor, never by its path, which may lead elsewhere by now (the
    // mapping kept for the path is then this folder's until a look by path
    // finds another folder there). Null (errno set) when it cannot be read.
    std::shared_ptr<FolderMap> GetThrough(const std::string& hostFolder, int dirFd);
    // Makes the next search ask the host about one entry again.
    void Touch(const std::string& hostFolder, const std::string& hostName);
    // Forgets every folder and every name, as at a new start.
    void Clear();
    // Lets every folder go; each is read again at its next use, its entries
    // keeping their names.
    void Drop();
    void DropInfo();
    // How many times a folder was read from the host, and how many are
    // kept, for the tests.
    uint64_t FolderReads() const { return folderReads; }
    size_t FoldersKept() const { return slots.size(); }
    size_t NamesKept() const { return kept.Names(); }
    static constexpr size_t MAX_FOLDERS = 4096;

    // A folder whose time is this close to now may change again within the
    // same clock tick unseen, so it is read again until it is older.
    static constexpr int64_t RACY_NS = 50'000'000;
    // How long a folder checked against the host is taken as it was by a
    // path passing through it.
    static constexpr int64_t TRUST_NS = 50'000'000;

private:
    struct Slot {
        std::shared_ptr<FolderMap> map;
        struct timespec mtime { };
        dev_t dev = 0;
        ino_t ino = 0;
        bool racy = false; // read again at every use
        int64_t recheckNs = 0; // read again once the real clock passes this
        uint64_t lastUse = 0;
        int64_t checkedNs = 0; // monotonic, when last found current
    };
    // Whether slot still tells the folder whose stat is st; if so, it counts
    // as used and checked at now.
    bool StillCurrent(Slot& slot, const struct stat& st, int64_t now);
    void Evict();
    // Lets the folder of slot go, keeping its names.
    // The names to give back to a folder read anew: kept, or of another path to it.
    std::vector<KeptAlias> NamesOf(FolderId folder);
    void LetGo(std::unordered_map<std::string, Slot>::iterator it);
    // Reads the folder open as fd (closed here) into the slot of hostFolder.
    std::shared_ptr<FolderMap> Read(const std::string& hostFolder, int fd, int64_t now);

    std::unordered_map<std::string, Slot> slots;
    // A folder kept under a path, found by what it is: another path to it
    // (a link, or the folder moved) shows the same names.
    std::unordered_map<FolderId, std::string, FolderIdHash> pathOf;
    KeptNames kept;
    uint64_t useClock = 0;
    size_t totalEntries = 0;
    uint64_t folderReads = 0;
};

// The monotonic clock in nanoseconds.
int64_t MonotonicNs();

} // namespace dos

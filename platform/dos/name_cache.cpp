#include "platform/dos/name_cache.h"

#include "platform/dos/info_prefetch.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

namespace {

    // At 150 to 200 bytes an entry, a long tree walk keeps the cache to some
    // 200 MB at most.
    constexpr size_t MAX_ENTRIES = 1'000'000;

    bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

    int64_t Ns(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

    int64_t RealtimeNs()
    {
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        return Ns(now);
    }

    bool IsRacy(const timespec& mtime) { return RealtimeNs() - Ns(mtime) < NameCache::RACY_NS; }

    // The names of the folder open as fd, which stays open.
    bool ReadNames(int fd, std::vector<std::string>* names)
    {
        int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        DIR* dir = own < 0 ? nullptr : fdopendir(own);
        if (!dir) {
            int err = errno;
            if (own >= 0)
                close(own);
            errno = err;
            return false;
        }
        errno = 0;
        while (dirent* d = readdir(dir)) {
            const char* n = d->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            names->emplace_back(n);
        }
        int err = errno;
        closedir(dir);
        errno = err;
        return err == 0;
    }

} // namespace

int64_t MonotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

NameCache& NameCache::Instance()
{
    static NameCache cache;
    return cache;
}

std::shared_ptr<FolderMap> NameCache::Get(const std::string& hostFolder, bool recent)
{
    struct stat st;
    auto it = slots.find(hostFolder);
    int64_t now = MonotonicNs();
    if (it != slots.end()) {
        Slot& slot = it->second;
        if (recent && slot.checkedNs != 0 && now - slot.checkedNs < TRUST_NS) {
            slot.lastUse = ++useClock;
            return slot.map;
        }
        if (stat(hostFolder.c_str(), &st) != 0)
            return nullptr;
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return nullptr;
        }
        if (StillCurrent(slot, st, now))
            return slot.map;
    }
    int fd = open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return Read(hostFolder, fd, now);
}

std::shared_ptr<FolderMap> NameCache::Read(const std::string& hostFolder, int fd, int64_t now)
{
    struct stat st;
    auto it = slots.find(hostFolder);
    // A folder that may be read but not entered gives names and nothing
    // about them: it is as unreadable as one that cannot be opened.
    std::vector<std::string> names;
    bool readable = fstat(fd, &st) == 0 && faccessat(fd, ".", X_OK, AT_EACCESS) == 0;
    if (readable) {
        ++folderReads;
        readable = ReadNames(fd, &names);
    }
    if (!readable) {
        int err = errno;
        close(fd);
        errno = err;
        return nullptr;
    }
    if (it != slots.end() && it->second.dev == st.st_dev && it->second.ino == st.st_ino) {
        Slot& slot = it->second;
        totalEntries -= std::min(totalEntries, slot.map->LiveCount());
        slot.map->Merge(std::move(names), HostBirths(fd, *slot.map));
        close(fd);
        slot.mtime = st.st_mtim;
        slot.racy = IsRacy(st.st_mtim);
        slot.recheckNs = 0;
        slot.lastUse = ++useClock;
        slot.checkedNs = now;
        totalEntries += slot.map->LiveCount();
        return slot.map;
    }
    // Another folder at the path: the one there before may be read again
    // where it went.
    if (it != slots.end())
        LetGo(it);
    auto map = std::make_shared<FolderMap>();
    std::vector<KeptAlias> back = NamesOf(FolderId { st.st_dev, st.st_ino });
    map->Build(std::move(names), HostBirths(fd, *map), back.empty() ? nullptr : &back);
    close(fd);
    Slot slot;
    slot.map = map;
    slot.mtime = st.st_mtim;
    slot.dev = st.st_dev;
    slot.ino = st.st_ino;
    slot.racy = IsRacy(st.st_mtim);
    slot.lastUse = ++useClock;
    slot.checkedNs = now;
    totalEntries += map->LiveCount();
    slots.emplace(hostFolder, std::move(slot));
    pathOf[FolderId { st.st_dev, st.st_ino }] = hostFolder;
    Evict();
    return map;
}

bool NameCache::StillCurrent(Slot& slot, const struct stat& st, int64_t now)
{
    bool due = slot.racy || (slot.recheckNs != 0 && RealtimeNs() >= slot.recheckNs);
    if (st.st_dev != slot.dev || st.st_ino != slot.ino || !SameTime(st.st_mtim, slot.mtime) || due)
        return false;
    slot.lastUse = ++useClock;
    slot.checkedNs = now;
    return true;
}

std::shared_ptr<FolderMap> NameCache::GetThrough(const std::string& hostFolder, int dirFd)
{
    struct stat st;
    if (fstat(dirFd, &st) != 0)
        return nullptr;
    int64_t now = MonotonicNs();
    auto it = slots.find(hostFolder);
    if (it != slots.end() && StillCurrent(it->second, st, now))
        return it->second.map;
    int fd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return Read(hostFolder, fd, now);
}

void NameCache::Settle(const std::string& hostFolder, int dirFd)
{
    auto it = slots.find(hostFolder);
    if (it == slots.end())
        return;
    struct stat st;
    if ((dirFd >= 0 ? fstat(dirFd, &st) : stat(hostFolder.c_str(), &st)) != 0 || st.st_dev != it->second.dev
        || st.st_ino != it->second.ino) {
        LetGo(it);
        return;
    }
    // Changes of others within the clock tick of this one cannot show in the
    // time; one more read after the window catches them. Until then the
    // mapping is trusted, so a copy of many files into a new folder does not
    // read it again per file.
    Slot& slot = it->second;
    slot.mtime = st.st_mtim;
    if (slot.racy || IsRacy(st.st_mtim)) {
        slot.racy = false;
        slot.recheckNs = Ns(st.st_mtim) + RACY_NS;
    }
}

void NameCache::Touch(const std::string& hostFolder, const std::string& hostName)
{
    auto it = slots.find(hostFolder);
    if (it == slots.end())
        return;
    uint32_t id = it->second.map->FindHost(hostName);
    if (id != FolderMap::NONE)
        it->second.map->Entry(id).info.stampNs = 0;
}

void NameCache::Clear()
{
    slots.clear();
    pathOf.clear();
    kept.Clear();
    totalEntries = 0;
}

void NameCache::Drop()
{
    while (!slots.empty())
        LetGo(slots.begin());
}

void NameCache::LetGo(std::unordered_map<std::string, Slot>::iterator it)
{
    FolderId id { it->second.dev, it->second.ino };
    kept.Keep(id, *it->second.map);
    auto path = pathOf.find(id);
    if (path != pathOf.end() && path->second == it->first)
        pathOf.erase(path);
    totalEntries -= std::min(totalEntries, it->second.map->LiveCount());
    slots.erase(it);
}

std::vector<KeptAlias> NameCache::NamesOf(FolderId folder)
{
    std::vector<KeptAlias> names = kept.Take(folder);
    if (!names.empty())
        return names;
    auto path = pathOf.find(folder);
    if (path == pathOf.end())
        return names;
    auto it = slots.find(path->second);
    if (it != slots.end() && it->second.dev == folder.dev && it->second.ino == folder.ino)
        names = it->second.map->KeptAliases();
    return names;
}

void NameCache::DropInfo()
{
    for (auto& [folder, slot] : slots)
        slot.map->DropInfo();
}

// Over the bounds, drops the least recently used folders in one sweep down
// to three quarters of them, so a walk over many folders does not scan the
// whole cache per folder. A folder in use stays: the one just read, and any
// that a search still walks or a path was just resolved through; else a
// folder larger than the bound would be read again at each step of its own
// listing.
void NameCache::Evict()
{
    if (slots.size() <= 1 || (slots.size() <= MAX_FOLDERS && totalEntries <= MAX_ENTRIES))
        return;
    std::vector<std::pair<uint64_t, decltype(slots)::iterator>> byUse;
    byUse.reserve(slots.size());
    for (auto it = slots.begin(); it != slots.end(); ++it)
        byUse.emplace_back(it->second.lastUse, it);
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [use, it] : byUse) {
        if (slots.size() <= 1 || (slots.size() <= MAX_FOLDERS / 4 * 3 && totalEntries <= MAX_ENTRIES / 4 * 3))
            break;
        if (it->second.map.use_count() > 1)
            continue; // in use
        LetGo(it);
    }
}

} // namespace dos

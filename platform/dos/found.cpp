// Services on the entry a directory search reported last, through the
// folder descriptor the search holds: a walk over many files resolves no
// path per file, and acts on exactly the entry it was shown.
#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/held_folder_table.h"
#include "platform/dos/host_ops.h"
#include "platform/dos/host_step_hook.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/search_table.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

Search* FoundSearch(const FindData* rec)
{
    Search* s = SearchTable::Instance().Find(rec);
    if (!s || s->dirFd < 0 || s->lastHost.empty())
        return nullptr;
    if (s->hostOrder)
        return s;
    if (!s->map)
        return nullptr;
    uint32_t id = s->map->FindHost(s->lastHost);
    if (id == FolderMap::NONE || std::strncmp(s->map->Entry(id).alias.c_str(), rec->name, sizeof rec->name) != 0)
        return nullptr;
    return s;
}

std::string ProcPath(int fd)
{
    char path[40];
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    return path;
}

} // namespace dos

using namespace dos;

namespace {

// The entry's stat as it is now, taken relative to the search's folder; a
// link is not followed. -1 with the error set when it is gone.
bool StatFound(const Search& s, struct stat* st)
{
    if (fstatat(s.dirFd, s.lastHost.c_str(), st, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    FailHost();
    return false;
}

bool SameAs(const struct stat& st, const DosEntryId& id) { return st.st_dev == id.dev && st.st_ino == id.ino; }

// The mode of the entry for the delete's own test: as a walk in host order
// took it a moment ago, else taken again. false when it is gone.
bool ModeNow(const Search& s, mode_t* mode)
{
    if (s.hostOrder) {
        *mode = s.lastMode;
        return true;
    }
    struct stat st;
    if (!StatFound(s, &st))
        return false;
    *mode = st.st_mode;
    return true;
}

// Unlinks the entry (never a folder, nor a read-only file, as on DOS, though
// the host would allow it) whose mode is mode.
int UnlinkFound(Search& s, mode_t mode)
{
    if (S_ISDIR(mode) || (S_ISREG(mode) && !(mode & S_IWUSR)))
        return Fail(DOSERR_ACCESS_DENIED);
    Drive* drive = DriveTable::Instance().Get(s.drive);
    if (!drive)
        return Fail(DOSERR_INVALID_DRIVE);
    if (drive->readOnly)
        return Fail(DOSERR_ACCESS_DENIED);
    // Never a folder, whatever took the name meanwhile; a read-only mount
    // refuses here.
    if (unlinkat(s.dirFd, s.lastHost.c_str(), 0) != 0) {
        // A folder where none was seen is another entry than the one asked for.
        if (errno == EISDIR)
            return Fail(S_ISDIR(mode) ? DOSERR_ACCESS_DENIED : DOSERR_CHANGED);
        return FailHost();
    }
    // The mapping mirrors the change; the folder's time is not taken, so
    // the next look at the folder by path reads it again and sees whatever
    // else changed there meanwhile. The walk itself goes on in its mapping.
    if (s.map)
        s.map->Remove(s.lastHost);
    ClearError();
    return 0;
}

int64_t Ns(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

} // namespace

int DosOpenFound(const FindData* rec)
{
    BeforeHostStep(HostStep::Open, nullptr);
    Search* s = FoundSearch(rec);
    if (!s)
        return Fail(DOSERR_INVALID_HANDLE);
    std::string hostPath = HostPathIn(s->hostFolder, s->lastHost);
    if (!HostPathFits(hostPath))
        return Fail(DOSERR_PATH_TOO_LONG);
    // Never blocks on a FIFO put in its place; never follows a link.
    int fd = openat(s->dirFd, s->lastHost.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? Fail(DOSERR_ACCESS_DENIED) : FailHost(); // a link is never followed
    struct stat st;
    bool file = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A file the listing alone reported is the one its open finds.
    if (!file || (s->lastLooked && (st.st_dev != s->lastDev || st.st_ino != s->lastIno))) {
        close(fd);
        return Fail(file ? DOSERR_CHANGED : DOSERR_ACCESS_DENIED);
    }
    if (!s->lastLooked) {
        s->lastDev = st.st_dev;
        s->lastIno = st.st_ino;
        s->lastMode = st.st_mode;
        s->lastLooked = true;
    }
    // O_NONBLOCK stays set: on a regular file it changes no read, and the
    // handle is only ever read.
    int handle = NewHandle(fd, hostPath, st);
    if (handle >= 0)
        OpenedFile(handle)->reading = true;
    return handle;
}

int DosUnlinkFound(const FindData* rec)
{
    BeforeHostStep(HostStep::Remove, nullptr);
    Search* s = FoundSearch(rec);
    if (!s)
        return Fail(DOSERR_INVALID_HANDLE);
    mode_t mode = 0;
    if (!ModeNow(*s, &mode))
        return -1;
    return UnlinkFound(*s, mode);
}

namespace {

// Unlinks the found entry only while still checks its stat as it is now.
template <typename Check> int UnlinkFoundIf(const FindData* rec, Check still)
{
    BeforeHostStep(HostStep::Remove, nullptr);
    Search* s = FoundSearch(rec);
    if (!s)
        return Fail(DOSERR_INVALID_HANDLE);
    struct stat st;
    if (!StatFound(*s, &st))
        return -1;
    if (!still(st))
        return Fail(DOSERR_CHANGED);
    return UnlinkFound(*s, st.st_mode);
}

} // namespace

int DosUnlinkFoundAsked(const FindData* rec, const DosEntryId& asked)
{
    return UnlinkFoundIf(rec, [&](const struct stat& st) { return SameAs(st, asked); });
}

int DosUnlinkFoundUnchanged(const FindData* rec, const DosFileStamp& stamp)
{
    return UnlinkFoundIf(rec, [&](const struct stat& st) {
        return DosFileStamp { st.st_dev, st.st_ino, int64_t(st.st_size), Ns(st.st_mtim), Ns(st.st_ctim),
            !(st.st_mode & S_IWUSR) }
        == stamp;
    });
}

int DosFoundId(const FindData* rec, DosEntryId* id)
{
    Search* s = FoundSearch(rec);
    if (!s)
        return Fail(DOSERR_INVALID_HANDLE);
    struct stat st;
    if (!StatFound(*s, &st))
        return -1;
    if (st.st_dev != s->lastDev || st.st_ino != s->lastIno)
        return Fail(DOSERR_CHANGED);
    *id = DosEntryId { st.st_dev, st.st_ino };
    ClearError();
    return 0;
}

int DosRmDirFound(const FindData* rec)
{
    BeforeHostStep(HostStep::Remove, nullptr);
    Search* s = FoundSearch(rec);
    if (!s)
        return Fail(DOSERR_INVALID_HANDLE);
    Drive* drive = DriveTable::Instance().Get(s->drive);
    if (!drive)
        return Fail(DOSERR_INVALID_DRIVE);
    if (drive->readOnly)
        return Fail(DOSERR_ACCESS_DENIED);
    // A link in its place is refused (ENOTDIR), never followed.
    if (unlinkat(s->dirFd, s->lastHost.c_str(), AT_REMOVEDIR) != 0)
        return FailHost();
    if (s->map)
        s->map->Remove(s->lastHost);
    ClearError();
    return 0;
}

int DosSetAttributesFound(const FindData* rec, WORD attrib, const DosEntryId& asked)
{
    Search* s = FoundSearch(rec);
    if (!s)
        return Fail(DOSERR_INVALID_HANDLE);
    if (attrib & ~(FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH))
        return Fail(DOSERR_ACCESS_DENIED);
    Drive* drive = DriveTable::Instance().Get(s->drive);
    if (!drive || drive->readOnly)
        return Fail(DOSERR_ACCESS_DENIED);
    // The entry itself, held while it is changed: never a link's target.
    int fd = openat(s->dirFd, s->lastHost.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return FailHost();
    struct stat st;
    if (fstat(fd, &st) != 0 || !SameAs(st, asked)) {
        close(fd);
        return Fail(DOSERR_CHANGED);
    }
    if (S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode)) {
        close(fd);
        return Fail(DOSERR_ACCESS_DENIED);
    }
    int rc = SetAttributesThrough(fd, st, BYTE(attrib));
    close(fd);
    if (rc != 0)
        return -1;
    NameCache::Instance().Touch(s->hostFolder, s->lastHost);
    if (s->map) {
        uint32_t id = s->map->FindHost(s->lastHost);
        if (id != FolderMap::NONE)
            s->map->Entry(id).info.stampNs = 0;
    }
    ClearError();
    return 0;
}

int DosFoundName(const FindData* rec, LPSTR name)
{
    name[0] = 0;
    Search* s = FoundSearch(rec);
    if (!s)
        return Fail(DOSERR_INVALID_HANDLE);
    if (!s->hostOrder) {
        std::snprintf(name, DOS_MAXNAME, "%s", rec->name);
        ClearError();
        return 0;
    }
    // The folder's names are made only now, for the message that needs one.
    auto map = NameCache::Instance().GetThrough(s->hostFolder, s->dirFd);
    uint32_t id = map ? map->FindHost(s->lastHost) : FolderMap::NONE;
    if (id != FolderMap::NONE)
        std::snprintf(name, DOS_MAXNAME, "%s", map->Entry(id).alias.c_str());
    ClearError();
    return 0;
}

size_t DosFoundNameLength(const FindData* rec)
{
    Search* s = FoundSearch(rec);
    if (s && s->hostOrder)
        return std::min<size_t>(s->lastHost.size(), DOS_MAXNAME - 1);
    return std::strlen(rec->name);
}

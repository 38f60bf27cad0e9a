// Services on the entry a directory search reported last, through the
// folder descriptor the search holds: a walk over many files resolves no
// path per file, and acts on exactly the entry it was shown.
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/host_ops.h"
#include "platform/dos/host_step_hook.h"
#include "platform/dos/info_prefetch.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/search_table.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dos;

namespace {

// The search of rec while it stands on the entry rec reports; null when
// rec is of another entry (an older copy of the record) or the search ended.
Search* FoundSearch(const FindData* rec, uint32_t* entryId = nullptr)
{
    Search* s = SearchTable::Instance().Find(rec);
    if (!s || s->dirFd < 0 || !s->map || s->lastHost.empty())
        return nullptr;
    uint32_t id = s->map->FindHost(s->lastHost);
    if (id == FolderMap::NONE || std::strncmp(s->map->Entry(id).alias.c_str(), rec->name, sizeof rec->name) != 0)
        return nullptr;
    if (entryId)
        *entryId = id;
    return s;
}

// Whether the entry may go as DOS allows: a link always, never a folder or
// a read-only file. What the search took of it a moment ago serves, as it
// would serve another search; older information is taken again.
int Deletable(const Search& s, const EntryInfo& info)
{
    if (info.listed && MonotonicNs() - info.stampNs <= INFO_REUSE_NS) {
        bool refused = !info.link && (info.attrib & (FA_DIREC | FA_RDONLY));
        return refused ? DOSERR_ACCESS_DENIED : 0;
    }
    struct stat st;
    if (fstatat(s.dirFd, s.lastHost.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return -1;
    if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)))
        return DOSERR_ACCESS_DENIED;
    return 0;
}

std::string HostPathIn(const Search& s)
{
    return s.hostFolder == "/" ? "/" + s.lastHost : s.hostFolder + "/" + s.lastHost;
}

} // namespace

int DosOpenFound(const FindData* rec)
{
    BeforeHostStep(HostStep::Open, nullptr);
    Search* s = FoundSearch(rec);
    if (!s)
        return Fail(DOSERR_INVALID_HANDLE);
    std::string hostPath = HostPathIn(*s);
    if (!HostPathFits(hostPath))
        return Fail(DOSERR_PATH_TOO_LONG);
    // Never blocks on a FIFO put in its place; never follows a link.
    int fd = openat(s->dirFd, s->lastHost.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? Fail(DOSERR_ACCESS_DENIED) : FailHost();
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Fail(DOSERR_ACCESS_DENIED);
    }
    fcntl(fd, F_SETFL, 0); // of the status flags only O_NONBLOCK was set
    int handle = NewHandle(fd, hostPath, st);
    if (handle >= 0)
        OpenedFile(handle)->reading = true;
    return handle;
}

int DosUnlinkFound(const FindData* rec)
{
    BeforeHostStep(HostStep::Remove, nullptr);
    uint32_t id = FolderMap::NONE;
    Search* s = FoundSearch(rec, &id);
    if (!s)
        return Fail(DOSERR_INVALID_HANDLE);
    Resolved where;
    where.drive = s->drive;
    where.driveInfo = DriveTable::Instance().Get(s->drive);
    where.hostFolder = s->hostFolder;
    where.map = s->map;
    if (!where.driveInfo)
        return Fail(DOSERR_INVALID_DRIVE);
    // A read-only file is not deleted, as on DOS, though the host would allow it.
    if (int err = Deletable(*s, s->map->Entry(id).info))
        return err < 0 ? FailHost() : Fail(err);
    if (WriteProtected(where))
        return Fail(DOSERR_ACCESS_DENIED);
    // Never a folder, whatever took the name meanwhile.
    if (unlinkat(s->dirFd, s->lastHost.c_str(), 0) != 0)
        return errno == EISDIR ? Fail(DOSERR_ACCESS_DENIED) : FailHost();
    // The mapping mirrors the change; the folder's time is not taken, so
    // the next look at the folder by path reads it again and sees whatever
    // else changed there meanwhile. The walk itself goes on in its mapping.
    s->map->Remove(s->lastHost);
    ClearError();
    return 0;
}

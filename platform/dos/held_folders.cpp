// Folders held open by the walks. The first folder of a walk is resolved
// by its path once; every folder below it is opened relative to the one
// above, from the entry that folder's search found, never through a link
// and checked against the device and inode the search saw.
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/held_folder_table.h"
#include "platform/dos/host_ops.h"
#include "platform/dos/host_step_hook.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/search_table.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <unordered_map>

namespace dos {

namespace {

    std::unordered_map<int, HeldFolder>& Table()
    {
        static std::unordered_map<int, HeldFolder> held;
        return held;
    }

    int nextFolder = 1;

    // A folder's identity, owner, bits, times and mount in one call; false
    // when it is no folder.
    bool StatFolder(int fd, struct stat* st, uint64_t* mountId)
    {
        struct statx stx;
        if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_BASIC_STATS | STATX_MNT_ID, &stx) != 0)
            return fstat(fd, st) == 0 && S_ISDIR(st->st_mode);
        *st = {};
        st->st_dev = makedev(stx.stx_dev_major, stx.stx_dev_minor);
        st->st_ino = stx.stx_ino;
        st->st_mode = stx.stx_mode;
        st->st_nlink = stx.stx_nlink;
        st->st_uid = stx.stx_uid;
        st->st_gid = stx.stx_gid;
        // The times, for the copy of a folder that keeps them.
        st->st_atim = timespec { time_t(stx.stx_atime.tv_sec), long(stx.stx_atime.tv_nsec) };
        st->st_mtim = timespec { time_t(stx.stx_mtime.tv_sec), long(stx.stx_mtime.tv_nsec) };
        if (mountId)
            *mountId = (stx.stx_mask & STATX_MNT_ID) ? stx.stx_mnt_id : 0;
        return S_ISDIR(st->st_mode);
    }

    int Register(int fd, int drive, std::string hostFolder, const struct stat& st)
    {
        if (nextFolder == INT_MAX) {
            close(fd);
            return Fail(DOSERR_TOO_MANY_OPEN);
        }
        int id = nextFolder++;
        Table()[id] = HeldFolder { fd, drive, std::move(hostFolder), st };
        ClearError();
        return id;
    }

} // namespace

HeldFolder* HeldFolderOf(int handle)
{
    auto it = Table().find(handle);
    return it == Table().end() ? nullptr : &it->second;
}

int HoldFolder(int fd, int drive, std::string hostFolder)
{
    struct stat st;
    if (!StatFolder(fd, &st, nullptr)) {
        close(fd);
        return Fail(DOSERR_PATH_NOT_FOUND);
    }
    return Register(fd, drive, std::move(hostFolder), st);
}

std::shared_ptr<FolderMap> HeldMap(const HeldFolder& held)
{
    errno = 0;
    auto map = NameCache::Instance().GetThrough(held.hostFolder, held.fd);
    if (!map && errno == 0)
        errno = EACCES;
    return map;
}

bool HeldWhere(const HeldFolder& held, Resolved* where, bool withMap)
{
    *where = Resolved();
    where->drive = held.drive;
    where->driveInfo = DriveTable::Instance().Get(held.drive);
    where->hostFolder = held.hostFolder;
    if (!withMap)
        return where->driveInfo != nullptr;
    where->map = HeldMap(held);
    return where->driveInfo && where->map;
}

bool HeldOnReadOnlyMount(HeldFolder& held)
{
    if (held.readOnlyMount < 0) {
        // A mount made read-only later still refuses the write itself.
        struct statvfs vfs;
        held.readOnlyMount = fstatvfs(held.fd, &vfs) == 0 && (vfs.f_flag & ST_RDONLY);
    }
    return held.readOnlyMount > 0;
}

std::string HostPathIn(const std::string& hostFolder, const std::string& name)
{
    return hostFolder == "/" ? "/" + name : hostFolder + "/" + name;
}

} // namespace dos

using namespace dos;

int DosOpenFolder(LPCSTR path)
{
    BeforeHostStep(HostStep::Find, path);
    if (!path || !path[0])
        return Fail(DOSERR_PATH_NOT_FOUND);
    std::string pattern(path);
    if (pattern.back() != '\\')
        pattern += '\\';
    pattern += "*.*";
    Resolved where;
    if (int err = Resolve(pattern.c_str(), &where, false))
        return Fail(err == DOSERR_INVALID_DRIVE ? DOSERR_PATH_NOT_FOUND : err);
    int fd = open(where.hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FailHost();
    return HoldFolder(fd, where.drive, where.hostFolder);
}

int DosOpenFoundFolder(const FindData* rec, int flags)
{
    BeforeHostStep(HostStep::Find, nullptr);
    Search* s = SearchTable::Instance().Find(rec);
    if (!s || s->dirFd < 0 || s->lastHost.empty())
        return Fail(DOSERR_INVALID_HANDLE);
    std::string hostFolder = HostPathIn(s->hostFolder, s->lastHost);
    if (!HostPathFits(hostFolder))
        return Fail(DOSERR_PATH_TOO_LONG);
    if (int fault = HostFault(HostStep::Open, hostFolder))
        return Fail(FromHost(fault));
    // Never through a link, whatever took the name meanwhile.
    int fd = openat(s->dirFd, s->lastHost.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP || errno == ENOTDIR ? Fail(DOSERR_CHANGED) : FailHost();
    struct stat st;
    uint64_t mountId = 0;
    if (!StatFolder(fd, &st, &mountId) || st.st_dev != s->lastDev || st.st_ino != s->lastIno) {
        close(fd);
        return Fail(DOSERR_CHANGED);
    }
    if (flags & HOLD_SAME_MOUNT) {
        // The folder searched, asked once for all its subfolders.
        if (!s->folderKnown) {
            struct stat parent;
            s->folderKnown = StatFolder(s->dirFd, &parent, &s->folderMount);
            s->folderDev = parent.st_dev;
        }
        if (!s->folderKnown || s->folderDev != st.st_dev || s->folderMount != mountId || KeptFolder(st, hostFolder)) {
            close(fd);
            return Fail(DOSERR_KEPT_FOLDER);
        }
    }
    return Register(fd, s->drive, std::move(hostFolder), st);
}

void DosCloseFolder(int folder)
{
    auto it = Table().find(folder);
    if (it == Table().end())
        return;
    close(it->second.fd);
    Table().erase(it);
}

BOOL DosFolderInside(int inner, int outer)
{
    HeldFolder* in = HeldFolderOf(inner);
    HeldFolder* out = HeldFolderOf(outer);
    if (!in || !out) {
        Fail(DOSERR_INVALID_HANDLE);
        return FALSE;
    }
    // Up through the host's own parents until outer or the top; ".." is
    // taken by the host, across mounts.
    int fd = fcntl(in->fd, F_DUPFD_CLOEXEC, 0);
    struct stat st = in->st;
    BOOL inside = FALSE;
    for (int depth = 0; fd >= 0 && depth < 4096; ++depth) {
        if (SameEntry(st, out->st)) {
            inside = TRUE;
            break;
        }
        int up = openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        fd = up;
        struct stat parent;
        if (fd < 0 || fstat(fd, &parent) != 0 || SameEntry(parent, st))
            break; // the top: its own parent
        st = parent;
    }
    if (fd >= 0)
        close(fd);
    ClearError();
    return inside;
}

int DosGetFolderFree(int folder, DiskFree* out)
{
    BeforeHostStep(HostStep::DiskFree, nullptr);
    HeldFolder* held = HeldFolderOf(folder);
    if (!held || !out)
        return Fail(DOSERR_INVALID_HANDLE);
    struct statvfs vfs;
    if (fstatvfs(held->fd, &vfs) != 0)
        return FailHost();
    FillDiskFree(vfs, out);
    ClearError();
    return 0;
}

#include "platform/dos/host_ops.h"

#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/name_cache.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace dos {

namespace {

    // A copy asks for every file of a folder in turn, a move for its source
    // and its destination folder: the last two folders' answers serve for a
    // short while. A mount made read-only meanwhile still refuses the write
    // itself (EROFS), so nothing is lost by it.
    constexpr int64_t MOUNT_REUSE_NS = 1'000'000'000;
    struct MountAnswer {
        std::string hostFolder;
        int64_t stampNs = 0;
        bool readOnly = false;
    };
    MountAnswer lastMounts[2]; // the latest first

} // namespace

bool WriteProtected(const Resolved& where)
{
    if (where.driveInfo && where.driveInfo->readOnly)
        return true;
    int64_t now = MonotonicNs();
    for (MountAnswer& answer : lastMounts)
        if (answer.stampNs != 0 && now - answer.stampNs <= MOUNT_REUSE_NS && answer.hostFolder == where.hostFolder)
            return answer.readOnly;
    struct statvfs vfs;
    bool readOnly = statvfs(where.hostFolder.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY);
    lastMounts[1] = std::move(lastMounts[0]);
    lastMounts[0] = MountAnswer { where.hostFolder, now, readOnly };
    return readOnly;
}

bool FolderWritable(const std::string& hostFolder)
{
    return faccessat(AT_FDCWD, hostFolder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool HostReadOnly(const std::string& hostPath)
{
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

void NoteAdded(const Resolved& where, const std::string& hostName, int dirFd)
{
    if (where.map)
        where.map->Add(hostName);
    NameCache::Instance().Settle(where.hostFolder, dirFd);
}

void NoteRemoved(const Resolved& where, const std::string& hostName, int dirFd)
{
    if (where.map)
        where.map->Remove(hostName);
    NameCache::Instance().Settle(where.hostFolder, dirFd);
}

void ReportName(const Resolved& where, const std::string& hostName, LPSTR madeName)
{
    if (!madeName)
        return;
    madeName[0] = '\0';
    uint32_t id = where.map ? where.map->FindHost(hostName) : FolderMap::NONE;
    if (id == FolderMap::NONE)
        return;
    const std::string& alias = where.map->Entry(id).alias;
    size_t n = std::min(alias.size(), size_t(DOS_MAXNAME - 1));
    std::memcpy(madeName, alias.data(), n);
    madeName[n] = '\0';
}

void NoteChanged(const std::string& hostPath)
{
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos)
        return;
    NameCache::Instance().Touch(slash == 0 ? "/" : hostPath.substr(0, slash), hostPath.substr(slash + 1));
}

namespace {

    // Why an exclusive create found its name taken, told as the checks
    // before an open would have told it.
    int ExclusiveRefusal(const Resolved& where, const std::string& path)
    {
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0)
            return Fail(DOSERR_FILE_EXISTS); // a dangling link holds the name
        return Fail(FolderWritable(where.hostFolder) ? DOSERR_FILE_EXISTS : DOSERR_ACCESS_DENIED);
    }

} // namespace

void GiveFreshBits(int fd, int attrib, struct stat* st)
{
    BYTE arch = (attrib & DOS_CREATE_EXACT) ? BYTE(attrib & FA_ARCH) : BYTE(FA_ARCH);
    WriteFreshBits(fd, BYTE(arch | (attrib & (FA_HIDDEN | FA_SYSTEM | FA_RDONLY))));
    mode_t readOnly = st->st_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) & 07777;
    if ((attrib & FA_RDONLY) && fchmod(fd, readOnly) == 0)
        st->st_mode = (st->st_mode & ~mode_t(07777)) | readOnly;
}

int CreateHostFile(const Resolved& where, const std::string& hostName, bool exclusive, int attrib, int mode,
    const struct stat* source, bool throughLinks)
{
    std::string path = where.HostPathOf(hostName);
    if (!HostPathFits(path))
        return Fail(DOSERR_PATH_TOO_LONG);
    if (WriteProtected(where))
        return Fail(DOSERR_ACCESS_DENIED);
    struct stat st;
    bool present = false, link = false;
    if (!exclusive) {
        present = lstat(path.c_str(), &st) == 0;
        link = present && S_ISLNK(st.st_mode);
        if (link && stat(path.c_str(), &st) != 0)
            return Fail(DOSERR_ACCESS_DENIED); // never create through a dangling link
        if (!present && !FolderWritable(where.hostFolder))
            return Fail(DOSERR_ACCESS_DENIED);
    }
    auto isSource = [&](const struct stat& entry) { return (source && SameEntry(entry, *source)) || HeldOpen(entry); };
    if (present) {
        if (isSource(st))
            return Fail(DOSERR_SAME_FILE); // told first: read-only or not, it is the source
        if (!throughLinks && (link || st.st_nlink > 1))
            return Fail(DOSERR_ACCESS_DENIED);
        if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))
            return Fail(DOSERR_ACCESS_DENIED);
    }
    // The open holds to what was looked at: a name found absent is created
    // only if still absent, and an entry that was no link is not followed
    // should a link take its place meanwhile. An existing file is truncated
    // only once the open one is known not to be the file being read. Only
    // an existing entry may be a FIFO, so only its open must not block.
    int flags = O_RDWR | O_CREAT | O_CLOEXEC | (present ? O_NONBLOCK : O_EXCL);
    if (present && !link)
        flags |= O_NOFOLLOW;
    int fd = open(path.c_str(), flags, mode);
    if (fd < 0) {
        if (exclusive && errno == EEXIST)
            return ExclusiveRefusal(where, path);
        return FailHost();
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Fail(DOSERR_ACCESS_DENIED);
    }
    if (present && isSource(st)) {
        close(fd);
        return Fail(DOSERR_SAME_FILE);
    }
    if (present && ftruncate(fd, 0) != 0) {
        int err = errno;
        close(fd);
        errno = err;
        return FailHost();
    }
    if (present)
        fcntl(fd, F_SETFL, 0); // of the status flags only O_NONBLOCK was set
    if (!present) {
        GiveFreshBits(fd, attrib, &st);
        NoteAdded(where, hostName);
    } else {
        NoteChanged(path);
    }
    return NewHandle(fd, path, st);
}

} // namespace dos

// What the copies make in a held destination folder: files, folders,
// links and FIFOs under their source's host name, each made relative to
// the folder's descriptor, never through a path resolved again. After the
// overwrite question, only the entry asked about is written over.
#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/held_folder_table.h"
#include "platform/dos/host_ops.h"
#include "platform/dos/host_step_hook.h"
#include "platform/dos/keep_metadata.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/search_table.h"
#include "platform/dos/unfinished_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dos;

namespace {

std::string BaseName(const std::string& hostPath) { return hostPath.substr(hostPath.rfind('/') + 1); }

bool SameAs(const struct stat& st, const DosEntryId& id) { return st.st_dev == id.dev && st.st_ino == id.ino; }

// The held folder and what the creates need of it; false (error set) when
// the handle is closed or the folder cannot be read.
bool DestOf(int folder, HeldFolder** held, Resolved* where, bool withMap = true)
{
    *held = HeldFolderOf(folder);
    if (!*held) {
        Fail(DOSERR_INVALID_HANDLE);
        return false;
    }
    if (!HeldWhere(**held, where, withMap)) {
        FailHost();
        return false;
    }
    if (where->driveInfo->readOnly) {
        Fail(DOSERR_ACCESS_DENIED);
        return false;
    }
    return true;
}

void TellExisting(const HeldFolder& held, const std::string& hostName, DosEntryId* existing)
{
    struct stat st;
    if (existing && fstatat(held.fd, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        *existing = DosEntryId { st.st_dev, st.st_ino };
}

// The source of a found link or FIFO as it is now, while it is the entry
// the search saw.
Search* FoundAs(const FindData* rec, struct stat* st)
{
    Search* s = FoundSearch(rec);
    if (!s) {
        Fail(DOSERR_INVALID_HANDLE);
        return nullptr;
    }
    if (fstatat(s->dirFd, s->lastHost.c_str(), st, AT_SYMLINK_NOFOLLOW) != 0) {
        FailHost();
        return nullptr;
    }
    if (st->st_dev != s->lastDev || st->st_ino != s->lastIno) {
        Fail(DOSERR_CHANGED);
        return nullptr;
    }
    return s;
}

// The first steps of a copy of a found link or FIFO (type): the source
// still the entry found and of that type, the held destination ready.
Search* MadeLike(const FindData* rec, mode_t type, int folder, LPSTR madeName, struct stat* source, HeldFolder** held,
    Resolved* dest)
{
    BeforeHostStep(HostStep::Create, nullptr);
    if (madeName)
        madeName[0] = '\0';
    Search* s = FoundAs(rec, source);
    if (!s)
        return nullptr;
    if ((source->st_mode & S_IFMT) != type) {
        Fail(DOSERR_CHANGED);
        return nullptr;
    }
    return DestOf(folder, held, dest) ? s : nullptr;
}

// The first steps of a create after an open source: the source's handle
// and host name, the held destination ready (withMap: with its mapping).
const OpenFile* CreateLike(int folder, int sourceHandle, LPSTR madeName, HeldFolder** held, Resolved* dest,
    std::string* hostName, bool withMap = true)
{
    BeforeHostStep(HostStep::Create, nullptr);
    if (madeName)
        madeName[0] = '\0';
    const OpenFile* source = OpenedFile(sourceHandle);
    if (!source) {
        Fail(DOSERR_INVALID_HANDLE);
        return nullptr;
    }
    if (!DestOf(folder, held, dest, withMap))
        return nullptr;
    *hostName = BaseName(source->hostPath);
    return source;
}

// Why an exclusive create in the held folder found its name taken, asked of
// the folder held, never by its path: a dangling link holds the name, and
// a folder that takes no entries refuses before the name counts.
int TakenRefusal(const HeldFolder& held, const std::string& hostName)
{
    struct stat st;
    if (fstatat(held.fd, hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
        && fstatat(held.fd, hostName.c_str(), &st, 0) != 0)
        return Fail(DOSERR_FILE_EXISTS);
    bool writable = faccessat(held.fd, ".", W_OK | X_OK, AT_EACCESS) == 0;
    return Fail(writable ? DOSERR_FILE_EXISTS : DOSERR_ACCESS_DENIED);
}

// A new regular file hostName in the held folder, never through a link: a
// name taken fails (DOSERR_FILE_EXISTS). Mirrored into the folder's mapping
// when where has one; else the mapping finds it by the folder's time, as
// it finds any change made outside.
int CreateNewIn(HeldFolder& held, const Resolved& where, const std::string& hostName, int attrib, mode_t mode)
{
    std::string path = HostPathIn(held.hostFolder, hostName);
    if (!HostPathFits(path))
        return Fail(DOSERR_PATH_TOO_LONG);
    if (HeldOnReadOnlyMount(held))
        return Fail(DOSERR_ACCESS_DENIED);
    int fd = openat(held.fd, hostName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return errno == EEXIST ? TakenRefusal(held, hostName) : FailHost();
    // O_EXCL made it: a regular file of this folder's, no link followed.
    struct stat st;
    if (fstat(fd, &st) != 0) {
        int err = errno;
        close(fd);
        unlinkat(held.fd, hostName.c_str(), 0);
        errno = err;
        return FailHost();
    }
    GiveFreshBits(fd, attrib, &st);
    if (where.map)
        NoteAdded(where, hostName, held.fd);
    int handle = NewHandle(fd, path, st);
    if (handle >= 0)
        NoteUnfinished(held.fd, held.st, hostName, st);
    return handle;
}

// Removes hostName from the held folder while it is still the entry the
// copy made (flags: AT_REMOVEDIR for a folder); the mapping hears of it.
int RemoveMade(HeldFolder& held, const std::string& hostName, const DosEntryId& made, int flags)
{
    struct stat now;
    if (fstatat(held.fd, hostName.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return FailHost();
    if (!SameAs(now, made))
        return Fail(DOSERR_CHANGED);
    if (unlinkat(held.fd, hostName.c_str(), flags) != 0)
        return FailHost();
    if (!(flags & AT_REMOVEDIR))
        NoteFinished(now);
    Resolved where;
    if (HeldWhere(held, &where))
        NoteRemoved(where, hostName, held.fd);
    ClearError();
    return 0;
}

} // namespace

int DosCreateNewLikeIn(int folder, int sourceHandle, int attrib, LPSTR madeName, DosEntryId* existing)
{
    HeldFolder* held;
    Resolved dest;
    std::string hostName;
    // Without madeName nothing asks for the 8.3 name: the mapping is left
    // out, which spares a copy of many files two looks at the folder each.
    const OpenFile* source = CreateLike(folder, sourceHandle, madeName, &held, &dest, &hostName, madeName != nullptr);
    if (!source)
        return -1;
    mode_t mode = 0666 & (source->st.st_mode | S_IRUSR | S_IWUSR);
    int handle = CreateNewIn(*held, dest, hostName, attrib, mode);
    if (handle >= 0)
        ReportName(dest, hostName, madeName);
    else if (DosErrno() == DOSERR_FILE_EXISTS)
        TellExisting(*held, hostName, existing);
    return handle;
}

int DosCreateLikeIn(int folder, int sourceHandle, const DosEntryId& asked, LPSTR madeName)
{
    HeldFolder* held;
    Resolved dest;
    std::string hostName;
    const OpenFile* source = CreateLike(folder, sourceHandle, madeName, &held, &dest, &hostName);
    if (!source)
        return -1;
    std::string path = HostPathIn(held->hostFolder, hostName);
    // Never through a link, never blocking on a FIFO that took the name.
    int fd = openat(held->fd, hostName.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? Fail(DOSERR_ACCESS_DENIED) : FailHost();
    struct stat st;
    int refusal = 0;
    if (fstat(fd, &st) != 0)
        refusal = DOSERR_ACCESS_DENIED;
    else if (!SameAs(st, asked))
        refusal = DOSERR_CHANGED;
    else if (SameEntry(st, source->st) || HeldOpen(st))
        refusal = DOSERR_SAME_FILE; // told first: read-only or not, it is the source
    else if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR) || st.st_nlink > 1)
        refusal = DOSERR_ACCESS_DENIED; // a write there would change other files too
    if (refusal == 0 && ftruncate(fd, 0) != 0)
        refusal = FromHost(errno);
    if (refusal != 0) {
        close(fd);
        return Fail(refusal);
    }
    fcntl(fd, F_SETFL, 0); // of the status flags only O_NONBLOCK was set
    NoteChanged(path);
    int handle = NewHandle(fd, path, st);
    if (handle >= 0) {
        NoteUnfinished(held->fd, held->st, hostName, st);
        ReportName(dest, hostName, madeName);
    }
    return handle;
}

int DosRemoveMadeIn(int folder, int sourceHandle, const DosEntryId& made)
{
    BeforeHostStep(HostStep::Remove, nullptr);
    HeldFolder* held = HeldFolderOf(folder);
    const OpenFile* source = OpenedFile(sourceHandle);
    if (!held || !source)
        return Fail(DOSERR_INVALID_HANDLE);
    // The copy carries its source's host name.
    return RemoveMade(*held, BaseName(source->hostPath), made, 0);
}

int DosMkDirLikeIn(int folder, int sourceFolder, LPSTR madeName)
{
    BeforeHostStep(HostStep::Create, nullptr);
    if (madeName)
        madeName[0] = '\0';
    HeldFolder* source = HeldFolderOf(sourceFolder);
    HeldFolder* held;
    Resolved dest;
    if (!source)
        return Fail(DOSERR_INVALID_HANDLE);
    if (!DestOf(folder, &held, &dest))
        return -1;
    std::string hostName = BaseName(source->hostFolder);
    std::string path = HostPathIn(held->hostFolder, hostName);
    if (!HostPathFits(path))
        return Fail(DOSERR_PATH_TOO_LONG);
    // Never open to others while it is filled: no wider than the source's.
    mode_t mode = 0777 & (source->st.st_mode | S_IRWXU);
    if (mkdirat(held->fd, hostName.c_str(), mode) != 0)
        return FailHost();
    NoteAdded(dest, hostName, held->fd);
    ReportName(dest, hostName, madeName);
    int fd = openat(held->fd, hostName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return FailHost();
    return HoldFolder(fd, held->drive, path);
}

int DosRmDirMadeIn(int folder, int madeFolder)
{
    BeforeHostStep(HostStep::Remove, nullptr);
    HeldFolder* held = HeldFolderOf(folder);
    HeldFolder* made = HeldFolderOf(madeFolder);
    if (!held || !made)
        return Fail(DOSERR_INVALID_HANDLE);
    return RemoveMade(*held, BaseName(made->hostFolder), DosEntryId { made->st.st_dev, made->st.st_ino }, AT_REMOVEDIR);
}

int DosCopyLinkIn(int folder, const FindData* link, const DosEntryId* replacing, LPSTR madeName, DosEntryId* existing)
{
    struct stat source;
    HeldFolder* held;
    Resolved dest;
    Search* s = MadeLike(link, S_IFLNK, folder, madeName, &source, &held, &dest);
    if (!s)
        return -1;
    char target[PATH_MAX];
    ssize_t n = readlinkat(s->dirFd, s->lastHost.c_str(), target, sizeof target - 1);
    if (n < 0)
        return errno == EINVAL || errno == ENOENT ? Fail(DOSERR_CHANGED) : FailHost(); // no link there by now
    target[n] = 0;
    const std::string& hostName = s->lastHost;
    if (!HostPathFits(HostPathIn(held->hostFolder, hostName)))
        return Fail(DOSERR_PATH_TOO_LONG);
    if (!replacing) {
        if (symlinkat(target, held->fd, hostName.c_str()) != 0) {
            int err = errno;
            if (err == EEXIST)
                TellExisting(*held, hostName, existing);
            return Fail(FromHost(err));
        }
        KeepLinkMetadataAt(held->fd, hostName.c_str(), source);
    } else {
        // Only the entry asked about, and never the link itself (the same
        // folder), nor what it leads to, a folder or a read-only file.
        struct stat there, pointed;
        if (fstatat(held->fd, hostName.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0)
            return FailHost();
        if (!SameAs(there, *replacing))
            return Fail(DOSERR_CHANGED);
        if (SameEntry(there, source)
            || (fstatat(s->dirFd, hostName.c_str(), &pointed, 0) == 0 && SameEntry(there, pointed)))
            return Fail(DOSERR_SAME_FILE);
        if (!S_ISLNK(there.st_mode) && !(S_ISREG(there.st_mode) && (there.st_mode & S_IWUSR)))
            return Fail(DOSERR_ACCESS_DENIED);
        // Made beside it under a free short name, then renamed over it.
        bool made = false;
        for (int i = 0; i < 100 && !made; ++i) {
            char temp[24];
            std::snprintf(temp, sizeof temp, ".tarvolin-link-%d", i);
            if (symlinkat(target, held->fd, temp) != 0) {
                if (errno == EEXIST)
                    continue;
                return FailHost();
            }
            KeepLinkMetadataAt(held->fd, temp, source);
            if (renameat(held->fd, temp, held->fd, hostName.c_str()) != 0) {
                int err = errno;
                unlinkat(held->fd, temp, 0);
                return Fail(FromHost(err));
            }
            made = true;
        }
        if (!made)
            return Fail(DOSERR_ACCESS_DENIED);
    }
    NoteAdded(dest, hostName, held->fd);
    ReportName(dest, hostName, madeName);
    ClearError();
    return 0;
}

int DosMkFifoLikeIn(int folder, const FindData* fifo, LPSTR madeName)
{
    struct stat source;
    HeldFolder* held;
    Resolved dest;
    Search* s = MadeLike(fifo, S_IFIFO, folder, madeName, &source, &held, &dest);
    if (!s)
        return -1;
    const std::string& hostName = s->lastHost;
    if (!HostPathFits(HostPathIn(held->hostFolder, hostName)))
        return Fail(DOSERR_PATH_TOO_LONG);
    if (mkfifoat(held->fd, hostName.c_str(), source.st_mode & 0777) != 0)
        return FailHost();
    NoteAdded(dest, hostName, held->fd);
    ReportName(dest, hostName, madeName);
    ClearError();
    return 0;
}

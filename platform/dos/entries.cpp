// Services on entries by path: attributes, folders, delete, rename, the
// copies' creations that keep the source's host name, and the queries on
// links and on host entries.
#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/host_ops.h"
#include "platform/dos/host_step_hook.h"
#include "platform/dos/short_name.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dos;

namespace {

// The host name for a new entry named by the program's path.
int NewHostName(const Resolved& where, std::string* hostName) { return FitDosName(where.lastPart, hostName); }

// The host name of an existing source entry, for the copies.
int SourceHostName(LPCSTR sourcePath, std::string* hostName, Resolved* source)
{
    if (int err = Resolve(sourcePath, source))
        return err;
    if (source->isRoot || !source->Exists())
        return source->isRoot ? DOSERR_ACCESS_DENIED : DOSERR_FILE_NOT_FOUND;
    *hostName = source->hostName;
    return 0;
}

// The source's host name and the destination's folder, for the services
// of the copies and moves.
int ResolveFrom(LPCSTR destPath, LPCSTR sourcePath, Resolved* source, Resolved* dest, std::string* hostName)
{
    if (int err = SourceHostName(sourcePath, hostName, source))
        return err;
    if (int err = Resolve(destPath, dest, false))
        return err;
    return dest->isRoot ? DOSERR_ACCESS_DENIED : 0;
}

// rename without replacing: renameat2 where the host has it, else a link
// and an unlink for files, and a checked rename for folders.
int RenameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return -1;
    struct stat st;
    if (lstat(from.c_str(), &st) != 0)
        return -1;
    if (!S_ISDIR(st.st_mode)) {
        if (link(from.c_str(), to.c_str()) != 0)
            return -1;
        return unlink(from.c_str());
    }
    if (lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    // FIXME: a folder made at the target between the test and the rename is replaced if empty
    return rename(from.c_str(), to.c_str());
}

int MakeFolder(const Resolved& where, const std::string& hostName, LPSTR madeName = nullptr, mode_t mode = 0777)
{
    std::string path = where.HostPathOf(hostName);
    if (!HostPathFits(path))
        return Fail(DOSERR_PATH_TOO_LONG);
    if (WriteProtected(where) || !FolderWritable(where.hostFolder))
        return Fail(DOSERR_ACCESS_DENIED);
    if (mkdir(path.c_str(), mode) != 0)
        return FailHost();
    NoteAdded(where, hostName);
    ReportName(where, hostName, madeName);
    ClearError();
    return 0;
}

// The permission bits a copy of source is made with: never wider than the
// source's, so a private file or folder is never open to others while it
// is filled (or after a copy that stopped), but always the owner's to fill.
mode_t CopyMode(const Resolved& source, mode_t usual, mode_t owner)
{
    struct stat st;
    if (stat(source.HostPath().c_str(), &st) != 0)
        return usual & owner;
    return usual & (st.st_mode | owner);
}

// Moves an existing entry to hostName in the folder of dest.
int MoveEntry(const Resolved& source, const Resolved& dest, const std::string& hostName)
{
    if (source.drive != dest.drive)
        return Fail(DOSERR_NOT_SAME_DEVICE);
    std::string to = dest.HostPathOf(hostName);
    if (!HostPathFits(to))
        return Fail(DOSERR_PATH_TOO_LONG);
    if (WriteProtected(source) || WriteProtected(dest) || !FolderWritable(source.hostFolder)
        || !FolderWritable(dest.hostFolder))
        return Fail(DOSERR_ACCESS_DENIED);
    std::string from = source.HostPath();
    // A folder never moves into itself or below itself.
    if (to.compare(0, from.size() + 1, from + "/") == 0)
        return Fail(DOSERR_ACCESS_DENIED);
    if (RenameNoReplace(from, to) != 0)
        return FailHost();
    NoteRemoved(source, source.hostName);
    Resolved target = dest;
    if (dest.hostFolder == source.hostFolder)
        target.map = source.map;
    NoteAdded(target, hostName);
    ClearError();
    return 0;
}

} // namespace

int DosGetAttributes(LPCSTR path, WORD* attrib)
{
    Resolved where;
    if (int err = Resolve(path, &where))
        return Fail(err);
    if (!where.Exists())
        return Fail(DOSERR_FILE_NOT_FOUND);
    std::string hostPath = where.HostPath();
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0) {
        if (lstat(hostPath.c_str(), &st) != 0)
            return FailHost();
        if (attrib)
            *attrib = WORD(where.hostName[0] == '.' ? FA_HIDDEN : 0); // a dangling link
        ClearError();
        return 0;
    }
    if (attrib)
        *attrib = where.isRoot ? BYTE(FA_DIREC) : AttributesOf(st, hostPath, where.hostName);
    ClearError();
    return 0;
}

int DosSetAttributes(LPCSTR path, WORD attrib)
{
    Resolved where;
    if (int err = Resolve(path, &where))
        return Fail(err);
    if (!where.Exists())
        return Fail(DOSERR_FILE_NOT_FOUND);
    if (where.isRoot || (attrib & ~(FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH | FA_DIREC)) || (attrib & FA_LABEL))
        return Fail(DOSERR_ACCESS_DENIED);
    std::string hostPath = where.HostPath();
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0)
        return FailHost();
    if ((attrib & FA_DIREC) && !S_ISDIR(st.st_mode))
        return Fail(DOSERR_ACCESS_DENIED);
    if (WriteProtected(where))
        return Fail(DOSERR_ACCESS_DENIED);
    if (SetAttributesAt(hostPath, st, BYTE(attrib)) != 0)
        return -1;
    NoteChanged(hostPath);
    ClearError();
    return 0;
}

int dos::SetAttributesAt(const std::string& path, const struct stat& st, BYTE attrib)
{
    bool folder = S_ISDIR(st.st_mode);
    mode_t mode = st.st_mode & 07777;
    mode_t wanted = (attrib & FA_RDONLY) ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    // The stored bits need write access: stored before the write bits go,
    // after they come back.
    if (attrib & FA_RDONLY)
        WriteStoredBits(path, attrib, folder);
    if (wanted != mode && chmod(path.c_str(), wanted) != 0)
        return FailHost();
    if (!(attrib & FA_RDONLY))
        WriteStoredBits(path, attrib, folder);
    return 0;
}

int dos::SetAttributesThrough(int fd, const struct stat& st, BYTE attrib)
{
    return SetAttributesAt(ProcPath(fd), st, attrib);
}

int DosMkDir(LPCSTR path)
{
    Resolved where;
    if (int err = Resolve(path, &where))
        return Fail(err);
    if (where.Exists())
        return Fail(where.isRoot || WriteProtected(where) ? DOSERR_ACCESS_DENIED : DOSERR_FILE_EXISTS);
    std::string hostName;
    if (int err = NewHostName(where, &hostName))
        return Fail(err);
    return MakeFolder(where, hostName);
}

int DosMkDirFrom(LPCSTR destPath, LPCSTR sourcePath, LPSTR madeName)
{
    if (madeName)
        madeName[0] = '\0';
    Resolved source, dest;
    std::string hostName;
    if (int err = ResolveFrom(destPath, sourcePath, &source, &dest, &hostName)) {
        if (!source.isRoot)
            return Fail(err);
        // A drive's root copies as a plain folder named by destPath.
        if (int rootErr = Resolve(destPath, &dest))
            return Fail(rootErr);
        if (dest.Exists())
            return Fail(dest.isRoot || WriteProtected(dest) ? DOSERR_ACCESS_DENIED : DOSERR_FILE_EXISTS);
        if (int nameErr = NewHostName(dest, &hostName))
            return Fail(nameErr);
    }
    return MakeFolder(dest, hostName, madeName, CopyMode(source, 0777, S_IRWXU));
}

int DosCreateNewFrom(LPCSTR destPath, LPCSTR sourcePath, int attrib, LPSTR madeName)
{
    BeforeHostStep(HostStep::Create, destPath);
    if (madeName)
        madeName[0] = '\0';
    Resolved source, dest;
    std::string hostName;
    if (int err = ResolveFrom(destPath, sourcePath, &source, &dest, &hostName))
        return Fail(err);
    int handle = CreateHostFile(dest, hostName, true, attrib, CopyMode(source, 0666, S_IRUSR | S_IWUSR));
    if (handle >= 0)
        ReportName(dest, hostName, madeName);
    return handle;
}

int DosCreateNewLike(LPCSTR destPath, int sourceHandle, int attrib, LPSTR madeName)
{
    BeforeHostStep(HostStep::Create, destPath);
    if (madeName)
        madeName[0] = '\0';
    const OpenFile* source = OpenedFile(sourceHandle);
    if (!source)
        return Fail(DOSERR_INVALID_HANDLE);
    Resolved dest;
    if (int err = Resolve(destPath, &dest, false))
        return Fail(err);
    if (dest.isRoot)
        return Fail(DOSERR_ACCESS_DENIED);
    std::string hostName = source->hostPath.substr(source->hostPath.rfind('/') + 1);
    mode_t mode = 0666 & (source->st.st_mode | S_IRUSR | S_IWUSR);
    int handle = CreateHostFile(dest, hostName, true, attrib, int(mode));
    if (handle >= 0)
        ReportName(dest, hostName, madeName);
    return handle;
}

int DosCreateFrom(LPCSTR destPath, LPCSTR sourcePath, int attrib, LPSTR madeName)
{
    BeforeHostStep(HostStep::Create, destPath);
    if (madeName)
        madeName[0] = '\0';
    Resolved source, dest;
    std::string hostName;
    if (int err = ResolveFrom(destPath, sourcePath, &source, &dest, &hostName))
        return Fail(err);
    // Truncating the source of a copy would destroy it: the create refuses
    // the source's own entry, however it is reached. Nor does it write
    // through a link there (symbolic or hard) into another file, which may
    // be one being copied or moved, or lie outside the drive.
    struct stat sourceStat;
    bool known = stat(source.HostPath().c_str(), &sourceStat) == 0;
    int handle = CreateHostFile(
        dest, hostName, false, attrib, CopyMode(source, 0666, S_IRUSR | S_IWUSR), known ? &sourceStat : nullptr, false);
    if (handle >= 0)
        ReportName(dest, hostName, madeName);
    return handle;
}

int DosRmDir(LPCSTR path)
{
    BeforeHostStep(HostStep::Remove, path);
    Resolved where;
    if (int err = Resolve(path, &where))
        return Fail(err);
    if (where.isRoot)
        return Fail(DOSERR_CURRENT_DIRECTORY);
    if (!where.Exists())
        return Fail(DOSERR_PATH_NOT_FOUND);
    std::string hostPath = where.HostPath();
    struct stat st;
    if (lstat(hostPath.c_str(), &st) != 0)
        return FailHost();
    if (!S_ISDIR(st.st_mode))
        return Fail(DOSERR_ACCESS_DENIED); // links are deleted with DosUnlink
    std::vector<std::string> self = where.parentAliases;
    self.push_back(where.map->Entry(where.map->FindHost(where.hostName)).alias);
    if (where.driveInfo->curDir == self)
        return Fail(DOSERR_CURRENT_DIRECTORY);
    if (WriteProtected(where) || !FolderWritable(where.hostFolder))
        return Fail(DOSERR_ACCESS_DENIED);
    if (rmdir(hostPath.c_str()) != 0)
        return FailHost();
    NoteRemoved(where, where.hostName);
    ClearError();
    return 0;
}

int DosUnlink(LPCSTR path)
{
    BeforeHostStep(HostStep::Remove, path);
    Resolved where;
    if (int err = Resolve(path, &where))
        return Fail(err);
    if (where.isRoot)
        return Fail(DOSERR_ACCESS_DENIED);
    if (!where.Exists())
        return Fail(DOSERR_FILE_NOT_FOUND);
    std::string hostPath = where.HostPath();
    struct stat st;
    if (lstat(hostPath.c_str(), &st) != 0)
        return FailHost();
    if (S_ISDIR(st.st_mode))
        return Fail(DOSERR_ACCESS_DENIED);
    // A read-only file is not deleted, as on DOS, though the host would allow it.
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR))
        return Fail(DOSERR_ACCESS_DENIED);
    if (WriteProtected(where) || !FolderWritable(where.hostFolder))
        return Fail(DOSERR_ACCESS_DENIED);
    if (unlink(hostPath.c_str()) != 0)
        return FailHost();
    NoteRemoved(where, where.hostName);
    ClearError();
    return 0;
}

int DosRename(LPCSTR oldPath, LPCSTR newPath)
{
    Resolved source, dest;
    if (int err = Resolve(oldPath, &source))
        return Fail(err);
    if (source.isRoot)
        return Fail(DOSERR_ACCESS_DENIED);
    if (!source.Exists())
        return Fail(DOSERR_FILE_NOT_FOUND);
    if (int err = Resolve(newPath, &dest))
        return Fail(err);
    if (dest.isRoot)
        return Fail(DOSERR_ACCESS_DENIED);
    std::string hostName;
    if (int err = NewHostName(dest, &hostName))
        return Fail(err);
    bool sameEntry = dest.hostFolder == source.hostFolder && dest.hostName == source.hostName;
    if (dest.Exists() && !sameEntry)
        return Fail(DOSERR_FILE_EXISTS);
    if (sameEntry && hostName == source.hostName) {
        ClearError();
        return 0;
    }
    return MoveEntry(source, dest, hostName);
}

int DosRenameFrom(LPCSTR destPath, LPCSTR sourcePath)
{
    Resolved source, dest;
    std::string hostName;
    if (int err = ResolveFrom(destPath, sourcePath, &source, &dest, &hostName))
        return Fail(err);
    if (dest.hostFolder == source.hostFolder) {
        ClearError();
        return 0; // already there under its own name
    }
    return MoveEntry(source, dest, hostName);
}

BOOL DosIsLink(LPCSTR path)
{
    Resolved where;
    if (Resolve(path, &where) != 0 || where.isRoot || !where.Exists())
        return FALSE;
    struct stat st;
    return lstat(where.HostPath().c_str(), &st) == 0 && S_ISLNK(st.st_mode) ? TRUE : FALSE;
}

namespace {

// The stat of the entry a DOS path names: a root's folder followed, a last
// part that is a link not followed. false with the DOS error set.
bool EntryStat(LPCSTR path, struct stat* st)
{
    Resolved where;
    if (int err = Resolve(path, &where)) {
        Fail(err);
        return false;
    }
    if (!where.Exists()) {
        Fail(DOSERR_FILE_NOT_FOUND);
        return false;
    }
    std::string hostPath = where.HostPath();
    if ((where.isRoot ? stat(hostPath.c_str(), st) : lstat(hostPath.c_str(), st)) != 0) {
        FailHost();
        return false;
    }
    return true;
}

// A descriptor of the folder inner stands for: itself when it is a folder,
// else the folder that holds (or would hold) its last part. -1 with the
// DOS error set.
int OpenInnerFolder(LPCSTR inner)
{
    Resolved where;
    if (int err = Resolve(inner, &where))
        return Fail(err);
    constexpr int FLAGS = O_PATH | O_DIRECTORY | O_CLOEXEC;
    if (where.Exists()) {
        int fd = open(where.HostPath().c_str(), FLAGS);
        if (fd >= 0 || errno != ENOTDIR)
            return fd >= 0 ? fd : FailHost();
    }
    int fd = open(where.hostFolder.c_str(), FLAGS);
    return fd >= 0 ? fd : FailHost();
}

} // namespace

BOOL DosSameEntry(LPCSTR a, LPCSTR b)
{
    struct stat sa, sb;
    if (!EntryStat(a, &sa) || !EntryStat(b, &sb))
        return FALSE;
    ClearError();
    return SameEntry(sa, sb) ? TRUE : FALSE;
}

BOOL DosIsInside(LPCSTR inner, LPCSTR outer)
{
    struct stat container;
    if (!EntryStat(outer, &container))
        return FALSE;
    if (!S_ISDIR(container.st_mode)) {
        ClearError();
        return FALSE; // a file or a link holds no folder
    }
    int fd = OpenInnerFolder(inner);
    if (fd < 0)
        return FALSE;
    // Up through the host's own parents until outer or the top; ".." is
    // taken by the host, across mounts, never from the path's text.
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        FailHost();
        return FALSE;
    }
    BOOL inside = FALSE;
    for (int depth = 0; depth < 4096; ++depth) {
        if (SameEntry(st, container)) {
            inside = TRUE;
            break;
        }
        int up = openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat parent;
        if (up < 0 || fstat(up, &parent) != 0) {
            int err = errno;
            if (up >= 0)
                close(up);
            close(fd);
            errno = err;
            FailHost();
            return FALSE;
        }
        close(fd);
        fd = up;
        if (SameEntry(parent, st))
            break; // the top: its own parent
        st = parent;
    }
    close(fd);
    ClearError();
    return inside;
}

// File handles: open, create, read, write, close, and the date and time
// through a handle. A date set is applied again at the close, so it stays
// whatever was written after it.
#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_time.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_ops.h"
#include "platform/dos/host_step_hook.h"
#include "platform/dos/short_name.h"
#include "platform/dos/unfinished_file.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace dos {

namespace {

    // Keeps one process-wide table of open host files and gives out slot number plus FIRST_HANDLE
    // as the DOS handle. DosOpen resolves a path, applies the DOS rules and has NewHandle fill a
    // slot; later calls go back from handle to slot through OpenedFile and work on the descriptor,
    // path and stat kept there. The flags reading, written and timeSet carry what happened on the
    // handle forward to DosClose, which decides by them what to stamp and report as it empties the
    // slot.
    constexpr int FIRST_HANDLE = 5; // 0 to 4 are the standard devices on DOS
    // Slots 0 to 254, so handles run from 5 to 259.
    constexpr int MAX_HANDLES = 255;

    // The records can move when NewHandle grows the table, so a pointer from OpenedFile must not
    // be kept across a call that may open a file.
    std::vector<OpenFile>& Files()
    {
        static std::vector<OpenFile> files;
        return files;
    }

    int ModeFor(int permission) { return (permission & DOS_S_IWRITE) || permission == 0 ? 0666 : 0444; }

} // namespace

// Null for a handle below 5, past the table, or on a slot with a negative fd, the mark of a free
// one. Handle 7 is slot 2; handle 3 gives index -2.
OpenFile* OpenedFile(int handle)
{
    auto& files = Files();
    int index = handle - FIRST_HANDLE;
    if (index < 0 || index >= int(files.size()) || files[index].fd < 0)
        return nullptr;
    return &files[index];
}

// Compares the stats kept in the table, not the paths, so a file reached under a second name is
// found too.
bool HeldOpen(const struct stat& st)
{
    for (const OpenFile& file : Files())
        if (file.fd >= 0 && SameEntry(file.st, st))
            return true;
    return false;
}

// Takes over fd: a full table closes it here, so callers must not close it after a failure. Free
// slots are reused from the lowest: with 0 and 2 open and 1 free, the new handle is 6.
int NewHandle(int fd, const std::string& hostPath, const struct stat& st)
{
    auto& files = Files();
    size_t index = 0;
    while (index < files.size() && files[index].fd >= 0)
        ++index;
    if (index >= size_t(MAX_HANDLES)) {
        close(fd);
        return Fail(DOSERR_TOO_MANY_OPEN);
    }
    if (index == files.size())
        files.emplace_back();
    files[index] = OpenFile();
    files[index].fd = fd;
    files[index].st = st;
    files[index].hostPath = hostPath;
    ClearError();
    return FIRST_HANDLE + int(index);
}

} // namespace dos

using namespace dos;

// A missing name with DOS_O_CREAT goes to CreateHostFile, and permission counts only there; an
// existing entry is opened below with its own mode.
int DosOpen(LPCSTR path, int flags, int permission)
{
    BeforeHostStep(HostStep::Open, path);
    Resolved where;
    if (int err = Resolve(path, &where))
        return Fail(err);
    if (where.isRoot)
        return Fail(DOSERR_ACCESS_DENIED);
    bool create = (flags & DOS_O_CREAT) != 0;
    if (!where.Exists()) {
        if (!create)
            return Fail(DOSERR_FILE_NOT_FOUND);
        std::string hostName;
        if (int err = FitDosName(where.lastPart, &hostName))
            return Fail(err);
        return CreateHostFile(where, hostName, (flags & DOS_O_EXCL) != 0, 0, ModeFor(permission));
    }
    if (create && (flags & DOS_O_EXCL))
        return Fail(
            WriteProtected(where) || !FolderWritable(where.hostFolder) ? DOSERR_ACCESS_DENIED : DOSERR_FILE_EXISTS);
    std::string hostPath = where.HostPath();
    int access = (flags & DOS_O_RDWR) ? O_RDWR : (flags & DOS_O_WRONLY) ? O_WRONLY : O_RDONLY;
    bool writes = access != O_RDONLY || (flags & DOS_O_TRUNC);
    if (writes && (WriteProtected(where) || HostReadOnly(hostPath)))
        return Fail(DOSERR_ACCESS_DENIED);
    // ftruncate needs a writable descriptor, so DOS_O_TRUNC without a write flag opens with
    // O_RDWR.
    if (writes && access == O_RDONLY)
        access = O_RDWR;
    // Never blocks: a FIFO or a device is refused, not waited for. The
    // truncation waits until the file is known not to be open for another
    // handle, which may be the source of a copy onto itself.
    int fd = open(hostPath.c_str(), access | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FailHost();
    struct stat st;
    // Tested on the descriptor, so the answer is about the very file that was opened, whatever the
    // path names by now.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Fail(DOSERR_ACCESS_DENIED);
    }
    if (flags & DOS_O_TRUNC) {
        // Must run before NewHandle: once this descriptor had its own slot, the file would match
        // itself.
        if (HeldOpen(st)) {
            close(fd);
            return Fail(DOSERR_SAME_FILE);
        }
        if (ftruncate(fd, 0) != 0) {
            // close may change errno, which FailHost reads.
            int err = errno;
            close(fd);
            errno = err;
            return FailHost();
        }
    }
    fcntl(fd, F_SETFL, 0); // of the status flags only O_NONBLOCK was set
    if (writes)
        NoteChanged(hostPath);
    int handle = NewHandle(fd, hostPath, st);
    // Lets DosClose skip its change reports and media test, and DosGetFileTime answer from the
    // kept stat.
    if (handle >= 0 && !writes)
        OpenedFile(handle)->reading = true;
    return handle;
}

// The true is the argument DosOpen fills from DOS_O_EXCL.
int DosCreateNew(LPCSTR path, int attrib)
{
    Resolved where;
    if (int err = Resolve(path, &where))
        return Fail(err);
    if (where.isRoot)
        return Fail(DOSERR_ACCESS_DENIED);
    if (where.Exists())
        return Fail(
            WriteProtected(where) || !FolderWritable(where.hostFolder) ? DOSERR_ACCESS_DENIED : DOSERR_FILE_EXISTS);
    std::string hostName;
    if (int err = FitDosName(where.lastPart, &hostName))
        return Fail(err);
    return CreateHostFile(where, hostName, true, attrib, 0666);
}

// An existing entry keeps its host name; FitDosName makes one only for a new entry.
int DosCreate(LPCSTR path, int attrib)
{
    Resolved where;
    if (int err = Resolve(path, &where))
        return Fail(err);
    if (where.isRoot)
        return Fail(DOSERR_ACCESS_DENIED);
    std::string hostName = where.hostName;
    if (hostName.empty())
        if (int err = FitDosName(where.lastPart, &hostName))
            return Fail(err);
    return CreateHostFile(where, hostName, false, attrib, 0666);
}

// One host read, repeated only when a signal interrupts it, so the count may be short; 0 is the
// end of the file.
long DosRead(int handle, void* buf, unsigned long count)
{
    BeforeHostStep(HostStep::Read, nullptr);
    OpenFile* file = OpenedFile(handle);
    if (!file)
        return Fail(DOSERR_INVALID_HANDLE);
    if (count > SSIZE_MAX)
        count = SSIZE_MAX;
    ssize_t n;
    do
        n = read(file->fd, buf, count);
    while (n < 0 && errno == EINTR);
    if (int fault = HostFault(HostStep::Read, file->hostPath)) {
        errno = fault;
        n = -1;
    }
    if (n < 0)
        return FailHost();
    return long(n);
}

// Writes until count is reached. With 600 of 1000 bytes stored and then an error, it returns 600;
// the error itself is told only when nothing was stored.
long DosWrite(int handle, const void* buf, unsigned long count)
{
    BeforeHostStep(HostStep::Write, nullptr);
    OpenFile* file = OpenedFile(handle);
    if (!file)
        return Fail(DOSERR_INVALID_HANDLE);
    if (count > SSIZE_MAX)
        count = SSIZE_MAX;
    // One report for a run of writes; DosSetFileTime clears the flag, so the next write reports
    // again.
    if (!file->written) {
        file->written = true;
        NoteChanged(file->hostPath);
    }
    // A medium taken out: nothing more is written to it.
    if (DriveTable::Instance().OnVanishedMedia(file->st.st_dev, file->hostPath))
        return Fail(DOSERR_NOT_READY);
    const char* p = static_cast<const char*>(buf);
    unsigned long done = 0;
    while (done < count) {
        ssize_t n = write(file->fd, p + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (done == 0)
                return n < 0 ? FailHost() : Fail(DOSERR_DISK_FULL);
            break; // what was stored; the caller sees the short count
        }
        done += static_cast<unsigned long>(n);
    }
    return long(done);
}

// The slot is emptied whether or not the close succeeds, so a handle must not be closed again
// after a failure.
int DosClose(int handle)
{
    BeforeHostStep(HostStep::Close, nullptr);
    OpenFile* file = OpenedFile(handle);
    if (!file)
        return Fail(DOSERR_INVALID_HANDLE);
    // Needs the descriptor, so it comes before the close. Time set, then a write: applied again.
    // Write, then time set: written is false and nothing is left to do.
    if (file->timeSet && file->written) {
        timespec times[2] = { { 0, UTIME_OMIT }, file->mtime };
        futimens(file->fd, times);
    }
    // What was written to a medium that has been taken out since is not
    // known to be on it: the close fails, so no copy counts as made.
    bool lost = !file->reading && DriveTable::Instance().OnVanishedMedia(file->st.st_dev, file->hostPath);
    // Not repeated on EINTR as reads are: Linux has released the descriptor by then, and its
    // number may already belong to another file.
    int rc = close(file->fd);
    if (int fault = HostFault(HostStep::Close, file->hostPath)) {
        errno = fault;
        rc = -1;
    }
    std::string hostPath = std::move(file->hostPath); // the slot is cleared next
    // Reading changes nothing a search shows: what it took of the file stays.
    bool reading = file->reading;
    if (!reading)
        NoteFinished(file->st);
    *file = OpenFile();
    if (!reading)
        NoteChanged(hostPath);
    // Any failure, an interrupted close too, may have lost what was
    // written: the caller takes it as a failed write.
    if (rc != 0)
        return FailHost();
    if (lost)
        return Fail(DOSERR_NOT_READY);
    ClearError();
    return 0;
}

// Reports the stat kept in the slot, not a new look at the file. Times become one number of
// nanoseconds: 2 s and 5 ns give 2000000005.
int DosGetFileStamp(int handle, DosFileStamp* stamp)
{
    OpenFile* file = OpenedFile(handle);
    if (!file || !stamp)
        return Fail(DOSERR_INVALID_HANDLE);
    const struct stat& st = file->st;
    auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    *stamp = DosFileStamp { st.st_dev, st.st_ino, int64_t(st.st_size), ns(st.st_mtim), ns(st.st_ctim),
        !(st.st_mode & S_IWUSR) };
    ClearError();
    return 0;
}

int DosGetAttributesOf(int handle, WORD* attrib)
{
    OpenFile* file = OpenedFile(handle);
    if (!file || !attrib)
        return Fail(DOSERR_INVALID_HANDLE);
    std::string_view hostName(file->hostPath);
    // For "/a/b.txt" rfind gives 2 and three characters go, leaving "b.txt"; without a slash npos
    // + 1 is 0 and the name stays whole.
    hostName.remove_prefix(hostName.rfind('/') + 1);
    *attrib = AttributesFrom(file->st, ReadStoredBitsOf(file->fd), hostName);
    ClearError();
    return 0;
}

int DosSetAttributesOf(int handle, WORD attrib)
{
    OpenFile* file = OpenedFile(handle);
    if (!file)
        return Fail(DOSERR_INVALID_HANDLE);
    if (attrib & ~(FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH))
        return Fail(DOSERR_ACCESS_DENIED);
    struct stat st;
    // A new look, because the mode to set is worked out from the present one; the kept stat could
    // bring back old permission bits.
    if (fstat(file->fd, &st) != 0)
        return FailHost();
    if (SetAttributesThrough(file->fd, st, BYTE(attrib)) != 0)
        return -1;
    // Only the mode is renewed; size and times in the slot stay as they were.
    if (fstat(file->fd, &st) == 0)
        file->st.st_mode = st.st_mode;
    NoteChanged(file->hostPath);
    ClearError();
    return 0;
}

int DosGetFileTime(int handle, WORD* date, WORD* time)
{
    OpenFile* file = OpenedFile(handle);
    if (!file)
        return Fail(DOSERR_INVALID_HANDLE);
    struct stat st = file->st;
    // Writing moves the time on the host, so a handle not marked reading asks again.
    if (!file->reading && fstat(file->fd, &st) != 0)
        return FailHost();
    WORD d, t;
    PackTime(st.st_mtim.tv_sec, &d, &t);
    if (date)
        *date = d;
    if (time)
        *time = t;
    ClearError();
    return 0;
}

int DosSetFileTime(int handle, WORD date, WORD time)
{
    OpenFile* file = OpenedFile(handle);
    if (!file)
        return Fail(DOSERR_INVALID_HANDLE);
    timespec mtime { UnpackTime(date, time), 0 };
    timespec times[2] = { { 0, UTIME_OMIT }, mtime };
    if (futimens(file->fd, times) != 0)
        return FailHost();
    // Remembered only once the host has taken the time, so a failed call leaves an earlier one in
    // force for DosClose.
    file->timeSet = true;
    file->written = false; // applied again at the close only after a later write
    file->mtime = mtime;
    NoteChanged(file->hostPath);
    ClearError();
    return 0;
}

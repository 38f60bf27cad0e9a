// The DOS view of the host file system: drive letters, backslash paths,
// upper-case 8.3 names, attribute bits and packed dates over the real
// folders of the drive table. Every call returns 0 (or a handle or a count)
// on success and -1 on failure with DosErrno() set; none throws.
#pragma once

#include "platform/base/types.h"

#include <cstdint>
#include <functional>
#include <string>

constexpr int DOS_MAXPATH = 300; // with the NUL
constexpr int DOS_MAXNAME = 13; // 8.3 with the dot and the NUL

// Attribute bits.
enum : BYTE {
    FA_RDONLY = 0x01,
    FA_HIDDEN = 0x02,
    FA_SYSTEM = 0x04,
    FA_LABEL = 0x08,
    FA_DIREC = 0x10,
    FA_ARCH = 0x20,
};

// Error numbers (DosErrno).
enum : int {
    DOSERR_NONE = 0,
    DOSERR_FILE_NOT_FOUND = 2,
    DOSERR_PATH_NOT_FOUND = 3,
    DOSERR_TOO_MANY_OPEN = 4,
    DOSERR_ACCESS_DENIED = 5,
    DOSERR_INVALID_HANDLE = 6,
    DOSERR_NO_MEMORY = 8,
    DOSERR_INVALID_DRIVE = 15,
    DOSERR_CURRENT_DIRECTORY = 16,
    DOSERR_NOT_SAME_DEVICE = 17,
    DOSERR_NO_MORE_FILES = 18,
    DOSERR_WRITE_PROTECT = 19,
    DOSERR_NOT_READY = 21,
    DOSERR_DISK_FULL = 39,
    DOSERR_FILE_EXISTS = 80,
    DOSERR_INVALID_NAME = 123,
    DOSERR_PATH_TOO_LONG = 206,
    // A write refused because it would land on the file being read from:
    // the source of a create-from, or a file a handle holds open. Outside
    // the range DOS uses, so it is never mistaken for access denied.
    DOSERR_SAME_FILE = 1000,
    // An entry that is no longer the one a search or an open saw (another
    // took its name, or it changed since), so it is left alone.
    DOSERR_CHANGED = 1001,
    // A folder a walk that removes entries must not enter: another mount,
    // or the home, configuration or another drive's folder, or one that
    // holds them.
    DOSERR_KEPT_FOLDER = 1002,
};
int DosErrno();

// The search record, in the order of the system's: 21 bytes for the
// search's own use, then attribute, packed time and date, size and name.
// The size is 64-bit: 32 bits are wrong for today's files. isLink is set
// for a symbolic link (attrib, size and date are then those of what it
// points to, or of an empty file when it dangles), so a tree walk can
// leave links unwalked without asking DosIsLink for every entry.
struct FindData {
    char reserved[21];
    BYTE attrib;
    WORD time;
    WORD date;
    int64_t size;
    char name[DOS_MAXNAME];
    BYTE isLink;
    BYTE special; // with FIND_SPECIAL: 'p' a FIFO, 's' a socket, 'c' or 'b' a device
};
// Added to the mask by a search that needs of attrib only the folder and
// read-only bits: hidden, system and archive kept by the host's extended
// attribute are then left unread (a name with a dot still shows hidden).
constexpr int FIND_NO_STORED_BITS = 0x100;
// Added by the second of two searches over a whole folder that together
// read it once (folders, then files): what the first one found of an
// entry serves as it was, however long ago the first one began. Any other
// search over a whole folder begins a new listing of it.
constexpr int FIND_SAME_LISTING = 0x200;
// Added by a walk that must see every entry: FIFOs, sockets and devices
// are listed too (attrib 0, size 0, special set), where other searches
// leave them out.
constexpr int FIND_SPECIAL = 0x400;
// Added by a walk of a held folder (FindFirstIn) that needs no 8.3 names:
// the folder is read as it goes, its entries in the host's order, and no
// names are given to them. rec->name is then empty; DosFoundName gives
// the name of an entry when it is needed. Links are not followed (attrib
// 0, size 0) and the stored bits are never read.
constexpr int FIND_HOST_ORDER = 0x800;
// Added to FIND_HOST_ORDER by a walk that opens every regular file it is
// shown (DosOpenFound): such a file is reported from the folder's listing
// alone, without a look of its own (attrib without read-only, size and
// date 0), and its open takes it as it finds it. Folders, links, other
// entries and those the listing gives no type are looked at as before.
constexpr int FIND_OPENS_FILES = 0x1000;
int FindFirst(LPCSTR pattern, FindData* rec, int attribMask);
int FindNext(FindData* rec);
// Ends a search before it has run out, so the folder it holds is let go
// at once (a search left alone lets it go only when its slot is reused).
void FindClose(FindData* rec);
// The host name of the entry a search has just found ("." and ".." as
// they are), without resolving its path again; false once the search ended.
bool FindHostName(const FindData* rec, std::string* hostName);
// The entry a search reported last (rec as FindFirst or FindNext left it),
// reached through the folder the search holds open: a tree walk names it
// without its path being resolved again. A record of any other entry, or
// of a search that has ended, fails with DOSERR_INVALID_HANDLE.
// DosOpenFound opens a regular file for reading; an entry that is a link
// by now is refused, not followed. DosUnlinkFound deletes a file or a link
// as DosUnlink does (never a folder or a read-only file).
// DosOpenFound opens only the very entry the search saw (its device and
// inode), failing with DOSERR_CHANGED when another has taken its name.
int DosOpenFound(const FindData* rec);
int DosUnlinkFound(const FindData* rec);
// The 8.3 name of the entry, for a search with FIND_HOST_ORDER (any other
// gives rec->name); "" when it has none. name: DOS_MAXNAME bytes.
int DosFoundName(const FindData* rec, LPSTR name);
// The host name's length, for a walk that measures its paths.
size_t DosFoundNameLength(const FindData* rec);
// What a file's open saw of it: a move deletes its source only when it is
// still so after the copy.
struct DosFileStamp {
    uint64_t dev = 0, ino = 0;
    int64_t size = 0;
    int64_t mtimeNs = 0, ctimeNs = 0;
    bool readOnly = false; // DOS's read-only: the owner may not write it
    bool operator==(const DosFileStamp&) const = default;
};
int DosGetFileStamp(int handle, DosFileStamp* stamp);
// DosUnlinkFound, only while the entry is still as stamp tells (else
// DOSERR_CHANGED, and it stays).
int DosUnlinkFoundUnchanged(const FindData* rec, const DosFileStamp& stamp);
// Removes the found folder, once emptied (never a link).
int DosRmDirFound(const FindData* rec);
// The identity of an entry, so that what is done after a question is done
// to the entry the user was asked about.
struct DosEntryId {
    uint64_t dev = 0, ino = 0;
    bool operator==(const DosEntryId&) const = default;
};
// The found entry's identity (a link not followed), while its name still
// leads to the entry the search saw; else DOSERR_CHANGED.
int DosFoundId(const FindData* rec, DosEntryId* id);
// DosUnlinkFound and the attribute bits of the found entry itself (never a
// link's target, never a folder), only while the name still leads to the
// entry asked about; else DOSERR_CHANGED, and nothing is touched.
int DosUnlinkFoundAsked(const FindData* rec, const DosEntryId& asked);
int DosSetAttributesFound(const FindData* rec, WORD attrib, const DosEntryId& asked);

// Free space. The fields are wide enough for exact free bytes on today's
// disks; an invalid drive gives sectorsPerCluster 0xFFFF.
struct DiskFree {
    uint64_t availClusters = 0;
    uint64_t totalClusters = 0;
    uint32_t bytesPerSector = 0;
    uint32_t sectorsPerCluster = 0;
};
int DosGetDiskFree(int drive, DiskFree* out); // drive 1 = A
// The same, waiting at most waitMs for the drive: the query runs on a
// thread of the drive's own. A drive that does not answer in time fails
// with DOSERR_NOT_READY; its query goes on, and until it has ended the
// drive fails so at once. For what the user did not ask for, which must
// never hang the program on a drive that stops answering.
int DosGetDiskFreeWithin(int drive, DiskFree* out, int waitMs);
// Whether a drive (1 = A) answers: its free-space query under way, or one
// that has ended since the last call, is the answer; without one a query
// is asked. Waits at most waitMs, and not at all for a query that has
// already missed its time. TRUE for no such drive (calls on it fail at
// once, so there is nothing to wait for). For a caller that
// waits in turns and serves the window in between.
BOOL DosDriveAnswers(int drive, int waitMs);

// Files. Handles are small non-negative numbers.
enum : int {
    DOS_O_RDONLY = 0x0001,
    DOS_O_WRONLY = 0x0002,
    DOS_O_RDWR = 0x0004,
    DOS_O_CREAT = 0x0100,
    DOS_O_TRUNC = 0x0200,
    DOS_O_EXCL = 0x0400,
    DOS_O_BINARY = 0x8000,
};
enum : int { DOS_S_IREAD = 0x0100, DOS_S_IWRITE = 0x0080 };
int DosOpen(LPCSTR path, int flags, int permission);
int DosCreateNew(LPCSTR path, int attrib); // exclusive: DOSERR_FILE_EXISTS or DOSERR_ACCESS_DENIED
// Create or truncate; fails for a read-only file, and with DOSERR_SAME_FILE
// for a file a handle holds open (DosOpen with DOS_O_TRUNC too).
int DosCreate(LPCSTR path, int attrib);
long DosRead(int handle, void* buf, unsigned long count);
long DosWrite(int handle, const void* buf, unsigned long count);
int DosClose(int handle);
int DosGetFileTime(int handle, WORD* date, WORD* time);
int DosSetFileTime(int handle, WORD date, WORD time);

// Copies keep the host's names: these create in the folder of destPath an
// entry that carries the host name of sourcePath (destPath's own last part
// is the alias the program built, and is ignored). The existence test is on
// that host name. madeName, when not null, receives in DOS_MAXNAME bytes the
// 8.3 name of the entry actually made (or truncated) in that folder: dates
// and attributes go on that name, which need not be destPath's last part
// (an entry there may already have taken it); "" should the entry have got
// no name. DosCreateFrom fails with DOSERR_SAME_FILE, not overwriting, when
// the destination is the source's own host entry (the same folder, a hard
// link, two drives on one folder) or a file a handle holds open.
// It never writes through a link of that name, nor into a file that has
// other hard links (access denied): that would change other files too.
// A new entry is made with permission bits no wider than the source's (the
// owner's own read and write, and search for a folder, always there).
// attrib with DOS_CREATE_EXACT: its hidden, system and archive bits are
// stored as they are (a copy giving its source's), archive not added.
constexpr int DOS_CREATE_EXACT = 0x100;
int DosCreateNewFrom(LPCSTR destPath, LPCSTR sourcePath, int attrib, LPSTR madeName = nullptr);
int DosCreateFrom(LPCSTR destPath, LPCSTR sourcePath, int attrib, LPSTR madeName = nullptr);
int DosMkDirFrom(LPCSTR destPath, LPCSTR sourcePath, LPSTR madeName = nullptr);
// DosCreateNewFrom with the source given by a handle open on it: its host
// name, permission bits and identity as the open saw them, so a copy
// resolves no source path again.
int DosCreateNewLike(LPCSTR destPath, int sourceHandle, int attrib, LPSTR madeName = nullptr);
// Folders held open by the walks. DosOpenFolder resolves a path (with or
// without the closing backslash) once; below it a walk holds each folder
// from the entry its parent's search found, opened relative to the parent
// and never through a link, so a folder swapped for a link meanwhile can
// never lead a walk out of its tree. Everything a walk makes or changes
// goes through these. A closed handle fails with DOSERR_INVALID_HANDLE.
int DosOpenFolder(LPCSTR path);
void DosCloseFolder(int folder);
// The folder of a found entry (itself a folder, the same device and inode
// the search saw). With HOLD_SAME_MOUNT, for the walks that remove what
// they walk, a folder of another mount, or one that is or holds the home
// folder, the configuration folder or the folder of another drive than
// the walk's own, fails with DOSERR_KEPT_FOLDER.
constexpr int HOLD_SAME_MOUNT = 1;
int DosOpenFoundFolder(const FindData* rec, int flags = 0);
// A search of a held folder; pattern as FindFirst's last part ("*.*", a name).
int FindFirstIn(int folder, LPCSTR pattern, FindData* rec, int attribMask);
// Whether the held folder inner is outer or lies below it, by device and
// inode along the host's own parents.
BOOL DosFolderInside(int inner, int outer);
// Free space of the file system the held folder is on.
int DosGetFolderFree(int folder, DiskFree* out);
// DosCreateNewLike into a held folder. When the name is taken
// (DOSERR_FILE_EXISTS), *existing (when given) receives what holds it.
// Without madeName the folder's mapping is not asked for the new name.
int DosCreateNewLikeIn(
    int folder, int sourceHandle, int attrib, LPSTR madeName = nullptr, DosEntryId* existing = nullptr);
// Truncates the existing entry of the source's host name in the held
// folder for a copy over it, only while it is the entry asked (else
// DOSERR_CHANGED); never the source itself, a link, a read-only file or a
// file with other hard links, as DosCreateFrom.
int DosCreateLikeIn(int folder, int sourceHandle, const DosEntryId& asked, LPSTR madeName = nullptr);
// Removes the file a create in the held folder made for the source open as
// sourceHandle (it carries the source's host name), while that name still
// leads to made: a copy that did not complete.
int DosRemoveMadeIn(int folder, int sourceHandle, const DosEntryId& made);
// The program's end while a worker given up still writes a copy: the file
// it writes is removed, as the stop would remove it, by its held folder and
// name, checked by device and inode. Waits at most ms, on a thread of its
// own, for a host that may not answer; TRUE when removed or there was none.
BOOL DosRemoveUnfinished(int ms);
// A folder of sourceFolder's host name made in the held folder, with bits
// no wider than the source's, and held: the new folder's handle.
int DosMkDirLikeIn(int folder, int sourceFolder, LPSTR madeName = nullptr);
// Removes a folder DosMkDirLikeIn made, while it is still empty.
int DosRmDirMadeIn(int folder, int madeFolder);
// The found link made anew in the held folder under its host name. With
// replacing, the entry asked about is replaced (a file that is not
// read-only, or a link; never the source, nor what the link leads to);
// without, an existing name fails with DOSERR_FILE_EXISTS and *existing.
int DosCopyLinkIn(int folder, const FindData* link, const DosEntryId* replacing, LPSTR madeName = nullptr,
    DosEntryId* existing = nullptr);
// The found FIFO made anew in the held folder; DOSERR_FILE_EXISTS when
// the name is taken.
int DosMkFifoLikeIn(int folder, const FindData* fifo, LPSTR madeName = nullptr);
// A move that keeps the host name: renames sourcePath into the folder of
// destPath under the source's host name, never replacing an entry there.
// Across drives (or host file systems) it fails with DOSERR_NOT_SAME_DEVICE
// and the caller copies and deletes instead.
int DosRenameFrom(LPCSTR destPath, LPCSTR sourcePath);

// Attributes by path.
int DosGetAttributes(LPCSTR path, WORD* attrib);
int DosSetAttributes(LPCSTR path, WORD attrib);
// The same on the file open as handle, before it is closed.
int DosGetAttributesOf(int handle, WORD* attrib);
int DosSetAttributesOf(int handle, WORD attrib);

// Folders and names.
int DosMkDir(LPCSTR path);
int DosRmDir(LPCSTR path);
int DosUnlink(LPCSTR path);
int DosRename(LPCSTR oldPath, LPCSTR newPath); // never replaces
int DosChDir(LPCSTR path); // "C:" names the root
// The full current folder of a drive, "C:\DOS" or "C:\" at the root.
int DosGetCurDir(int drive, LPSTR buf, int size); // drive 0 = current, 1 = A
int DosGetDrive(); // 1 = A
int DosSetDrive(int drive);
// Symbolic links are followed for browsing; tree walks ask this first and
// never walk or delete through a link. DosUnlink removes a link itself
// (dangling, looping or to a folder), never what it points to, and fails
// with access denied for a folder and a read-only file; DosRmDir refuses
// a link and a folder that is not empty. A path of DOS_MAXPATH characters
// or more fails with DOSERR_PATH_TOO_LONG and is read no further.
BOOL DosIsLink(LPCSTR path);
// Whether two DOS paths name one host entry, by device and inode: the same
// folder through two drives, a hard link. A last part that is a link is
// the link itself, not what it points to. FALSE when either is absent or
// does not resolve (DosErrno then tells why).
BOOL DosSameEntry(LPCSTR a, LPCSTR b);
// Whether the folder inner is the folder outer or lies below it, by device
// and inode along inner's host parents, whatever the drives and links on
// the way. inner is followed where it leads (that is where entries would
// be made); a last part of inner that is absent or a file stands for the
// folder holding it. outer's last part is not followed when it is a link
// (a link is copied and deleted as a link, never walked); a drive's root
// is its folder. FALSE when outer is absent or either does not resolve.
BOOL DosIsInside(LPCSTR inner, LPCSTR outer);
// The DOS path of the entry of destDir (ending with a backslash) that
// carries the host name of sourcePath; false when there is none.
BOOL DosEntryNamedLike(LPCSTR sourcePath, LPCSTR destDir, char (&out)[DOS_MAXPATH]);
// Both lead to one host entry, links followed all the way.
BOOL DosSameTarget(LPCSTR a, LPCSTR b);

// Puts a copy of the link sourcePath, reading as it reads, in the place of
// the entry madePath (a file or a link, never a folder) in one rename.
// 0, or -1 when the link could not be made; madePath is then unchanged.
int DosCopyLink(LPCSTR sourcePath, LPCSTR madePath);
// Whether madePath may be replaced by a link: a file that is not read-only,
// or a link; never a folder.
BOOL DosReplaceableByLink(LPCSTR madePath);

// The data of a copy: what the file open as sourceHandle holds goes into
// the file open as destHandle, both from their starts. Only the data the
// host reports is copied (SEEK_DATA, SEEK_HOLE), so holes stay holes. Each
// stretch moves inside the host (copy_file_range, which also shares
// extents where the file system can) in steps of at most DOS_COPY_STEP
// bytes; where the host refuses that for these files, through buffer, up
// to bufferSize bytes a read. copied(bytes) hears of each step and of each
// hole passed; false from it stops the copy. A source whose size the host
// does not tell (0, as in /proc) is read to its end. 0 once every byte is
// there; else -1 with DosErrno, and *end (when given) tells what ended it.
enum class DosCopyEnd { Done, ReadFailed, WriteFailed, Stopped };
constexpr unsigned long DOS_COPY_STEP = 1UL << 20;
using DosCopyProgress = std::function<bool(long bytes)>;
int DosCopyData(int sourceHandle, int destHandle, void* buffer, unsigned long bufferSize, const DosCopyProgress& copied,
    DosCopyEnd* end = nullptr);

// What a copy keeps beyond the data and the DOS bits, as cp -a keeps it,
// from the file open as sourceHandle (as its open saw it) to the file open
// as madeHandle, before that is closed: owner and group where the program
// may set them (any as root, else a group of its own), every extended
// attribute the destination takes (user.*, and where permitted security.*
// and the POSIX ACLs), the permission bits exactly (a set-id bit only with
// the owner or group it is for), and the access and modification times to
// the nanosecond; the DOS date is the view of the latter. What the host
// refuses is left out: none of it fails the copy.
void DosKeepFileLike(int sourceHandle, int madeHandle);
// The same for a folder once its tree is copied, from the held folder
// sourceFolder as its hold saw it before the walk, to the held folder
// madeFolder.
void DosKeepFolderLike(int sourceFolder, int madeFolder);

// The hard links of one tree copy or move: a file met again under another
// name becomes one more name of its first copy, so the copy keeps the
// source's links. Keyed by the source's device and inode; each copy is
// held (by a descriptor, never a path) until all of its source's names
// were met or the memory is closed. Beyond the descriptors it may spend,
// a file is copied again, as a file of its own.
int DosOpenLinkMemory();
void DosCloseLinkMemory(int memory);
// After the complete copy of the file open as sourceHandle into the file
// open as madeHandle: remembered when the source has further names.
void DosRememberCopy(int memory, int sourceHandle, int madeHandle);
// When the file open as sourceHandle is a further name of one remembered:
// the source's host name is made in the held folder as another name of
// that copy (linkat through descriptors), 0, and madeName (when not null,
// DOS_MAXNAME bytes) receives its 8.3 name. Else -1:
// DOSERR_FILE_NOT_FOUND when nothing is remembered for it (copy it),
// DOSERR_FILE_EXISTS when the name is taken, another error when the link
// could not be made (copy it, as a file of its own).
int DosLinkLikeIn(int memory, int folder, int sourceHandle, LPSTR madeName = nullptr);

// Splitting a file name: each part into a caller's buffer of DOS_MAXPATH
// (drive "C:", dir "\DOS\", name "EDIT", ext ".COM"); null parts skipped.
void DosSplitPath(LPCSTR path, LPSTR drive, LPSTR dir, LPSTR name, LPSTR ext);

// Memory: one block, or none when memory is short.
void* DosAlloc(unsigned long size);
void DosFree(void* block);

// The drive table and the host mapping, for the kernel services, the
// diagnostics and the tests.
// A type given to DosMapDrive may carry DRIVE_READONLY: the drive then
// behaves as a write-protected disk, as does a folder on a read-only mount.
enum : int { DRIVE_NONE = 0, DRIVE_REMOVABLE = 2, DRIVE_FIXED = 3, DRIVE_REMOTE = 4, DRIVE_READONLY = 0x100 };
int DosDriveType(int drive); // drive 0 = A; the Windows directory's drive is DRIVE_NONE
bool DosLoadDriveTable(); // from drives.ini in the configuration folder
bool DosMapDrive(char letter, const std::string& hostFolder, int type); // tests and tools
// The host folder of a drive (0 = A), also of the Windows directory's; empty when none.
std::string DosDriveFolder(int drive);
// Whether the folder of that device and inode is the drive's folder (0 = A)
// or one above it, as the table found them when it was loaded: the drive
// itself is not asked. FALSE for a drive unchecked then.
BOOL DosHoldsDriveFolder(int drive, uint64_t dev, uint64_t ino);
// Whether the folder of that device, inode and host path is the home or
// the configuration folder or one above them: by the identities taken when
// the drive table was loaded, and by those folders' paths then, so nothing
// is asked. One that did not answer at load is known by its path alone.
BOOL DosHoldsOwnFolders(uint64_t dev, uint64_t ino, const std::string& hostFolder);
// The device and inode of the drive's folder (0 = A) as it is now: the
// drive is asked (a Check step). FALSE when it has none or it fails.
BOOL DosDriveFolderIdentity(int drive, uint64_t* dev, uint64_t* ino);
void DosClearDrives();
std::string DosConfigFolder(); // $XDG_CONFIG_HOME/tarvolin or ~/.config/tarvolin
// The host path of a DOS path; for an absent last part, the host path it
// would be created at. No escape from the drive's folder.
bool DosHostPath(LPCSTR dosPath, std::string* hostPath);
bool DosPathFromHost(const std::string& hostPath, std::string* dosPath);
// Removable media: the file systems the desktop mounted directly below
// /media/$USER, /run/media/$USER or /media are removable drives on the
// first free letters from D: (drives.ini: "auto = off", "auto = D-M"), in a
// table loaded from the configuration. A medium whose mount went is gone
// at once for every service; its letter is freed by the next rescan.
// DosWatchMounts: from now on changed() is called, on a thread of the
// watch's own, when the host's mounts change (null: no more); the caller
// then rescans on its own thread, where the drives are used.
void DosWatchMounts(std::function<void()> changed);
// Reads the mounts again when they changed since the last rescan; TRUE
// when a drive came or went.
BOOL DosRescanMounts();
// Whether media may take the letter of a drive (0 = A): in their range,
// and not a letter of drives.ini or of the settings.
BOOL DosMediaLetter(int drive);
// The label of a medium's drive (0 = A); empty for any other drive.
std::string DosDriveLabel(int drive);
// Whether a refused write on the drive of a DOS path is told as a
// write-protected disk: on A: and B: of drives.ini, and on a medium that
// is mounted read-only, whatever its letter.
BOOL DosWriteProtectable(LPCSTR path);
// The DOS path of the Windows directory, mapped to the configuration folder:
// the root of a drive letter kept for it ("W:\", or the highest free letter
// when W is taken) that DosDriveType reports as no drive, or the root of a
// configured drive whose folder is the configuration folder itself.
std::string DosWindowsDirectory();

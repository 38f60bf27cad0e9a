#include "fileops/copy_steps.h"

#include "fileops/folder_walker.h"
#include "fileops/held_folder.h"
#include "fileops/op_message.h"
#include "fileops/op_progress.h"
#include "platform/base/constants.h"
#include "platform/dos/dos.h"

#include <cctype>
#include <cstring>

namespace {

constexpr WORD KEPT_ATTRIBUTES = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH;

void FolderMessage(const FileOpContext& ctx)
{
    OpMessage(
        ctx.owner, "Copy Error", MB_OK | MB_ICONEXCLAMATION, "Destination directory already exist No copy performed");
}

void WriteMessage(const FileOpContext& ctx)
{
    OpMessage(ctx.owner, "Copy Error", MB_OK | MB_ICONEXCLAMATION, "Cannot write in destination file");
}

void OverwriteRefused(const FileOpContext& ctx)
{
    OpMessage(
        ctx.owner, "Copy Error", MB_OK | MB_ICONEXCLAMATION, "The existing destination file cannot be overwritten ");
}

void AccessMessage(const FileOpContext& ctx, LPCSTR destPath)
{
    if (DosWriteProtectable(destPath))
        OpMessage(ctx.owner, "Copy Error", MB_OK | MB_ICONEXCLAMATION,
            "The destination path cannot be accessed Check if the disk is not write protected");
    else
        OpMessage(ctx.owner, "Copy Error", MB_OK | MB_ICONEXCLAMATION, "The destination path cannot be accessed ");
}

bool AskOverwrite(const FileOpContext& ctx, LPCSTR name)
{
    return OpMessage(ctx.owner, "Copy Warning", MB_YESNO | MB_ICONQUESTION, "File %s already exist ! Overwrite ?", name)
        == IDYES;
}

// folder followed by name into out, when it fits.
bool Join(LPCSTR folder, LPCSTR name, char (&out)[DOS_MAXPATH])
{
    size_t f = std::strlen(folder), n = std::strlen(name);
    if (f + n >= size_t(DOS_MAXPATH))
        return false;
    std::memcpy(out, folder, f);
    std::memcpy(out + f, name, n + 1);
    return true;
}

// destDir followed by the 8.3 name a *From service reported.
bool MadePath(LPCSTR destDir, LPCSTR madeName, char (&out)[DOS_MAXPATH])
{
    return madeName[0] && Join(destDir, madeName, out);
}

// A link: made at the destination as the same link. An existing entry of
// that name is replaced only after Yes, and never when it is the source
// itself or what the link leads to, a folder or a read-only file.
int CopyLink(LPCSTR name, LPCSTR source, LPCSTR dest, LPCSTR destDir, const FileOpContext& ctx, bool* copied)
{
    // The exclusive create holds the name (and tells an existing one or a
    // refused folder); the link then takes the place it made.
    char madeName[DOS_MAXNAME] = {};
    int placeholder = DosCreateNewFrom(dest, source, 0, madeName);
    if (placeholder < 0 && DosErrno() != DOSERR_FILE_EXISTS) {
        AccessMessage(ctx, dest);
        return -1;
    }
    if (placeholder >= 0)
        DosClose(placeholder);
    // An existing entry is the one of the source's host name.
    char made[DOS_MAXPATH];
    bool found = placeholder >= 0 ? MadePath(destDir, madeName, made) : DosEntryNamedLike(source, destDir, made);
    if (placeholder < 0) {
        if (!AskOverwrite(ctx, name))
            return 0;
        if (!found || DosSameEntry(source, made) || DosSameTarget(source, made) || !DosReplaceableByLink(made)) {
            OverwriteRefused(ctx);
            return 0;
        }
    }
    if (!found || DosCopyLink(source, made) != 0) {
        if (placeholder >= 0 && found)
            DosUnlink(made);
        WriteMessage(ctx);
        return -1;
    }
    if (copied)
        *copied = true;
    return 0;
}

// One file or link. found: the search record of the source when a walk
// gives it (its attributes, and the entry opened through the search),
// else null and the source is opened and read by its path.
int CopyFileBody(LPCSTR name, LPCSTR sourceDir, LPCSTR destDir, const FileOpContext& ctx, bool* copied, bool link,
    const FindData* found, int destFolder)
{
    char source[DOS_MAXPATH], dest[DOS_MAXPATH];
    if (!Join(sourceDir, name, source) || !Join(destDir, name, dest)) {
        FolderMessage(ctx);
        return -1;
    }
    if (link)
        return CopyLink(name, source, dest, destDir, ctx, copied);

    // A search that has ended by now leaves the path to open.
    int in = found ? DosOpenFound(found) : -1;
    if (in < 0 && (!found || DosErrno() == DOSERR_INVALID_HANDLE))
        in = DosOpen(source, DOS_O_RDONLY | DOS_O_BINARY, 0);
    if (in < 0) {
        OpMessage(ctx.owner, "Copy Error", MB_OK | MB_ICONHAND, "Cannot open source file : %s", name);
        return -1;
    }
    WORD attrib = 0, date = 0, time = 0;
    if (found)
        attrib = found->attrib;
    else
        DosGetAttributes(source, &attrib);
    DosGetFileTime(in, &date, &time);

    // The destination carries the source's host name; the entry made is
    // named by what the create reports, never by destDir + the source's
    // 8.3 name, which may be another file's.
    char madeName[DOS_MAXNAME] = {};
    bool fresh = true;
    // A new file takes the source's bits at once; read-only waits until
    // the copy is complete.
    int bits = DOS_CREATE_EXACT | (attrib & (FA_HIDDEN | FA_SYSTEM | FA_ARCH));
    int out = destFolder >= 0 ? DosCreateNewLikeIn(destFolder, in, bits, madeName) : -1;
    if (out < 0 && (destFolder < 0 || DosErrno() == DOSERR_INVALID_HANDLE))
        out = DosCreateNewLike(dest, in, bits, madeName);
    if (out < 0) {
        if (DosErrno() != DOSERR_FILE_EXISTS) {
            AccessMessage(ctx, dest);
            DosClose(in);
            return -1;
        }
        if (!AskOverwrite(ctx, name)) {
            DosClose(in);
            return 0;
        }
        // A file copied onto itself (one folder in both panes, a hard link,
        // two drives on one folder) is refused as DOSERR_SAME_FILE and is
        // never truncated; so is a read-only one.
        out = DosCreateFrom(dest, source, 0, madeName);
        if (out < 0) {
            OverwriteRefused(ctx);
            DosClose(in);
            return 0;
        }
        fresh = false;
    }

    void* buffer = DosAlloc(COPY_BUFFER_SIZE);
    if (!buffer) {
        OpMessage(ctx.owner, "Copy Error", MB_OK | MB_ICONEXCLAMATION,
            "Not enough memory available to copy Buy some more chips or close some applications");
        DosClose(out);
        DosClose(in);
        return -1;
    }
    // A failed read, a short or failed write and a failed close all leave
    // an incomplete copy, which never counts as copied. So does a stop the
    // user chose; its part-written file is removed.
    bool complete = true;
    bool stopped = false;
    for (;;) {
        long got = DosRead(in, buffer, COPY_BUFFER_SIZE);
        if (got == 0)
            break;
        if (got < 0 || DosWrite(out, buffer, static_cast<unsigned long>(got)) != got) {
            complete = false;
            break;
        }
        if (ctx.progress && !ctx.progress->Copied(got)) {
            complete = false;
            stopped = true;
            break;
        }
    }
    if (complete) {
        DosSetFileTime(out, date, time);
        if (fresh && !(attrib & FA_RDONLY))
            DosKeepModeLike(in, out);
    }
    DosFree(buffer);
    if (DosClose(out) != 0)
        complete = false;
    DosClose(in);
    char made[DOS_MAXPATH];
    if (stopped) {
        if (MadePath(destDir, madeName, made))
            DosUnlink(made);
        return -1;
    }
    if (!complete) {
        WriteMessage(ctx);
        return -1;
    }

    // Attributes and permission bits go to the entry actually made.
    if (MadePath(destDir, madeName, made)) {
        if (!fresh || (attrib & FA_RDONLY))
            DosSetAttributes(made, attrib & KEPT_ATTRIBUTES);
        if (fresh && (attrib & FA_RDONLY))
            DosKeepMode(source, made);
    }
    if (copied)
        *copied = true;
    return 0;
}

// One file or link, once the user has not chosen to stop.
int CopyFileStep(LPCSTR name, LPCSTR sourceDir, LPCSTR destDir, const FileOpContext& ctx, bool* copied, bool link,
    const FindData* found = nullptr, int destFolder = -1)
{
    if (copied)
        *copied = false;
    if (!GoOn(ctx))
        return -1;
    int rc = CopyFileBody(name, sourceDir, destDir, ctx, copied, link, found, destFolder);
    FileDone(ctx, OpKind::Copy);
    return rc;
}

// The folder destDir (ending with a backslash) is the folder outer or lies
// below it.
bool IntoItself(LPCSTR destDir, LPCSTR outer)
{
    char inner[DOS_MAXPATH];
    std::strcpy(inner, destDir);
    size_t length = std::strlen(inner);
    if (length > 3 && inner[length - 1] == '\\')
        inner[length - 1] = 0;
    return DosIsInside(inner, outer) != FALSE;
}

// Walks the folder whose path (ending with a backslash) is sourceDir into
// destDir (ending with one), which both stay as they are.
int CopyEntries(LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx)
{
    size_t length = std::strlen(sourceDir);
    if (length + 4 > size_t(DOS_MAXPATH)) {
        FolderMessage(ctx);
        return -1;
    }
    std::memcpy(sourceDir + length, "*.*", 4);
    FolderWalker walker(sourceDir);
    sourceDir[length] = 0;
    HeldFolder held(destDir);
    while (walker.Next()) {
        int rc = walker.IsFolder() ? CopyTree(walker.Name(), sourceDir, destDir, ctx)
                                   : CopyFileStep(walker.Name(), sourceDir, destDir, ctx, nullptr, walker.IsLink(),
                                       &walker.Entry(), held.Handle());
        if (rc == -1)
            return -1;
    }
    return 0;
}

} // namespace

int CopyOneFile(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx, bool* copied)
{
    char source[DOS_MAXPATH];
    bool link = Join(sourceDir, name, source) && DosIsLink(source);
    return CopyFileStep(name, sourceDir, destDir, ctx, copied, link);
}

int CopyFoundFile(
    const FindData& found, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx, bool* copied, int destFolder)
{
    return CopyFileStep(found.name, sourceDir, destDir, ctx, copied, found.isLink != 0, &found, destFolder);
}

int CopyTree(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx)
{
    size_t sourceLength = std::strlen(sourceDir), destLength = std::strlen(destDir), nameLength = std::strlen(name);
    // Room for name, its backslash and the pattern in both buffers.
    if (sourceLength + nameLength + 5 > size_t(DOS_MAXPATH) || destLength + nameLength + 2 > size_t(DOS_MAXPATH)) {
        FolderMessage(ctx);
        return -1;
    }
    if (!GoOn(ctx))
        return -1;
    char folder[DOS_MAXPATH];
    Join(sourceDir, name, folder);
    if (DosIsLink(folder))
        return CopyFileStep(name, sourceDir, destDir, ctx, nullptr, true);
    // Into itself: the destination is the folder or lies below it.
    if (IntoItself(destDir, folder)) {
        FolderMessage(ctx);
        return -1;
    }
    char dest[DOS_MAXPATH];
    Join(destDir, name, dest);
    char madeName[DOS_MAXNAME] = {};
    char made[DOS_MAXPATH];
    if (DosMkDirFrom(dest, folder, madeName) != 0 || !MadePath(destDir, madeName, made)
        || std::strlen(made) + 2 > size_t(DOS_MAXPATH)) {
        FolderMessage(ctx);
        return -1;
    }

    // Both buffers go one level down: the source by name, the destination
    // by the name of the folder made.
    std::memcpy(sourceDir + sourceLength, name, nameLength);
    std::memcpy(sourceDir + sourceLength + nameLength, "\\", 2);
    size_t madeLength = std::strlen(made);
    std::memcpy(destDir, made, madeLength);
    std::memcpy(destDir + madeLength, "\\", 2);
    int rc = CopyEntries(sourceDir, destDir, ctx);
    sourceDir[sourceLength] = 0;
    destDir[destLength] = 0;
    if (rc == -1)
        return -1;
    // The folder's own bits last, so a read-only source folder was filled first.
    DosKeepMode(folder, made);
    return 0;
}

int CopyDrive(LPCSTR name, LPSTR destDir, const FileOpContext& ctx)
{
    char root[DOS_MAXPATH] = { name[0], ':', '\\', 0 };
    if (IntoItself(destDir, root)) {
        FolderMessage(ctx);
        return -1;
    }
    return CopyEntries(root, destDir, ctx);
}

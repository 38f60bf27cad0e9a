#include "fileops/copy_steps.h"

#include "fileops/folder_walker.h"
#include "fileops/held_folder.h"
#include "fileops/op_message.h"
#include "fileops/op_progress.h"
#include "fileops/tree_links.h"
#include "fileops/walk_roots.h"
#include "platform/base/constants.h"
#include "platform/dos/dos.h"

#include <cctype>
#include <cstring>

namespace {

constexpr WORD KEPT_ATTRIBUTES = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH;
constexpr int WALK_MASK = 0x37 | FIND_SPECIAL;

void FolderMessage(const FileOpContext& ctx)
{
    OpMessage(
        ctx.owner, "Copy Error", MB_OK | MB_ICONEXCLAMATION, "Destination directory already exist No copy performed");
}

void WriteMessage(const FileOpContext& ctx)
{
    OpMessage(ctx.owner, "Copy Error", MB_OK | MB_ICONEXCLAMATION, "Cannot write in destination file");
}

int SourceMessage(const FileOpContext& ctx, LPCSTR name)
{
    OpMessage(ctx.owner, "Copy Error", MB_OK | MB_ICONHAND, "Cannot open source file : %s", name);
    return -1;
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

// A link: made at the destination as the same link. An existing entry of
// that name is replaced only after Yes, only while it is the entry asked
// about, and never when it is the source itself or what the link leads
// to, a folder or a read-only file.
int CopyLink(const FindData& found, int destFolder, LPCSTR destDir, const FileOpContext& ctx, CopiedSource* result)
{
    if (DosFoundId(&found, &result->id) != 0)
        return SourceMessage(ctx, FoundName(found));
    DosEntryId existing;
    if (DosCopyLinkIn(destFolder, &found, nullptr, nullptr, &existing) == 0) {
        result->copied = true;
        return 0;
    }
    if (DosErrno() == DOSERR_CHANGED || DosErrno() == DOSERR_FILE_NOT_FOUND)
        return SourceMessage(ctx, FoundName(found));
    if (DosErrno() != DOSERR_FILE_EXISTS) {
        AccessMessage(ctx, destDir);
        return -1;
    }
    if (!AskOverwrite(ctx, FoundName(found)))
        return 0;
    if (DosCopyLinkIn(destFolder, &found, &existing) != 0) {
        OverwriteRefused(ctx);
        return 0;
    }
    result->copied = true;
    return 0;
}

// A FIFO is made anew, as cp -a makes it; a socket or a device is not
// copied, and the walk goes on after saying so.
int CopySpecial(const FindData& found, int destFolder, LPCSTR destDir, const FileOpContext& ctx, CopiedSource* result)
{
    if (found.special != 'p' || DosFoundId(&found, &result->id) != 0) {
        SourceMessage(ctx, FoundName(found));
        return 0;
    }
    if (DosMkFifoLikeIn(destFolder, &found) == 0) {
        result->copied = true;
        return 0;
    }
    if (DosErrno() != DOSERR_FILE_EXISTS) {
        AccessMessage(ctx, destDir);
        return -1;
    }
    if (AskOverwrite(ctx, FoundName(found)))
        OverwriteRefused(ctx);
    return 0;
}

// One file of a walk, opened through its search and made in the held
// destination folder.
int CopyFileBody(const FindData& found, int destFolder, LPCSTR destDir, const FileOpContext& ctx, CopiedSource* result)
{
    int in = DosOpenFound(&found);
    // Gone since the folder was listed: passed over, as the walk's search
    // passes over what it no longer finds.
    if (in < 0 && DosErrno() == DOSERR_FILE_NOT_FOUND)
        return 0;
    if (in < 0)
        return SourceMessage(ctx, FoundName(found));

    // The destination carries the source's host name; nothing asks for its
    // 8.3 name. A further name of a file this tree's copy has made already
    // becomes one more name of that copy.
    if (ctx.linkMemory >= 0 && DosLinkLikeIn(ctx.linkMemory, destFolder, in) == 0) {
        DosGetFileStamp(in, &result->stamp);
        DosClose(in);
        if (ctx.progress)
            ctx.progress->Copied(long(result->stamp.size));
        result->copied = true;
        result->stamped = true;
        return 0;
    }
    bool fresh = true;
    // A new file gets no DOS bits of its own: the source's come with its
    // extended attributes and its permission bits once the copy is
    // complete, read-only last.
    DosEntryId existing;
    int out = DosCreateNewLikeIn(destFolder, in, DOS_CREATE_EXACT, nullptr, &existing);
    if (out < 0) {
        if (DosErrno() != DOSERR_FILE_EXISTS) {
            AccessMessage(ctx, destDir);
            DosClose(in);
            return -1;
        }
        if (!AskOverwrite(ctx, FoundName(found))) {
            DosClose(in);
            return 0;
        }
        // Only the entry asked about is written over, and never the source
        // itself (one folder in both panes, a hard link, two drives on one
        // folder), a read-only file or one with other links.
        out = DosCreateLikeIn(destFolder, in, existing);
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
    // user chose. The buffer serves only where the host cannot copy the
    // data itself.
    DosCopyEnd end = DosCopyEnd::Done;
    DosCopyData(
        in, out, buffer, COPY_BUFFER_SIZE, [&](long bytes) { return !ctx.progress || ctx.progress->Copied(bytes); },
        &end);
    bool readFailed = end == DosCopyEnd::ReadFailed, stopped = end == DosCopyEnd::Stopped;
    bool complete = end == DosCopyEnd::Done;
    if (complete) {
        // Owner, extended attributes, the exact bits (read-only too) and
        // the times to the nanosecond, while the copy is still open. A
        // file written over takes the source's DOS bits as well, whatever
        // its own extended attributes said.
        DosKeepFileLike(in, out);
        WORD attrib = 0;
        if (!fresh && DosGetAttributesOf(in, &attrib) == 0)
            DosSetAttributesOf(out, attrib & KEPT_ATTRIBUTES);
        if (ctx.linkMemory >= 0)
            DosRememberCopy(ctx.linkMemory, in, out);
    }
    DosFree(buffer);
    DosFileStamp made;
    DosGetFileStamp(out, &made);
    DosGetFileStamp(in, &result->stamp);
    bool closeFailed = DosClose(out) != 0;
    // What a stop, a failed read or a failed close left is removed; after a
    // failed write it stays as written.
    if (stopped || readFailed || (complete && closeFailed))
        DosRemoveMadeIn(destFolder, in, DosEntryId { made.dev, made.ino });
    DosClose(in);
    if (stopped)
        return -1;
    if (readFailed)
        return SourceMessage(ctx, FoundName(found));
    if (!complete || closeFailed) {
        WriteMessage(ctx);
        return -1;
    }
    result->copied = true;
    result->stamped = true;
    return 0;
}

// One entry of a walk, once the user has not chosen to stop.
int CopyFileStep(const FindData& found, int destFolder, LPCSTR destDir, const FileOpContext& ctx, bool* copied)
{
    if (copied)
        *copied = false;
    if (!GoOn(ctx))
        return -1;
    CopiedSource result;
    int rc = CopyFoundFile(found, destFolder, destDir, ctx, &result);
    if (copied)
        *copied = result.copied;
    FileDone(ctx, OpKind::Copy);
    return rc;
}

int CopyFolder(const FindData& found, int destFolder, size_t sourceLength, size_t destLength, LPCSTR destDir,
    const FileOpContext& ctx);

// The entries of the held folder source into the held folder dest; the
// lengths are of the DOS paths they stand for, ending with a backslash.
// *unread: the folder could not be read, and nothing was copied from it.
int CopyEntries(int source, int dest, size_t sourceLength, size_t destLength, LPCSTR destDir, const FileOpContext& ctx,
    bool* unread = nullptr)
{
    FolderWalker walker(source, FIND_HOST_ORDER | FIND_OPENS_FILES);
    bool any = false;
    while (walker.Next()) {
        any = true;
        int rc = walker.IsFolder() ? CopyFolder(walker.Entry(), dest, sourceLength, destLength, destDir, ctx)
                                   : CopyFileStep(walker.Entry(), dest, destDir, ctx, nullptr);
        if (rc == -1)
            return -1;
    }
    if (walker.Failed()) {
        if (unread)
            *unread = !any;
        return -2;
    }
    return 0;
}

// A found folder with its whole tree into the held folder destFolder.
int CopyFolder(const FindData& found, int destFolder, size_t sourceLength, size_t destLength, LPCSTR destDir,
    const FileOpContext& ctx)
{
    size_t nameLength = DosFoundNameLength(&found);
    // Room for the name, its backslash and the pattern in both paths.
    if (sourceLength + nameLength + 5 > size_t(DOS_MAXPATH) || destLength + nameLength + 2 > size_t(DOS_MAXPATH)) {
        FolderMessage(ctx);
        return -1;
    }
    if (!GoOn(ctx))
        return -1;
    HeldFolder source(HeldFolder::Adopt(-1)), made(HeldFolder::Adopt(-1));
    char madeName[DOS_MAXNAME] = {};
    FolderEntry entry = EnterFolderCopy(found, destFolder, 0, &source, &made, madeName);
    if (entry != FolderEntry::Entered)
        return FolderNotEntered(entry, FoundName(found), ctx);
    size_t madeLength = std::strlen(madeName);
    if (destLength + madeLength + 2 > size_t(DOS_MAXPATH)) {
        FolderMessage(ctx);
        return -1;
    }
    bool unread = false;
    int rc = CopyEntries(source.Handle(), made.Handle(), sourceLength + nameLength + 1, destLength + madeLength + 1,
        destDir, ctx, &unread);
    if (rc == -2) {
        // A folder that cannot be read is no copy: its empty copy goes
        // again, so a second try does not meet it.
        if (unread)
            DosRmDirMadeIn(destFolder, made.Handle());
        return SourceMessage(ctx, FoundName(found));
    }
    if (rc == -1)
        return -1;
    // The folder's own bits and times last: a read-only folder is filled
    // first, and its time is not that of its filling.
    DosKeepFolderLike(source.Handle(), made.Handle());
    return 0;
}

// A step's first entry found in its source folder, and its destination
// folder held; false after the message of what is not there.
bool StartStep(
    LPCSTR name, LPCSTR sourceDir, LPCSTR destDir, const FileOpContext& ctx, FoundEntry* found, HeldFolder* dest)
{
    HeldFolder source = HoldStart(ctx, sourceDir);
    if (!source.Valid() || !FindEntryIn(source.Handle(), name, found)) {
        SourceMessage(ctx, name);
        return false;
    }
    *dest = HoldStart(ctx, destDir);
    if (!dest->Valid()) {
        AccessMessage(ctx, destDir);
        return false;
    }
    return true;
}

} // namespace

bool FindEntryIn(int folder, LPCSTR name, FindData* rec) { return FindFirstIn(folder, name, rec, WALK_MASK) == 0; }

FolderEntry EnterFolderCopy(const FindData& found, int destFolder, int holdFlags, HeldFolder* source, HeldFolder* made,
    char (&madeName)[DOS_MAXNAME])
{
    *source = HeldFolder::Found(found, holdFlags);
    if (!source->Valid() && DosErrno() == DOSERR_KEPT_FOLDER) {
        // Into itself is told first, as for any other folder.
        HeldFolder kept = HeldFolder::Found(found);
        return kept.Valid() && DosFolderInside(destFolder, kept.Handle()) ? FolderEntry::IntoItself : FolderEntry::Kept;
    }
    if (!source->Valid())
        return FolderEntry::Unreadable;
    // Into itself: the destination is the folder or lies below it.
    if (DosFolderInside(destFolder, source->Handle()))
        return FolderEntry::IntoItself;
    *made = HeldFolder::Adopt(DosMkDirLikeIn(destFolder, source->Handle(), madeName));
    if (!made->Valid() || !madeName[0])
        return FolderEntry::NotMade;
    return FolderEntry::Entered;
}

int FolderNotEntered(FolderEntry why, LPCSTR name, const FileOpContext& ctx)
{
    if (why == FolderEntry::Unreadable)
        return SourceMessage(ctx, name);
    FolderMessage(ctx);
    return -1;
}

int CopyFoundFile(const FindData& found, int destFolder, LPCSTR destDir, const FileOpContext& ctx, CopiedSource* result)
{
    *result = CopiedSource();
    if (found.isLink)
        return CopyLink(found, destFolder, destDir, ctx, result);
    if (found.special)
        return CopySpecial(found, destFolder, destDir, ctx, result);
    return CopyFileBody(found, destFolder, destDir, ctx, result);
}

int CopyOneFile(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx, bool* copied)
{
    if (copied)
        *copied = false;
    if (!GoOn(ctx))
        return -1;
    HeldFolder dest(HeldFolder::Adopt(-1));
    FoundEntry found;
    if (!StartStep(name, sourceDir, destDir, ctx, &found, &dest))
        return -1;
    return CopyFileStep(found, dest.Handle(), destDir, ctx, copied);
}

int CopyTree(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx)
{
    size_t sourceLength = std::strlen(sourceDir), destLength = std::strlen(destDir);
    if (sourceLength + std::strlen(name) + 5 > size_t(DOS_MAXPATH)) {
        FolderMessage(ctx);
        return -1;
    }
    HeldFolder dest(HeldFolder::Adopt(-1));
    FoundEntry found;
    if (!StartStep(name, sourceDir, destDir, ctx, &found, &dest))
        return -1;
    // A link to a folder is copied as a link, never walked.
    if (!(found.attrib & FA_DIREC) || found.isLink)
        return CopyFileStep(found, dest.Handle(), destDir, ctx, nullptr);
    TreeLinks links(ctx);
    return CopyFolder(found, dest.Handle(), sourceLength, destLength, destDir, links.Context());
}

int CopyDrive(LPCSTR name, LPSTR destDir, const FileOpContext& ctx)
{
    char root[DOS_MAXPATH] = { name[0], ':', '\\', 0 };
    HeldFolder source = HoldStart(ctx, root), dest = HoldStart(ctx, destDir);
    if (!source.Valid()) {
        SourceMessage(ctx, root);
        return -1;
    }
    if (!dest.Valid()) {
        AccessMessage(ctx, destDir);
        return -1;
    }
    if (DosFolderInside(dest.Handle(), source.Handle())) {
        FolderMessage(ctx);
        return -1;
    }
    TreeLinks links(ctx);
    int rc = CopyEntries(source.Handle(), dest.Handle(), 3, std::strlen(destDir), destDir, links.Context());
    return rc == -2 ? SourceMessage(ctx, root) : rc;
}

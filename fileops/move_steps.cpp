#include "fileops/move_steps.h"

#include "fileops/copy_steps.h"
#include "fileops/delete_steps.h"
#include "fileops/drive_guard.h"
#include "fileops/folder_walker.h"
#include "fileops/held_folder.h"
#include "fileops/op_message.h"
#include "fileops/op_progress.h"
#include "fileops/path_buffer.h"
#include "fileops/tree_links.h"
#include "fileops/walk_roots.h"
#include "platform/win/user.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr UINT TELL = MB_OK | MB_ICONEXCLAMATION; // 0x30

int FolderNotMade(HWND owner)
{
    OpMessage(owner, "Copy Error", TELL, "Destination directory already exist No copy performed");
    return -1;
}

bool OnFloppy(LPCSTR path)
{
    int letter = std::toupper(static_cast<unsigned char>(path[0]));
    return letter == 'A' || letter == 'B';
}

// Where a move goes: the held destination folder and its DOS path, and
// whether the sources lie on drive A or B (for the delete's questions).
struct MoveInto {
    int folder;
    LPCSTR destDir;
    bool floppy;
};

// A file, link or special entry of a walk: copied, then its source deleted
// through the walk's search, only after a complete copy and only while the
// source is still as the copy found it; what that delete refuses goes the
// way of DeleteOneFile, which asks. A socket or device is not copied, and
// so stays.
int MoveFoundFile(const FindData& found, const MoveInto& into, const FileOpContext& ctx)
{
    if (!GoOn(ctx))
        return -1;
    CopiedSource copy;
    int rc = CopyFoundFile(found, into.folder, into.destDir, ctx, &copy);
    // Stopped meanwhile (given up during the copy's last call): the source stays.
    if (rc != -1 && copy.copied && !GoOn(ctx))
        rc = -1;
    if (rc != -1 && copy.copied) {
        int gone = copy.stamped ? DosUnlinkFoundUnchanged(&found, copy.stamp) : DosUnlinkFoundAsked(&found, copy.id);
        if (gone != 0 && DosErrno() == DOSERR_CHANGED) {
            // Changed while it was copied: the copy is not the file any
            // more, and the source stays.
            OpMessage(
                ctx.owner, "Copy Error", MB_OK | MB_ICONHAND, "Cannot open source file : %s", LPCSTR(FoundName(found)));
            rc = -1;
        } else if (gone != 0) {
            // The questions go by what the open found of the file, which a
            // walk's listing alone does not tell; their 8.3 name is made
            // only if one is asked.
            FindData asked = found;
            if (copy.stamped && copy.stamp.readOnly)
                asked.attrib |= FA_RDONLY;
            rc = DeleteFoundFile(asked, found.name[0] ? found.name : nullptr, into.floppy, ctx);
        }
    }
    FileDone(ctx, OpKind::Move);
    return rc;
}

int MoveFolder(
    const FindData& found, const MoveInto& into, size_t sourceLength, size_t destLength, const FileOpContext& ctx);

// The content of the held folder source into into.folder; the lengths are
// of the DOS paths they stand for, ending with a backslash.
int MoveContent(int source, const MoveInto& into, size_t sourceLength, size_t destLength, const FileOpContext& ctx,
    bool* unread = nullptr)
{
    FolderWalker walk(source, FIND_HOST_ORDER | FIND_OPENS_FILES);
    if (unread)
        *unread = walk.Failed();
    while (walk.Next()) {
        int rc = walk.IsFolder() ? MoveFolder(walk.Entry(), into, sourceLength, destLength, ctx)
                                 : MoveFoundFile(walk.Entry(), into, ctx);
        if (rc == -1)
            return -1;
    }
    // What could not be read was not moved: its folder stays.
    return walk.Failed() ? -2 : 0;
}

// A found folder made anew in the destination, its content moved, the
// emptied source removed. It stays on its own mount and leaves the home,
// configuration and drives' folders where they are.
int MoveFolder(
    const FindData& found, const MoveInto& into, size_t sourceLength, size_t destLength, const FileOpContext& ctx)
{
    if (!GoOn(ctx))
        return -1;
    size_t nameLength = DosFoundNameLength(&found);
    if (sourceLength + nameLength + 5 > size_t(DOS_MAXPATH) || destLength + nameLength + 2 > size_t(DOS_MAXPATH))
        return FolderNotMade(ctx.owner);
    HeldFolder source(HeldFolder::Adopt(-1)), made(HeldFolder::Adopt(-1));
    char madeName[DOS_MAXNAME] = {};
    FolderEntry entry = EnterFolderCopy(found, into.folder, HOLD_SAME_MOUNT, &source, &made, madeName);
    if (entry == FolderEntry::Kept)
        return CannotDeleteFolder(ctx.owner);
    if (entry != FolderEntry::Entered)
        return FolderNotEntered(entry, FoundName(found), ctx);
    size_t madeLength = std::strlen(madeName);
    if (destLength + madeLength + 2 > size_t(DOS_MAXPATH))
        return FolderNotMade(ctx.owner);
    MoveInto inner { made.Handle(), into.destDir, into.floppy };
    bool unread = false;
    int rc
        = MoveContent(source.Handle(), inner, sourceLength + nameLength + 1, destLength + madeLength + 1, ctx, &unread);
    if (rc == -2) {
        // A folder that cannot be read is not moved: its empty copy goes.
        if (unread)
            DosRmDirMadeIn(into.folder, made.Handle());
        OpMessage(
            ctx.owner, "Copy Error", MB_OK | MB_ICONHAND, "Cannot open source file : %s", LPCSTR(FoundName(found)));
        return -1;
    }
    if (rc == -1)
        return -1;
    // What the source folder was before its files left it.
    DosKeepFolderLike(source.Handle(), made.Handle());
    source.Close();
    if (DosRmDirFound(&found) != 0)
        return CannotDeleteFolder(ctx.owner);
    return 0;
}

// The held source folder and its entry name, for a move's first step;
// false after the message of a source that is not there.
bool FindSource(LPCSTR name, LPCSTR sourceDir, HeldFolder* source, FindData* found, const FileOpContext& ctx)
{
    *source = HoldStart(ctx, sourceDir);
    if (source->Valid() && FindEntryIn(source->Handle(), name, found))
        return true;
    OpMessage(ctx.owner, "Copy Error", MB_OK | MB_ICONHAND, "Cannot open source file : %s", name);
    return false;
}

bool HoldDestination(LPCSTR destDir, HeldFolder* dest, const FileOpContext& ctx)
{
    *dest = HoldStart(ctx, destDir);
    if (dest->Valid())
        return true;
    OpMessage(ctx.owner, "Copy Error", TELL, "The destination path cannot be accessed ");
    return false;
}

} // namespace

bool MovesIntoItself(LPCSTR destDir, LPCSTR folder)
{
    char inner[DOS_MAXPATH];
    std::snprintf(inner, sizeof inner, "%s", destDir);
    if (size_t n = std::strlen(inner); n > 3 && inner[n - 1] == '\\')
        inner[n - 1] = 0;
    return DosIsInside(inner, folder) != FALSE;
}

int MoveOneFile(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx)
{
    if (!GoOn(ctx))
        return -1;
    HeldFolder source(HeldFolder::Adopt(-1)), dest(HeldFolder::Adopt(-1));
    FoundEntry found;
    if (!FindSource(name, sourceDir, &source, &found, ctx) || !HoldDestination(destDir, &dest, ctx))
        return -1;
    return MoveFoundFile(found, MoveInto { dest.Handle(), destDir, OnFloppy(sourceDir) }, ctx);
}

int MoveTree(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx)
{
    if (!GoOn(ctx))
        return -1;
    size_t sourceLength = std::strlen(sourceDir), destLength = std::strlen(destDir);
    if (sourceLength + std::strlen(name) + 5 > size_t(DOS_MAXPATH))
        return FolderNotMade(ctx.owner);
    HeldFolder source(HeldFolder::Adopt(-1)), dest(HeldFolder::Adopt(-1));
    FoundEntry found;
    if (!FindSource(name, sourceDir, &source, &found, ctx) || !HoldDestination(destDir, &dest, ctx))
        return -1;
    MoveInto into { dest.Handle(), destDir, OnFloppy(sourceDir) };
    // A link to a folder is moved as a link, never walked.
    if (found.isLink || !(found.attrib & FA_DIREC))
        return MoveFoundFile(found, into, ctx);
    TreeLinks links(ctx);
    return MoveFolder(found, into, sourceLength, destLength, links.Context());
}

int MoveDrive(LPCSTR name, LPSTR destDir, const FileOpContext& ctx)
{
    if (!DriveMayBeEmptied(ctx.owner, name[0], "Move Error", "moved"))
        return -1;
    char root[DOS_MAXPATH] = { name[0], ':', '\\', 0 };
    HeldFolder source = HoldStart(ctx, root), dest(HeldFolder::Adopt(-1));
    if (!source.Valid()) {
        OpMessage(ctx.owner, "Copy Error", MB_OK | MB_ICONHAND, "Cannot open source file : %s", root);
        return -1;
    }
    if (!HoldDestination(destDir, &dest, ctx))
        return -1;
    if (DosFolderInside(dest.Handle(), source.Handle()))
        return FolderNotMade(ctx.owner);
    TreeLinks links(ctx);
    int rc = MoveContent(
        source.Handle(), MoveInto { dest.Handle(), destDir, OnFloppy(root) }, 3, std::strlen(destDir), links.Context());
    if (rc == -2) {
        OpMessage(ctx.owner, "Copy Error", MB_OK | MB_ICONHAND, "Cannot open source file : %s", root);
        return -1;
    }
    return rc;
}

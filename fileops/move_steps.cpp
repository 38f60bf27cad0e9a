#include "fileops/move_steps.h"

#include "fileops/copy_steps.h"
#include "fileops/delete_steps.h"
#include "fileops/drive_guard.h"
#include "fileops/folder_walker.h"
#include "fileops/held_folder.h"
#include "fileops/op_message.h"
#include "fileops/op_progress.h"
#include "fileops/path_buffer.h"
#include "platform/win/user.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr UINT TELL = MB_OK | MB_ICONEXCLAMATION; // 0x30

int FolderNotMade(HWND owner)
{
    OpMessage(owner, "Copy Error", TELL, "Destination directory already exist No copy performed");
    return -1;
}

// A file or link of a walk: copied, then deleted through the walk's search
// once the copy is complete; what that delete refuses goes the way of
// DeleteOneFile, which asks.
int MoveFoundFile(const FindData& found, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx, int destFolder)
{
    if (!GoOn(ctx))
        return -1;
    bool copied = false;
    int rc = CopyFoundFile(found, sourceDir, destDir, ctx, &copied, destFolder);
    if (rc != -1 && copied && DosUnlinkFound(&found) != 0)
        rc = DeleteOneFile(found.name, sourceDir, ctx);
    FileDone(ctx, OpKind::Move);
    return rc;
}

// The content of one folder (sourcePattern holds its path with "*.*")
// into destDir. Restores sourcePattern.
int MoveContent(LPSTR sourcePattern, LPSTR destDir, const FileOpContext& ctx)
{
    size_t patternAt = std::strlen(sourcePattern) - 3;
    FolderWalker walk(sourcePattern);
    HeldFolder held(destDir);
    while (walk.Next()) {
        sourcePattern[patternAt] = 0;
        int rc = walk.IsFolder() ? MoveTree(walk.Name(), sourcePattern, destDir, ctx)
                                 : MoveFoundFile(walk.Entry(), sourcePattern, destDir, ctx, held.Handle());
        std::memcpy(sourcePattern + patternAt, "*.*", 4);
        if (rc == -1)
            return -1;
    }
    return 0;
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
    bool copied = false;
    int rc = CopyOneFile(name, sourceDir, destDir, ctx, &copied);
    // Skipped, incomplete, stopped or onto itself (CopyOneFile tells a
    // complete copy of another file only): the source stays.
    if (rc != -1 && copied)
        rc = DeleteOneFile(name, sourceDir, ctx);
    FileDone(ctx, OpKind::Move);
    return rc;
}

int MoveTree(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx)
{
    size_t sourceBase = std::strlen(sourceDir);
    size_t destBase = std::strlen(destDir);
    auto restore = [&](int rc) {
        sourceDir[sourceBase] = 0;
        destDir[destBase] = 0;
        return rc;
    };
    if (!GoOn(ctx))
        return -1;
    if (!AppendPath(sourceDir, name))
        return restore(FolderNotMade(ctx.owner));
    // A link to a folder is moved as a link, never walked.
    if (DosIsLink(sourceDir)) {
        restore(0);
        return MoveOneFile(name, sourceDir, destDir, ctx);
    }
    // Nothing moves into itself.
    if (MovesIntoItself(destDir, sourceDir))
        return restore(FolderNotMade(ctx.owner));
    // The new folder keeps the source's host name; its 8.3 name may differ.
    char made[DOS_MAXNAME] = {};
    if (!AppendPath(destDir, name) || DosMkDirFrom(destDir, sourceDir, made) != 0 || !made[0])
        return restore(FolderNotMade(ctx.owner));
    destDir[destBase] = 0;
    if (!AppendPath(destDir, made) || !AppendPath(destDir, "\\") || !AppendPath(sourceDir, "\\*.*"))
        return restore(FolderNotMade(ctx.owner));
    if (MoveContent(sourceDir, destDir, ctx) == -1)
        return restore(-1);
    sourceDir[std::strlen(sourceDir) - 4] = 0; // the folder itself
    if (DosRmDir(sourceDir) != 0) {
        OpMessage(ctx.owner, "Delete Error", TELL, "Directory cannot be deleted");
        return restore(-1);
    }
    return restore(0);
}

int MoveDrive(LPCSTR name, LPSTR destDir, const FileOpContext& ctx)
{
    if (!DriveMayBeEmptied(ctx.owner, name[0], "Move Error", "moved"))
        return -1;
    char root[DOS_MAXPATH] = { name[0], ':', '\\', 0 };
    if (MovesIntoItself(destDir, root))
        return FolderNotMade(ctx.owner);
    AppendPath(root, "*.*");
    return MoveContent(root, destDir, ctx);
}

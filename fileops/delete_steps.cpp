#include "fileops/delete_steps.h"

#include "fileops/drive_guard.h"
#include "fileops/folder_walker.h"
#include "fileops/op_message.h"
#include "fileops/op_progress.h"
#include "fileops/path_buffer.h"
#include "platform/win/user.h"

#include <cctype>
#include <cstring>

namespace {

constexpr UINT ASK_READ_ONLY = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2; // 0x124
constexpr UINT ASK_WRITE_PROTECT = MB_RETRYCANCEL | MB_ICONEXCLAMATION; // 0x35
constexpr UINT TELL = MB_OK | MB_ICONEXCLAMATION; // 0x30

// A disk that tells a refusal as write protection: A:, B:, a read-only medium.
bool OnFloppy(LPCSTR path) { return DosWriteProtectable(path) != FALSE; }

int CannotDeleteFolder(HWND owner)
{
    OpMessage(owner, "Delete Error", TELL, "Directory cannot be deleted");
    return -1;
}

// One file, with the read-only and write-protect questions.
int DeleteFileBody(LPCSTR name, LPCSTR folder, const FileOpContext& ctx)
{
    char path[DOS_MAXPATH];
    if (!JoinPath(path, folder, name))
        return CannotDeleteFolder(ctx.owner);
    if (DosUnlink(path) == 0)
        return 0;
    // Gone already (another program deleted it since the list was read):
    // nothing is left to delete, and it was never read-only.
    if (DosErrno() == DOSERR_FILE_NOT_FOUND)
        return 0;
    // A link goes as a link (DosUnlink never follows one); its attributes
    // are those of what it points to, which are never changed.
    bool link = DosIsLink(path);
    WORD attrib = 0;
    if (link || DosGetAttributes(path, &attrib) != 0)
        attrib = 0;
    bool floppy = OnFloppy(path);
    auto clearAndDelete = [&] { return (link || DosSetAttributes(path, 0) == 0) && DosUnlink(path) == 0; };

    if ((attrib & FA_RDONLY) || !floppy) {
        if (OpMessage(ctx.owner, "Delete Warning", ASK_READ_ONLY,
                "file : %s is read only Do you really want to delete it ?", name)
            != IDYES)
            return 0;
        if (clearAndDelete() || !floppy)
            return 0;
        if (OpMessage(ctx.owner, "Delete Error", ASK_WRITE_PROTECT,
                "The destination path cannot be accessed Check if the disk is not write protected")
            != IDRETRY)
            return -1;
        if (clearAndDelete())
            return 0;
        OpMessage(ctx.owner, "Delete Error", TELL, "The destination path cannot still be accessed");
        return -1;
    }
    if (OpMessage(ctx.owner, "Delete Error", ASK_WRITE_PROTECT,
            "The destination path cannot be accessed Check if the disk is not write protected")
        != IDRETRY)
        return -1;
    if (DosUnlink(path) == 0)
        return 0;
    OpMessage(ctx.owner, "Delete Error", TELL, "The destination path cannot be accessed");
    return -1;
}

// A file or link of a walk: deleted through the walk's search, which
// resolves no path; what that refuses goes the way of DeleteOneFile, which
// asks.
int DeleteFoundFile(const FindData& found, LPCSTR folder, const FileOpContext& ctx)
{
    bool counted = ctx.progress && ctx.progress->Kind() == OpKind::Delete;
    if (counted && !GoOn(ctx))
        return -1;
    // A name whose path would not fit stops the delete as it does there.
    bool fits = std::strlen(folder) + std::strlen(found.name) < size_t(DOS_MAXPATH);
    int rc = fits && DosUnlinkFound(&found) == 0 ? 0 : DeleteFileBody(found.name, folder, ctx);
    if (counted)
        FileDone(ctx, OpKind::Delete);
    return rc;
}

// The content of one folder (pattern holds its path with "*.*"), each
// folder removed right after its own content. Restores pattern. The walk
// needs no stored bits: folders and links show without them.
int DeleteContent(LPSTR pattern, const FileOpContext& ctx)
{
    size_t patternAt = std::strlen(pattern) - 3;
    FolderWalker walk(pattern, FIND_NO_STORED_BITS);
    while (walk.Next()) {
        pattern[patternAt] = 0;
        int rc = walk.IsFolder() ? DeleteTree(walk.Name(), pattern, ctx) : DeleteFoundFile(walk.Entry(), pattern, ctx);
        std::memcpy(pattern + patternAt, "*.*", 4);
        if (rc == -1)
            return -1;
    }
    return 0;
}

} // namespace

int DeleteOneFile(LPCSTR name, LPCSTR folder, const FileOpContext& ctx)
{
    // The delete half of a move goes with its copy: no stop between them.
    if (!ctx.progress || ctx.progress->Kind() != OpKind::Delete)
        return DeleteFileBody(name, folder, ctx);
    if (!GoOn(ctx))
        return -1;
    int rc = DeleteFileBody(name, folder, ctx);
    FileDone(ctx, OpKind::Delete);
    return rc;
}

int DeleteTree(LPCSTR name, LPSTR folder, const FileOpContext& ctx)
{
    if (!GoOn(ctx))
        return -1;
    size_t base = std::strlen(folder);
    if (!AppendPath(folder, name))
        return CannotDeleteFolder(ctx.owner);
    if (DosIsLink(folder)) {
        folder[base] = 0;
        return DeleteOneFile(name, folder, ctx);
    }
    int rc = -1;
    if (!AppendPath(folder, "\\*.*"))
        CannotDeleteFolder(ctx.owner);
    else if (DeleteContent(folder, ctx) == 0) {
        folder[std::strlen(folder) - 4] = 0; // the folder itself
        rc = DosRmDir(folder) == 0 ? 0 : CannotDeleteFolder(ctx.owner);
    }
    folder[base] = 0;
    return rc;
}

int DeleteDrive(LPCSTR name, const FileOpContext& ctx)
{
    if (!DriveMayBeEmptied(ctx.owner, name[0], "Delete Error", "deleted"))
        return -1;
    char root[DOS_MAXPATH] = { name[0], ':', '\\', '*', '.', '*', 0 };
    return DeleteContent(root, ctx);
}

#include "fileops/delete_steps.h"

#include "fileops/copy_steps.h"
#include "fileops/drive_guard.h"
#include "fileops/folder_walker.h"
#include "fileops/held_folder.h"
#include "fileops/op_message.h"
#include "fileops/op_progress.h"
#include "fileops/path_buffer.h"
#include "fileops/walk_roots.h"
#include "platform/win/user.h"

#include <cctype>
#include <cstring>

namespace {

constexpr UINT ASK_READ_ONLY = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2; // 0x124
constexpr UINT ASK_WRITE_PROTECT = MB_RETRYCANCEL | MB_ICONEXCLAMATION; // 0x35
constexpr UINT TELL = MB_OK | MB_ICONEXCLAMATION; // 0x30

// A disk that tells a refusal as write protection: A:, B:, a read-only medium.
bool OnFloppy(LPCSTR path) { return DosWriteProtectable(path) != FALSE; }

// One entry of a walk, with the read-only and write-protect questions.
int DeleteFoundBody(const FindData& found, LPCSTR name, bool floppy, const FileOpContext& ctx)
{
    if (DosUnlinkFound(&found) == 0)
        return 0;
    // Gone already (another program deleted it since the list was read),
    // or another entry in its place: nothing of what was listed is left to
    // delete, and nothing to ask about.
    DosEntryId asked;
    if (DosErrno() == DOSERR_FILE_NOT_FOUND || DosErrno() == DOSERR_CHANGED || DosFoundId(&found, &asked) != 0)
        return 0;
    // A link goes as a link; its attributes are those of what it points
    // to, which are never changed.
    bool link = found.isLink != 0;
    WORD attrib = link ? 0 : found.attrib;
    // The 8.3 name is made only now, for the question.
    char madeName[DOS_MAXNAME] = {};
    if (!name) {
        DosFoundName(&found, madeName);
        name = madeName;
    }
    // After a question, only the entry asked about is changed: should its
    // name lead elsewhere by then, it stays, and the delete goes on.
    bool changed = false;
    auto clearAndDelete = [&] {
        bool done = (link || DosSetAttributesFound(&found, 0, asked) == 0) && DosUnlinkFoundAsked(&found, asked) == 0;
        changed = !done && DosErrno() == DOSERR_CHANGED;
        return done;
    };

    if ((attrib & FA_RDONLY) || !floppy) {
        if (OpMessage(ctx.owner, "Delete Warning", ASK_READ_ONLY,
                "file : %s is read only Do you really want to delete it ?", name)
            != IDYES)
            return 0;
        if (clearAndDelete() || changed || !floppy)
            return 0;
        if (OpMessage(ctx.owner, "Delete Error", ASK_WRITE_PROTECT,
                "The destination path cannot be accessed Check if the disk is not write protected")
            != IDRETRY)
            return -1;
        if (clearAndDelete() || changed)
            return 0;
        OpMessage(ctx.owner, "Delete Error", TELL, "The destination path cannot still be accessed");
        return -1;
    }
    if (OpMessage(ctx.owner, "Delete Error", ASK_WRITE_PROTECT,
            "The destination path cannot be accessed Check if the disk is not write protected")
        != IDRETRY)
        return -1;
    if (DosUnlinkFoundAsked(&found, asked) == 0 || DosErrno() == DOSERR_CHANGED)
        return 0;
    OpMessage(ctx.owner, "Delete Error", TELL, "The destination path cannot be accessed");
    return -1;
}

// A delete's own file, as a step of its progress; the delete half of a
// move goes with its copy, with no stop between them.
int DeleteStep(const FindData& found, LPCSTR name, bool floppy, const FileOpContext& ctx)
{
    bool counted = ctx.progress && ctx.progress->Kind() == OpKind::Delete;
    if (counted && !GoOn(ctx))
        return -1;
    int rc = DeleteFoundBody(found, name, floppy, ctx);
    if (counted)
        FileDone(ctx, OpKind::Delete);
    return rc;
}

int DeleteFolder(const FindData& found, size_t length, bool floppy, const FileOpContext& ctx);

// The content of the held folder, whose DOS path (ending with a backslash)
// is length long; each folder removed right after its own content. The
// walk needs no 8.3 names but for the questions.
int DeleteContent(int folder, size_t length, bool floppy, const FileOpContext& ctx)
{
    FolderWalker walk(folder, FIND_HOST_ORDER);
    while (walk.Next()) {
        int rc = walk.IsFolder()
            ? DeleteFolder(walk.Entry(), length, floppy, ctx)
            : (length + walk.NameLength() < size_t(DOS_MAXPATH) ? DeleteStep(walk.Entry(), nullptr, floppy, ctx)
                                                                : CannotDeleteFolder(ctx.owner));
        if (rc == -1)
            return -1;
    }
    // What could not be read was not deleted: its folder stays.
    return walk.Failed() ? CannotDeleteFolder(ctx.owner) : 0;
}

// A found folder with everything in it. The folder is held while its
// content goes, and let go before it is removed.
int DeleteFolder(const FindData& found, size_t length, bool floppy, const FileOpContext& ctx)
{
    if (!GoOn(ctx))
        return -1;
    size_t inner = length + DosFoundNameLength(&found) + 1;
    // Room for the name, its backslash and the pattern.
    if (inner + 3 >= size_t(DOS_MAXPATH))
        return CannotDeleteFolder(ctx.owner);
    HeldFolder held = HeldFolder::Found(found, HOLD_SAME_MOUNT);
    if (!held.Valid())
        return CannotDeleteFolder(ctx.owner);
    if (DeleteContent(held.Handle(), inner, floppy, ctx) == -1)
        return -1;
    held.Close();
    return DosRmDirFound(&found) == 0 ? 0 : CannotDeleteFolder(ctx.owner);
}

} // namespace

int CannotDeleteFolder(HWND owner)
{
    OpMessage(owner, "Delete Error", TELL, "Directory cannot be deleted");
    return -1;
}

int DeleteFoundFile(const FindData& found, LPCSTR name, bool floppy, const FileOpContext& ctx)
{
    return DeleteFoundBody(found, name, floppy, ctx);
}

int DeleteOneFile(LPCSTR name, LPCSTR folder, const FileOpContext& ctx)
{
    char path[DOS_MAXPATH];
    if (!JoinPath(path, folder, name))
        return CannotDeleteFolder(ctx.owner);
    HeldFolder held = HoldStart(ctx, folder);
    FoundEntry found;
    // A file (or folder) already gone leaves nothing to delete.
    if (!held.Valid() || !FindEntryIn(held.Handle(), name, &found))
        return 0;
    return DeleteStep(found, name, OnFloppy(folder), ctx);
}

int DeleteTree(LPCSTR name, LPSTR folder, const FileOpContext& ctx)
{
    if (!GoOn(ctx))
        return -1;
    size_t base = std::strlen(folder);
    if (base + std::strlen(name) + 5 > size_t(DOS_MAXPATH))
        return CannotDeleteFolder(ctx.owner);
    HeldFolder held = HoldStart(ctx, folder);
    FoundEntry found;
    if (!held.Valid() || !FindEntryIn(held.Handle(), name, &found))
        return CannotDeleteFolder(ctx.owner);
    // A link is removed as a link, never walked.
    if (found.isLink || !(found.attrib & FA_DIREC))
        return DeleteStep(found, name, OnFloppy(folder), ctx);
    return DeleteFolder(found, base, OnFloppy(folder), ctx);
}

int DeleteDrive(LPCSTR name, const FileOpContext& ctx)
{
    if (!DriveMayBeEmptied(ctx.owner, name[0], "Delete Error", "deleted"))
        return -1;
    char root[DOS_MAXPATH] = { name[0], ':', '\\', 0 };
    HeldFolder held = HoldStart(ctx, root);
    if (!held.Valid())
        return CannotDeleteFolder(ctx.owner);
    return DeleteContent(held.Handle(), 3, OnFloppy(root), ctx);
}

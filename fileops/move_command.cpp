/*
 * Moves the entries taking part in a right drag into the other pane's folder. DropMove creates one
 * shared DropMoveOperation and hands it to FileOperation::Start, which works through the overrides
 * below. MayStart uses MayMove to refuse the whole drop before anything changes, HasRoom and
 * Confirmation take the counted totals, and Step hands one entry to the move step for its kind.
 * The destination is fixed in the constructor and shared by all these checks and steps.
 */
#include "fileops/move_command.h"

#include "entries/entry_list.h"
#include "fileops/confirm_dialog.h"
#include "fileops/drive_guard.h"
#include "fileops/file_operation.h"
#include "fileops/move_steps.h"
#include "fileops/op_message.h"
#include "fileops/path_buffer.h"

#include <cstdio>

namespace {

bool IsDrive(const FileEntry& e) { return e.kind == KIND_FIXED || e.kind == KIND_FLOPPY; }

bool MovesFromUpper(const FileEntry& e)
{
    return (e.selected || e.grabbed) && (e.kind == KIND_FILE || e.kind == KIND_FOLDER || IsDrive(e));
}

bool MovesFromLower(const FileEntry& e)
{
    return (e.selected || e.grabbed) && (e.kind == KIND_FILE || e.kind == KIND_FOLDER);
}

// Nothing is moved into itself and no drive is emptied that may not be:
// checked for every entry before anything changes.
bool MayMove(EntryList* list, EntryTest takesPart, LPCSTR sourceDir, LPCSTR destDir, HWND owner)
{
    // The list keeps its own position, so the check has to start it from the top.
    list->Rewind();
    while (FileEntry* e = list->Next()) {
        // A file cannot contain the destination, so folders and drives are all that need checking.
        if (!takesPart(*e) || e->kind == KIND_FILE)
            continue;
        char folder[DOS_MAXPATH];
        if (IsDrive(*e)) {
            if (!DriveMayBeEmptied(owner, e->name[0], "Move Error", "moved"))
                return false;
            std::snprintf(folder, sizeof folder, "%c:\\", e->name[0]);
        } else if (!JoinPath(folder, sourceDir, e->name) || DosIsLink(folder)) {
            continue; // a link moves as a link; a name too long fails before anything is made
        }
        if (MovesIntoItself(destDir, folder)) {
            OpMessage(owner, "Move Error", MB_OK | MB_ICONEXCLAMATION, "Cannot move %s into itself No move performed",
                folder);
            return false;
        }
    }
    return true;
}

class DropMoveOperation : public FileOperation {
public:
    DropMoveOperation(const FileOpContext& ctx, int pane)
        : FileOperation(ctx, OpKind::Move, pane, pane == 1 ? MovesFromUpper : MovesFromLower, true)
    {
        (pane == 1 ? ctx.path2 : ctx.path1)->FolderTo(destDir);
    }

protected:
    // A drop onto the drives view does nothing.
    bool MayStart() override { return destDir[0] && MayMove(list, takesPart, sourceDir, destDir, ctx.owner); }
    bool HasRoom(const SelectionTotals& totals) override
    {
        return CheckMoveSpace(ctx.owner, pane, sourceDir, destDir, totals, QueryFreeBytes(destDir));
    }
    TDialog* Confirmation(const SelectionTotals& totals) override
    {
        // A move is a copy and a delete in one, so either setting alone keeps the question:
        // confirmCopy 0 with confirmDelete 1 still builds the dialog.
        if (ctx.confirmCopy == 0 && ctx.confirmDelete == 0)
            return nullptr;
        return new TConfirmDialog(
            ctx.window, CONFIRM_DIALOG_ID, "Move", sourceDir, destDir, totals.fileCount, totals.folderCount);
    }
    int Step(const FileEntry& e) override
    {
        if (e.kind == KIND_FILE)
            return MoveOneFile(e.name, sourceDir, destDir, ctx);
        if (e.kind == KIND_FOLDER)
            return MoveTree(e.name, sourceDir, destDir, ctx);
        // The entry tests let through files, folders and drives, so what is left here is a drive.
        return MoveDrive(e.name, destDir, ctx);
    }
    // Both panes.
    LPARAM Rescanned() const override { return 0; }

    char Drive() const override { return destDir[0]; }

private:
    char destDir[DOS_MAXPATH];
};

} // namespace

void DropMove(const FileOpContext& ctx, WPARAM sourcePane)
{
    // Without this check the constructor would take any value but 1 for the lower pane.
    if (sourcePane != 1 && sourcePane != 2)
        return;
    FileOperation::Start(std::make_shared<DropMoveOperation>(ctx, int(sourcePane)));
}

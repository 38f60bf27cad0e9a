#include "fileops/move_command.h"

#include "entries/entry_list.h"
#include "fileops/confirm_dialog.h"
#include "fileops/drive_guard.h"
#include "fileops/move_steps.h"
#include "fileops/op_message.h"
#include "fileops/op_progress.h"
#include "fileops/path_buffer.h"
#include "fileops/selection_totals.h"
#include "platform/owl/application.h"
#include "platform/owl/windows_object.h"
#include "platform/win/user.h"
#include "res/filer_messages.h"

#include <cstdio>
#include <cstring>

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
bool MayStart(EntryList* list, EntryTest takesPart, LPCSTR sourceDir, LPCSTR destDir, HWND owner)
{
    list->Rewind();
    while (FileEntry* e = list->Next()) {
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

} // namespace

void DropMove(const FileOpContext& command, WPARAM sourcePane)
{
    FileOpContext ctx = command;
    if (sourcePane != 1 && sourcePane != 2)
        return;
    EntryList* list = sourcePane == 1 ? ctx.list1 : ctx.list2;
    const PanePath& panePath = sourcePane == 1 ? *ctx.path1 : *ctx.path2;
    char sourceDir[DOS_MAXPATH], destDir[DOS_MAXPATH];
    panePath.FolderTo(sourceDir);
    (sourcePane == 1 ? ctx.path2 : ctx.path1)->FolderTo(destDir);
    if (!destDir[0])
        return;
    EntryTest takesPart = sourcePane == 1 ? MovesFromUpper : MovesFromLower;
    if (!MayStart(list, takesPart, sourceDir, destDir, ctx.owner))
        return;

    OpProgress progress(ctx, OpKind::Move);
    ctx.progress = &progress;
    SetCursor(ctx.waitCursor);
    SelectionTotals totals;
    CountChosen(list, panePath, takesPart, &totals, &progress);
    SetCursor(ctx.arrowCursor);
    // Stopped while counting: nothing has changed, as after a failed check.
    if (progress.Stopped())
        return;
    if (!CheckMoveSpace(ctx.owner, int(sourcePane), sourceDir, destDir, totals, QueryFreeBytes(destDir)))
        return;
    progress.Start(totals.totalBytes, totals.fileCount);

    *ctx.busy = 1;
    if (ctx.confirmCopy || ctx.confirmDelete) {
        auto* dialog = new TConfirmDialog(
            ctx.window, CONFIRM_DIALOG_ID, "Move", sourceDir, destDir, totals.fileCount, totals.folderCount);
        if (ctx.window->GetApplication()->ExecDialog(dialog) != IDOK) {
            list->ClearGrabs(); // the drag ends
            *ctx.busy = 0;
            return;
        }
    }

    SetCursor(ctx.waitCursor);
    list->Rewind();
    while (FileEntry* e = list->Next()) {
        if (!takesPart(*e))
            continue;
        int rc = e->kind == KIND_FILE ? MoveOneFile(e->name, sourceDir, destDir, ctx)
            : e->kind == KIND_FOLDER  ? MoveTree(e->name, sourceDir, destDir, ctx)
                                      : MoveDrive(e->name, destDir, ctx);
        if (rc == -1) {
            list->Grab(e, 0);
            SetCursor(ctx.arrowCursor);
            *ctx.busy = 0;
            return;
        }
    }
    SetCursor(ctx.arrowCursor);
    *ctx.busy = 0;
    SendMessage(ctx.owner, WM_REFRESH, 0, 0);
    list->ClearGrabs(); // the drag ends
}

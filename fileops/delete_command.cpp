#include "fileops/delete_command.h"

#include "entries/entry_list.h"
#include "fileops/confirm_delete_dialog.h"
#include "fileops/delete_steps.h"
#include "fileops/drive_guard.h"
#include "fileops/op_progress.h"
#include "fileops/selection_totals.h"
#include "platform/owl/application.h"
#include "platform/owl/windows_object.h"
#include "platform/win/user.h"
#include "res/filer_messages.h"

#include <cstdio>
#include <cstring>

namespace {

bool AnySelected(EntryList* list)
{
    list->Rewind();
    while (FileEntry* e = list->Next())
        if (SelectedOnly(*e))
            return true;
    return false;
}

bool IsDrive(const FileEntry& e) { return e.kind == KIND_FIXED || e.kind == KIND_FLOPPY; }

// Every selected drive may be emptied; else its message, and nothing goes.
bool DrivesMayGo(EntryList* list, HWND owner)
{
    list->Rewind();
    while (FileEntry* e = list->Next())
        if (SelectedOnly(*e) && IsDrive(*e) && !DriveMayBeEmptied(owner, e->name[0], "Delete Error", "deleted"))
            return false;
    return true;
}

} // namespace

void DeleteSelection(const FileOpContext& command)
{
    FileOpContext ctx = command;
    int pane = AnySelected(ctx.list1) ? 1 : AnySelected(ctx.list2) ? 2 : 0;
    if (pane == 0)
        return;
    EntryList* list = pane == 1 ? ctx.list1 : ctx.list2;
    const PanePath& panePath = pane == 1 ? *ctx.path1 : *ctx.path2;
    if (!DrivesMayGo(list, ctx.owner))
        return;

    OpProgress progress(ctx, OpKind::Delete);
    ctx.progress = &progress;
    SetCursor(ctx.waitCursor);
    SelectionTotals totals;
    CountChosen(list, panePath, SelectedOnly, &totals, &progress);
    SetCursor(ctx.arrowCursor);
    // Stopped while counting: nothing has changed.
    if (progress.Stopped())
        return;
    progress.Start(totals.totalBytes, totals.fileCount);

    // The drives view's folder is empty.
    char sourceDir[DOS_MAXPATH];
    panePath.FolderTo(sourceDir);

    *ctx.busy = 1;
    if (ctx.confirmDelete) {
        auto* dialog = new TConfirmDeleteDialog(
            ctx.window, CONFIRM_DELETE_DIALOG_ID, sourceDir, totals.fileCount, totals.folderCount);
        if (ctx.window->GetApplication()->ExecDialog(dialog) != IDOK) {
            *ctx.busy = 0;
            return;
        }
    }

    SetCursor(ctx.waitCursor);
    list->Rewind();
    while (FileEntry* e = list->Next()) {
        if (!SelectedOnly(*e))
            continue;
        int rc = e->kind == KIND_FILE ? DeleteOneFile(e->name, sourceDir, ctx)
            : e->kind == KIND_FOLDER  ? DeleteTree(e->name, sourceDir, ctx)
                                      : DeleteDrive(e->name, ctx);
        if (rc == -1) {
            SetCursor(ctx.arrowCursor);
            *ctx.busy = 0;
            return;
        }
    }
    *ctx.busy = 0;
    SendMessage(ctx.owner, WM_REFRESH, 0, pane);
    SetCursor(ctx.arrowCursor);
}

#include "fileops/drop_copy.h"

#include "entries/entry_list.h"
#include "fileops/confirm_dialog.h"
#include "fileops/copy_steps.h"
#include "fileops/move_steps.h"
#include "fileops/op_message.h"
#include "fileops/op_progress.h"
#include "fileops/path_buffer.h"
#include "fileops/selection_totals.h"
#include "platform/dos/dos.h"
#include "platform/owl/application.h"
#include "platform/win/user.h"
#include "res/filer_messages.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// No folder or drive taking part holds the destination: checked for every
// entry before anything is copied. A link is copied as a link, not walked.
bool NoneIntoItself(EntryList* list, LPCSTR sourceDir, LPCSTR destDir, HWND owner)
{
    list->Rewind();
    while (FileEntry* e = list->Next()) {
        if (!SelectedOrGrabbed(*e) || e->kind == KIND_FILE)
            continue;
        char folder[DOS_MAXPATH];
        if (e->kind != KIND_FOLDER)
            std::snprintf(folder, sizeof folder, "%c:\\", e->name[0]);
        else if (!JoinPath(folder, sourceDir, e->name) || DosIsLink(folder))
            continue; // a name too long fails in its step before anything is made
        if (MovesIntoItself(destDir, folder)) {
            OpMessage(owner, "Copy Error", MB_OK | MB_ICONEXCLAMATION,
                "Destination directory already exist No copy performed");
            return false;
        }
    }
    return true;
}

} // namespace

void DropCopy(const FileOpContext& command, WPARAM sourcePane)
{
    FileOpContext ctx = command;
    if (sourcePane != 1 && sourcePane != 2)
        return;
    bool upper = sourcePane == 1;
    EntryList* list = upper ? ctx.list1 : ctx.list2;
    const PanePath& panePath = upper ? *ctx.path1 : *ctx.path2;
    char sourceDir[DOS_MAXPATH], destDir[DOS_MAXPATH];
    panePath.FolderTo(sourceDir);
    (upper ? ctx.path2 : ctx.path1)->FolderTo(destDir);
    // A drop onto the drives view does nothing.
    if (!destDir[0])
        return;
    destDir[0] = char(std::toupper(static_cast<unsigned char>(destDir[0])));
    if (!NoneIntoItself(list, sourceDir, destDir, ctx.owner))
        return;

    OpProgress progress(ctx, OpKind::Copy);
    ctx.progress = &progress;
    SelectionTotals totals;
    SetCursor(ctx.waitCursor);
    CountChosen(list, panePath, SelectedOrGrabbed, &totals, &progress);
    SetCursor(ctx.arrowCursor);
    // Stopped while counting: nothing has changed, as after a failed check.
    if (progress.Stopped())
        return;
    if (!CheckCopySpace(ctx.owner, int(sourcePane), destDir, totals, QueryFreeBytes(destDir)))
        return;
    progress.Start(totals.totalBytes, totals.fileCount);

    *ctx.busy = 1;
    if (ctx.confirmCopy != 0) {
        int answer = ctx.window->GetApplication()->ExecDialog(new TConfirmDialog(
            ctx.window, CONFIRM_DIALOG_ID, "Copy", sourceDir, destDir, totals.fileCount, totals.folderCount));
        if (answer != IDOK) {
            *ctx.busy = 0;
            list->ClearGrabs(); // the drag ends
            return;
        }
    }

    SetCursor(ctx.waitCursor);
    list->Rewind();
    while (FileEntry* e = list->Next()) {
        if (!SelectedOrGrabbed(*e))
            continue;
        int rc = 0;
        if (e->kind == KIND_FILE)
            rc = CopyOneFile(e->name, sourceDir, destDir, ctx);
        else if (e->kind == KIND_FOLDER)
            rc = CopyTree(e->name, sourceDir, destDir, ctx);
        else
            rc = CopyDrive(e->name, destDir, ctx);
        if (rc == -1) {
            // The copies made so far stay; the panes are read again later.
            list->Grab(e, 0);
            SetCursor(ctx.arrowCursor);
            *ctx.busy = 0;
            return;
        }
    }
    SetCursor(ctx.arrowCursor);
    *ctx.busy = 0;
    SendMessage(ctx.owner, WM_REFRESH, 0, upper ? 2 : 1);
    list->ClearGrabs(); // the drag ends
}

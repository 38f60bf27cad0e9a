#include "fileops/file_operation.h"

#include "entries/entry_list.h"
#include "fileops/busy_flag.h"
#include "fileops/wait_cursor.h"
#include "platform/owl/application.h"
#include "platform/owl/dialog.h"
#include "platform/win/user.h"
#include "res/filer_messages.h"

FileOperation::FileOperation(const FileOpContext& ctx, OpKind kind, int pane, EntryTest takesPart, bool drag)
    : ctx(ctx)
    , pane(pane)
    , list(pane == 1 ? ctx.list1 : ctx.list2)
    , path(pane == 1 ? *ctx.path1 : *ctx.path2)
    , takesPart(takesPart)
    , kind(kind)
    , drag(drag)
{
    path.FolderTo(sourceDir);
}

void FileOperation::Run()
{
    if (!MayStart())
        return;
    OpProgress progress(ctx, kind);
    ctx.progress = &progress;
    SelectionTotals totals;
    {
        WaitCursor wait(ctx);
        CountChosen(list, path, takesPart, &totals, &progress);
    }
    // Stopped while counting: nothing has changed, as after a failed check.
    if (progress.Stopped() || !HasRoom(totals))
        return;
    progress.Start(totals.totalBytes, totals.fileCount);
    if (!Work(totals))
        return;
    SendMessage(ctx.owner, WM_REFRESH, 0, Rescanned());
    if (drag)
        list->ClearGrabs();
}

bool FileOperation::Work(const SelectionTotals& totals)
{
    BusyFlag busy(ctx.busy);
    if (TDialog* dialog = Confirmation(totals)) {
        if (ctx.window->GetApplication()->ExecDialog(dialog) != IDOK) {
            if (drag)
                list->ClearGrabs();
            return false;
        }
    }
    WaitCursor wait(ctx);
    list->Rewind();
    while (FileEntry* e = list->Next()) {
        if (!takesPart(*e))
            continue;
        if (Step(*e) == -1) {
            // The entries done so far stay done; the panes are read again
            // later.
            if (drag)
                list->Grab(e, 0);
            return false;
        }
    }
    return true;
}

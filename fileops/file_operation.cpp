#include "fileops/file_operation.h"

#include "fileops/busy_flag.h"
#include "fileops/op_worker.h"
#include "fileops/wait_cursor.h"
#include "platform/owl/application.h"
#include "platform/owl/dialog.h"
#include "platform/win/user.h"
#include "res/filer_messages.h"

#include <new>

namespace {

// A copy of an entry for the operation's own list: it owns no icon.
FileEntry* CopyOf(const FileEntry& e)
{
    void* storage = entries::AllocateRecord(sizeof(FileEntry));
    if (!storage)
        return nullptr;
    auto* copy = new (storage) FileEntry(e);
    copy->iconExtracted = false;
    copy->marked = false;
    return copy;
}

} // namespace

FileOperation::FileOperation(const FileOpContext& ctx, OpKind kind, int pane, EntryTest takesPart, bool drag)
    : ctx(ctx)
    , pane(pane)
    , list(&chosen)
    , path(pane == 1 ? *ctx.path1 : *ctx.path2)
    , takesPart(takesPart)
    , kind(kind)
    , drag(drag)
    , source(pane == 1 ? ctx.list1 : ctx.list2)
{
    path.FolderTo(sourceDir);
    source->Rewind();
    while (FileEntry* e = source->Next()) {
        if (!takesPart(*e))
            continue;
        FileEntry* copy = CopyOf(*e);
        if (!copy || !chosen.Append(copy)) {
            // Short of memory: none takes part rather than some.
            FileEntry::Destroy(copy);
            chosen.Clear();
            sourceEntries.clear();
            return;
        }
        sourceEntries.push_back(e);
    }
}

void FileOperation::Start(const std::shared_ptr<FileOperation>& op)
{
    if (OpWorker::Run(op->ctx.owner, op->Drive(), [op] { op->Run(); }))
        return;
    // Given up, or never begun: as a stop ends, or as a drop given up.
    *op->ctx.busy = 0;
    SetCursor(op->ctx.arrowCursor);
    op->LetGo(op->began.load() ? op->current.load() : -1);
}

void FileOperation::LetGo(int failed)
{
    if (!drag)
        return;
    if (failed < 0)
        source->ClearGrabs();
    else if (size_t(failed) < sourceEntries.size())
        source->Grab(sourceEntries[size_t(failed)], 0);
}

void FileOperation::Run()
{
    began.store(true);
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
    OpWorker::OnWindow([this] {
        SendMessage(ctx.owner, WM_REFRESH, 0, Rescanned());
        LetGo(-1);
    });
}

bool FileOperation::Work(const SelectionTotals& totals)
{
    BusyFlag busy(ctx.busy);
    int confirmed = OpWorker::OnWindow(
        [&] {
            TDialog* dialog = Confirmation(totals);
            return dialog ? ctx.window->GetApplication()->ExecDialog(dialog) : IDOK;
        },
        IDCANCEL);
    if (confirmed != IDOK) {
        OpWorker::OnWindow([this] { LetGo(-1); });
        return false;
    }
    WaitCursor wait(ctx);
    int at = 0;
    list->Rewind();
    for (FileEntry* e = list->Next(); e; e = list->Next(), ++at) {
        if (!takesPart(*e))
            continue;
        current.store(at);
        if (Step(*e) == -1) {
            // The entries done so far stay done; the panes are read again
            // later.
            OpWorker::OnWindow([this, at] { LetGo(at); });
            return false;
        }
    }
    current.store(-1);
    return true;
}

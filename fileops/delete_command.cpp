#include "fileops/delete_command.h"

#include "entries/entry_list.h"
#include "fileops/confirm_delete_dialog.h"
#include "fileops/delete_steps.h"
#include "fileops/drive_guard.h"
#include "fileops/file_operation.h"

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

class DeleteOperation : public FileOperation {
public:
    DeleteOperation(const FileOpContext& ctx, int pane)
        : FileOperation(ctx, OpKind::Delete, pane, SelectedOnly, false)
    {
    }

protected:
    bool MayStart() override { return DrivesMayGo(list, ctx.owner); }
    TDialog* Confirmation(const SelectionTotals& totals) override
    {
        if (ctx.confirmDelete == 0)
            return nullptr;
        return new TConfirmDeleteDialog(
            ctx.window, CONFIRM_DELETE_DIALOG_ID, sourceDir, totals.fileCount, totals.folderCount);
    }
    int Step(const FileEntry& e) override
    {
        if (e.kind == KIND_FILE)
            return DeleteOneFile(e.name, sourceDir, ctx);
        if (e.kind == KIND_FOLDER)
            return DeleteTree(e.name, sourceDir, ctx);
        return DeleteDrive(e.name, ctx);
    }
    LPARAM Rescanned() const override { return pane; }
};

} // namespace

void DeleteSelection(const FileOpContext& ctx)
{
    int pane = AnySelected(ctx.list1) ? 1 : AnySelected(ctx.list2) ? 2 : 0;
    if (pane != 0)
        FileOperation::Start(std::make_shared<DeleteOperation>(ctx, pane));
}

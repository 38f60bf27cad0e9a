#include "fileops/drop_copy.h"

#include "entries/entry_list.h"
#include "fileops/confirm_dialog.h"
#include "fileops/copy_steps.h"
#include "fileops/file_operation.h"
#include "fileops/move_steps.h"
#include "fileops/op_message.h"
#include "fileops/path_buffer.h"
#include "platform/dos/dos.h"

#include <cstdio>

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

class DropCopyOperation : public FileOperation {
public:
    DropCopyOperation(const FileOpContext& ctx, int pane)
        : FileOperation(ctx, OpKind::Copy, pane, SelectedOrGrabbed, true)
    {
        (pane == 1 ? ctx.path2 : ctx.path1)->FolderTo(destDir);
    }

protected:
    // A drop onto the drives view does nothing.
    bool MayStart() override { return destDir[0] && NoneIntoItself(list, sourceDir, destDir, ctx.owner); }
    bool HasRoom(const SelectionTotals& totals) override
    {
        return CheckCopySpace(ctx.owner, pane, destDir, totals, QueryFreeBytes(destDir));
    }
    TDialog* Confirmation(const SelectionTotals& totals) override
    {
        if (ctx.confirmCopy == 0)
            return nullptr;
        return new TConfirmDialog(
            ctx.window, CONFIRM_DIALOG_ID, "Copy", sourceDir, destDir, totals.fileCount, totals.folderCount);
    }
    int Step(const FileEntry& e) override
    {
        if (e.kind == KIND_FILE)
            return CopyOneFile(e.name, sourceDir, destDir, ctx);
        if (e.kind == KIND_FOLDER)
            return CopyTree(e.name, sourceDir, destDir, ctx);
        return CopyDrive(e.name, destDir, ctx);
    }
    // The destination pane.
    LPARAM Rescanned() const override { return pane == 1 ? 2 : 1; }

    char Drive() const override { return destDir[0]; }

private:
    char destDir[DOS_MAXPATH];
};

} // namespace

void DropCopy(const FileOpContext& ctx, WPARAM sourcePane)
{
    if (sourcePane != 1 && sourcePane != 2)
        return;
    FileOperation::Start(std::make_shared<DropCopyOperation>(ctx, int(sourcePane)));
}

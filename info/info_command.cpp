#include "info/info_command.h"

#include "entries/entry_list.h"
#include "fileops/busy_flag.h"
#include "fileops/count_tree.h"
#include "fileops/op_progress.h"
#include "fileops/op_worker.h"
#include "fileops/selection_totals.h"
#include "fileops/wait_cursor.h"
#include "info/file_info_dialog.h"
#include "info/folder_info_dialog.h"
#include "platform/dos/dos.h"
#include "platform/owl/application.h"
#include "platform/win/user.h"

#include <memory>
#include <string>

namespace {

constexpr int FILE_INFO_DIALOG = 503;
constexpr int FOLDER_INFO_DIALOG = 504;

struct FolderTotals {
    int64_t bytes = 0;
    int64_t files = 0;
    int64_t folders = 0;
};

// The tree below a folder, counted on the worker under the wait cursor
// however the command came. A folder that is a link adds nothing, as links
// inside the tree do not. False when the user stopped the count or gave it
// up.
bool CountFolder(const FileOpContext& ctx, const char* name, const PanePath& path, FolderTotals* t)
{
    struct Count {
        FileOpContext ctx;
        std::string name;
        PanePath path;
        FolderTotals totals;
        bool stopped = false;
    };
    auto count = std::make_shared<Count>(Count { ctx, name, path, {}, false });
    bool ended = OpWorker::Run(ctx.owner, path.Letter(), [count] {
        if (IsLinkIn(count->path, count->name.c_str()))
            return;
        OpProgress progress(count->ctx, OpKind::Info);
        WaitCursor wait(count->ctx);
        int64_t largest = 0;
        // The count's buffer: the pane path, lengthened and restored by it.
        char panePath[PANE_PATH_SIZE];
        count->path.CopyTo(panePath);
        FolderTotals& c = count->totals;
        c.bytes = CountTree(count->name.c_str(), c.files, c.folders, panePath, largest, &progress);
        count->stopped = progress.Stopped();
    });
    if (!ended) {
        SetCursor(ctx.arrowCursor);
        return false;
    }
    *t = count->totals;
    return !count->stopped;
}

enum class PaneResult { NothingShown, Shown, Cancelled };

PaneResult ShowSelected(const FileOpContext& ctx, EntryList* list, const PanePath& path)
{
    TApplication* app = ctx.window->GetApplication();
    bool shown = false;
    list->Rewind();
    while (FileEntry* e = list->Next()) {
        // Drives are skipped; a grabbed entry is not a selected one.
        if (!e->selected || (e->kind != KIND_FILE && e->kind != KIND_FOLDER))
            continue;
        BusyFlag busy(ctx.busy);
        shown = true;
        char dateText[DATE_TEXT_SIZE];
        FormatEntryDate(e->date, e->time, dateText);
        TDialog* dialog;
        if (e->kind == KIND_FILE) {
            int16_t flags[4];
            TFileInfoDialog::AttribFlags(e->attrib, flags);
            dialog = new TFileInfoDialog(ctx.window, FILE_INFO_DIALOG, e->name, e->size, dateText, e->icon, flags);
        } else {
            FolderTotals t;
            // Stopped: the command ends, no box shown.
            if (!CountFolder(ctx, e->name, path, &t))
                return PaneResult::Cancelled;
            dialog
                = new TFolderInfoDialog(ctx.window, FOLDER_INFO_DIALOG, e->name, t.bytes, t.files, t.folders, dateText);
        }
        // Without an application nothing can run: as a dialog that fails.
        int result = app ? app->ExecDialog(dialog) : IDCANCEL;
        if (!app)
            delete dialog;
        if (result == IDCANCEL)
            return PaneResult::Cancelled;
    }
    return shown ? PaneResult::Shown : PaneResult::NothingShown;
}

} // namespace

void InfoCommand(const FileOpContext& ctx)
{
    if (ShowSelected(ctx, ctx.list1, *ctx.path1) != PaneResult::NothingShown)
        return;
    ShowSelected(ctx, ctx.list2, *ctx.path2);
}

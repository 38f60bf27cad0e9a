// What copy, move and delete share, in their order: the checks that may
// refuse the operation before anything changes, the count of the entries
// taking part (with the hourglass), the space check, then, with the busy
// flag set, the confirmation, the walk of the entries taking part that runs
// a step for each (with the hourglass), and the rescan once all are done.
// However the operation ends, the busy flag is cleared and the arrow shows.
// Each operation states only what differs.
//
// The operation runs on the worker (fileops/op_worker.h): it walks a copy
// of the entries taking part, taken when it was made, and its own copy of
// the source pane's path, so that nothing it reads changes under it, even
// once the user gave it up; what it does to the window (the boxes, the
// confirmation, the flags of the source list, the rescan) is handed to the
// window thread.
#pragma once

#include "entries/entry_list.h"
#include "entries/file_entry.h"
#include "entries/pane_path.h"
#include "fileops/file_op_context.h"
#include "fileops/op_progress.h"
#include "fileops/selection_totals.h"
#include "platform/base/types.h"
#include "platform/dos/dos.h"

#include <atomic>
#include <memory>
#include <vector>

class TDialog;

class FileOperation {
public:
    virtual ~FileOperation() = default;
    FileOperation(const FileOpContext& ctx, OpKind kind, int pane, EntryTest takesPart, bool drag);
    FileOperation(const FileOperation&) = delete;
    FileOperation& operator=(const FileOperation&) = delete;

    // On the window thread: runs the operation on the worker, and returns
    // once it has ended or the user gave it up.
    static void Start(const std::shared_ptr<FileOperation>& op);

protected:
    // pane: the source pane, 1 upper or 2 lower. A drag ends with the
    // operation: the source list's grabbed flags are cleared when it is
    // cancelled or done, and a failed entry's own when a step fails.

    // Before the count; false ends the operation, after its message.
    virtual bool MayStart() { return true; }
    // After the count; false ends the operation, after its message.
    virtual bool HasRoom(const SelectionTotals& totals) { return true; }
    // The confirmation dialog, or none when the settings ask for none;
    // made on the window thread.
    virtual TDialog* Confirmation(const SelectionTotals& totals) = 0;
    // The step of one entry taking part: 0 goes on, -1 stops the operation.
    virtual int Step(const FileEntry& entry) = 0;
    // The panes read again once all are done: WM_REFRESH's LParam.
    virtual LPARAM Rescanned() const = 0;
    // The drive the title names while a host call does not return.
    virtual char Drive() const { return sourceDir[0]; }

    FileOpContext ctx; // with the progress while it runs
    int pane;
    EntryList* list; // the entries taking part, as they were when it was made
    const PanePath path; // the source pane's
    char sourceDir[DOS_MAXPATH]; // its folder (empty for the drives view)
    EntryTest takesPart;

private:
    // On the worker.
    void Run();
    // From the confirmation to the last step; false when it did not get
    // through them all.
    bool Work(const SelectionTotals& totals);
    // On the window thread: the drag's flags, once it ended without
    // getting through (failed: the entry at that position, -1 none).
    void LetGo(int failed);

    OpKind kind;
    bool drag;
    EntryList chosen;
    EntryList* source; // the pane's own list: on the window thread only
    std::vector<FileEntry*> sourceEntries; // the chosen entries in it
    std::atomic<bool> began { false };
    std::atomic<int> current { -1 }; // the chosen entry whose step runs
};

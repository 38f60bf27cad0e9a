// What copy, move and delete share, in their order: the checks that may
// refuse the operation before anything changes, the count of the entries
// taking part (with the hourglass), the space check, then, with the busy
// flag set, the confirmation, the walk of the source list that runs a step
// for each entry taking part (with the hourglass), and the rescan once all
// are done. However the operation ends, the busy flag is cleared and the
// arrow shows. Each operation states only what differs.
#pragma once

#include "entries/file_entry.h"
#include "fileops/file_op_context.h"
#include "fileops/op_progress.h"
#include "fileops/selection_totals.h"
#include "platform/base/types.h"
#include "platform/dos/dos.h"

class EntryList;
class TDialog;

class FileOperation {
public:
    virtual ~FileOperation() = default;
    FileOperation(const FileOperation&) = delete;
    FileOperation& operator=(const FileOperation&) = delete;

    void Run();

protected:
    // pane: the source pane, 1 upper or 2 lower. A drag ends with the
    // operation: the source list's grabbed flags are cleared when it is
    // cancelled or done, and a failed entry's own when a step fails.
    FileOperation(const FileOpContext& ctx, OpKind kind, int pane, EntryTest takesPart, bool drag);

    // Before the count; false ends the operation, after its message.
    virtual bool MayStart() { return true; }
    // After the count; false ends the operation, after its message.
    virtual bool HasRoom(const SelectionTotals& totals) { return true; }
    // The confirmation dialog, or none when the settings ask for none.
    virtual TDialog* Confirmation(const SelectionTotals& totals) = 0;
    // The step of one entry taking part: 0 goes on, -1 stops the operation.
    virtual int Step(const FileEntry& entry) = 0;
    // The panes read again once all are done: WM_REFRESH's LParam.
    virtual LPARAM Rescanned() const = 0;

    FileOpContext ctx; // with the progress while it runs
    int pane;
    EntryList* list; // the source pane's
    const PanePath& path; // the source pane's
    char sourceDir[DOS_MAXPATH]; // its folder (empty for the drives view)
    EntryTest takesPart;

private:
    // From the confirmation to the last step; false when it did not get
    // through them all.
    bool Work(const SelectionTotals& totals);

    OpKind kind;
    bool drag;
};

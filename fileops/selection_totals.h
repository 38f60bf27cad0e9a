// The preamble shared by copy, move and delete: which entries of a pane take
// part, what they hold with their whole trees, the free space of the
// destination's drive, and the checks that it has room. All totals are
// 64-bit: at 32 bits a 3 GiB selection would wrap and pass the check.
#pragma once

#include "entries/file_entry.h"
#include "entries/pane_path.h"
#include "platform/base/types.h"
#include "platform/dos/dos.h"

#include <cstdint>

class EntryList;
class OpProgress;

struct SelectionTotals {
    int64_t totalBytes = 0;
    int64_t fileCount = 0;
    int64_t folderCount = 0;
    int64_t largestFile = 0;
};

// Which entries take part, by kind and flags.
using EntryTest = bool (*)(const FileEntry& entry);
bool SelectedOrGrabbed(const FileEntry& entry); // copy: files, folders, drives
bool SelectedOnly(const FileEntry& entry); // delete: files, folders, drives

// Whether the entry name of the pane's folder is itself a link (false in
// the drives view).
bool IsLinkIn(const PanePath& path, LPCSTR name);

// Adds up the entries of list that pass the test: a file with its size, a
// folder or a drive as one folder with its whole tree. path is the pane's
// path (the drives view for drives). Does not reset the totals. With a
// progress the host is served meanwhile; a count it stops ends short
// (progress->Stopped()).
void CountChosen(EntryList* list, const PanePath& path, EntryTest takesPart, SelectionTotals* totals,
    OpProgress* progress = nullptr);

// The free bytes of the file system folderPath (a folder path) is on;
// 0 when the query fails.
int64_t QueryFreeBytes(LPCSTR folderPath);

// The space checks: true when the drive has room; otherwise the message is
// shown, owned by owner, and false returned. sourcePane 1 is the upper pane.
bool CheckCopySpace(HWND owner, int sourcePane, LPCSTR destDir, const SelectionTotals& totals, int64_t freeBytes);
bool CheckMoveSpace(
    HWND owner, int sourcePane, LPCSTR sourceDir, LPCSTR destDir, const SelectionTotals& totals, int64_t freeBytes);

#include "fileops/selection_totals.h"

#include "entries/entry_list.h"
#include "fileops/count_tree.h"
#include "fileops/held_folder.h"
#include "fileops/op_message.h"
#include "fileops/op_progress.h"
#include "platform/base/constants.h"
#include "platform/dos/dos.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace {

bool CountedKind(int16_t kind)
{
    return kind == KIND_FILE || kind == KIND_FOLDER || kind == KIND_FIXED || kind == KIND_FLOPPY;
}

} // namespace

bool IsLinkIn(const PanePath& path, LPCSTR name)
{
    std::string entry = path.Of(name);
    return !path.IsDrives() && entry.size() < size_t(DOS_MAXPATH) && DosIsLink(entry.c_str()) != FALSE;
}

bool SelectedOrGrabbed(const FileEntry& entry) { return CountedKind(entry.kind) && (entry.selected || entry.grabbed); }

bool SelectedOnly(const FileEntry& entry) { return CountedKind(entry.kind) && entry.selected; }

void CountChosen(
    EntryList* list, const PanePath& path, EntryTest takesPart, SelectionTotals* totals, OpProgress* progress)
{
    // The count's buffer: the pane path, lengthened and restored by it.
    char panePath[PANE_PATH_SIZE];
    path.CopyTo(panePath);
    list->Rewind();
    while (FileEntry* e = list->Next()) {
        if (!takesPart(*e))
            continue;
        if (progress && !progress->Counted(e->kind == KIND_FILE))
            return;
        if (e->kind == KIND_FILE) {
            ++totals->fileCount;
            totals->totalBytes += e->size;
            if (totals->largestFile < e->size)
                totals->largestFile = e->size;
            continue;
        }
        // A link chosen as a folder is one entry, as the copy makes it: a
        // file, its target not walked.
        if (e->kind == KIND_FOLDER && IsLinkIn(path, e->name)) {
            ++totals->fileCount;
            continue;
        }
        // A folder, or a drive walked from its root (the drives view's
        // path is empty).
        ++totals->folderCount;
        totals->totalBytes
            += CountTree(e->name, totals->fileCount, totals->folderCount, panePath, totals->largestFile, progress);
    }
}

int64_t QueryFreeBytes(LPCSTR folderPath)
{
    if (!folderPath[0])
        return 0;
    // The file system the folder itself is on, which a mount below the
    // drive's root may make another than the root's.
    HeldFolder folder(folderPath);
    DiskFree df;
    int drive = std::toupper(static_cast<unsigned char>(folderPath[0])) - 64;
    // A folder that is not there (yet) asks its drive, on the drive's own
    // thread: a query still stuck from before fails at once.
    int rc = folder.Valid()         ? DosGetFolderFree(folder.Handle(), &df)
        : drive >= 1 && drive <= 26 ? DosGetDiskFreeWithin(drive, &df, -1)
                                    : -1;
    if (rc != 0 || df.sectorsPerCluster == 0xFFFF)
        return 0;
    // Exact in 64 bits; a product past the signed range is capped there.
    unsigned __int128 bytes
        = static_cast<unsigned __int128>(df.availClusters) * df.bytesPerSector * df.sectorsPerCluster;
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    return bytes > static_cast<unsigned __int128>(most) ? most : static_cast<int64_t>(bytes);
}

bool CheckCopySpace(HWND owner, int sourcePane, LPCSTR destDir, const SelectionTotals& totals, int64_t freeBytes)
{
    // Equality is refused, so even a selection of 0 bytes needs at least one byte free.
    if (freeBytes > totals.totalBytes)
        return true;
    long total = long(totals.totalBytes);
    long free = long(freeBytes);
    if (sourcePane == 1)
        OpMessage(owner, "Copy Error", MB_OK | MB_ICONHAND,
            "Cannot copy specified files ( %ld bytes) to %s available space on drive %c : %ld bytes", total, destDir,
            destDir[0], free);
    else
        OpMessage(owner, "Copy Error", MB_OK | MB_ICONHAND,
            "Cannot copy specified files ( %ld bytes)to %s available space on drive %c : %ld bytes", total, destDir,
            destDir[0], free);
    return false;
}

bool CheckMoveSpace(
    HWND owner, int sourcePane, LPCSTR sourceDir, LPCSTR destDir, const SelectionTotals& totals, int64_t freeBytes)
{
    // An empty source (the drives view) is always another drive.
    bool sameDrive = sourceDir[0] != 0 && sourceDir[0] == destDir[0];
    // Within one drive each source is deleted after its copy, so only one file exists twice at a
    // time. Files of 10, 20 and 70 bytes need more than 70 free there, but more than 100 on
    // another drive, where nothing is freed.
    int64_t needed = sameDrive ? totals.largestFile : totals.totalBytes;
    if (freeBytes > needed)
        return true;
    long free = long(freeBytes);
    bool upper = sourcePane == 1;
    // The message names the figure that was compared: the largest file within one drive, the whole
    // selection otherwise. The pane changes only the wording and line breaks.
    if (sameDrive) {
        long largest = long(totals.largestFile);
        if (upper)
            OpMessage(owner, "Move Error", MB_OK | MB_ICONHAND,
                "Cannot move specified files to %s need %ld bytes for largest file to move available space on drive "
                "%c : %ld bytes",
                destDir, largest, destDir[0], free);
        else
            OpMessage(owner, "Move Error", MB_OK | MB_ICONHAND,
                "Cannot move specified files\nto %s\nneed %ld bytes for largest file to move\navailable space on "
                "drive %c : %ld bytes",
                destDir, largest, destDir[0], free);
        return false;
    }
    long total = long(totals.totalBytes);
    if (upper)
        OpMessage(owner, "Move Error", MB_OK | MB_ICONHAND,
            "Cannot move specified files ( %ld bytes)to %s available space on drive %c : %ld bytes", total, destDir,
            destDir[0], free);
    else
        OpMessage(owner, "Move Error", MB_OK | MB_ICONHAND,
            "Cannot move specified files ( %ld bytes)\nto %s\n\navailable space on drive %c : %ld bytes", total,
            destDir, destDir[0], free);
    return false;
}

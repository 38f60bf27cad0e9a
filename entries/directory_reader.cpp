/*
 * Rebuilds a pane's list from its path. ReadDirectory empties the list, then adds either the
 * drives or, in two passes over the folder, first its folders and then its files. Each pass
 * returns how many entries it added, and these counts give the sorts their ranges, which keeps the
 * files behind the folders. AddEntry makes each entry and hands it to the list, or destroys it
 * when memory runs out.
 */
#include "entries/directory_reader.h"

#include "entries/entry_sorts.h"
#include "platform/bwcc/bwcc.h"
#include "platform/dos/dos.h"
#include "platform/kernel/kernel.h"

#include <cstring>
#include <string>

namespace {

// Appends a new entry; on no memory says so and leaves the list as it was.
bool AddEntry(const ReadContext& context, EntryList* list, int16_t kind, BYTE attrib, WORD time, WORD date,
    int64_t size, const char* name, const char* folder)
{
    FileEntry* entry = FileEntry::Make(kind, attrib, time, date, size, name, context.module, folder);
    if (entry && list->Append(entry))
        return true;
    // Either Make failed and entry is null, which Destroy accepts, or Append refused it and it
    // still belongs to this function.
    FileEntry::Destroy(entry);
    BWCCMessageBox(context.owner, " Windows out of memory ", "Tarvolin Error", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void ReadDrives(const ReadContext& context, EntryList* list)
{
    for (int drive = 0; drive < 26; ++drive) {
        int16_t kind;
        switch (GetDriveType(drive)) {
        case DRIVE_REMOVABLE:
            kind = KIND_FLOPPY;
            break;
        case 1:
        case DRIVE_FIXED:
            kind = KIND_FIXED;
            break;
        case DRIVE_REMOTE:
            kind = KIND_NETWORK;
            break;
        default:
            continue;
        }
        // Drive 0 becomes "A" and drive 25 "Z", without a colon.
        char name[2] = { char('A' + drive), 0 };
        AddEntry(context, list, kind, 0, 0, 0, 0, name, "");
    }
}

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// One pass over the folder: the folders (wantFolders) or the files.
int32_t ReadPass(const ReadContext& context, EntryList* list, const PanePath& path, bool wantFolders)
{
    int32_t count = 0;
    std::string folder(path.Folder());
    FindData rec;
    // The files pass shows the entries as the folders pass found them.
    int mask = wantFolders ? 0x37 : 0x37 | FIND_SAME_LISTING;
    for (int found = FindFirst(path.Text().c_str(), &rec, mask); found == 0; found = FindNext(&rec)) {
        bool isFolder = (rec.attrib & FA_DIREC) != 0;
        // Both passes search with the same attribute bits, so each must drop the other's kind
        // here.
        if (isFolder != wantFolders || (isFolder && IsDotEntry(rec.name)))
            continue;
        // Counts only what reached the list; counting a failed entry would make the sort's range
        // too long.
        if (AddEntry(context, list, isFolder ? KIND_FOLDER : KIND_FILE, rec.attrib, rec.time, rec.date, rec.size,
                rec.name, folder.c_str()))
            ++count;
    }
    return count;
}

} // namespace

void ReadDirectory(const ReadContext& context, EntryList* list, const PanePath& path)
{
    // Destroys the old entries, so pointers to them taken earlier are dead from here on.
    list->Clear();
    if (path.IsDrives()) {
        ReadDrives(context, list);
        return;
    }
    int32_t folders = ReadPass(context, list, path, true);
    if (folders > 1) {
        switch (context.sortOrder) {
        // Folders have no sort by size; in that order they go by name.
        case SortOrder::ByName:
        case SortOrder::BySize:
            SortFoldersByName(list, folders);
            break;
        case SortOrder::ByType:
            SortFoldersByType(list, folders);
            break;
        default:
            break;
        }
    }
    int32_t files = ReadPass(context, list, path, false);
    if (files > 1) {
        switch (context.sortOrder) {
        case SortOrder::ByName:
            // With 3 folders and 4 files this sorts positions 4 to 7 and leaves 1 to 3 alone.
            SortFilesByName(list, folders, files);
            break;
        case SortOrder::ByType:
            SortFilesByType(list, folders, files);
            break;
        case SortOrder::BySize:
            SortFilesBySize(list, folders, files);
            break;
        default:
            break;
        }
    }
}

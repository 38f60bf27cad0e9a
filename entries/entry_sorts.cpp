/*
 * Sorts a stretch of the list by copying its entry pointers out, sorting the copy and writing it
 * back. The public functions choose the stretch and the comparison: folders start at position 1
 * and files right after them, so folderCount must match what the list holds. SortRun moves the
 * list's shared cursor, so a walk in progress does not survive a sort.
 */
#include "entries/entry_sorts.h"

#include <algorithm>
#include <cstring>
#include <vector>

const char* EntryExtension(const char* name)
{
    // The last dot decides: "A.B.C" gives ".C". The result points into name and lives no longer
    // than it.
    const char* dot = std::strrchr(name, '.');
    return dot ? dot : name + std::strlen(name);
}

bool NameBefore(const FileEntry& a, const FileEntry& b) { return std::strcmp(a.name, b.name) < 0; }

bool TypeBefore(const FileEntry& a, const FileEntry& b)
{
    // A name without a dot has an empty extension and so comes first.
    return std::strcmp(EntryExtension(a.name), EntryExtension(b.name)) < 0;
}

// Largest first; being strict, it lets equal sizes keep their order.
bool SizeBefore(const FileEntry& a, const FileEntry& b) { return a.size > b.size; }

namespace {

// A bubble sort that swaps only when cur goes strictly before prev is a
// stable sort; stable_sort gives the same order. The cursor ends where the
// bubble sort's last pass leaves it.
void SortRun(EntryList* list, int32_t skipped, int32_t n, bool (*before)(const FileEntry&, const FileEntry&))
{
    if (n < 2)
        return;
    std::vector<FileEntry*> run;
    run.reserve(size_t(n));
    // With skipped 3 and n 4, Next returns items 4 to 7, Reorder writes from position 4 and the
    // cursor ends at 5.
    list->cursor = skipped;
    for (int32_t i = 0; i < n; ++i) {
        FileEntry* e = list->Next();
        if (!e)
            break;
        run.push_back(e);
    }
    std::stable_sort(run.begin(), run.end(), [before](FileEntry* a, FileEntry* b) { return before(*a, *b); });
    list->Reorder(skipped + 1, run.data(), int32_t(run.size()));
    list->cursor = skipped + 2;
}

} // namespace

void SortFoldersByName(EntryList* list, int32_t folderCount) { SortRun(list, 0, folderCount, NameBefore); }

void SortFoldersByType(EntryList* list, int32_t folderCount) { SortRun(list, 0, folderCount, TypeBefore); }

void SortFilesByName(EntryList* list, int32_t folderCount, int32_t fileCount)
{
    SortRun(list, folderCount, fileCount, NameBefore);
}

void SortFilesByType(EntryList* list, int32_t folderCount, int32_t fileCount)
{
    SortRun(list, folderCount, fileCount, TypeBefore);
}

void SortFilesBySize(EntryList* list, int32_t folderCount, int32_t fileCount)
{
    SortRun(list, folderCount, fileCount, SizeBefore);
}

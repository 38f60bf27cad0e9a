// The five sorts of a pane's list. Each orders a run of items exactly as a
// bubble sort over the list with these comparisons would (items with equal
// keys keep their order), but in O(n log n).
#pragma once

#include "entries/entry_list.h"

void SortFoldersByName(EntryList* list, int32_t folderCount);
void SortFoldersByType(EntryList* list, int32_t folderCount);
void SortFilesByName(EntryList* list, int32_t folderCount, int32_t fileCount);
void SortFilesByType(EntryList* list, int32_t folderCount, int32_t fileCount);
void SortFilesBySize(EntryList* list, int32_t folderCount, int32_t fileCount);

// The comparisons: true when a goes before b.
bool NameBefore(const FileEntry& a, const FileEntry& b);
bool TypeBefore(const FileEntry& a, const FileEntry& b);
bool SizeBefore(const FileEntry& a, const FileEntry& b);
// The extension with its dot (".TXT"), empty without a dot.
const char* EntryExtension(const char* name);

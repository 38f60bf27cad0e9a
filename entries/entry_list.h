// The entries of one pane: a ring of records with a head and one shared
// iteration cursor, walked by position. The head remembers the record at
// the last position reached, so a forward walk costs one step per Next even
// on very large folders; a cursor set by hand still works.
//
// Selection and grabbing go through the list, which counts the selected
// entries by kind and keeps every entry marked since the last clear, so a
// click costs the same in a folder of a hundred entries as of a million.
#pragma once

#include "entries/file_entry.h"

#include <cstdint>
#include <vector>

class EntryList {
public:
    EntryList();
    ~EntryList();
    EntryList(const EntryList&) = delete;
    EntryList& operator=(const EntryList&) = delete;

    void Rewind() { cursor = 0; }
    FileEntry* Next();
    int Append(FileEntry* entry); // 1, or 0 with the list unchanged
    void Clear();
    void SwapWithPrevious();

    int32_t Count() const { return count; }
    // The entry at position n (1-based) without moving the cursor.
    FileEntry* At(int32_t n);
    // Reorders the items at positions first .. first + n - 1 to the given
    // entries, for the sorts.
    void Reorder(int32_t first, FileEntry* const* entries, int32_t n);

    // Sets an entry's selected or grabbed flag (entry: one of this list's).
    void Select(FileEntry* entry, int16_t on);
    void Grab(FileEntry* entry, int16_t on);
    // Clears both flags of every entry, or only grabbed.
    void ClearMarks();
    void ClearGrabs();
    // How many entries of that kind are selected.
    int32_t SelectedCount(int16_t kind) const;
    // Every entry selected or grabbed since the last clear (some of them
    // may be neither by now), in the order they were marked.
    const std::vector<FileEntry*>& Marked() const { return marks; }

    EntryList* prev;
    EntryList* next;
    FileEntry* data = nullptr;
    // The iteration position: 0 before the first item, n after item n. A
    // 16-bit cursor could not reach past item 32767, so it is 32-bit here.
    int32_t cursor = 0;

private:
    explicit EntryList(FileEntry* entry);
    EntryList* RecordAt(int32_t n);

    void Note(FileEntry* entry);

    static constexpr int KINDS = 5;
    int32_t count = 0;
    int32_t selectedByKind[KINDS] = {};
    std::vector<FileEntry*> marks;
    EntryList* known = nullptr; // the record at position knownPos
    int32_t knownPos = 0;
};

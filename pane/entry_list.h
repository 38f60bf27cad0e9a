// The entries of one pane: a ring of records with a head and one shared
// iteration cursor, walked by position. The head remembers the record at
// the last position reached, so a forward walk costs one step per Next even
// on very large folders; a cursor set by hand still works.
#pragma once

#include "pane/file_entry.h"

#include <cstdint>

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

    EntryList* prev;
    EntryList* next;
    FileEntry* data = nullptr;
    // The iteration position: 0 before the first item, n after item n. A
    // 16-bit cursor could not reach past item 32767, so it is 32-bit here.
    int32_t cursor = 0;

private:
    explicit EntryList(FileEntry* entry);
    EntryList* RecordAt(int32_t n);

    int32_t count = 0;
    EntryList* known = nullptr; // the record at position knownPos
    int32_t knownPos = 0;
};

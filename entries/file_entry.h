// One item of a pane: a drive, a folder or a file, with its icon and the
// fields the directory search reported.
#pragma once

#include "platform/base/types.h"

#include <cstddef>
#include <cstdint>

enum : int16_t {
    KIND_FLOPPY = 0,
    KIND_FIXED = 1,
    KIND_FOLDER = 2,
    KIND_FILE = 3,
    KIND_NETWORK = 4,
};

// A flag of an entry, read as a number anywhere and set only by the
// entry's list, so the list's counts of selected entries stay true.
class EntryFlag {
public:
    operator int16_t() const { return value; }

private:
    friend class EntryList;
    int16_t value = 0;
};

struct FileEntry {
    int16_t kind = KIND_FILE;
    HICON icon;
    WORD time = 0;
    WORD date = 0;
    int64_t size = 0; // 64-bit: files over 2 GiB are counted right
    char name[13] = {};
    BYTE attrib = 0;
    // Set only through the entry's list (Select, Grab), which counts them.
    EntryFlag selected;
    EntryFlag grabbed;
    bool iconExtracted = false; // icon came from the entry's own program file
    bool marked = false; // in its list's marks

    // Returns none when there is no memory for the entry. folder holds the
    // entry, with its backslash (for a program's own icon).
    static FileEntry* Make(int16_t kind, BYTE attrib, WORD time, WORD date, int64_t size, const char* name,
        HINSTANCE module, const char* folder);
    // Releases an extracted icon and frees the entry; none does nothing.
    static void Destroy(FileEntry* entry);
};

namespace entries {
// Tests make the next n entry or record allocations fail (-1: never).
void FailAllocationsAfter(int n);
void* AllocateRecord(size_t size);
void FreeRecord(void* p);
} // namespace entries

// Entries for the tests: made without icons, and read back from a list by
// name.
#pragma once

#include "entries/entry_list.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

inline FileEntry* MakeTestEntry(const char* name, int64_t size = 0, int16_t kind = KIND_FILE)
{
    auto* e = new (entries::AllocateRecord(sizeof(FileEntry))) FileEntry;
    std::memcpy(e->name, name, std::min<size_t>(std::strlen(name), 12));
    e->size = size;
    e->kind = kind;
    return e;
}

inline std::vector<std::string> Names(EntryList& list)
{
    std::vector<std::string> out;
    int32_t saved = list.cursor;
    list.Rewind();
    while (FileEntry* e = list.Next())
        out.push_back(e->name);
    list.cursor = saved;
    return out;
}

// The listed entry of that name, or null. Leaves the cursor at the end.
inline FileEntry* Find(EntryList& list, const char* name)
{
    list.Rewind();
    while (FileEntry* e = list.Next())
        if (std::strcmp(e->name, name) == 0)
            return e;
    return nullptr;
}

// The names of the selected entries, in list order.
inline std::vector<std::string> SelectedNames(EntryList& list)
{
    std::vector<std::string> out;
    int32_t saved = list.cursor;
    list.Rewind();
    while (FileEntry* e = list.Next())
        if (e->selected)
            out.push_back(e->name);
    list.cursor = saved;
    return out;
}

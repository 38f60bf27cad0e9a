/*
 * Creates and destroys entries in storage from AllocateRecord, which also supplies the list's
 * records. Storage and object are handled apart, so an entry from Make must end in Destroy, not in
 * delete.
 */
#include "entries/file_entry.h"

#include "entries/icon_choice.h"
#include "platform/gdi/gdi.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace entries {

// Below zero there is no limit. After FailAllocationsAfter(1) an entry still gets its memory, but
// the list record meant to hold it does not.
static int allocationsLeft = -1;

void FailAllocationsAfter(int n) { allocationsLeft = n; }

void* AllocateRecord(size_t size)
{
    if (allocationsLeft == 0)
        return nullptr;
    if (allocationsLeft > 0)
        --allocationsLeft;
    return std::malloc(size);
}

void FreeRecord(void* p) { std::free(p); }

} // namespace entries

FileEntry* FileEntry::Make(int16_t kind, BYTE attrib, WORD time, WORD date, int64_t size, const char* name,
    HINSTANCE module, const char* folder)
{
    void* storage = entries::AllocateRecord(sizeof(FileEntry));
    if (!storage)
        return nullptr;
    auto* entry = new (storage) FileEntry;
    entry->kind = kind;
    entry->attrib = attrib;
    entry->time = time;
    entry->date = date;
    entry->size = size;
    std::strncpy(entry->name, name ? name : "", sizeof entry->name - 1);
    entry->icon = ChooseIcon(kind, entry->name, module, folder, &entry->iconExtracted);
    return entry;
}

void FileEntry::Destroy(FileEntry* entry)
{
    if (!entry)
        return;
    // Only an extracted icon goes with its entry; any other is left alone.
    if (entry->iconExtracted && entry->icon)
        DestroyIcon(entry->icon);
    entry->~FileEntry();
    entries::FreeRecord(entry);
}

/*
 * Keeps the entries in a circular, doubly linked list whose head is the list object itself, at
 * position 0 and with null data. Lookups by position go through RecordAt, which remembers its last
 * result as the next starting point. The list owns its entries and destroys them in Clear; marks
 * only points to some of them and is emptied at the same time. An entry's marked flag tells
 * whether it is already in marks, so Note adds it once.
 */
#include "entries/entry_list.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <new>

EntryList::EntryList()
    : prev(this)
    , next(this)
{
}

EntryList::EntryList(FileEntry* entry)
    : prev(this)
    , next(this)
    , data(entry)
{
}

EntryList::~EntryList()
{
    // A record still holding an entry must not clear the ring it is linked into; the head has null
    // data and frees everything.
    if (!data)
        Clear();
}

EntryList* EntryList::RecordAt(int32_t n)
{
    if (n < 1 || n > count)
        return nullptr;
    // Start from whichever known place is nearest: the head at 0, the last
    // item, or the record remembered from the previous lookup.
    EntryList* rec = this;
    int32_t pos = 0;
    if (n > count - n) {
        rec = prev;
        pos = count;
    }
    // Of 10 items, number 8 is two steps from the last; if item 7 was reached before, it is one
    // step away and wins.
    if (known && std::abs(n - knownPos) < std::abs(n - pos)) {
        rec = known;
        pos = knownPos;
    }
    while (pos < n) {
        rec = rec->next;
        ++pos;
    }
    while (pos > n) {
        rec = rec->prev;
        --pos;
    }
    known = rec;
    knownPos = n;
    return rec;
}

FileEntry* EntryList::Next()
{
    // Past the last item the cursor goes on growing while the result stays null; the limit keeps
    // the increment from overflowing.
    if (cursor < INT32_MAX)
        ++cursor;
    EntryList* rec = RecordAt(cursor);
    return rec ? rec->data : nullptr;
}

FileEntry* EntryList::At(int32_t n)
{
    EntryList* rec = RecordAt(n);
    return rec ? rec->data : nullptr;
}

int EntryList::Append(FileEntry* entry)
{
    void* storage = entries::AllocateRecord(sizeof(EntryList));
    // The ring is untouched so far, and the caller still owns the entry.
    if (!storage)
        return 0;
    auto* rec = new (storage) EntryList(entry);
    rec->prev = prev;
    rec->next = this;
    prev->next = rec;
    prev = rec;
    ++count;
    return 1;
}

void EntryList::Clear()
{
    EntryList* rec = next;
    while (rec != this) {
        EntryList* following = rec->next;
        FileEntry::Destroy(rec->data);
        rec->data = nullptr;
        rec->prev = rec->next = rec; // so its destructor finds nothing to clear
        rec->~EntryList();
        entries::FreeRecord(rec);
        rec = following;
    }
    prev = next = this;
    count = 0;
    marks.clear();
    std::fill(std::begin(selectedByKind), std::end(selectedByKind), 0);
    known = nullptr;
    knownPos = 0;
    cursor = 0;
}

void EntryList::SwapWithPrevious()
{
    if (cursor < 2 || cursor > count)
        return;
    EntryList* a = RecordAt(cursor - 1);
    EntryList* b = a->next;
    // Relink ... p a b q ... as ... p b a q ...
    EntryList* p = a->prev;
    EntryList* q = b->next;
    p->next = b;
    b->prev = p;
    b->next = a;
    a->prev = b;
    a->next = q;
    q->prev = a;
    // RecordAt left a remembered at cursor - 1, where b now stands.
    known = a;
    knownPos = cursor;
}

// Moves only the data pointers; the records stay, so the remembered position remains right. The
// array must hold the same entries as the run, or some would be lost and others destroyed twice.
void EntryList::Reorder(int32_t first, FileEntry* const* entries, int32_t n)
{
    EntryList* rec = RecordAt(first);
    for (int32_t i = 0; i < n && rec && rec != this; ++i, rec = rec->next)
        rec->data = entries[i];
}

void EntryList::Note(FileEntry* entry)
{
    if (!entry->marked) {
        entry->marked = true;
        marks.push_back(entry);
    }
}

void EntryList::Select(FileEntry* entry, int16_t on)
{
    if (!entry)
        return;
    int16_t kind = entry->kind;
    bool counted = kind >= 0 && kind < KINDS;
    // Taking the old state out first keeps a repeated selection from counting twice: 3 goes to 2
    // and back to 3.
    if (entry->selected && counted)
        --selectedByKind[kind];
    entry->selected.value = on;
    if (on) {
        if (counted)
            ++selectedByKind[kind];
        Note(entry);
    }
}

void EntryList::Grab(FileEntry* entry, int16_t on)
{
    if (!entry)
        return;
    entry->grabbed.value = on;
    if (on)
        Note(entry);
}

void EntryList::ClearMarks()
{
    for (FileEntry* e : marks) {
        e->selected.value = 0;
        e->grabbed.value = 0;
        e->marked = false;
    }
    marks.clear();
    std::fill(std::begin(selectedByKind), std::end(selectedByKind), 0);
}

void EntryList::ClearGrabs()
{
    // Entries still selected stay marked; the others leave the marks.
    size_t kept = 0;
    for (FileEntry* e : marks) {
        e->grabbed.value = 0;
        // Packs the vector in place, as kept cannot pass the entry being read: A, B, C with only B
        // unselected becomes A, C.
        if (e->selected)
            marks[kept++] = e;
        else
            e->marked = false;
    }
    marks.resize(kept);
}

int32_t EntryList::SelectedCount(int16_t kind) const { return kind >= 0 && kind < KINDS ? selectedByKind[kind] : 0; }

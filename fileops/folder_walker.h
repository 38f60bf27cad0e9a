// One level of a folder walk: the entries of one folder in the order the
// directory search yields them, "." and ".." left out, every entry but the
// volume label (mask 0x37). Counting, copy, move, delete and Info all walk
// with it, each in a folder held open (DosOpenFolder, DosOpenFoundFolder).
// A link is reported as a link and is never to be descended, even when the
// search lists it as a folder. FIFOs, sockets and devices are reported too
// (IsSpecial), so that a walk never passes over them in silence.
#pragma once

#include "platform/dos/dos.h"

#include <cstddef>
#include <cstring>

class FolderWalker {
public:
    // The entries of the held folder. searchFlags go with the mask:
    // FIND_HOST_ORDER for a walk that needs no 8.3 names but in messages
    // (Name() then makes them when asked), FIND_NO_STORED_BITS for one that
    // needs only folders, links and sizes.
    FolderWalker(int folder, int searchFlags);
    // pattern: a folder path followed by a search pattern ("C:\DIR\*.*").
    explicit FolderWalker(LPCSTR pattern, int searchFlags = 0);
    // A walk that stops early lets its folder go at once.
    ~FolderWalker() { FindClose(&rec); }
    FolderWalker(const FolderWalker&) = delete;
    FolderWalker& operator=(const FolderWalker&) = delete;

    // Moves to the next entry; false when there is none left.
    bool Next();
    // After Next gave false: the folder could not be read (to its end).
    bool Failed() const { return failed; }

    const FindData& Entry() const { return rec; }
    LPCSTR Name();
    // The length Name() has, without making it; at most 12.
    size_t NameLength() const { return DosFoundNameLength(&rec); }
    int64_t Size() const { return rec.size; }
    BYTE Attrib() const { return rec.attrib; }
    bool IsLink() const { return rec.isLink != 0; }
    bool IsSpecial() const { return rec.special != 0; }
    // A folder to descend: the folder bit, and not a link.
    bool IsFolder() const { return (rec.attrib & FA_DIREC) && !rec.isLink; }

private:
    void Started(int rc);

    FindData rec {};
    char name[DOS_MAXNAME] = {};
    bool started = false;
    bool more = false;
    bool failed = false;
};

// A search record that ends its search when it goes, for the one entry a
// step finds by name (FindEntryIn) and works on while it lasts.
struct FoundEntry : FindData {
    FoundEntry()
        : FindData {}
    {
    }
    ~FoundEntry() { FindClose(this); }
    FoundEntry(const FoundEntry&) = delete;
    FoundEntry& operator=(const FoundEntry&) = delete;
};

// The 8.3 name of a found entry, for a message or a question: the record's
// own, or for a search in host order made only now.
class FoundName {
public:
    explicit FoundName(const FindData& rec)
    {
        if (rec.name[0])
            std::memcpy(name, rec.name, sizeof name);
        else
            DosFoundName(&rec, name);
    }
    operator LPCSTR() const { return name; }

private:
    char name[DOS_MAXNAME] = {};
};

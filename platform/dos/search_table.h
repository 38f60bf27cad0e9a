// The directory searches in progress. A search record carries only a slot
// number and a serial in its reserved bytes; the slots are few and reused
// oldest first, so abandoned searches cost nothing lasting.
#pragma once

#include "platform/dos/dos.h"
#include "platform/dos/folder_map.h"

#include <memory>
#include <string>
#include <sys/types.h>

namespace dos {

struct Search {
    uint32_t serial = 0;
    uint64_t lastUse = 0;
    int dirFd = -1;
    int drive = -1; // 0 = A
    std::string hostFolder;
    std::shared_ptr<FolderMap> map;
    char pattern[11] = {};
    bool takesAll = false;
    bool exact = false; // a name without wildcards
    int mask = 0;
    bool needsStored = true; // hidden, system and archive wanted or needed
    int phase = 0; // 0 ".", 1 "..", 2 the entries, 3 done
    size_t pos = 0; // next position in the map's order
    uint64_t generation = 0;
    uint32_t listing = 0; // of the map; 0 for a search of part of the folder
    std::string lastHost; // where to go on when the order has changed
    std::string parentFolder; // for ".."
    bool special = false; // FIFOs, sockets and devices listed too
    // A walk's search: what it reports of an entry is taken in this search,
    // never what an earlier one took (a name may now be another entry).
    bool fresh = false;
    // The entry reported last as the search saw it: its identity, and for
    // a search in host order its mode, taken as it was reported.
    uint64_t lastDev = 0, lastIno = 0;
    mode_t lastMode = 0;
    // With FIND_OPENS_FILES: regular files reported from the listing alone,
    // whose look is their open (lastLooked false until then).
    bool opensFiles = false;
    bool lastLooked = true;
    uint64_t listedDev = 0; // of the folder searched, for a file not looked at
    // A search in host order (FIND_HOST_ORDER): the folder read as the
    // search goes, no mapping. dirFd then belongs to a held folder.
    bool hostOrder = false;
    // The folder searched, for the walks that stay on its mount.
    bool folderKnown = false;
    uint64_t folderDev = 0, folderMount = 0;
    bool ownsFd = true;
    int heldFolder = 0; // whose descriptor a search in host order reads
    int readError = 0; // the host's error when reading the folder failed
    std::unique_ptr<char[]> buffer;
    int bufferLength = 0, bufferPos = 0;
    bool atEnd = false;
};

class SearchTable {
public:
    static constexpr int SLOTS = 256;
    static SearchTable& Instance();

    Search* Open(FindData* rec); // a fresh slot, its id written into rec
    Search* Find(const FindData* rec);
    void Close(Search* search);
    void CloseAll();
    int InUse() const;

private:
    Search* FindSlot(const FindData* rec);

    Search slots[SLOTS];
    uint32_t nextSerial = 1;
    uint64_t useClock = 0;
};

// The search of rec while it stands on the entry rec reports; null when
// rec is of another entry (an older copy of the record) or the search ended.
Search* FoundSearch(const FindData* rec);

} // namespace dos

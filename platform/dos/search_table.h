// The directory searches in progress. A search record carries only a slot
// number and a serial in its reserved bytes; the slots are few and reused
// oldest first, so abandoned searches cost nothing lasting.
#pragma once

#include "platform/dos/dos.h"
#include "platform/dos/folder_map.h"

#include <memory>
#include <string>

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
    Search slots[SLOTS];
    uint32_t nextSerial = 1;
    uint64_t useClock = 0;
};

} // namespace dos

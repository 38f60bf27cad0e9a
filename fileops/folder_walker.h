// One level of a folder walk: the entries of one folder in the order the
// directory search yields them, "." and ".." left out, every entry but the
// volume label (mask 0x37). Counting, copy, move, delete and Info all walk
// with it. A link is reported as a link and is never to be descended, even
// when the search lists it as a folder.
#pragma once

#include "platform/dos/dos.h"

class FolderWalker {
public:
    // pattern: a folder path followed by a search pattern ("C:\DIR\*.*").
    // The search starts here; the caller may change its pattern buffer
    // afterwards. searchFlags go with the mask (FIND_NO_STORED_BITS for a
    // walk that needs only folders, links and sizes).
    explicit FolderWalker(LPCSTR pattern, int searchFlags = 0);
    FolderWalker(const FolderWalker&) = delete;
    FolderWalker& operator=(const FolderWalker&) = delete;

    // Moves to the next entry; false when there is none left.
    bool Next();

    const FindData& Entry() const { return rec; }
    LPCSTR Name() const { return rec.name; }
    int64_t Size() const { return rec.size; }
    BYTE Attrib() const { return rec.attrib; }
    bool IsLink() const { return rec.isLink != 0; }
    // A folder to descend: the folder bit, and not a link.
    bool IsFolder() const { return (rec.attrib & FA_DIREC) && !rec.isLink; }

private:
    FindData rec {};
    bool started = false;
    bool more = false;
};

/*
 * Steps through one directory search with a single record, which each further entry overwrites.
 */
#include "fileops/folder_walker.h"

namespace {

constexpr int WALK_MASK = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC | FA_ARCH; // 0x37

bool IsDotEntry(LPCSTR name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

} // namespace

FolderWalker::FolderWalker(LPCSTR pattern, int searchFlags)
{
    more = FindFirst(pattern, &rec, WALK_MASK | searchFlags) == 0;
}

bool FolderWalker::Next()
{
    while (more) {
        // The constructor has already fetched the first entry, so the first call must not search
        // past it.
        if (started)
            more = FindNext(&rec) == 0;
        started = true;
        if (more && !IsDotEntry(rec.name))
            return true;
    }
    return false;
}

#include "fileops/folder_walker.h"

namespace {

constexpr int WALK_MASK = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC | FA_ARCH; // 0x37

bool IsDotEntry(LPCSTR name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

// How a search ended: an empty folder, or one that could not be read.
bool EndedWell(int err) { return err == DOSERR_NO_MORE_FILES || err == DOSERR_FILE_NOT_FOUND; }

} // namespace

FolderWalker::FolderWalker(int folder, int searchFlags)
{
    Started(FindFirstIn(folder, "*.*", &rec, WALK_MASK | FIND_SPECIAL | searchFlags));
}

FolderWalker::FolderWalker(LPCSTR pattern, int searchFlags)
{
    Started(FindFirst(pattern, &rec, WALK_MASK | searchFlags));
}

void FolderWalker::Started(int rc)
{
    more = rc == 0;
    failed = !more && !EndedWell(DosErrno());
}

bool FolderWalker::Next()
{
    name[0] = 0;
    while (more) {
        if (started) {
            more = FindNext(&rec) == 0;
            if (!more)
                failed = !EndedWell(DosErrno());
        }
        started = true;
        if (more && (rec.name[0] == 0 || !IsDotEntry(rec.name)))
            return true;
    }
    return false;
}

LPCSTR FolderWalker::Name()
{
    if (rec.name[0])
        return rec.name;
    if (!name[0])
        DosFoundName(&rec, name);
    return name;
}

#include "fileops/folder_walker.h"

#include <cstring>

namespace {

constexpr int WALK_MASK = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC | FA_ARCH; // 0x37

bool IsDotEntry(LPCSTR name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

} // namespace

FolderWalker::FolderWalker(LPCSTR pattern)
{
    // The folder part is kept to name the entries for the link test.
    size_t length = strnlen(pattern, DOS_MAXPATH - 1);
    size_t cut = length;
    while (cut > 0 && pattern[cut - 1] != '\\' && pattern[cut - 1] != ':')
        --cut;
    std::memcpy(folder, pattern, cut);
    folder[cut] = 0;
    folderLength = cut;
    more = FindFirst(pattern, &rec, WALK_MASK) == 0;
}

bool FolderWalker::Next()
{
    while (more) {
        if (started)
            more = FindNext(&rec) == 0;
        started = true;
        if (more && Accept())
            return true;
    }
    return false;
}

bool FolderWalker::Accept()
{
    if (IsDotEntry(rec.name))
        return false;
    size_t nameLength = std::strlen(rec.name);
    link = false;
    if (folderLength + nameLength < DOS_MAXPATH) {
        char path[DOS_MAXPATH];
        std::memcpy(path, folder, folderLength);
        std::memcpy(path + folderLength, rec.name, nameLength + 1);
        link = DosIsLink(path) != FALSE;
    }
    return true;
}

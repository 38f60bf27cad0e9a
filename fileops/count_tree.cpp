#include "fileops/count_tree.h"

#include "fileops/folder_walker.h"
#include "fileops/op_progress.h"

#include <cstring>

namespace {

struct Counts {
    int64_t files = 0;
    int64_t folders = 0;
    int64_t largest = 0;
    OpProgress* progress = nullptr;
};

// path[0 .. length) is a folder ending with a backslash; the search pattern
// goes after it and each subfolder's name in its turn.
int64_t CountLevel(char* path, size_t length, Counts& counts)
{
    if (length + 4 > DOS_MAXPATH)
        return 0;
    std::memcpy(path + length, "*.*", 4);
    // Only folders, links and sizes count here.
    FolderWalker walker(path, FIND_NO_STORED_BITS);
    int64_t bytes = 0;
    while (walker.Next()) {
        if (counts.progress && !counts.progress->Counted(!walker.IsFolder()))
            break;
        if (walker.IsFolder()) {
            ++counts.folders;
            size_t nameLength = std::strlen(walker.Name());
            // Room for the name, its backslash and the pattern; a folder
            // too deep for the buffer counts as unreadable.
            if (length + nameLength + 1 + 4 <= DOS_MAXPATH) {
                std::memcpy(path + length, walker.Name(), nameLength);
                path[length + nameLength] = '\\';
                bytes += CountLevel(path, length + nameLength + 1, counts);
            }
            continue;
        }
        ++counts.files;
        // A link to a folder is one entry without bytes of its own here.
        int64_t size = walker.IsLink() && (walker.Attrib() & FA_DIREC) ? 0 : walker.Size();
        bytes += size;
        if (counts.largest < size)
            counts.largest = size;
    }
    return bytes;
}

} // namespace

int64_t CountTree(
    LPCSTR name, int64_t& fileCount, int64_t& folderCount, LPSTR path, int64_t& largestFile, OpProgress* progress)
{
    // The whole buffer comes back as it was, bytes past the text included.
    char saved[DOS_MAXPATH];
    std::memcpy(saved, path, DOS_MAXPATH);
    size_t pathLength = strnlen(path, DOS_MAXPATH - 1);

    size_t nameLength = std::strlen(name);
    size_t length;
    if (pathLength == 0) {
        // A drive letter: its root.
        if (nameLength == 0)
            return 0;
        path[0] = name[0];
        path[1] = ':';
        path[2] = '\\';
        length = 3;
    } else {
        const char* star = static_cast<const char*>(std::memchr(path, '*', pathLength));
        size_t cut = star ? size_t(star - path) : pathLength;
        if (cut + nameLength + 1 + 4 > DOS_MAXPATH)
            return 0;
        std::memcpy(path + cut, name, nameLength);
        path[cut + nameLength] = 0;
        // A link is not walked, here as below.
        if (DosIsLink(path)) {
            std::memcpy(path, saved, DOS_MAXPATH);
            return 0;
        }
        path[cut + nameLength] = '\\';
        length = cut + nameLength + 1;
    }

    Counts counts;
    counts.largest = largestFile;
    counts.progress = progress;
    int64_t bytes = CountLevel(path, length, counts);
    fileCount += counts.files;
    folderCount += counts.folders;
    largestFile = counts.largest;
    std::memcpy(path, saved, DOS_MAXPATH);
    return bytes;
}

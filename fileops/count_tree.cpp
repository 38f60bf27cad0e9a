#include "fileops/count_tree.h"

#include "fileops/copy_steps.h"
#include "fileops/folder_walker.h"
#include "fileops/held_folder.h"
#include "fileops/op_progress.h"

#include <cstring>

namespace {

struct Counts {
    int64_t files = 0;
    int64_t folders = 0;
    int64_t largest = 0;
    OpProgress* progress = nullptr;
};

// The held folder's content; length is the length of its DOS path, ending
// with a backslash, which each subfolder's name and the pattern must fit
// after. The walk needs no 8.3 names: a count shows none.
int64_t CountLevel(int folder, size_t length, Counts& counts)
{
    FolderWalker walker(folder, FIND_HOST_ORDER);
    int64_t bytes = 0;
    while (walker.Next()) {
        if (counts.progress && !counts.progress->Counted(!walker.IsFolder()))
            break;
        if (walker.IsFolder()) {
            ++counts.folders;
            size_t inner = length + walker.NameLength() + 1;
            // Room for the name, its backslash and the pattern; a folder
            // too deep for the buffer counts as unreadable, as does one
            // that cannot be held.
            if (inner + 4 <= DOS_MAXPATH) {
                HeldFolder sub = HeldFolder::Found(walker.Entry());
                if (sub.Valid())
                    bytes += CountLevel(sub.Handle(), inner, counts);
            }
            continue;
        }
        ++counts.files;
        // A link is one entry without bytes of its own here.
        int64_t size = walker.Size();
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
    size_t pathLength = strnlen(path, DOS_MAXPATH - 1);
    size_t nameLength = std::strlen(name);
    HeldFolder folder(HeldFolder::Adopt(-1));
    size_t length;
    if (pathLength == 0) {
        // A drive letter: its root.
        if (nameLength == 0)
            return 0;
        char root[4] = { name[0], ':', '\\', 0 };
        folder = HeldFolder(root);
        length = 3;
    } else {
        // The pane's folder, held once; the path itself is only read.
        const char* star = static_cast<const char*>(std::memchr(path, '*', pathLength));
        size_t cut = star ? size_t(star - path) : pathLength;
        if (cut + nameLength + 1 + 4 > DOS_MAXPATH)
            return 0;
        char parentPath[DOS_MAXPATH];
        std::memcpy(parentPath, path, cut);
        parentPath[cut] = 0;
        HeldFolder parent(parentPath);
        FoundEntry found;
        // A link is not walked, here as below.
        if (!parent.Valid() || !FindEntryIn(parent.Handle(), name, &found) || found.isLink
            || !(found.attrib & FA_DIREC))
            return 0;
        folder = HeldFolder::Found(found);
        length = cut + nameLength + 1;
    }
    if (!folder.Valid())
        return 0;

    Counts counts;
    counts.largest = largestFile;
    counts.progress = progress;
    int64_t bytes = CountLevel(folder.Handle(), length, counts);
    fileCount += counts.files;
    folderCount += counts.folders;
    largestFile = counts.largest;
    return bytes;
}

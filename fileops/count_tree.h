// The recursive count of the files, folders and bytes below a folder or a
// drive's root, for the file operations and the folder information.
#pragma once

#include "platform/base/types.h"

#include <cstdint>

class OpProgress;

// name: a folder inside the pane path held in path, or a drive letter when
// path is empty. path: a pane path buffer of DOS_MAXPATH characters; it is
// only read, and its folder is held once: the walk goes down through
// folders held from their parents. Adds to fileCount and folderCount (the
// folder itself is not counted), raises largestFile, and returns the bytes
// of all files below. Hidden and system files, FIFOs, sockets and devices
// count; a link counts as one file of no bytes and is not followed (a name
// that is itself a link adds nothing); a folder whose path would not fit
// the buffer, or that cannot be read, counts as unreadable. With a progress, the host is served
// while the count runs; when it is stopped the count ends at once, short.
int64_t CountTree(LPCSTR name, int64_t& fileCount, int64_t& folderCount, LPSTR path, int64_t& largestFile,
    OpProgress* progress = nullptr);

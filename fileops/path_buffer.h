// Measured appends to the 300-character path buffers of the file
// operations: a path that would not fit is never written past the buffer.
#pragma once

#include "platform/dos/dos.h"

#include <cstddef>
#include <cstring>

// Appends text to the path held in buf (DOS_MAXPATH bytes); false, with buf
// unchanged, when the result would not fit.
inline bool AppendPath(LPSTR buf, LPCSTR text)
{
    size_t have = strnlen(buf, DOS_MAXPATH);
    size_t add = std::strlen(text);
    if (have + add >= size_t(DOS_MAXPATH))
        return false;
    std::memcpy(buf + have, text, add + 1);
    return true;
}

// buf = folder followed by name; false when it would not fit.
inline bool JoinPath(char (&buf)[DOS_MAXPATH], LPCSTR folder, LPCSTR name)
{
    buf[0] = 0;
    return AppendPath(buf, folder) && AppendPath(buf, name);
}

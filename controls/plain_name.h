// A name typed for a rename or a new folder must stay inside the pane's
// folder: one name, no drive, no separator, not "." or "..". Whether it is a
// valid 8.3 name is the DOS view's to decide.
#pragma once

#include <cstring>

inline bool IsPlainName(const char* name)
{
    if (!name[0] || std::strpbrk(name, "\\/:"))
        return false;
    return std::strspn(name, ".") != std::strlen(name);
}

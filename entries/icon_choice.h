// The picture of an entry: drives and folders by kind, files by the last
// three characters of the name, programs by their own first icon.
#pragma once

#include "platform/base/types.h"

#include <cstdint>

// folder holds the entry, with its backslash ("C:\DOS\"); it is used only
// for programs. *extracted is set when the icon belongs to the entry.
HICON ChooseIcon(int16_t kind, const char* name, HINSTANCE module, const char* folder, bool* extracted);

// The resource name ChooseIcon loads for a kind and name, ignoring program
// files' own icons ("MSDOS" for programs).
const char* IconResourceName(int16_t kind, const char* name);

/*
 * Finds the display text for a file name by searching a fixed table from top to bottom, and
 * answers "File" for a null name, a name without a dot or an extension not in the table.
 */
#include "info/file_type_name.h"

#include <cstring>

namespace {

struct TypeName {
    const char* extension;
    const char* text;
};

// Matched exactly, letter case included; the search gives upper-case names.
const TypeName TYPES[] = {
    { "EXE", "Executable" },
    { "COM", "Executable" },
    { "BAT", "Executable" },
    { "TXT", "Text" },
    { "DOC", "Text" },
    { "SAM", "Document" },
    { "WRI", "Document" },
    { "INI", "Settings" },
    { "DLL", "DLL" },
    { "XLS", "Spread sheet" },
    { "BMP", "Image" },
    { "GIF", "Image" },
    { "PCX", "Image" },
    { "WAV", "Sound" },
    { "SND", "Sound" },
    { "VOC", "Sound" },
    { "MOD", "Sound" },
    { "DRV", "Driver" },
    { "386", "Driver" },
};

} // namespace

LPCSTR FileTypeName(LPCSTR name)
{
    // The first dot decides, so "A.B.TXT" is looked up as "B.TXT" and gives "File".
    const char* dot = name ? std::strchr(name, '.') : nullptr;
    if (!dot)
        return "File";
    for (const TypeName& t : TYPES) {
        if (std::strcmp(dot + 1, t.extension) == 0)
            return t.text;
    }
    return "File";
}

/*
 * Picks the picture for an entry in two stages. A resource name is settled first, from the kind
 * for drives and folders and from the end of the name for everything else. ChooseIcon then tries a
 * program's own icon when it has a folder to build the path from, and otherwise loads the named
 * picture through a small cache kept in static variables between calls.
 */
#include "entries/icon_choice.h"

#include "entries/file_entry.h"
#include "platform/gdi/surface.h"
#include "platform/resource/resource.h"
#include "platform/shell/shell.h"
#include "platform/win/user.h"

#include <cstring>
#include <iterator>
#include <string>

namespace {

struct Suffix {
    const char* tail;
    // Shown as "MSDOS" when the program's own icon is not used.
    const char* icon; // none for programs
};

// In the order of the test; the first match decides.
constexpr Suffix SUFFIXES[] = {
    { "INI", "INI" },
    { "DRV", "DRIVER" },
    { "386", "D386" },
    { "SAM", "AMIPRO" },
    { "WRI", "WRITE" },
    { ".DB", "DB" },
    { "XLS", "EXCEL" },
    { "DLL", "DLL" },
    { "TXT", "TEXT" },
    { "DOC", "TEXT" },
    { "GIF", "IMAGE" },
    { "PCX", "IMAGE" },
    { "BMP", "IMAGE" },
    { "TGA", "IMAGE" },
    { "SND", "SOUND" },
    { "VOC", "SOUND" },
    { "WAV", "SOUND" },
    { "MOD", "SOUND" },
    { "EXE", nullptr },
    { "COM", nullptr },
    { "BAT", nullptr },
};

const Suffix* MatchSuffix(const char* name)
{
    // The comparison is case-sensitive and takes no account of a dot unless the tail has one:
    // "A.TXT" and "MYTXT" both match "TXT". A name under three characters would put the comparison
    // before its start.
    size_t len = std::strlen(name);
    if (len < 3)
        return nullptr;
    for (const Suffix& s : SUFFIXES)
        if (std::memcmp(name + len - 3, s.tail, 3) == 0)
            return &s;
    return nullptr;
}

// The shared icons by resource name, for the module asked for last. Finding
// a resource scans the module's pictures by name, too slow to repeat for
// every entry of a large folder; a handle that has gone is loaded again.
HICON SharedIcon(HINSTANCE module, const char* resourceName)
{
    struct Slot {
        const char* name;
        HICON icon;
    };
    static HINSTANCE cachedModule;
    // IconResourceName can give 17 different names, so all of them fit. Slots keep the name's
    // pointer, not a copy, so the names must outlive the cache, as string literals do.
    static Slot slots[20];
    static int used = 0;
    if (module != cachedModule) {
        cachedModule = module;
        used = 0;
    }
    for (int i = 0; i < used; ++i)
        if (slots[i].name == resourceName || std::strcmp(slots[i].name, resourceName) == 0) {
            if (!gdi::GetIconImage(slots[i].icon))
                slots[i].icon = LoadIcon(module, resourceName);
            return slots[i].icon;
        }
    HICON icon = LoadIcon(module, resourceName);
    if (used < int(std::size(slots)))
        slots[used++] = Slot { resourceName, icon };
    return icon;
}

} // namespace

const char* IconResourceName(int16_t kind, const char* name)
{
    switch (kind) {
    case KIND_FOLDER:
        return "FOLDER";
    case KIND_FLOPPY:
        return "FLOPPY1";
    case KIND_FIXED:
        return "HD1";
    case KIND_NETWORK:
        return "NET";
    default:
        break;
    }
    const Suffix* s = MatchSuffix(name);
    if (!s)
        return "DEFAULT";
    return s->icon ? s->icon : "MSDOS";
}

HICON ChooseIcon(int16_t kind, const char* name, HINSTANCE module, const char* folder, bool* extracted)
{
    *extracted = false;
    const char* resourceName = IconResourceName(kind, name);
    // Kinds outside the enum are handled as files, as in IconResourceName's default case.
    if (kind == KIND_FILE || kind > KIND_NETWORK || kind < KIND_FLOPPY) {
        const Suffix* s = MatchSuffix(name);
        if (s && !s->icon && folder) {
            std::string path = std::string(folder) + name;
            HICON icon = ExtractIcon(module, path.c_str(), 0);
            // ExtractIcon gives 0 for a file without icons and 1 for one that is no program; both
            // fall through to the shared "MSDOS" picture.
            if (icon.value > 1) {
                *extracted = true;
                return icon;
            }
        }
    }
    return SharedIcon(module, resourceName);
}

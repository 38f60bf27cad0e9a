// tarvolin-dos dir DOSPATH: one line per entry of a search with the mask
// 0x37: 8.3 name, attributes, size, packed date, packed time, host name.
#include "platform/dos/dos.h"
#include "tools/tarvolin_dos/subcommands.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

// The exit status is 0 for a listing, even one with no lines, and 1 for each error reported
// through ToolError.
int RunDir(int argc, char** argv)
{
    if (argc != 2)
        return ToolError("usage: tarvolin-dos dir DOSPATH");
    std::string pattern = argv[1];
    // This tests the path as typed. The mask added below can still lengthen it, so the search has
    // its own "path too long" answer.
    if (pattern.size() >= size_t(DOS_MAXPATH))
        return ToolError("%s: path too long", argv[1]);
    // A folder is listed whole.
    WORD attrib = 0;
    // A bare drive such as "C:", "C:\" or "C:/" counts as a folder without asking for its
    // attributes.
    bool root = pattern.size() >= 2 && pattern[1] == ':'
        && (pattern.size() == 2 || (pattern.size() == 3 && (pattern[2] == '\\' || pattern[2] == '/')));
    if (root || (DosGetAttributes(pattern.c_str(), &attrib) == 0 && (attrib & FA_DIREC))) {
        // "C:\WORK" becomes "C:\WORK\*.*", while "C:" becomes "C:*.*" with no separator added.
        if (pattern.back() != '\\' && pattern.back() != '/' && pattern.back() != ':')
            pattern += '\\';
        pattern += "*.*";
    }
    // Everything up to the last separator. With no separator, npos + 1 wraps to 0 and the folder
    // is empty.
    std::string folder = pattern.substr(0, pattern.find_last_of("\\/:") + 1);
    FindData rec;
    int found = FindFirst(pattern.c_str(), &rec, 0x37);
    if (found != 0) {
        // Only the last part of the path is searched for wildcards. A plain name that is not found
        // is an error, but a mask without matches is a valid empty listing.
        bool wildcard = pattern.find_first_of("*?", folder.size()) != std::string::npos;
        if (!wildcard && DosErrno() == DOSERR_FILE_NOT_FOUND)
            return ToolError("%s: no such file or folder", argv[1]);
        if (DosErrno() == DOSERR_FILE_NOT_FOUND || DosErrno() == DOSERR_NO_MORE_FILES)
            return 0; // an empty folder, or nothing matches
        return ToolError(
            "%s: %s", argv[1], DosErrno() == DOSERR_PATH_TOO_LONG ? "path too long" : "no such drive or folder");
    }
    std::string host;
    // FindFirst has already filled rec, so the body prints before FindNext overwrites it.
    for (; found == 0; found = FindNext(&rec)) {
        if (!FindHostName(&rec, &host))
            host = "?";
        std::printf(
            "%s\t%02X\t%" PRId64 "\t%u\t%u\t%s\n", rec.name, rec.attrib, rec.size, rec.date, rec.time, host.c_str());
    }
    return 0;
}

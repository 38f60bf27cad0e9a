// tarvolin-dos drives: each letter, its type and its host folder, and a
// removable medium's label.
#include "platform/dos/dos.h"
#include "tools/tarvolin_dos/subcommands.h"

#include <cstdio>

// Drive numbers run from 0 for A to 25 for Z. Output is tab-separated, one line per drive.
int RunDrives(int argc, char** argv)
{
    if (argc != 1)
        return ToolError("usage: tarvolin-dos drives");
    for (int drive = 0; drive < 26; ++drive) {
        const char* type = nullptr;
        switch (DosDriveType(drive)) {
        case DRIVE_FIXED:
            type = "fixed";
            break;
        case DRIVE_REMOVABLE:
            type = "removable";
            break;
        case DRIVE_REMOTE:
            type = "remote";
            break;
        default:
            break;
        }
        // Letters whose type is none of the three above are left out of the list.
        if (!type)
            continue;
        std::string label = DosDriveLabel(drive);
        // The tab before the label is dropped with an empty label, so such a line ends after the
        // folder.
        std::printf("%c:\t%s\t%s%s%s\n", 'A' + drive, type, DosDriveFolder(drive).c_str(), label.empty() ? "" : "\t",
            label.c_str());
    }
    std::string windows = DosWindowsDirectory();
    if (!windows.empty())
        std::printf("Windows directory: %s\t%s\n", windows.c_str(), DosConfigFolder().c_str());
    return 0;
}

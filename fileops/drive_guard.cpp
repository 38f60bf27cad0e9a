#include "fileops/drive_guard.h"

#include "fileops/op_message.h"
#include "platform/win/user.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Verdict { MayGo, NotRemovable, HoldsOwnFolders, HoldsFixedDrive };

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

// Whether the folder st is path or one of its parents, by device and
// inode along path's real (link-free) parents. A path that does not exist
// yet is taken from its nearest existing parent.
bool Holds(const struct stat& folder, std::string path)
{
    char real[PATH_MAX];
    while (!realpath(path.c_str(), real)) {
        size_t slash = path.find_last_of('/');
        if (slash == std::string::npos || path == "/")
            return true; // nothing to compare with: take no chance
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
    std::string at = real;
    for (;;) {
        struct stat st;
        if (stat(at.c_str(), &st) == 0 && st.st_dev == folder.st_dev && st.st_ino == folder.st_ino)
            return true;
        if (at == "/")
            return false;
        size_t slash = at.find_last_of('/');
        at = slash == 0 ? "/" : at.substr(0, slash);
    }
}

// The letter of a fixed or remote drive whose folder the folder st is or
// holds, or 0: by the identities the drive table took when it was loaded,
// so the other drives are asked nothing (a hung share would hang here).
char HeldFixedDrive(const struct stat& folder, int self)
{
    for (int other = 0; other < 26; ++other) {
        int type = DosDriveType(other) & ~DRIVE_READONLY;
        if (other == self || (type != DRIVE_FIXED && type != DRIVE_REMOTE))
            continue;
        if (DosHoldsDriveFolder(other, folder.st_dev, folder.st_ino))
            return char('A' + other);
    }
    return 0;
}

Verdict Judge(char letter, char* heldDrive)
{
    int drive = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (drive < 0 || drive >= 26 || (DosDriveType(drive) & ~DRIVE_READONLY) != DRIVE_REMOVABLE)
        return Verdict::NotRemovable;
    std::string folder = DosDriveFolder(drive);
    struct stat st;
    if (folder.empty() || stat(folder.c_str(), &st) != 0)
        return Verdict::NotRemovable;
    if (Holds(st, HomeFolder()) || Holds(st, DosConfigFolder()))
        return Verdict::HoldsOwnFolders;
    if ((*heldDrive = HeldFixedDrive(st, drive)) != 0)
        return Verdict::HoldsFixedDrive;
    return Verdict::MayGo;
}

} // namespace

bool DriveMayBeEmptied(char letter)
{
    char held = 0;
    return Judge(letter, &held) == Verdict::MayGo;
}

bool DriveMayBeEmptied(HWND owner, char letter, LPCSTR caption, LPCSTR verb)
{
    char held = 0;
    switch (Judge(letter, &held)) {
    case Verdict::MayGo:
        return true;
    case Verdict::NotRemovable:
        OpMessage(owner, caption, MB_OK | MB_ICONEXCLAMATION,
            "Drive %c : is not a removable disk Its content cannot be %s", letter, verb);
        return false;
    case Verdict::HoldsOwnFolders:
        OpMessage(owner, caption, MB_OK | MB_ICONEXCLAMATION,
            "Drive %c : holds the home or configuration folder Its content cannot be %s", letter, verb);
        return false;
    case Verdict::HoldsFixedDrive:
        OpMessage(owner, caption, MB_OK | MB_ICONEXCLAMATION,
            "Drive %c : holds the folder of drive %c Its content cannot be %s", letter, held, verb);
        return false;
    }
    return false;
}

#include "fileops/drive_guard.h"

#include "fileops/op_message.h"
#include "platform/win/user.h"

#include <cctype>
#include <cstdint>

namespace {

enum class Verdict { MayGo, NotRemovable, HoldsOwnFolders, HoldsFixedDrive };

// The letter of a fixed or remote drive whose folder the folder dev, ino is or
// holds, or 0: by the identities the drive table took when it was loaded,
// so the other drives are asked nothing (a hung share would hang here).
char HeldFixedDrive(uint64_t dev, uint64_t ino, int self)
{
    for (int other = 0; other < 26; ++other) {
        int type = DosDriveType(other) & ~DRIVE_READONLY;
        if (other == self || (type != DRIVE_FIXED && type != DRIVE_REMOTE))
            continue;
        if (DosHoldsDriveFolder(other, dev, ino))
            return char('A' + other);
    }
    return 0;
}

Verdict Judge(char letter, char* heldDrive)
{
    int drive = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (drive < 0 || drive >= 26 || (DosDriveType(drive) & ~DRIVE_READONLY) != DRIVE_REMOVABLE)
        return Verdict::NotRemovable;
    // The drive concerned is the only one asked: the home, the
    // configuration folder and the other drives are known from the drive
    // table's load.
    uint64_t dev = 0;
    uint64_t ino = 0;
    if (!DosDriveFolderIdentity(drive, &dev, &ino))
        return Verdict::NotRemovable;
    if (DosHoldsOwnFolders(dev, ino, DosDriveFolder(drive)))
        return Verdict::HoldsOwnFolders;
    if ((*heldDrive = HeldFixedDrive(dev, ino, drive)) != 0)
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
    // Each verdict has returned by now; one added without a case would refuse.
    return false;
}

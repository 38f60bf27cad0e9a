// Whether a drive's whole content may be deleted or moved away: only on a
// removable disk, and never on a drive whose folder is or holds the home
// folder, the configuration folder (and so never on "/") or the folder of
// a fixed or remote drive. One Del with
// the confirmation off would otherwise empty a home folder or the system.
#pragma once

#include "platform/dos/dos.h"

// True when the drive of the letter may be emptied. Otherwise a message
// (caption, 0x30) says so, owned by owner, and false is returned; verb is
// "deleted" or "moved".
bool DriveMayBeEmptied(HWND owner, char letter, LPCSTR caption, LPCSTR verb);

// The same test without a message.
bool DriveMayBeEmptied(char letter);

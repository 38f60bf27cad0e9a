// Temporary drives for the DOS view's tests, and helpers for what root
// cannot see directly (an unprivileged child, a private mount).
#pragma once

#include "tests/support/temp_drives.h"

#include <functional>
#include <string>

namespace dostest {

// C: on a temporary folder (Root), HOME and XDG_CONFIG_HOME beside it.
using TempDrive = support::TempDrives;

// A host file's whole content ("" when unreadable), and whether an entry
// (a dangling link too) is there.
std::string Read(const std::string& hostPath);
bool Exists(const std::string& hostPath);

// Waits until an entry made now is born later than the one at hostPath:
// the host keeps birth times to a clock tick.
void AfterBirthOf(const std::string& hostPath);

// Runs fn as the unprivileged user 65534 in a child process (or right here
// when not root) and returns what it returns; -100 when that cannot be done.
int AsNobody(const std::function<int()>& fn);
// Mounts a file system of its own over dir, private to this test process.
bool PrivateMount(const std::string& dir, const char* type, const char* options);
void Unmount(const std::string& dir);
// Whether the folder's file system keeps user extended attributes.
bool HasUserXattr(const std::string& dir);

} // namespace dostest

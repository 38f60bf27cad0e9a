// The kernel services the program calls: the Windows directory, drive types
// and program start. Program start never goes through a shell: the command
// line is split into words and handed to the host as an argument vector.
#pragma once

#include "platform/base/types.h"

#include <functional>
#include <string>
#include <vector>

// The DOS path of the Windows directory, no trailing backslash unless a
// root. Returns its length; when it does not fit in size (with the NUL) the
// buffer is left alone and the size needed (with the NUL) is returned.
UINT GetWindowsDirectory(LPSTR buf, UINT size);

// Replaces the file `name` (a plain file name) of the Windows directory
// with size bytes: a new file of mode 0600 is written beside it and renamed
// into place, so a crash leaves the old file or the new one, and a link in
// its place is replaced, never followed. Makes the directory, private to
// the user, when it is missing. False when nothing was replaced.
bool ReplaceWindowsFile(LPCSTR name, const void* data, size_t size);

// 0 no drive, 2 removable, 3 fixed, 4 remote. Drive 0 is A.
UINT GetDriveType(int drive);

// Starts a program: its DOS path, then arguments separated by spaces.
// Returns more than 31 on success, an error value (0 to 31) on failure;
// a failure leaves one line on standard error.
UINT WinExec(LPCSTR cmdLine, UINT show);

// Error values of WinExec.
enum : UINT {
    WINEXEC_NO_MEMORY = 0,
    WINEXEC_FILE_NOT_FOUND = 2,
    WINEXEC_PATH_NOT_FOUND = 3,
    WINEXEC_BAD_FORMAT = 11,
    WINEXEC_STARTED = 33,
};

namespace kernel {

// What a program start runs: the host argument vector (argv[0] is the
// program, a path or a name looked up in PATH), the host folder to run it
// in, and the error value when nothing can be run.
struct ExecPlan {
    std::vector<std::string> argv;
    std::string cwd;
    UINT error = 0; // 0: runnable
    std::string why; // with an error: one line for the user
};

// The decision of WinExec, without starting anything.
ExecPlan PlanExec(LPCSTR cmdLine);

// Starts a plan detached (new session, exit reaped by a double fork).
// Returns WINEXEC_STARTED, or an error value when the host refused, with
// the host's error number in *hostError.
UINT SpawnDetached(const ExecPlan& plan, int* hostError = nullptr);

// Tests replace the start with a recorder; an empty hook restores it.
using SpawnHook = std::function<UINT(const ExecPlan&)>;
void SetSpawnHook(SpawnHook hook);

// Programs configuration: programs.ini in the configuration folder.
//   [programs]
//   notepad = gedit --new-window
//   exe = wine
//   com = dosbox
// Values are split into words (no shell). Read afresh on every start.
std::string ProgramsIniPath();

} // namespace kernel

// What a thread of this process is blocked in: the host path of the file or
// folder its system call is on, read from /proc without touching that file
// system, so it can be asked about a call stuck on a drive that does not
// answer. Nothing of the DOS view is used.
#pragma once

#include <string>
#include <sys/types.h>

#include <vector>

// The id of the calling thread, for BlockedCallPaths.
pid_t CurrentThreadId();

// The host paths the thread's system call under way names (through a file
// descriptor, a folder descriptor and a name, or a path): one, or for a
// call between two files (a copy inside the kernel) the one read and then
// the one written; none when the thread is in no such call, or it cannot
// be told.
std::vector<std::string> BlockedCallPaths(pid_t thread);

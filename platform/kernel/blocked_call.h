// What a thread of this process is blocked in: the host path of the file or
// folder its system call is on, read from /proc without touching that file
// system, so it can be asked about a call stuck on a drive that does not
// answer. Nothing of the DOS view is used.
#pragma once

#include <string>
#include <sys/types.h>

// The id of the calling thread, for BlockedCallPath.
pid_t CurrentThreadId();

// The host path the thread's system call under way names (through a file
// descriptor, a folder descriptor and a name, or a path); empty when the
// thread is in no such call, or it cannot be told.
std::string BlockedCallPath(pid_t thread);

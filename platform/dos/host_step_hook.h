// A test seam: a hook that runs before each host step of the DOS view that
// may be slow on a real disk (an open, a read, a folder search, a free-space
// query ...). A test makes a step slow by advancing its clock there, or
// blocks it to stand for a drive that stops answering. The drive workers
// run steps on threads of their own, so the hook may run on any thread;
// setting a hook returns once no thread runs the one before (a hook that
// blocks must be let go first). Without a hook a step costs one test of a
// flag.
#pragma once

#include "platform/base/types.h"

#include <atomic>
#include <functional>
#include <string>

namespace dos {

enum class HostStep { Open, Create, Read, Write, Close, Find, Remove, DiskFree, Changes, Check, ReadFolder };

// what: the DOS path of the step (a pattern for Find, "X:\" for DiskFree,
// Changes and Check), or null for a step on a handle or a search already
// started.
using HostStepHook = std::function<void(HostStep step, LPCSTR what)>;
void SetHostStepHook(HostStepHook hook);

extern std::atomic<bool> hostStepHooked;
void CallHostStepHook(HostStep step, LPCSTR what);
inline void BeforeHostStep(HostStep step, LPCSTR what)
{
    if (hostStepHooked.load(std::memory_order_relaxed))
        CallHostStepHook(step, what);
}

// A second seam for faults the host rarely shows: a hook that gives the
// error number a step fails with, or 0 to let it run. Asked at a file's
// read and close, where a walk opens a folder (Open) and where it reads
// one (ReadFolder);
// hostPath is the host path of that file or folder. Set while no other
// thread runs a step.
using HostFaultHook = std::function<int(HostStep step, const std::string& hostPath)>;
void SetHostFaultHook(HostFaultHook hook);

extern std::atomic<bool> hostFaultHooked;
int CallHostFaultHook(HostStep step, const std::string& hostPath);
inline int HostFault(HostStep step, const std::string& hostPath)
{
    return hostFaultHooked.load(std::memory_order_relaxed) ? CallHostFaultHook(step, hostPath) : 0;
}

} // namespace dos

// A test seam: a hook that runs before each host step of the DOS view that
// may be slow on a real disk (an open, a read, a folder search, a free-space
// query ...). A test makes a step slow by advancing its clock there, or
// blocks it to stand for a drive that stops answering. Set or clear the
// hook only while no other thread uses the DOS view. Without a hook a step
// costs one test of an empty function.
#pragma once

#include "platform/base/types.h"

#include <functional>

namespace dos {

enum class HostStep { Open, Create, Read, Write, Close, Find, Remove, DiskFree };

// what: the DOS path of the step (a pattern for Find, "X:\" for DiskFree),
// or null for a step on a handle or a search already started.
using HostStepHook = std::function<void(HostStep step, LPCSTR what)>;
void SetHostStepHook(HostStepHook hook);

extern HostStepHook hostStepHook;
inline void BeforeHostStep(HostStep step, LPCSTR what)
{
    if (hostStepHook)
        hostStepHook(step, what);
}

} // namespace dos

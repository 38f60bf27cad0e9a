/*
 * Runs the installed hooks around host steps; an atomic flag for each lets callers skip the call,
 * and only the step hook counts its callers so it can be swapped while threads run.
 */
#include "platform/dos/host_step_hook.h"

#include <thread>

namespace dos {

std::atomic<bool> hostStepHooked { false };

namespace {

    HostStepHook hook;
    std::atomic<int> callers { 0 };

} // namespace

void CallHostStepHook(HostStep step, LPCSTR what)
{
    // Counted before the flag is tested again: a setter that has cleared the flag either sees this
    // caller or is seen by it.
    callers.fetch_add(1);
    if (hostStepHooked.load())
        hook(step, what);
    callers.fetch_sub(1);
}

void SetHostStepHook(HostStepHook next)
{
    // No caller may see the hook while it is replaced.
    hostStepHooked.store(false);
    // A hook that calls this setter itself would spin here forever, being counted.
    while (callers.load() != 0)
        std::this_thread::yield();
    hook = std::move(next);
    hostStepHooked.store(bool(hook));
}

std::atomic<bool> hostFaultHooked { false };

namespace {

    HostFaultHook faultHook;

} // namespace

int CallHostFaultHook(HostStep step, const std::string& hostPath) { return faultHook ? faultHook(step, hostPath) : 0; }

void SetHostFaultHook(HostFaultHook next)
{
    hostFaultHooked.store(false);
    faultHook = std::move(next);
    // An empty hook leaves the flag false, so steps run unasked.
    hostFaultHooked.store(bool(faultHook));
}

} // namespace dos

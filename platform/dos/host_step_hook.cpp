#include "platform/dos/host_step_hook.h"

namespace dos {

HostStepHook hostStepHook;

void SetHostStepHook(HostStepHook hook) { hostStepHook = std::move(hook); }

} // namespace dos

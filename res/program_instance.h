// The program's own resources (res/tarvolin.rc), as a registered module.
#pragma once

#include "platform/resource/resource.h"

namespace res {

extern const resource::Module tarvolinModule;

// The instance the program loads its resources with; registers the module
// on the first call.
HINSTANCE ProgramInstance();

} // namespace res

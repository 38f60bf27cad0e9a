/*
 * Registers the program's resource module once, through a function-local static.
 */
#include "res/program_instance.h"

namespace res {

HINSTANCE ProgramInstance()
{
    static const HINSTANCE instance = resource::RegisterModule(&tarvolinModule);
    return instance;
}

} // namespace res

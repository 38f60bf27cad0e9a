// The bytes the program holds through DosAlloc, counted by wrapping
// DosAlloc and DosFree at link time (the benchmark that uses it links with
// --wrap for both), so the figure is what the code under test asked for.
#pragma once

#include <cstddef>

namespace bench {

void ResetAllocPeak();
size_t AllocPeak(); // the most bytes held at once since the reset
size_t AllocLive();

} // namespace bench

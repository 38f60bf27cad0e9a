// The step of DosCopyData that moves data inside the host, as a seam for
// the tests: they make it refuse, fail or come up short.
#pragma once

#include <cstddef>
#include <functional>
#include <sys/types.h>

namespace dos {

// As copy_file_range(in, inAt, out, outAt, count, 0).
using KernelCopy = std::function<ssize_t(int in, off_t* inAt, int out, off_t* outAt, size_t count)>;
// Null gives the host's own back.
void SetKernelCopy(KernelCopy copy);

} // namespace dos

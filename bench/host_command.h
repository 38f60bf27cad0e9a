// Host commands the benchmarks compare with, started directly (never
// through a shell), their output thrown away.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace bench {

// Runs the program (found on PATH) with its arguments; true when it exits 0.
bool Run(const std::vector<std::string>& argv);
inline bool Run(std::initializer_list<std::string> argv) { return Run(std::vector<std::string>(argv)); }
// The system calls the program makes, with all its threads and children,
// as strace -c -f counts them; -1 when it cannot be traced or fails.
long long CountCalls(const std::vector<std::string>& argv);

} // namespace bench

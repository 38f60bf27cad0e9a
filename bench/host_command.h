// Host commands the benchmarks compare with, started directly (never
// through a shell), their output thrown away.
#pragma once

#include <initializer_list>
#include <string>

namespace bench {

// Runs the program (found on PATH) with its arguments; true when it exits 0.
bool Run(std::initializer_list<std::string> argv);

} // namespace bench

// Writes a parsed script as a C++ source: constant tables and one
// resource::Module named `symbol` (a global, optionally inside namespaces
// written "a::b::name").
#pragma once

#include "tools/rc/script.h"

#include <string>

namespace rc {

std::string WriteSource(const Script& script, const std::string& symbol, const std::string& scriptName);

} // namespace rc

// A header that a script includes: the numbers the program's code and its
// resources share. Besides comments and "#pragma once" it holds only
// "#define NAME value" lines; anything else stops the compiler at its line.
#pragma once

#include "tools/rc/token_stream.h"

#include <string>

namespace rc {

// Reads the header `path` (named so in messages), included at the script's
// line `line`, and adds its names to the script's stream `ts`. Its values
// may use the names defined so far.
void ReadDefineHeader(const std::string& path, int line, TokenStream& ts);

} // namespace rc

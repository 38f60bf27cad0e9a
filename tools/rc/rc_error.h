// A fault in a script or a picture, with the place it was found. The
// compiler stops at the first one and prints "file:line: message".
#pragma once

#include <string>

namespace rc {

struct RcError {
    std::string file;
    int line = 0;
    std::string message;
    std::string Text() const { return file + ":" + std::to_string(line) + ": " + message; }
};

} // namespace rc

// The window system's texts are 8-bit (Latin-1 here); the host speaks UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host::sdl {

std::string Latin1ToUtf8(const std::string& text);
// The characters of a UTF-8 text that Latin-1 holds, printable ones only
// (control characters and anything above 0xFF are dropped, as are
// malformed sequences).
std::vector<uint32_t> Utf8ToLatin1(const char* text);

} // namespace host::sdl

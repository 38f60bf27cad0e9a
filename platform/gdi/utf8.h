// UTF-8 as host names carry it. A byte that starts no valid sequence (a
// name in another encoding, a cut sequence) becomes U+FFFD on its own, so
// every byte string decodes and nothing is dropped silently.
#pragma once

#include <string>
#include <string_view>

namespace gdi {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace gdi

// 8.3 names: the short name of a host name (VFAT rules), the names the
// program makes, and DOS wildcard matching.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// The basis of a host name's short name, before any numeric tail.
struct ShortBasis {
    std::string base; // 1 to 8 characters, upper case
    std::string ext; // 0 to 3 characters
    bool lossy = false; // something was replaced, dropped or cut
};

ShortBasis MakeBasis(std::string_view hostName);
// "BASE.EXT", or "BASE" without an extension.
std::string JoinShort(std::string_view base, std::string_view ext);
// The basis with the tail "~n", the base cut so the whole fits in 8.
std::string WithTail(const ShortBasis& basis, unsigned n);

// A 64-bit hash of a host name (FNV-1a), the same in every run.
uint64_t HostNameHash(std::string_view hostName);

// The alias once numeric tails of the basis run out: the base's first
// character, five hex digits of a hash of the host name, "~" and a digit.
// Each attempt gives another name for the same host name.
std::string HashedShort(const ShortBasis& basis, std::string_view hostName, unsigned attempt);

// A character that may stand in an 8.3 name (the ASCII part of the set).
bool IsShortChar(unsigned char c);
std::string UpperAscii(std::string_view text);

// A name the program gives (create, rename, make folder), checked by DOS
// rules and cut as DOS cuts it (base to 8, extension to 3), case kept.
// Returns 0 or DOSERR_INVALID_NAME.
int FitDosName(std::string_view name, std::string* fitted);

// Wildcards in the 11-character form: base padded to 8, extension to 3,
// "*" filling its part with "?".
void ToPattern(std::string_view pattern, char out[11]);
void ToPatternName(std::string_view shortName, char out[11]);
bool PatternMatches(const char pattern[11], const char name[11]);
// Whether the pattern takes every name ("*.*", "????????.???").
bool PatternTakesAll(const char pattern[11]);

} // namespace dos

// The shell service: the first icon of a program file. The reader of the
// 16-bit NE and 32/64-bit PE formats is a pure function over a byte source,
// so it can be tested and fuzzed without any window.
#pragma once

#include "platform/base/types.h"
#include "platform/gdi/surface.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The file's first icon, at the 32 x 32 the panes draw; HICON() (0) when
// it is a program file with no icon, HICON(1) when it is not one or cannot
// be read. Index n takes the n-th icon group; index UINT(-1) gives the
// number of icon groups as the handle's value (0 for any other file).
// Release an icon with DestroyIcon.
HICON ExtractIcon(HINSTANCE instance, LPCSTR dosPath, UINT index);

namespace shell {

enum class IconResult {
    ICON, // image filled in
    NO_ICON, // an NE or PE file without a usable icon
    NOT_PROGRAM, // not NE or PE, or unreadable
};

// Reads count bytes at offset into out; false when they are not all there.
using ByteReader = std::function<bool(uint64_t offset, size_t count, uint8_t* out)>;
// A reader over bytes in memory, which must outlive it.
ByteReader MemoryReader(const uint8_t* data, size_t size);

// The parser: the first icon group of an NE or PE image, the entry nearest
// to 32 x 32 with 16 colours, decoded with its mask.
// The index-th group is taken when index is not 0.
IconResult ReadIcon(const ByteReader& read, uint64_t fileSize, unsigned index, gdi::IconImage* image);
IconResult ReadIconFromMemory(const uint8_t* data, size_t size, unsigned index, gdi::IconImage* image);
IconResult ReadIconFromFile(const std::string& hostPath, unsigned index, gdi::IconImage* image);
IconResult ReadFirstIcon(const ByteReader& read, uint64_t fileSize, gdi::IconImage* image);
IconResult ReadFirstIconFromMemory(const uint8_t* data, size_t size, gdi::IconImage* image);
IconResult ReadFirstIconFromFile(const std::string& hostPath, gdi::IconImage* image);
// The number of icon groups of an NE or PE file; 0 for any other file.
unsigned CountIcons(const ByteReader& read, uint64_t fileSize);
unsigned CountIconsInFile(const std::string& hostPath);

// The icon of a host file as ExtractIcon gives it (0, 1, an icon or a count).
HICON ExtractIconFromHost(const std::string& hostPath, unsigned index = 0);
// The image ExtractIcon makes its icon of: the one read, fitted to 32 x 32.
IconResult ExtractIconImage(const std::string& hostPath, unsigned index, gdi::IconImage* image);

} // namespace shell

// DOS attribute bits over host entries: read-only is the owner's write
// bit, hidden a leading dot or the stored bit, and hidden, system and
// archive are stored in user.DOSATTRIB as Samba keeps them.
#pragma once

#include "platform/dos/folder_map.h"

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace dos {

constexpr BYTE STORED_BITS = 0x27;

// The stored bits of a user.DOSATTRIB value (text "0x22" or Samba's
// binary form); 0 when it cannot be read.
BYTE ParseDosAttrib(std::string_view value);
// The new value for the stored bits: the text form, or the binary blob
// patched in place so what else it keeps survives.
std::string ComposeDosAttrib(std::string_view old, BYTE bits);

// The stored bits of a host entry; 0 without the extended attribute.
BYTE ReadStoredBits(const std::string& hostPath);
// The same for an entry open as fd.
BYTE ReadStoredBitsOf(int fd);
// Stores the bits; silently nothing where the host keeps no attributes.
void WriteStoredBits(const std::string& hostPath, BYTE bits, bool isFolder);
// The same for a file just made through fd, which has no attribute yet to keep.
void WriteFreshBits(int fd, BYTE bits);

// The same for an entry of an open folder, the folder never resolved by
// its path again.
BYTE ReadStoredBitsAt(int dirFd, const std::string& hostName);
// How it reads where the host has no getxattrat: through the entry opened
// relative to the folder.
BYTE ReadStoredBitsIn(int dirFd, const std::string& hostName);

// What a search shows of an entry, taken at now; info.listed false for special files.
// Without withStored the extended attribute is left unread (storedRead false).
// birth, when asked for, tells when the entry itself was made.
void FillInfo(int dirFd, const std::string& hostName, EntryInfo* info, int64_t now, bool withStored = true,
    Birth* birth = nullptr);
// Adds the stored bits to an entry filled without them.
void FillStoredBits(int dirFd, const std::string& hostName, EntryInfo* info);
// How many times an entry's stored bits were asked of the host, for the tests.
uint64_t StoredBitsReads();
// The attribute byte of an entry whose stat is known.
BYTE AttributesOf(const struct stat& st, const std::string& hostPath, std::string_view hostName);
BYTE AttributesFrom(const struct stat& st, BYTE stored, std::string_view hostName);
// 'p', 's', 'c' or 'b' for a FIFO, socket or device; 0 for anything else.
char SpecialKind(mode_t mode);

} // namespace dos

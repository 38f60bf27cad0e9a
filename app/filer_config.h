// The program's whole persistent state, stored raw as 606 bytes in
// "tarvolin.ini" in the Windows directory: three 16-bit little-endian
// integers and the two pane paths of 300 bytes each.
#pragma once

#include "entries/sort_order.h"

#include <cstddef>
#include <cstdint>

constexpr size_t CONFIG_FILE_SIZE = 606;
constexpr size_t PANE_PATH_SIZE = 300;

struct FilerConfig {
    int16_t confirmDelete = 1;
    int16_t confirmCopy = 1;
    SortOrder sortOrder = SortOrder::ByName;
    char path1[PANE_PATH_SIZE] = "C:\\*.*";
    char path2[PANE_PATH_SIZE] = "C:\\*.*";

    // The file image, byte for byte.
    void ToBytes(uint8_t* out) const;
    void FromBytes(const uint8_t* in);
};

// Reads the file over the record; a missing or short file leaves the rest
// as it was. Paths that are not of the pane-path form are reset.
void LoadConfig(FilerConfig* config);
// Writes the record as a new file that replaces the old one whole (the
// configuration folder is made then); failures are silent.
void SaveConfig(const FilerConfig& config);
// The settings file's DOS path.
void ConfigFileName(char* out, size_t size);
// Makes a path field safe to cut and extend: NUL-terminated within its 300
// bytes, empty or ending in "\*.*", drive letter upper case.
void SanitizePanePath(char* path);

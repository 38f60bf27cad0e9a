// The program's whole persistent state, stored raw as 606 bytes in
// "tarvolin.ini" in the Windows directory: three 16-bit little-endian
// integers and the two pane paths of 300 bytes each, NUL-terminated (the
// bytes after the NUL are written as zero and ignored when read).
#pragma once

#include "entries/pane_path.h"
#include "entries/sort_order.h"

#include <cstddef>
#include <cstdint>

constexpr size_t CONFIG_FILE_SIZE = 606;

struct FilerConfig {
    int16_t confirmDelete = 1;
    int16_t confirmCopy = 1;
    SortOrder sortOrder = SortOrder::ByName;
    PanePath path1 = PanePath::Root('C');
    PanePath path2 = PanePath::Root('C');

    // The file image, byte for byte. A path field that holds no pane path
    // (no NUL within its 300 bytes, no "\*.*" at its end, a wildcard before
    // it) is read as the root of C:.
    void ToBytes(uint8_t* out) const;
    void FromBytes(const uint8_t* in);

    bool operator==(const FilerConfig&) const = default;
};

// Reads the file over the record; a missing or short file leaves the rest
// as it was.
void LoadConfig(FilerConfig* config);
// Writes the record as a new file that replaces the old one whole (the
// configuration folder is made then); failures are silent.
void SaveConfig(const FilerConfig& config);
// The settings file's DOS path.
void ConfigFileName(char* out, size_t size);

// The file operations as the benchmarks time them: the program's own steps,
// headless, with confirmations off and the owner window given. Each is true
// when the step went to its end without a message box.
#pragma once

#include "platform/base/types.h"

#include <cstdint>

namespace support {
class Harness;
}

namespace bench {

// The owner window of the steps' message boxes, shown and active in
// harness, with the custom controls the boxes use registered.
HWND MakeOwner(support::Harness& harness);

class OpEngine {
public:
    explicit OpEngine(HWND owner);

    // name in sourceDir (a folder path ending with a backslash) into destDir.
    // alive: as the program runs it, with the progress and the host events
    // read while it copies.
    bool CopyFile(LPCSTR name, LPCSTR sourceDir, LPCSTR destDir, bool alive = false);
    bool CopyTree(LPCSTR name, LPCSTR sourceDir, LPCSTR destDir);
    bool CountTree(LPCSTR name, LPCSTR folder, int64_t* files, int64_t* folders, int64_t* bytes);
    bool DeleteTree(LPCSTR name, LPCSTR folder);
    // The move of a folder within one drive.
    bool MoveTree(LPCSTR name, LPCSTR sourceDir, LPCSTR destDir);

private:
    HWND owner;
    int16_t busy = 0;
};

} // namespace bench

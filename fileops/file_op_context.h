// What a file operation needs of the main window: its lists, its pane
// paths, its busy flag, cursors and confirmation switches, and the window
// that parents the dialogs and owns the message boxes. The main window
// builds one for each command; the operations never see the window itself.
#pragma once

#include "platform/base/types.h"

#include <cstdint>
#include <memory>

class TWindowsObject;
class EntryList;
class OpProgress;
class PanePath;
class WalkRoots;

struct FileOpContext {
    TWindowsObject* window = nullptr;
    HWND owner = nullptr;
    EntryList* list1 = nullptr;
    EntryList* list2 = nullptr;
    const PanePath* path1 = nullptr; // the pane paths
    const PanePath* path2 = nullptr;
    int16_t* busy = nullptr;
    HCURSOR waitCursor = nullptr;
    HCURSOR arrowCursor = nullptr;
    int16_t confirmCopy = 0;
    int16_t confirmDelete = 0;
    OpProgress* progress = nullptr; // set by a command while it runs
    // The folders the command's steps start in, held for the whole command
    // (see walk_roots.h); null: each step holds its own.
    std::shared_ptr<WalkRoots> roots;
    int linkMemory = -1; // the hard links of the tree being walked (fileops/tree_links.h)
};

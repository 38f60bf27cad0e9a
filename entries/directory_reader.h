// Fills a pane's list from its path: the drives when the path is empty,
// otherwise the folders and then the files of the folder, each group in the
// sort order of the settings.
#pragma once

#include "entries/entry_list.h"
#include "entries/pane_path.h"
#include "entries/sort_order.h"
#include "platform/base/types.h"

// What the main window supplies to a reading.
struct ReadContext {
    SortOrder sortOrder = SortOrder::ByName;
    HINSTANCE module; // for the icons
    HWND owner; // of the message boxes
};

void ReadDirectory(const ReadContext& context, EntryList* list, const PanePath& path);

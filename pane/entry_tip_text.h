// What the tip over an entry of a pane says: the entry's host name in full
// when it differs from the 8.3 name the pane shows; for a drive, its host
// folder and type ("/media/usb0, removable"), and a medium's label
// ("/media/alice/KINGSTON, removable, label KINGSTON"). Looked up on the host only
// when a tip is about to show, never while a pane is painted or read.
#pragma once

#include "entries/file_entry.h"
#include "entries/pane_path.h"

#include <string>

// Empty when the entry gets no tip.
std::string EntryTipText(const PanePath& path, const FileEntry& entry);

// The copy by drag and drop: the entries taking part in the source pane
// (selected or grabbed) go into the folder of the other pane, after the
// space check and, when the settings say so, the confirmation.
#pragma once

#include "fileops/file_op_context.h"

// sourcePane: 1 copies from the upper pane to the lower, 2 the reverse;
// anything else does nothing.
void DropCopy(const FileOpContext& ctx, WPARAM sourcePane);

// The move by a right drag: the entries taking part (selected or grabbed;
// drive entries only from the upper pane) into the folder of the other
// pane, after the space check and the confirmation; both panes are read
// again once all have moved.
#pragma once

#include "fileops/file_op_context.h"
#include "platform/dos/dos.h"

// sourcePane: 1 the upper pane, 2 the lower; anything else does nothing.
void DropMove(const FileOpContext& ctx, WPARAM sourcePane);

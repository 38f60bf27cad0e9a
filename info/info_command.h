// The Info command: one information dialog after another for each selected
// file or folder of the upper pane, or of the lower pane when nothing was
// shown for the upper one. OK goes on, Cancel ends the command.
#pragma once

#include "fileops/file_op_context.h"

void InfoCommand(const FileOpContext& ctx);

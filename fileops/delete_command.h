// The Delete command: the selected entries of the upper pane, or of the
// lower pane when the upper has none, counted, confirmed when the settings
// ask for it, deleted, and the pane read again once all are gone.
#pragma once

#include "fileops/file_op_context.h"

void DeleteSelection(const FileOpContext& ctx);

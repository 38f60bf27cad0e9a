// The type shown for a file in its information dialog, by the text after
// the first dot of its name. This is not the pane's icon choice, which goes
// by the last three characters.
#pragma once

#include "platform/base/types.h"

LPCSTR FileTypeName(LPCSTR name);

// The system cursors. The resource service's LoadCursor answers a null
// instance with these.
#pragma once

#include "platform/base/constants.h"
#include "platform/base/types.h"

namespace win {

// IDC_ARROW_ID, IDC_WAIT_ID, IDC_IBEAM_ID or IDC_CROSS_ID; null for others.
// The same handle every time; it is never destroyed.
HCURSOR SystemCursor(int idcId);

// The cursor a window's class shows when the pointer enters it.
void ShowClassCursor(HWND hwnd);

} // namespace win

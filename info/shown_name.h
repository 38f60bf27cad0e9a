// A name in an information dialog is shown as it is: '&' is a legal
// character of a name, not an access mark.
#pragma once

#include "platform/base/types.h"

void SetNameText(HWND dialog, int id, LPCSTR name);

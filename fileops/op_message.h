// The message boxes of the file operations: fixed texts in the custom-control
// look, owned by the main window. A text is formatted printf-style into a
// bounded buffer. A box that cannot be shown gives No or Cancel, never Yes,
// so a failure to ask never lets an operation go ahead.
#pragma once

#include "platform/base/types.h"

int OpMessage(HWND owner, LPCSTR caption, UINT style, LPCSTR format, ...) __attribute__((format(printf, 4, 5)));

// The message boxes of the file operations: fixed texts in the custom-control
// look, owned by the main window. A text is formatted printf-style into a
// bounded buffer. Asked on an operation's worker, the box is shown by the
// window thread while the worker waits. A box that cannot be shown (also
// one asked after the user gave the operation up) gives No or Cancel,
// never Yes, so a failure to ask never lets an operation go ahead.
#pragma once

#include "platform/base/types.h"

int OpMessage(HWND owner, LPCSTR caption, UINT style, LPCSTR format, ...) __attribute__((format(printf, 4, 5)));

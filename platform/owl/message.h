// The message record handed to response-table handlers.
#pragma once

#include "platform/base/types.h"

struct TMessage {
    struct LoHi {
        WORD Lo;
        WORD Hi;
    };

    HWND Receiver;
    UINT Message = 0;
    WPARAM WParam = 0; // 16-bit
    union {
        LPARAM LParam = 0; // 32-bit
        LoHi LP; // its low and high words
    };
    LRESULT Result = 0;
    // Set by DefWndProc: the default processing ran (for a dialog, the
    // message counts as not handled).
    bool Defaulted = false;
};

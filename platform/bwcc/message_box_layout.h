// The message box's contents and their layout in pixels: which buttons a
// style asks for, the default one, the icon, and where each part goes.
#pragma once

#include "platform/base/constants.h"
#include "platform/base/types.h"

#include <string>
#include <vector>

namespace bwcc {

struct MessageBoxButtons {
    std::vector<int> ids; // left to right
    int defaultIndex = 0;
    bool hasCancel = false;
};
MessageBoxButtons ButtonsForStyle(UINT style);
// What a box that ended with no button chosen (the application quitting)
// gives: Cancel where it has one, its only button, else No, which changes
// nothing.
int UnansweredResult(const MessageBoxButtons& buttons);
// The system icon of a style (IDI_HAND, IDI_QUESTION ...), or null.
LPCSTR IconForStyle(UINT style);

struct MessageBoxLayout {
    SIZE client;
    RECT icon; // empty when there is none
    RECT text;
    RECT groove;
    std::vector<RECT> buttons;
};
// Lays the box out for text lines of `lineHeight` whose widest is
// `textWidth`, a button face of `buttonSize`, with or without an icon.
MessageBoxLayout LayOutMessageBox(
    int textWidth, int lineCount, int lineHeight, SIZE buttonSize, int buttonCount, bool hasIcon);

// The widest a line of the text may be before it wraps.
constexpr int MESSAGE_MAX_TEXT_WIDTH = 400;

} // namespace bwcc

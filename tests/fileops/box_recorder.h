// What a message box or a confirmation said, read from its window: the
// caption, the text and the buttons it carried (Retry included).
#pragma once

#include "drive_fixture.h"

inline ShownBox RecordBox(HWND box)
{
    ShownBox b;
    char text[1024] = {};
    GetWindowText(box, text, sizeof text);
    b.caption = text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(child);
        GetWindowText(child, text, sizeof text);
        if (id == IDOK || id == IDYES || id == IDNO || id == IDCANCEL || id == IDRETRY)
            b.buttons |= 1u << id;
        else if (text[0])
            b.text = text;
    }
    return b;
}

// The drive fixture whose answers record Retry as a button too. An id of
// BOX_GONE takes the box away unanswered, as when it cannot be shown.
constexpr int BOX_GONE = -1;
class RecordingDriveTest : public DriveTest {
protected:
    void Answer(int id)
    {
        harness->QueueModal([this, id](HWND box) {
            shown.push_back(RecordBox(box));
            if (id == BOX_GONE)
                DestroyWindow(box);
            else
                support::Harness::Press(box, id);
        });
    }
};

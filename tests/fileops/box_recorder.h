// The drive fixture for boxes with Retry, and for boxes that are never
// answered.
#pragma once

#include "drive_fixture.h"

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

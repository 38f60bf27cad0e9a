// The harness for GoogleTest programs: each failure it sees (an unexpected
// dialog, a loop left waiting, input for a window that is gone) fails the
// running test.
#pragma once

#include "tests/support/harness.h"

#include <gtest/gtest.h>

namespace support {

class TestHarness : public Harness {
public:
    explicit TestHarness(int screenWidth = 1024, int screenHeight = 768)
        : Harness(screenWidth, screenHeight, [](const std::string& failure) { ADD_FAILURE() << failure; })
    {
    }
};

} // namespace support

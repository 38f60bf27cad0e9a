// A pane path from its text, for the tests; a text that is not of the
// pane-path form fails the test and gives the drives view.
#pragma once

#include "entries/pane_path.h"

#include <gtest/gtest.h>

#include <string_view>

namespace support {

inline PanePath PanePathOf(std::string_view text)
{
    std::optional<PanePath> path = PanePath::Parse(text);
    if (!path) {
        ADD_FAILURE() << "not a pane path: " << text;
        return PanePath();
    }
    return *path;
}

} // namespace support

// The order of a pane's folders and of its files. The settings record keeps
// it as the number 0, 1 or 2; any other number it holds is kept as read and
// sorts nothing; the menu marks it as by size.
#pragma once

#include <cstdint>

enum class SortOrder : int16_t {
    ByName = 0,
    ByType = 1,
    BySize = 2, // files by size; folders by name
};

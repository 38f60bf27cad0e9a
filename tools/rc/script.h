// What a resource script holds once parsed: the compiler's own model, from
// which the source writer emits the constant tables of a resource::Module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

struct ResName {
    std::string name; // empty for a numbered resource
    int id = 0;
    std::string Text() const { return name.empty() ? std::to_string(id) : name; }
};

struct MenuEntry {
    int depth = 0;
    unsigned flags = 0;
    unsigned id = 0;
    std::string text;
};

struct Menu {
    ResName name;
    std::vector<MenuEntry> items;
};

struct AccelEntry {
    unsigned fVirt = 0;
    unsigned key = 0;
    unsigned cmd = 0;
};

struct Accelerators {
    ResName name;
    std::vector<AccelEntry> entries;
};

struct Control {
    int id = 0;
    std::string className;
    std::string text;
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
    ResName name;
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    std::string className;
    std::string menu;
    int pointSize = 0;
    std::string faceName;
    std::vector<Control> controls;
};

enum { KIND_ICON = 1, KIND_CURSOR = 2, KIND_BITMAP = 3 };

struct Image {
    ResName name;
    int kind = KIND_ICON;
    std::string file; // as the script names it
    int width = 0, height = 0;
    int hotX = 0, hotY = 0;
    std::vector<uint32_t> palette;
    int transparent = -1;
    std::vector<uint8_t> indices;
};

struct Script {
    std::vector<Menu> menus;
    std::vector<Accelerators> accelerators;
    std::vector<Dialog> dialogs;
    std::vector<Image> images;
    std::vector<std::string> inputs; // the script, every header and every picture read
};

} // namespace rc

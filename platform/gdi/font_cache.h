// Finds the font files through fontconfig and keeps one FontFace per
// file and pixel size. Without the fonts it says so once on stderr and
// hands out nothing, so text draws nothing.
#pragma once

#include "platform/gdi/font_face.h"
#include "platform/gdi/object_table.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace gdi {

// The largest em size a face is opened at.
constexpr int MAX_FONT_PIXELS = 512;

class FontCache {
public:
    static FontCache& Get();
    ~FontCache();

    // Looks the font files up in dir alone from now on, by their file
    // names; empty goes back to the installed fonts. Faces already handed
    // out stay valid.
    void SetDirectory(const std::string& dir);

    FontFace* Face(const FontData& font);
    // The largest em size whose cell fits in cellHeight pixels.
    int PixelSizeForCell(FontData font, int cellHeight);

private:
    FontCache();
    std::string FileFor(bool mono, bool bold, bool italic);

    FT_LibraryRec_* library = nullptr;
    std::string directory;
    std::map<int, std::string> files; // by variant
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces;
    bool warned = false;
};

} // namespace gdi

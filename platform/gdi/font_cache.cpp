/*
 * Turns a font description into an open FontFace in two cached steps: the style flags give a file
 * path, then the path and pixel size give a face. The path comes from the set directory, or from
 * fontconfig with a fixed directory as fallback. Failures are cached too: an empty path stays in
 * files until SetDirectory clears the map, and a null face stays in faces. The cache owns the
 * FreeType library and the faces, so callers must not delete the pointers they get.
 */
#include "platform/gdi/font_cache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace gdi {

namespace {

    const char* const FONT_DIR = "/usr/share/fonts/truetype/liberation2/";

    bool Exists(const std::string& path)
    {
        struct stat info;
        return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }

    // The files of one family and style that fontconfig knows, sorted, with
    // those of the expected package first so every machine picks the same.
    std::string Lookup(FcConfig* config, const char* family, bool bold, bool italic)
    {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
        // FcFontList returns only fonts that match the pattern, where a best-match call would
        // substitute another family.
        FcFontSet* set = FcFontList(config, pattern, objects);
        std::vector<std::string> paths;
        for (int i = 0; set && i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            // The string belongs to the font set, so it is copied before the set is destroyed.
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
                paths.emplace_back(reinterpret_cast<const char*>(file));
        }
        if (set)
            FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        std::sort(paths.begin(), paths.end());
        for (const std::string& path : paths) {
            if (path.find("/liberation2/") != std::string::npos)
                return path;
        }
        return paths.empty() ? std::string() : paths.front();
    }

    // The value is the key in files, and its low two bits also index STYLES in FileFor, so both
    // orders must agree: bold and italic give 3, "BoldItalic".
    int Variant(bool mono, bool bold, bool italic) { return (mono ? 4 : 0) | (bold ? 2 : 0) | (italic ? 1 : 0); }

} // namespace

FontCache& FontCache::Get()
{
    static FontCache cache;
    return cache;
}

FontCache::FontCache()
{
    // If FreeType does not start, library stays null and FontFace::Open returns null for each
    // request.
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0)
        library = lib;
}

FontCache::~FontCache()
{
    // Each face releases its FreeType object through the library, so the faces must go first. The
    // members would otherwise be destroyed only after this body, when the library is already
    // closed.
    faces.clear();
    if (library)
        FT_Done_FreeType(library);
}

void FontCache::SetDirectory(const std::string& dir)
{
    directory = dir;
    // Only the paths are forgotten. The faces stay because callers may hold pointers to them, and
    // their keys contain the path, so files of another directory get their own entries.
    files.clear();
    warned = false;
}

std::string FontCache::FileFor(bool mono, bool bold, bool italic)
{
    int variant = Variant(mono, bold, italic);
    auto it = files.find(variant);
    if (it != files.end())
        return it->second;
    const char* family = mono ? "Liberation Mono" : "Liberation Sans";
    static const char* const STYLES[] = { "Regular", "Italic", "Bold", "BoldItalic" };
    std::string fileName = std::string(mono ? "LiberationMono-" : "LiberationSans-") + STYLES[variant & 3] + ".ttf";
    std::string path;
    if (!directory.empty()) {
        path = directory + "/" + fileName;
    } else if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        // A private configuration, released at once: nothing global stays behind.
        path = Lookup(config, family, bold, italic);
        FcConfigDestroy(config);
    }
    // Covers both a configuration that does not load and a lookup that finds no usable file.
    if (!Exists(path) && directory.empty())
        path = FONT_DIR + fileName;
    if (!Exists(path))
        path.clear();
    if (path.empty() && !warned) {
        warned = true;
        std::fprintf(
            stderr, "tarvolin: font \"%s\" not found (install fonts-liberation2); text is not drawn\n", family);
    }
    files[variant] = path;
    return path;
}

FontFace* FontCache::Face(const FontData& font)
{
    std::string path = FileFor(font.mono, font.bold, font.italic);
    if (path.empty())
        return nullptr;
    // Sizes outside the range share the entry of the nearest limit, so 0 opens at 1 pixel.
    int size = std::clamp(font.pixelSize, 1, MAX_FONT_PIXELS);
    auto key = std::make_pair(path, size);
    auto it = faces.find(key);
    if (it != faces.end())
        return it->second.get();
    std::unique_ptr<FontFace> face = FontFace::Open(library, path, size);
    FontFace* result = face.get();
    faces[key] = std::move(face);
    return result;
}

// Works on its own copy of font. For a cell of 20 the search starts at 18; if that face is 21 high
// and the one at 17 is 20 high, it steps down to 17, tries 18 again, and returns 17. The faces
// tried on the way stay in the cache.
int FontCache::PixelSizeForCell(FontData font, int cellHeight)
{
    cellHeight = std::clamp(cellHeight, 1, MAX_FONT_PIXELS);
    // Start near the usual ratio of em to cell and walk to the best fit.
    int size = std::max(1, cellHeight * 9 / 10);
    font.pixelSize = size;
    FontFace* face = Face(font);
    // Without a font the size is estimated, so a cell of 24 gives 20.
    if (!face)
        return std::max(1, cellHeight * 5 / 6);
    while (size > 1 && face && face->Height() > cellHeight) {
        font.pixelSize = --size;
        face = Face(font);
    }
    while (size < cellHeight) {
        font.pixelSize = size + 1;
        FontFace* next = Face(font);
        if (!next || next->Height() > cellHeight)
            break;
        ++size;
    }
    return size;
}

} // namespace gdi

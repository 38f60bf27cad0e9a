// The registry of pens, brushes, fonts, bitmaps and regions. Handles are
// never reused, so a stale one finds nothing. Stock objects live for the
// whole run and cannot be deleted.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace gdi {

enum class ObjectKind { PEN, BRUSH, FONT, BITMAP, REGION };

struct PenData {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct BrushData {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
    std::shared_ptr<const Surface> pattern; // BS_PATTERN: a copy of the bitmap
};

class FontFace;

struct FontData {
    bool mono = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int pixelSize = 11; // em size in pixels
    int weight = FW_NORMAL;
    std::string faceName; // as asked for, at most LF_FACESIZE - 1 characters
    // The face, once looked up (faces live as long as the program).
    mutable FontFace* face = nullptr;
    mutable bool looked = false;
};

struct BitmapData {
    std::unique_ptr<Surface> surface;
    int bitsPixel = 32;
    uint32_t selectedIn = 0; // the memory DC holding it, 0 when free
};

struct RegionData {
    RECT box;
};

struct GdiObject {
    ObjectKind kind = ObjectKind::PEN;
    bool stock = false;
    PenData pen;
    BrushData brush;
    FontData font;
    BitmapData bitmap;
    RegionData region;
};

class ObjectTable {
public:
    static ObjectTable& Get();

    HGDIOBJ Add(std::unique_ptr<GdiObject> object);
    GdiObject* Find(HGDIOBJ handle);
    GdiObject* Find(HGDIOBJ handle, ObjectKind kind);
    bool Remove(HGDIOBJ handle);
    HGDIOBJ Stock(int index) const;
    // The stock 1 × 1 bitmap that a new memory DC holds.
    HBITMAP DefaultBitmap() const { return defaultBitmap; }

private:
    ObjectTable();
    HGDIOBJ AddStock(std::unique_ptr<GdiObject> object);

    // Handle values start high: small values stand for system colours in
    // class background brushes.
    static constexpr uint32_t FIRST_HANDLE = 0x1000;
    std::unordered_map<uint32_t, std::unique_ptr<GdiObject>> objects;
    uint32_t nextHandle = FIRST_HANDLE;
    HGDIOBJ stock[DEFAULT_PALETTE + 2];
    HBITMAP defaultBitmap;
};

std::unique_ptr<GdiObject> MakePen(int style, int width, COLORREF color);
std::unique_ptr<GdiObject> MakeBrush(UINT style, COLORREF color);
std::unique_ptr<GdiObject> MakeFont(const FontData& font);

// Bitmaps are at most 32767 pixels a side and 64 mega-pixels in all.
constexpr int MAX_BITMAP_SIDE = 32767;
constexpr size_t MAX_BITMAP_PIXELS = size_t(1) << 26;
// A new black bitmap of the given depth, or null for a size out of range.
HBITMAP AddBitmap(int width, int height, int bitsPixel);
// Bytes in a device bitmap row: rows are padded to 16 bits.
size_t BitmapStride(int width, int bitsPixel);

} // namespace gdi

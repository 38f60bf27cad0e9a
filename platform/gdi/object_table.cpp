/*
 * Builds drawing objects and keeps them in one process-wide map from handle value to owned object.
 * The Make functions only fill in an object; it gets a handle once Add stores it, and is then
 * reached by that handle through Find. The constructor fills the stock slots and the default
 * bitmap, so they exist as soon as Get first returns.
 */
#include "platform/gdi/object_table.h"

namespace gdi {

std::unique_ptr<GdiObject> MakePen(int style, int width, COLORREF color)
{
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::PEN;
    object->pen.style = style;
    // Widths below 1 become 1, so a pen asked for with width 0 draws one pixel wide.
    object->pen.width = width < 1 ? 1 : width;
    // The top byte of a COLORREF is not part of the colour, so 0x02FF0000 is kept as 0xFF0000.
    object->pen.color = color & 0xFFFFFF;
    return object;
}

std::unique_ptr<GdiObject> MakeBrush(UINT style, COLORREF color)
{
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::BRUSH;
    object->brush.style = style;
    object->brush.color = color & 0xFFFFFF;
    return object;
}

std::unique_ptr<GdiObject> MakeFont(const FontData& font)
{
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::FONT;
    object->font = font;
    return object;
}

HBITMAP AddBitmap(int width, int height, int bitsPixel)
{
    // The product cannot overflow once both sides are within their limit. 8192 x 8192 is exactly 1
    // << 26 and passes, while 32767 x 32767 is refused.
    if (width <= 0 || height <= 0 || width > MAX_BITMAP_SIDE || height > MAX_BITMAP_SIDE
        || size_t(width) * size_t(height) > MAX_BITMAP_PIXELS)
        return HBITMAP();
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::BITMAP;
    object->bitmap.surface = std::make_unique<Surface>();
    object->bitmap.surface->Resize(width, height);
    object->bitmap.bitsPixel = bitsPixel;
    return ObjectTable::Get().Add(std::move(object));
}

// Rounds the row's bits up to whole 16-bit words at two bytes each: 17 pixels of 1 bit give 32 /
// 16 * 2 = 4 bytes. The width must not be negative, since the cast would make it huge.
size_t BitmapStride(int width, int bitsPixel) { return (size_t(width) * size_t(bitsPixel) + 15) / 16 * 2; }

ObjectTable& ObjectTable::Get()
{
    static ObjectTable table;
    return table;
}

ObjectTable::ObjectTable()
{
    stock[WHITE_BRUSH] = AddStock(MakeBrush(BS_SOLID, RGB(255, 255, 255)));
    stock[LTGRAY_BRUSH] = AddStock(MakeBrush(BS_SOLID, RGB(192, 192, 192)));
    stock[GRAY_BRUSH] = AddStock(MakeBrush(BS_SOLID, RGB(128, 128, 128)));
    stock[DKGRAY_BRUSH] = AddStock(MakeBrush(BS_SOLID, RGB(64, 64, 64)));
    stock[BLACK_BRUSH] = AddStock(MakeBrush(BS_SOLID, RGB(0, 0, 0)));
    stock[NULL_BRUSH] = AddStock(MakeBrush(BS_NULL, 0));
    stock[WHITE_PEN] = AddStock(MakePen(PS_SOLID, 1, RGB(255, 255, 255)));
    stock[BLACK_PEN] = AddStock(MakePen(PS_SOLID, 1, RGB(0, 0, 0)));
    stock[NULL_PEN] = AddStock(MakePen(PS_NULL, 1, 0));

    FontData sansRegular;
    sansRegular.pixelSize = 11; // 8 points at 96 dots an inch
    sansRegular.faceName = "Helv";
    FontData sansBold = sansRegular;
    sansBold.bold = true;
    sansBold.weight = FW_BOLD;
    sansBold.pixelSize = 14; // a 16-pixel cell
    sansBold.faceName = "System";
    FontData monoSmall;
    monoSmall.mono = true;
    monoSmall.pixelSize = 11;
    monoSmall.faceName = "Courier";
    FontData oem = monoSmall;
    oem.faceName = "Terminal";
    FontData monoLarge = monoSmall;
    monoLarge.pixelSize = 13;
    monoLarge.faceName = "Fixedsys";
    stock[SYSTEM_FONT] = AddStock(MakeFont(sansBold));
    stock[DEVICE_DEFAULT_FONT] = stock[SYSTEM_FONT];
    stock[ANSI_VAR_FONT] = AddStock(MakeFont(sansRegular));
    stock[ANSI_FIXED_FONT] = AddStock(MakeFont(monoSmall));
    stock[OEM_FIXED_FONT] = AddStock(MakeFont(oem));
    stock[SYSTEM_FIXED_FONT] = AddStock(MakeFont(monoLarge));

    // Built by hand because AddBitmap goes through Get, which must not be entered again while the
    // table is still being constructed.
    auto bitmap = std::make_unique<GdiObject>();
    bitmap->kind = ObjectKind::BITMAP;
    bitmap->bitmap.surface = std::make_unique<Surface>();
    bitmap->bitmap.surface->Resize(1, 1);
    bitmap->bitmap.bitsPixel = 1;
    defaultBitmap = AddStock(std::move(bitmap));
}

HGDIOBJ ObjectTable::AddStock(std::unique_ptr<GdiObject> object)
{
    object->stock = true;
    return Add(std::move(object));
}

HGDIOBJ ObjectTable::Add(std::unique_ptr<GdiObject> object)
{
    uint32_t value = nextHandle++;
    objects[value] = std::move(object);
    return HGDIOBJ(value);
}

// The table keeps ownership. The pointer stays good while other objects are added, since the map
// holds unique_ptrs, but not after this handle is removed.
GdiObject* ObjectTable::Find(HGDIOBJ handle)
{
    auto it = objects.find(handle.value);
    return it == objects.end() ? nullptr : it->second.get();
}

GdiObject* ObjectTable::Find(HGDIOBJ handle, ObjectKind kind)
{
    GdiObject* object = Find(handle);
    return object && object->kind == kind ? object : nullptr;
}

bool ObjectTable::Remove(HGDIOBJ handle) { return objects.erase(handle.value) > 0; }

HGDIOBJ ObjectTable::Stock(int index) const
{
    if (index < 0 || index > SYSTEM_FIXED_FONT)
        return HGDIOBJ();
    return stock[index];
}

} // namespace gdi

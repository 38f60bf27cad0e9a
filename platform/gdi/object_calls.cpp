// Object calls: stock objects, creation, selection, deletion, GetObject.
#include "platform/gdi/clip.h"
#include "platform/gdi/dc_table.h"
#include "platform/gdi/gdi.h"

#include <cstring>

using gdi::DcTable;
using gdi::DeviceContext;
using gdi::GdiObject;
using gdi::ObjectKind;
using gdi::ObjectTable;

HGDIOBJ GetStockObject(int index) { return ObjectTable::Get().Stock(index); }

HGDIOBJ SelectObject(HDC handle, HGDIOBJ obj)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    GdiObject* object = ObjectTable::Get().Find(obj);
    if (!dc || !object)
        return HGDIOBJ();
    HGDIOBJ old;
    // The object's kind picks the slot, and the handle that was there is returned so the caller
    // can select it back.
    switch (object->kind) {
    case ObjectKind::PEN:
        old = dc->state.pen;
        dc->state.pen = obj;
        return old;
    case ObjectKind::BRUSH:
        old = dc->state.brush;
        dc->state.brush = obj;
        return old;
    case ObjectKind::FONT:
        old = dc->state.font;
        dc->state.font = obj;
        return old;
    case ObjectKind::REGION:
        // For a region the result is the code from SelectClipRgn in the form of a handle:
        // SIMPLEREGION comes back as the value 2. It names no earlier object and is not meant to
        // be selected back.
        return HGDIOBJ(uint32_t(SelectClipRgn(handle, obj)));
    case ObjectKind::BITMAP:
        // Only a memory DC takes a bitmap, and a bitmap sits in one DC.
        if (!dc->memory)
            return HGDIOBJ();
        // Stock bitmaps carry no owner mark and may sit in several contexts. Selecting a bitmap
        // again into the context that holds it is allowed.
        if (!object->stock && object->bitmap.selectedIn != 0 && object->bitmap.selectedIn != handle.value)
            return HGDIOBJ();
        // The old handle is read before the release. The new owner is marked after it, so a bitmap
        // selected again into the same context ends up marked whatever the release does to the
        // mark.
        old = dc->bitmap;
        gdi::ReleaseDcBitmap(dc);
        if (!object->stock)
            object->bitmap.selectedIn = handle.value;
        gdi::SelectDcBitmap(dc, obj);
        return old;
    }
    return HGDIOBJ();
}

BOOL DeleteObject(HGDIOBJ obj)
{
    ObjectTable& table = ObjectTable::Get();
    GdiObject* object = table.Find(obj);
    if (!object)
        return FALSE;
    // Stock objects are shared, so deleting one reports success and leaves it in place.
    if (object->stock)
        return TRUE;
    // A bitmap still selected into a live memory DC stays.
    if (object->kind == ObjectKind::BITMAP && object->bitmap.selectedIn != 0
        && DcTable::Get().Find(HDC(object->bitmap.selectedIn)))
        return FALSE;
    // A bitmap also gets here when selectedIn names a context that no longer exists, because the
    // test above looks the handle up instead of only comparing it with 0.
    return table.Remove(obj) ? TRUE : FALSE;
}

// In each case the null test comes before the size test, so a size query works with size 0. The
// record is built locally and copied with memcpy, so out needs no particular alignment and unset
// fields get their defaults.
int GetObject(HGDIOBJ obj, int size, void* out)
{
    GdiObject* object = ObjectTable::Get().Find(obj);
    if (!object)
        return 0;
    switch (object->kind) {
    case ObjectKind::BITMAP: {
        if (!out)
            return int(sizeof(BITMAP));
        if (size < int(sizeof(BITMAP)))
            return 0;
        const gdi::Surface& surface = *object->bitmap.surface;
        BITMAP bm;
        bm.bmWidth = surface.width;
        bm.bmHeight = surface.height;
        bm.bmBitsPixel = BYTE(object->bitmap.bitsPixel);
        // The row size follows the depth the bitmap was created with, not the 32-bit surface that
        // holds its pixels. bmBits stays null.
        bm.bmWidthBytes = int(gdi::BitmapStride(surface.width, object->bitmap.bitsPixel));
        std::memcpy(out, &bm, sizeof bm);
        return int(sizeof bm);
    }
    case ObjectKind::PEN: {
        if (!out)
            return int(sizeof(LOGPEN));
        if (size < int(sizeof(LOGPEN)))
            return 0;
        LOGPEN lp;
        lp.lopnStyle = UINT(object->pen.style);
        lp.lopnWidth = POINT { object->pen.width, 0 };
        lp.lopnColor = object->pen.color;
        std::memcpy(out, &lp, sizeof lp);
        return int(sizeof lp);
    }
    case ObjectKind::BRUSH: {
        if (!out)
            return int(sizeof(LOGBRUSH));
        if (size < int(sizeof(LOGBRUSH)))
            return 0;
        LOGBRUSH lb;
        lb.lbStyle = object->brush.style;
        lb.lbColor = object->brush.color;
        lb.lbHatch = object->brush.hatch;
        std::memcpy(out, &lb, sizeof lb);
        return int(sizeof lb);
    }
    case ObjectKind::FONT: {
        if (!out)
            return int(sizeof(LOGFONT));
        if (size < int(sizeof(LOGFONT)))
            return 0;
        const gdi::FontData& font = object->font;
        LOGFONT lf;
        // Negative because the stored size is an em height: a 16-pixel font reports -16.
        lf.lfHeight = -font.pixelSize;
        lf.lfWeight = font.weight;
        lf.lfItalic = font.italic ? 1 : 0;
        lf.lfUnderline = font.underline ? 1 : 0;
        lf.lfPitchAndFamily = font.mono ? 0x31 : 0x22; // fixed and modern, or variable and swiss
        // std::string::copy adds no terminator. The array starts zeroed and at most 31 characters
        // are copied, so the name still ends in a NUL; a longer name is cut.
        font.faceName.copy(lf.lfFaceName, LF_FACESIZE - 1);
        std::memcpy(out, &lf, sizeof lf);
        return int(sizeof lf);
    }
    // Regions have no record, so the result is 0 even for a size query.
    case ObjectKind::REGION:
        break;
    }
    return 0;
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    // An unknown style falls back to solid, whereas CreateHatchBrush refuses an unknown hatch.
    if (style < PS_SOLID || style > PS_NULL)
        style = PS_SOLID;
    return ObjectTable::Get().Add(gdi::MakePen(style, width, color));
}

HBRUSH CreateSolidBrush(COLORREF color) { return ObjectTable::Get().Add(gdi::MakeBrush(BS_SOLID, color)); }

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    GdiObject* source = ObjectTable::Get().Find(bitmap, ObjectKind::BITMAP);
    if (!source)
        return HBRUSH();
    // The brush keeps its own copy: the bitmap may be deleted afterwards.
    auto brush = gdi::MakeBrush(BS_PATTERN, 0);
    // The handle's value is kept so that GetObject can report it in lbHatch, the field from which
    // CreateBrushIndirect reads it back. Making another brush from that record needs the bitmap to
    // exist still.
    brush->brush.hatch = int(bitmap.value);
    brush->brush.pattern = std::make_shared<const gdi::Surface>(*source->bitmap.surface);
    return ObjectTable::Get().Add(std::move(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb)
        return HBRUSH();
    // The meaning of lbHatch depends on the style: a bitmap handle for a pattern, a hatch number
    // for a hatched brush, unused otherwise. BS_HOLLOW has the same value as BS_NULL and takes
    // that case.
    switch (lb->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(lb->lbColor);
    case BS_NULL:
        return ObjectTable::Get().Add(gdi::MakeBrush(BS_NULL, 0));
    case BS_PATTERN:
        return CreatePatternBrush(HBITMAP(uint32_t(lb->lbHatch)));
    case BS_HATCHED:
        return CreateHatchBrush(lb->lbHatch, lb->lbColor);
    default:
        return HBRUSH();
    }
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return HBRUSH();
    auto brush = gdi::MakeBrush(BS_HATCHED, color);
    brush->brush.hatch = hatch;
    return ObjectTable::Get().Add(std::move(brush));
}

// The context is ignored, since bitmaps made here have 32 bits per pixel.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height) { return gdi::AddBitmap(width, height, 32); }

namespace {

// The 16 colours of a four-bit device bitmap.
constexpr uint32_t VGA_COLOURS[16] = { 0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF };

// Repeats the top bits at the bottom, so the full range is reached: 31 becomes 255, 16 becomes 132
// and 0 stays 0.
uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }

// One row of device bits, most significant first, to 0x00RRGGBB pixels.
void DecodeRow(const uint8_t* src, int depth, int width, uint32_t* row)
{
    for (int x = 0; x < width; ++x) {
        switch (depth) {
        case 1:
            // 1 is white.
            row[x] = (src[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0;
            break;
        case 4:
            // The left pixel of each pair is in the high half of the byte: 0x4F gives colour 4,
            // then colour 15.
            row[x] = VGA_COLOURS[(src[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F];
            break;
        case 16: {
            // Five bits each of red, green and blue, low byte first.
            uint32_t v = uint32_t(src[2 * x]) | (uint32_t(src[2 * x + 1]) << 8);
            // Red is in the highest five bits used, so 0x7C00 becomes 0xFF0000. The top bit is
            // ignored.
            row[x] = (Expand5((v >> 10) & 31) << 16) | (Expand5((v >> 5) & 31) << 8) | Expand5(v & 31);
            break;
        }
        case 24:
            // Blue comes first in memory: the bytes 0x10, 0x20, 0x30 become 0x302010.
            row[x] = uint32_t(src[3 * x]) | (uint32_t(src[3 * x + 1]) << 8) | (uint32_t(src[3 * x + 2]) << 16);
            break;
        default: {
            // Copied with memcpy because the caller's bits need not be aligned for a 32-bit read.
            // The top byte is cleared afterwards.
            uint32_t v;
            std::memcpy(&v, src + 4 * size_t(x), sizeof v);
            row[x] = v & 0xFFFFFF;
            break;
        }
        }
    }
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // Depths that need a palette (8 bits) are refused rather than guessed.
    UINT depth = planes * bitsPerPixel;
    // The limits on the two factors reject pairs whose product wraps round to an accepted depth,
    // such as 0x10000001 × 16, which gives 16 in 32 bits.
    if (planes > 32 || bitsPerPixel > 32 || (depth != 1 && depth != 4 && depth != 16 && depth != 24 && depth != 32))
        return HBITMAP();
    // Without bits the new bitmap is returned as AddBitmap made it, and a null handle is passed on
    // as the failure.
    HBITMAP handle = gdi::AddBitmap(width, height, int(depth));
    if (!handle || !bits)
        return handle;
    gdi::Surface& surface = *ObjectTable::Get().Find(handle)->bitmap.surface;
    const uint8_t* data = static_cast<const uint8_t*>(bits);
    // Source rows are stride bytes apart, by the same rule GetObject uses for bmWidthBytes, while
    // surface rows are exactly width pixels apart.
    size_t stride = gdi::BitmapStride(width, int(depth));
    for (int y = 0; y < height; ++y)
        DecodeRow(data + size_t(y) * stride, int(depth), width, &surface.pixels[size_t(y) * size_t(width)]);
    return handle;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::REGION;
    object->region.box = gdi::Normalized(RECT { left, top, right, bottom });
    // An empty region is still a valid object with a handle. Its box is set to zeros, so empty
    // regions made here look alike wherever their corners were.
    if (gdi::IsEmpty(object->region.box))
        object->region.box = RECT {};
    return ObjectTable::Get().Add(std::move(object));
}

HRGN CreateRectRgnIndirect(const RECT* r)
{
    if (!r)
        return HRGN();
    return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

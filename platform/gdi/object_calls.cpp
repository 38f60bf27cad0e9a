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
        return HGDIOBJ(uint32_t(SelectClipRgn(handle, obj)));
    case ObjectKind::BITMAP:
        // Only a memory DC takes a bitmap, and a bitmap sits in one DC.
        if (!dc->memory)
            return HGDIOBJ();
        if (!object->stock && object->bitmap.selectedIn != 0 && object->bitmap.selectedIn != handle.value)
            return HGDIOBJ();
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
    if (object->stock)
        return TRUE;
    // A bitmap still selected into a live memory DC stays.
    if (object->kind == ObjectKind::BITMAP && object->bitmap.selectedIn != 0
        && DcTable::Get().Find(HDC(object->bitmap.selectedIn)))
        return FALSE;
    return table.Remove(obj) ? TRUE : FALSE;
}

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
        bm.bmWidthBytes = object->bitmap.bitsPixel == 1 ? (surface.width + 15) / 16 * 2 : surface.width * 4;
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
    case ObjectKind::FONT:
    case ObjectKind::REGION:
        break;
    }
    return 0;
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL)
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
    brush->brush.hatch = int(bitmap.value);
    brush->brush.pattern = std::make_shared<const gdi::Surface>(*source->bitmap.surface);
    return ObjectTable::Get().Add(std::move(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb)
        return HBRUSH();
    switch (lb->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(lb->lbColor);
    case BS_NULL:
        return ObjectTable::Get().Add(gdi::MakeBrush(BS_NULL, 0));
    case BS_PATTERN:
        return CreatePatternBrush(HBITMAP(uint32_t(lb->lbHatch)));
    case BS_HATCHED: {
        // FIXME: hatched brushes fill solid in their colour.
        auto brush = gdi::MakeBrush(BS_HATCHED, lb->lbColor);
        brush->brush.hatch = lb->lbHatch;
        return ObjectTable::Get().Add(std::move(brush));
    }
    default:
        return HBRUSH();
    }
}

namespace {

HBITMAP AddBitmap(int width, int height, int bitsPixel)
{
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::BITMAP;
    object->bitmap.surface = std::make_unique<gdi::Surface>();
    object->bitmap.surface->Resize(width, height);
    object->bitmap.bitsPixel = bitsPixel;
    return ObjectTable::Get().Add(std::move(object));
}

} // namespace

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    if (width <= 0 || height <= 0)
        return HBITMAP();
    return AddBitmap(width, height, 32);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0)
        return HBITMAP();
    int depth = int(planes) * int(bitsPerPixel);
    HBITMAP handle = AddBitmap(width, height, depth == 1 ? 1 : 32);
    if (!bits)
        return handle;
    gdi::Surface& surface = *ObjectTable::Get().Find(handle)->bitmap.surface;
    const uint8_t* data = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = &surface.pixels[size_t(y) * size_t(width)];
        if (depth == 1) {
            // Rows of bits, most significant first, padded to 16 bits; 1 is white.
            const uint8_t* src = data + size_t(y) * size_t((width + 15) / 16 * 2);
            for (int x = 0; x < width; ++x)
                row[x] = (src[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0;
        } else if (depth == 24) {
            const uint8_t* src = data + size_t(y) * size_t((width * 3 + 1) / 2 * 2);
            for (int x = 0; x < width; ++x)
                row[x] = uint32_t(src[3 * x]) | (uint32_t(src[3 * x + 1]) << 8) | (uint32_t(src[3 * x + 2]) << 16);
        } else if (depth == 32) {
            const uint32_t* src = reinterpret_cast<const uint32_t*>(data) + size_t(y) * size_t(width);
            for (int x = 0; x < width; ++x)
                row[x] = src[x] & 0xFFFFFF;
        }
        // FIXME: other depths need a palette; their pixels stay black.
    }
    return handle;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto object = std::make_unique<GdiObject>();
    object->kind = ObjectKind::REGION;
    object->region.box = gdi::Normalized(RECT { left, top, right, bottom });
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

// Block transfers and icons.
#include "platform/gdi/clip.h"
#include "platform/gdi/dc_table.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/icon_table.h"
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstring>
#include <optional>

using gdi::DcTable;
using gdi::DeviceContext;
using gdi::DrawableDc;

namespace {

// Bit number P*4 + S*2 + D of rop3 holds the result for those pattern, source and target bits.
// Shifting by 2 lines up the results for S = 1 with those for S = 0, and the source matters if
// they differ. 0xCC compares 0x33 with 0 and uses it; 0xF0 compares 0x30 with 0x30 and does not.
bool UsesSource(uint8_t rop3) { return ((rop3 >> 2) & 0x33) != (rop3 & 0x33); }

// The two ends of a block transfer and its raster operation.
struct Transfer {
    DeviceContext* dst = nullptr;
    // Stays null when the operation ignores the source.
    DeviceContext* src = nullptr;
    uint8_t rop3 = 0;
};

// Looks up both ends of a transfer; an operation that ignores the source is
// a pattern fill of the target. Gives the call's result when that settles
// it, else nothing with *t filled in.
std::optional<BOOL> OpenTransfer(HDC dstHandle, int x, int y, int w, int h, HDC srcHandle, DWORD rop, Transfer* t)
{
    t->dst = DrawableDc(dstHandle);
    if (!t->dst)
        return FALSE;
    t->rop3 = gdi::Rop3Of(rop);
    if (!UsesSource(t->rop3))
        return PatBlt(dstHandle, x, y, w, h, rop);
    // Looked up only once the operation is known to need it, so a fill works with a null source
    // handle.
    t->src = DrawableDc(srcHandle);
    if (!t->src)
        return FALSE;
    return std::nullopt;
}

// A w × h rectangle at logical (x, y), in surface coordinates.
RECT PlacedRect(const DeviceContext& dc, int x, int y, int w, int h)
{
    // The mapping only shifts points, so the width and height carry over unchanged.
    int left = dc.ToSurfaceX(x);
    int top = dc.ToSurfaceY(y);
    return RECT { left, top, left + w, top + h };
}

} // namespace

BOOL BitBlt(HDC dstHandle, int x, int y, int w, int h, HDC srcHandle, int sx, int sy, DWORD rop)
{
    Transfer t;
    if (std::optional<BOOL> settled = OpenTransfer(dstHandle, x, y, w, h, srcHandle, rop, &t))
        return *settled;
    // Comes after the handle checks, so a bad handle gives FALSE even when there is nothing to
    // draw.
    if (w <= 0 || h <= 0)
        return TRUE;
    DeviceContext* dst = t.dst;
    DeviceContext* src = t.src;
    uint8_t rop3 = t.rop3;

    RECT target = PlacedRect(*dst, x, y, w, h);
    // Source pixel = target pixel + (dx, dy); only pixels the source has.
    int dx = src->ToSurfaceX(sx) - target.left;
    int dy = src->ToSurfaceY(sy) - target.top;
    const gdi::Surface& from = *src->Target();
    // The source's area moved into target coordinates. With dx = -40 a source 100 wide can supply
    // target columns 40 to 139; target pixels beyond that are left untouched.
    RECT available = gdi::Offset(RECT { 0, 0, from.width, from.height }, -dx, -dy);
    RECT box;
    // From here on each pixel of box lies inside both surfaces, and the unchecked indexing below
    // depends on that. Passing box as both input and output works because IntersectRects finishes
    // its result before writing it.
    if (!gdi::IntersectRects(target, available, &box) || !gdi::IntersectRects(box, dst->ClipBox(), &box))
        return TRUE;

    gdi::Surface& to = *dst->Target();
    // Copying within one surface reads a snapshot, so overlaps come out right.
    std::vector<uint32_t> snapshot;
    const uint32_t* source = from.pixels.data();
    int sourceStride = from.width;
    int originX = 0;
    int originY = 0;
    if (&from == &to) {
        int bw = box.right - box.left;
        int bh = box.bottom - box.top;
        // Only the pixels that box needs are copied, packed with a stride of bw.
        snapshot.resize(size_t(bw) * size_t(bh));
        for (int row = 0; row < bh; ++row)
            std::memcpy(&snapshot[size_t(row) * size_t(bw)],
                &from.pixels[size_t(box.top + row + dy) * size_t(from.width) + size_t(box.left + dx)],
                size_t(bw) * sizeof(uint32_t));
        source = snapshot.data();
        sourceStride = bw;
        originX = box.left;
        originY = box.top;
        // The copy has already applied the shift, so this must come after it. With box.left = 30
        // and dx = -10, surface column 20 lands in snapshot column 0, which target column 30 then
        // reads as 30 + 0 - 30.
        dx = 0;
        dy = 0;
    }
    const gdi::BrushData& brush = dst->Brush();
    gdi::ForEachClipPart(*dst, box, [&](const RECT& part) {
        for (int ty = part.top; ty < part.bottom; ++ty) {
            uint32_t* out = &to.pixels[size_t(ty) * size_t(to.width)];
            // The source pixel of target column part.left.
            ptrdiff_t first = ptrdiff_t(ty + dy - originY) * sourceStride + (part.left + dx - originX);
            const uint32_t* in = source + first;
            int count = part.right - part.left;
            // SRCCOPY depends on the source alone, so the row is copied whole without asking for
            // brush pixels. The snapshot keeps the two ranges from overlapping, as memcpy
            // requires.
            if (rop3 == 0xCC) {
                std::memcpy(out + part.left, in, size_t(count) * sizeof(uint32_t));
                continue;
            }
            for (int i = 0; i < count; ++i) {
                int tx = part.left + i;
                out[tx] = gdi::ApplyRop3(rop3, gdi::BrushPixel(*dst, brush, tx, ty), in[i], out[tx]);
            }
        }
    });
    return TRUE;
}

BOOL StretchBlt(HDC dstHandle, int x, int y, int w, int h, HDC srcHandle, int sx, int sy, int sw, int sh, DWORD rop)
{
    Transfer t;
    if (std::optional<BOOL> settled = OpenTransfer(dstHandle, x, y, w, h, srcHandle, rop, &t))
        return *settled;
    // FIXME: negative extents (mirroring) are not supported.
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return TRUE;
    DeviceContext* dst = t.dst;
    DeviceContext* src = t.src;
    uint8_t rop3 = t.rop3;
    RECT target = PlacedRect(*dst, x, y, w, h);
    RECT box;
    if (!gdi::IntersectRects(target, dst->ClipBox(), &box))
        return TRUE;
    int srcLeft = src->ToSurfaceX(sx);
    int srcTop = src->ToSurfaceY(sy);
    const gdi::Surface& from = *src->Target();
    gdi::Surface& to = *dst->Target();
    // Nearest neighbour: target offset t maps to source offset t * sw / w.
    const gdi::Surface* read = &from;
    gdi::Surface snapshot;
    if (&from == &to) {
        // The whole surface is copied here, since the source area differs in size and place from
        // the target box.
        snapshot = from;
        read = &snapshot;
    }
    const gdi::BrushData& brush = dst->Brush();
    gdi::ForEachClipPart(*dst, box, [&](const RECT& part) {
        for (int ty = part.top; ty < part.bottom; ++ty) {
            // The product is 64-bit so that large extents do not overflow. With sh = 3 and h = 6,
            // rows 0 to 5 read source rows 0, 0, 1, 1, 2, 2.
            int64_t v = srcTop + int64_t(ty - target.top) * sh / h;
            // The box was not cut to the source as in BitBlt, so rows and columns that fall
            // outside it are skipped here, leaving the target as it was.
            if (v < 0 || v >= read->height)
                continue;
            uint32_t* out = &to.pixels[size_t(ty) * size_t(to.width)];
            for (int tx = part.left; tx < part.right; ++tx) {
                int64_t u = srcLeft + int64_t(tx - target.left) * sw / w;
                if (u < 0 || u >= read->width)
                    continue;
                uint32_t s = read->At(int(u), int(v));
                out[tx] = rop3 == 0xCC ? s : gdi::ApplyRop3(rop3, gdi::BrushPixel(*dst, brush, tx, ty), s, out[tx]);
            }
        }
    });
    return TRUE;
}

BOOL DrawIcon(HDC handle, int x, int y, HICON icon)
{
    DeviceContext* dc = DrawableDc(handle);
    const gdi::IconImage* image = gdi::IconTable::Get().Find(icon);
    if (!dc || !image)
        return FALSE;
    RECT target = PlacedRect(*dc, x, y, image->width, image->height);
    RECT box;
    if (!gdi::IntersectRects(target, dc->ClipBox(), &box))
        return TRUE;
    gdi::Surface& surface = *dc->Target();
    gdi::ForEachClipPart(*dc, box, [&](const RECT& part) {
        for (int ty = part.top; ty < part.bottom; ++ty) {
            uint32_t* out = &surface.pixels[size_t(ty) * size_t(surface.width)];
            // Counted from the icon's own top and not from the clipped part, so a half-hidden icon
            // still shows the right rows.
            size_t row = size_t(ty - target.top) * size_t(image->width);
            for (int tx = part.left; tx < part.right; ++tx) {
                size_t i = row + size_t(tx - target.left);
                // A zero mask clears the target, so the colour replaces it. A set mask keeps it:
                // colour 0 then leaves it unchanged, and 0xFFFFFF inverts it, turning 0x123456
                // into 0xEDCBA9.
                uint32_t keep = image->mask[i] ? 0xFFFFFF : 0;
                out[tx] = ((out[tx] & keep) ^ image->color[i]) & 0xFFFFFF;
            }
        }
    });
    return TRUE;
}

BOOL DestroyIcon(HICON icon) { return gdi::IconTable::Get().Remove(icon) ? TRUE : FALSE; }

// Cursors live in the same table as icons.
BOOL DestroyCursor(HCURSOR cursor) { return gdi::IconTable::Get().Remove(cursor) ? TRUE : FALSE; }

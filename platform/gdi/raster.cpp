/*
 * Draws fills, raster operations, single pixels and lines straight into a DC's surface. Rectangles
 * are cut to the clip box, then to each clip rectangle, and painted row by row. Lines become steps
 * along their longer axis; thin ones are plotted pixel by pixel, and wide ones stamp a round tip
 * through FillSurfaceRect. Pixel indexes are bounded by the clip alone, so the clip must lie
 * within the surface.
 */
#include "platform/gdi/raster.h"

#include "platform/gdi/clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace gdi {

// Frequent operations have direct cases and the rest go through the truth table. Operands are
// expected as 24-bit pixels; complements set the top byte, so those results are masked back.
uint32_t ApplyRop3(uint8_t rop3, uint32_t p, uint32_t s, uint32_t d)
{
    switch (rop3) {
    case 0xCC:
        return s;
    case 0xF0:
        return p;
    case 0x00:
        return 0;
    case 0xFF:
        return 0xFFFFFF;
    case 0x88:
        return s & d;
    case 0xEE:
        return (s | d) & 0xFFFFFF;
    case 0x66:
        return (s ^ d) & 0xFFFFFF;
    case 0x33:
        return ~s & 0xFFFFFF;
    case 0x55:
        return ~d & 0xFFFFFF;
    case 0x5A:
        return (p ^ d) & 0xFFFFFF;
    default:
        break;
    }
    // Sum of the minterms set in the truth table; index = P<<2 | S<<1 | D.
    uint32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(rop3 & (1 << i)))
            continue;
        // Each set bit adds the places where P, S and D match its index. For 0xC0, bits 6 and 7
        // give (P & S & ~D) | (P & S & D), which is P & S.
        uint32_t term = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
        result |= term;
    }
    return result & 0xFFFFFF;
}

// The C++ remainder takes the dividend's sign, so negative results are shifted up: Wrap(-3, 8) is
// 5. The size must be positive, which HasPattern ensures for patterns.
static int Wrap(int value, int size)
{
    int m = value % size;
    return m < 0 ? m + size : m;
}

bool HatchInk(int hatch, int x, int y)
{
    // Masking also works left of or above the origin: -1 & 7 is 7, so the cell repeats without a
    // break.
    x &= 7;
    y &= 7;
    switch (hatch) {
    case HS_HORIZONTAL:
        return y == 7;
    case HS_VERTICAL:
        return x == 7;
    case HS_FDIAGONAL:
        return x == y;
    case HS_BDIAGONAL:
        return x + y == 7;
    case HS_CROSS:
        return x == 7 || y == 7;
    case HS_DIAGCROSS:
        return x == y || x + y == 7;
    default:
        return false;
    }
}

// The size test keeps Wrap from dividing by 0. A BS_PATTERN brush that fails here is painted in
// its plain colour.
static bool HasPattern(const BrushData& brush)
{
    return brush.style == BS_PATTERN && brush.pattern && brush.pattern->width > 0 && brush.pattern->height > 0;
}

// This has to return a value for every point, so a hatch gap gets the background colour whatever
// the background mode, whereas FillSurfaceRect can leave the pixel alone.
uint32_t BrushPixel(DeviceContext& dc, const BrushData& brush, int x, int y)
{
    POINT org = dc.Origin();
    if (HasPattern(brush)) {
        const Surface& pattern = *brush.pattern;
        return pattern.At(Wrap(x - org.x, pattern.width), Wrap(y - org.y, pattern.height));
    }
    if (brush.style == BS_HATCHED && !HatchInk(brush.hatch, x - org.x, y - org.y))
        return PixelFromColor(dc.state.bkColor);
    return PixelFromColor(brush.color);
}

void FillSurfaceRect(DeviceContext& dc, const RECT& r, const BrushData& brush)
{
    if (brush.style == BS_NULL || IsEmpty(r))
        return;
    RECT box;
    if (!IntersectRects(r, dc.ClipBox(), &box))
        return;
    Surface& surface = *dc.Target();
    POINT org = dc.Origin();
    bool patterned = HasPattern(brush);
    bool hatched = brush.style == BS_HATCHED;
    uint32_t solid = PixelFromColor(brush.color);
    uint32_t back = PixelFromColor(dc.state.bkColor);
    bool opaque = dc.state.bkMode == OPAQUE;
    ForEachClipPart(dc, box, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            uint32_t* row = &surface.pixels[size_t(y) * size_t(surface.width)];
            if (hatched) {
                // Transparent mode leaves the gaps between the lines alone.
                for (int x = part.left; x < part.right; ++x) {
                    if (HatchInk(brush.hatch, x - org.x, y - org.y))
                        row[x] = solid;
                    else if (opaque)
                        row[x] = back;
                }
                continue;
            }
            if (!patterned) {
                std::fill(row + part.left, row + part.right, solid);
                continue;
            }
            const Surface& pattern = *brush.pattern;
            const uint32_t* patternRow
                = &pattern.pixels[size_t(Wrap(y - org.y, pattern.height)) * size_t(pattern.width)];
            // The wrapped column is worked out once a row and then counted up, restarting at the
            // pattern's width, which saves a division per pixel.
            int px = Wrap(part.left - org.x, pattern.width);
            for (int x = part.left; x < part.right; ++x) {
                row[x] = patternRow[px];
                if (++px == pattern.width)
                    px = 0;
            }
        }
    });
}

void PatSurfaceRect(DeviceContext& dc, const RECT& r, const BrushData& brush, DWORD rop)
{
    uint8_t rop3 = Rop3Of(rop);
    // A plain pattern copy does not depend on the old pixels, so it takes the fill path, which
    // also handles null brushes and transparent hatch gaps.
    if (rop3 == 0xF0) {
        FillSurfaceRect(dc, r, brush);
        return;
    }
    RECT box;
    if (IsEmpty(r) || !IntersectRects(r, dc.ClipBox(), &box))
        return;
    Surface& surface = *dc.Target();
    ForEachClipPart(dc, box, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            uint32_t* row = &surface.pixels[size_t(y) * size_t(surface.width)];
            for (int x = part.left; x < part.right; ++x)
                row[x] = ApplyRop3(rop3, BrushPixel(dc, brush, x, y), 0, row[x]);
        }
    });
}

bool InClip(DeviceContext& dc, int x, int y)
{
    // The box is a quick first test. A point inside it may still lie between the clip rectangles,
    // so they are tried in turn. Right and bottom edges count as outside.
    const RECT& box = dc.ClipBox();
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom)
        return false;
    for (const RECT& clip : dc.Clip()) {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
            return true;
    }
    return false;
}

bool PutSurfacePixel(DeviceContext& dc, int x, int y, uint32_t pixel)
{
    if (!InClip(dc, x, y))
        return false;
    Surface& surface = *dc.Target();
    surface.pixels[size_t(y) * size_t(surface.width) + size_t(x)] = pixel;
    return true;
}

namespace {

    // A line as steps along its major axis: step i (0 <= i < count) lands on
    // major = m0 + ms * i, minor = n0 + ns * round(i * dMinor / dMajor), with
    // halves rounded away from the start.
    struct LineSteps {
        bool xMajor;
        int64_t m0, n0;
        int ms, ns;
        int64_t dMajor, dMinor;
        int64_t count;

        // Adding dMajor before dividing by 2 * dMajor rounds to nearest in integers. With dMajor 4
        // and dMinor 2, steps 0 to 3 give 0, 1, 1, 2. dMajor must not be 0.
        int64_t MinorOffset(int64_t i) const { return (2 * i * dMinor + dMajor) / (2 * dMajor); }
    };

    // The offsets k >= 0 for which start + sign * k lies in [lo, hi), as [*a, *b).
    void OffsetRange(int64_t start, int sign, int64_t lo, int64_t hi, int64_t* a, int64_t* b)
    {
        // Going down, the half-open ends swap and shift by one: from 10 into [2, 6) the offsets
        // are [5, 9), which reach 5 down to 2.
        if (sign > 0) {
            *a = lo - start;
            *b = hi - start;
        } else {
            *a = start - hi + 1;
            *b = start - lo + 1;
        }
    }

    // The steps whose major coordinate lies in [lo, hi).
    void MajorRange(const LineSteps& line, int64_t lo, int64_t hi, int64_t* first, int64_t* last)
    {
        int64_t a, b;
        OffsetRange(line.m0, line.ms, lo, hi, &a, &b);
        *first = std::max<int64_t>(a, 0);
        *last = std::min<int64_t>(b, line.count);
    }

    // The first step in [first, last) whose minor offset is at least value.
    int64_t LowerBound(const LineSteps& line, int64_t first, int64_t last, int64_t value)
    {
        // Halving works because MinorOffset never decreases as the step grows, dMinor being an
        // absolute value. The result is last when no step qualifies.
        while (first < last) {
            int64_t mid = first + (last - first) / 2;
            if (line.MinorOffset(mid) < value)
                first = mid + 1;
            else
                last = mid;
        }
        return first;
    }

    // A pen style's dashes as runs of on and off pixels, repeating.
    struct Dashes {
        const char* marks = nullptr; // '-' ink, ' ' gap; null: solid
        int period = 0;
    };

    Dashes DashesOf(int style)
    {
        static const char DASH[] = "------------------      ";
        static const char DOT[] = "---   ";
        static const char DASHDOT[] = "---------      ---      ";
        static const char DASHDOTDOT[] = "---------   ---   ---   ";
        switch (style) {
        case PS_DASH:
            return Dashes { DASH, int(sizeof DASH - 1) };
        case PS_DOT:
            return Dashes { DOT, int(sizeof DOT - 1) };
        case PS_DASHDOT:
            return Dashes { DASHDOT, int(sizeof DASHDOT - 1) };
        case PS_DASHDOTDOT:
            return Dashes { DASHDOTDOT, int(sizeof DASHDOTDOT - 1) };
        default:
            return Dashes {};
        }
    }

    // The steps of a one-pixel line inside the clip. The dashes count from
    // the start point; gaps get gapPixel, or stay untouched without one.
    void PlotThin(
        DeviceContext& dc, const LineSteps& line, uint32_t pixel, const Dashes& dashes, const uint32_t* gapPixel)
    {
        Surface& surface = *dc.Target();
        for (const RECT& clip : dc.Clip()) {
            int64_t majorLo = line.xMajor ? clip.left : clip.top;
            int64_t majorHi = line.xMajor ? clip.right : clip.bottom;
            int64_t minorLo = line.xMajor ? clip.top : clip.left;
            int64_t minorHi = line.xMajor ? clip.bottom : clip.right;
            int64_t first, last;
            // The steps inside one clip rectangle form an unbroken run, since neither coordinate
            // turns back. The major axis narrows the run first, then two searches on the minor
            // offset, so steps outside the clip are not walked.
            MajorRange(line, majorLo, majorHi, &first, &last);
            if (first >= last)
                continue;
            // Minor offsets allowed: [offLo, offHi).
            int64_t offLo, offHi;
            OffsetRange(line.n0, line.ns, minorLo, minorHi, &offLo, &offHi);
            int64_t from = LowerBound(line, first, last, offLo);
            int64_t to = LowerBound(line, from, last, offHi);
            for (int64_t i = from; i < to; ++i) {
                uint32_t value = pixel;
                // The step counts from the line's start, not the clip's edge, so dashes line up
                // across clip rectangles. For PS_DOT, with period 6, step 8 is mark 2, ink, and
                // step 10 is mark 4, a gap.
                if (dashes.marks && dashes.marks[i % dashes.period] != '-') {
                    if (!gapPixel)
                        continue;
                    value = *gapPixel;
                }
                int64_t major = line.m0 + line.ms * i;
                int64_t minor = line.n0 + line.ns * line.MinorOffset(i);
                int64_t x = line.xMajor ? major : minor;
                int64_t y = line.xMajor ? minor : major;
                surface.pixels[size_t(y) * size_t(surface.width) + size_t(x)] = value;
            }
        }
    }

    // A round pen tip of the given width as one span per row: the pixels
    // whose centres lie inside the circle, relative to the tip's point.
    struct PenTip {
        int width = 0;
        std::vector<int> left, right; // [left, right) for row top + i
        int top = 0;
    };

    // Only the last tip built is kept, so a run of lines with one width computes it once. The
    // returned reference changes its contents when another width is asked for.
    const PenTip& TipOf(int width)
    {
        static PenTip tip;
        if (tip.width == width)
            return tip;
        tip = PenTip {};
        tip.width = width;
        int grow = width / 2;
        tip.top = -grow;
        double radius = width / 2.0;
        // Width 4 has radius 2: the outer rows get a half of about 1.32 and cover [-1, 1), the
        // inner rows about 1.94 and cover [-2, 2), so the rows are 2, 4, 4 and 2 pixels wide.
        for (int j = 0; j < width; ++j) {
            double dy = j + 0.5 - radius;
            double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
            // Columns i with |i + 0.5 - radius| <= half.
            int from = int(std::ceil(radius - half - 0.5));
            int to = int(std::floor(radius + half - 0.5)) + 1;
            if (to <= from) {
                from = grow;
                to = grow + 1;
            }
            tip.left.push_back(from - grow);
            tip.right.push_back(to - grow);
        }
        return tip;
    }

} // namespace

void DrawSurfaceLine(DeviceContext& dc, int x0, int y0, int x1, int y1, const PenData& pen)
{
    // Equal end points draw nothing, which also keeps dMajor above 0 for the division in
    // MinorOffset.
    if (pen.style == PS_NULL || (x0 == x1 && y0 == y1))
        return;
    int width = std::max(pen.width, 1);
    // An even width reaches one pixel further to the top left: width 4 covers offsets -2 to 1.
    int grow = width / 2;
    const RECT& box = dc.ClipBox();
    // Reject a line whose bounding box misses the clip before any step.
    RECT bounds { std::min(x0, x1) - grow, std::min(y0, y1) - grow, std::max(x0, x1) + width - grow,
        std::max(y0, y1) + width - grow };
    RECT meet;
    if (!IntersectRects(bounds, box, &meet))
        return;

    int64_t dx = int64_t(x1) - x0;
    int64_t dy = int64_t(y1) - y0;
    LineSteps line;
    line.xMajor = std::llabs(dx) >= std::llabs(dy);
    line.m0 = line.xMajor ? x0 : y0;
    line.n0 = line.xMajor ? y0 : x0;
    int64_t dMajor = line.xMajor ? dx : dy;
    int64_t dMinor = line.xMajor ? dy : dx;
    line.ms = dMajor < 0 ? -1 : 1;
    line.ns = dMinor < 0 ? -1 : 1;
    line.dMajor = std::llabs(dMajor);
    line.dMinor = std::llabs(dMinor);
    // Steps 0 to dMajor - 1 leave out the end point: (0,0) to (4,2) plots (0,0), (1,1), (2,1) and
    // (3,2).
    line.count = line.dMajor;
    uint32_t pixel = PixelFromColor(pen.color);

    if (width == 1) {
        uint32_t gap = PixelFromColor(dc.state.bkColor);
        PlotThin(dc, line, pixel, DashesOf(pen.style), dc.state.bkMode == OPAQUE ? &gap : nullptr);
        return;
    }
    // A wide pen draws solid: a round tip stamped at every step whose tip
    // can reach the clip box.
    const PenTip& tip = TipOf(width);
    BrushData brush;
    brush.color = pen.color;
    int64_t first, last;
    // The range is widened by the pen's width at both ends, since a step outside the box can still
    // have part of its tip inside. The loop then tests each tip on both axes.
    MajorRange(line, (line.xMajor ? box.left : box.top) - width, (line.xMajor ? box.right : box.bottom) + width, &first,
        &last);
    for (int64_t i = first; i < last; ++i) {
        int64_t major = line.m0 + line.ms * i;
        int64_t minor = line.n0 + line.ns * line.MinorOffset(i);
        int x = int(line.xMajor ? major : minor);
        int y = int(line.xMajor ? minor : major);
        if (y + tip.top >= box.bottom || y + tip.top + width <= box.top || x - grow >= box.right
            || x - grow + width <= box.left)
            continue;
        // Neighbouring tips overlap, but the brush is solid, so painting a pixel twice gives the
        // same result. FillSurfaceRect does the exact clipping of each span.
        for (int j = 0; j < width; ++j)
            FillSurfaceRect(dc,
                RECT { x + tip.left[size_t(j)], y + tip.top + j, x + tip.right[size_t(j)], y + tip.top + j + 1 },
                brush);
    }
}

} // namespace gdi

// Fonts and single-line text.
#include "platform/gdi/clip.h"
#include "platform/gdi/dc_table.h"
#include "platform/gdi/font_cache.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/text_render.h"
#include "platform/gdi/utf8.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

using gdi::DcTable;
using gdi::DeviceContext;
using gdi::FontFace;

namespace gdi {

FontFace* FaceOf(DeviceContext& dc)
{
    const FontData& font = dc.Font();
    // The result is stored in the font, null included, so a font without a face is not searched
    // for again on every call.
    if (!font.looked) {
        font.face = FontCache::Get().Face(font);
        font.looked = true;
    }
    return font.face;
}

namespace {

    // Draws count characters whose advances and glyphs the accessors give;
    // a glyph is looked up only where the clip meets it.
    template <typename AdvanceOf, typename GlyphOf>
    void RenderCharacters(DeviceContext& dc, FontFace* face, int x, int y, int width, int count, AdvanceOf advanceOf,
        GlyphOf glyphOf, const std::vector<int>* underlined)
    {
        const RECT& clipBox = dc.ClipBox();
        RECT box { x, y, x + width, y + face->Height() };
        // Glyphs can reach outside their cells, so the clip test allows one pixel size extra on
        // each side.
        RECT grown { box.left - face->PixelSize(), box.top, box.right + face->PixelSize(), box.bottom };
        RECT meet;
        if (!IntersectRects(grown, clipBox, &meet))
            return;
        // The background goes down before any glyph and covers only the cell box, not the widened
        // one.
        if (dc.state.bkMode == OPAQUE) {
            BrushData back;
            back.color = dc.state.bkColor;
            FillSurfaceRect(dc, box, back);
        }
        // Glyph pixels are written straight into the surface, so the clip rectangles are the only
        // bound on the indexing below and must lie within the surface.
        Surface& surface = *dc.Target();
        uint32_t ink = PixelFromColor(dc.state.textColor);
        int baseline = y + face->Ascent();
        const std::vector<RECT>& clips = dc.Clip();
        int pen = x;
        bool fontUnderline = dc.Font().underline;
        // The underline sits one row below the baseline row when the descent is more than one
        // pixel, and on that row otherwise.
        int underlineY = baseline + (face->Descent() > 1 ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            int advance = advanceOf(i);
            // With clip left 100, pixel size 12 and advance 7, a character at pen 80 is skipped
            // (99 is not past 100) and one at 82 is looked up (101).
            if (pen < clipBox.right && pen + advance + face->PixelSize() > clipBox.left) {
                const Glyph& glyph = glyphOf(i);
                RECT area { pen + glyph.left, baseline - glyph.top, pen + glyph.left + glyph.width,
                    baseline - glyph.top + glyph.height };
                // Ink is stored rather than blended, so a pixel lying in two clip rectangles comes
                // out the same.
                for (const RECT& clip : clips) {
                    RECT part;
                    if (!IntersectRects(area, clip, &part))
                        continue;
                    for (int py = part.top; py < part.bottom; ++py) {
                        // Glyph rows are counted from the unclipped area: if the clip cuts off the
                        // top three rows, reading starts at glyph row 3.
                        const uint8_t* bits = &glyph.bits[size_t(py - area.top) * size_t(glyph.width)];
                        uint32_t* row = &surface.pixels[size_t(py) * size_t(surface.width)];
                        for (int px = part.left; px < part.right; ++px) {
                            if (bits[px - area.left])
                                row[px] = ink;
                        }
                    }
                }
            }
            // The list holds character indices in any order, since it is searched in full for each
            // character.
            bool marked = underlined && std::find(underlined->begin(), underlined->end(), i) != underlined->end();
            if (fontUnderline || marked) {
                BrushData line;
                line.color = dc.state.textColor;
                // The line spans the whole advance, so neighbouring underlined characters join
                // without gaps.
                FillSurfaceRect(dc, RECT { pen, underlineY, pen + advance, underlineY + 1 }, line);
            }
            // This runs for skipped characters too; without it the later ones would be drawn in
            // the wrong place.
            pen += advance;
        }
    }

    // Rejects on the rows first: that needs no width.
    bool RowsMissClip(DeviceContext& dc, FontFace* face, int x, int y)
    {
        const RECT& clipBox = dc.ClipBox();
        // A run that ends left of the clip is not caught here, as that would need the width;
        // RenderCharacters tests it afterwards.
        return y >= clipBox.bottom || y + face->Height() <= clipBox.top || x >= clipBox.right + face->PixelSize();
    }

} // namespace

void RenderRun(
    DeviceContext& dc, FontFace* face, int x, int y, const char* text, int count, const std::vector<int>* underlined)
{
    // The face must be checked before RowsMissClip, which reads its height. The width is measured
    // only for runs that pass.
    if (!face || count <= 0 || !dc.Target() || RowsMissClip(dc, face, x, y))
        return;
    // The cast to uint8_t matters where char is signed: codes from 128 up would otherwise arrive
    // as negative numbers.
    RenderCharacters(
        dc, face, x, y, face->Width(text, count), count, [&](int i) { return face->Advance(uint8_t(text[i])); },
        [&](int i) -> const Glyph& { return face->GlyphOf(uint8_t(text[i])); }, underlined);
}

// Needs a face; callers without one must use the fallback metrics instead.
int CharactersWidth(FontFace* face, std::u32string_view text)
{
    int width = 0;
    for (char32_t c : text)
        width += face->CharacterAdvance(c);
    return width;
}

void RenderCharacters(DeviceContext& dc, FontFace* face, int x, int y, std::u32string_view text)
{
    if (!face || text.empty() || !dc.Target() || RowsMissClip(dc, face, x, y))
        return;
    RenderCharacters(
        dc, face, x, y, CharactersWidth(face, text), int(text.size()),
        [&](int i) { return face->CharacterAdvance(text[size_t(i)]); },
        [&](int i) -> const Glyph& { return face->CharacterGlyph(text[size_t(i)]); }, nullptr);
}

TEXTMETRIC FallbackMetrics(const FontData& font)
{
    TEXTMETRIC tm;
    // A pixel size of 12 gives ascent 10, descent 3, height 13, internal leading 1 and average
    // width 6. The lower bounds of 1 keep tiny fonts from yielding zero sizes.
    tm.tmAscent = std::max(1, font.pixelSize * 9 / 10);
    tm.tmDescent = std::max(1, font.pixelSize / 4);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize);
    tm.tmAveCharWidth = std::max(1, font.pixelSize / 2);
    tm.tmMaxCharWidth = font.pixelSize;
    return tm;
}

int RunWidth(DeviceContext& dc, FontFace* face, const char* text, int count)
{
    if (face)
        return face->Width(text, count);
    return FallbackMetrics(dc.Font()).tmAveCharWidth * count;
}

int LineHeight(DeviceContext& dc, FontFace* face)
{
    return face ? face->Height() : FallbackMetrics(dc.Font()).tmHeight;
}

} // namespace gdi

namespace {

int Length(LPCSTR text, int count)
{
    if (!text)
        return 0;
    // A negative count means the text ends at its NUL.
    return count < 0 ? int(std::strlen(text)) : count;
}

bool IsFixedFace(const std::string& face)
{
    std::string lower;
    // tolower is undefined for negative values other than EOF, hence the cast.
    for (char c : face)
        lower += char(std::tolower(uint8_t(c)));
    for (const char* name : { "courier", "mono", "fixed", "terminal", "console" }) {
        // A match anywhere in the name is enough, so "Courier New" counts as fixed.
        if (lower.find(name) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

HFONT CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline, BYTE, BYTE, BYTE, BYTE, BYTE,
    BYTE pitchAndFamily, LPCSTR face)
{
    gdi::FontData font;
    // Reads at most LF_FACESIZE - 1 characters, so a name that fills its field without a
    // terminator is not overrun.
    std::string name = face ? std::string(face, strnlen(face, LF_FACESIZE - 1)) : std::string();
    font.faceName = name;
    // Fixed pitch, or the modern family, asks for the fixed font.
    font.mono = IsFixedFace(name) || (pitchAndFamily & 0x03) == 1 || (pitchAndFamily & 0xF0) == 0x30;
    // Zero or negative weight means normal, and weights above 1000 are cut to 1000; bold starts at
    // 600.
    font.weight = weight > 0 ? std::min(weight, 1000) : FW_NORMAL;
    font.bold = font.weight >= 600;
    font.italic = italic != 0;
    font.underline = underline != 0;
    // Heights beyond what a face is ever opened at are cut down first.
    height = std::clamp(height, -gdi::MAX_FONT_PIXELS, gdi::MAX_FONT_PIXELS);
    // A height of -16 is used directly as 16 pixels, while +16 is a cell height to be converted.
    // The conversion is given the font, so its name, pitch, weight and style must be set by now.
    if (height < 0)
        font.pixelSize = -height; // a character height: the em size
    else if (height > 0)
        font.pixelSize = gdi::FontCache::Get().PixelSizeForCell(font, height);
    else
        font.pixelSize = 11;
    return gdi::ObjectTable::Get().Add(gdi::MakeFont(font));
}

namespace {

// Where a run of the given width starts by the DC's text alignment, in
// logical coordinates; the current position moves on when the alignment
// asks for it. draw gets the run's top-left corner in surface pixels.
template <typename Width, typename Draw>
void PlaceRun(DeviceContext* dc, FontFace* face, int x, int y, Width widthOf, Draw draw)
{
    UINT align = dc->state.textAlign;
    bool updateCp = (align & TA_UPDATECP) != 0;
    if (updateCp) {
        x = dc->state.position.x;
        y = dc->state.position.y;
    }
    int width = 0;
    // TA_CENTER contains the bit of TA_RIGHT, so it serves as the mask for the horizontal choice,
    // and the values must be compared whole rather than tested bit by bit. TA_BASELINE plays the
    // same part for the vertical choice.
    UINT horizontal = align & TA_CENTER;
    // Plain left alignment needs no width, so the text is not measured for it here.
    if (horizontal != TA_LEFT || updateCp)
        width = widthOf();
    int left = x;
    if (horizontal == TA_CENTER)
        left = x - width / 2;
    else if (horizontal == TA_RIGHT)
        left = x - width;
    int top = y;
    UINT vertical = align & TA_BASELINE;
    if (vertical == TA_BASELINE)
        top = y - face->Ascent();
    else if (vertical == TA_BOTTOM)
        top = y - face->Height();
    draw(dc->ToSurfaceX(left), dc->ToSurfaceY(top));
    // From x = 100, a run 30 wide moves the position to 130 when left-aligned and to 70 when
    // right-aligned; centred text leaves it where it was.
    if (updateCp) {
        if (horizontal == TA_LEFT)
            dc->state.position.x = x + width;
        else if (horizontal == TA_RIGHT)
            dc->state.position.x = x - width;
    }
}

int Utf8Length(const char* text, int bytes)
{
    if (!text)
        return 0;
    return bytes < 0 ? int(std::strlen(text)) : bytes;
}

} // namespace

BOOL TextOut(HDC handle, int x, int y, LPCSTR text, int count)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc)
        return FALSE;
    count = Length(text, count);
    FontFace* face = gdi::FaceOf(*dc);
    // With nothing to draw the call still succeeds, and the current position stays put even under
    // TA_UPDATECP.
    if (!face || count == 0 || !dc->Target())
        return TRUE;
    PlaceRun(
        dc, face, x, y, [&] { return face->Width(text, count); },
        [&](int left, int top) { gdi::RenderRun(*dc, face, left, top, text, count); });
    return TRUE;
}

BOOL TextOutUtf8(HDC handle, int x, int y, const char* text, int bytes)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc)
        return FALSE;
    // A string_view must not be built from null by pointer arithmetic later on, so null text
    // becomes an empty string of length 0. Widths then go by decoded characters, not bytes.
    std::u32string chars = gdi::DecodeUtf8(std::string_view(text ? text : "", size_t(Utf8Length(text, bytes))));
    FontFace* face = gdi::FaceOf(*dc);
    if (!face || chars.empty() || !dc->Target())
        return TRUE;
    PlaceRun(
        dc, face, x, y, [&] { return gdi::CharactersWidth(face, chars); },
        [&](int left, int top) { gdi::RenderCharacters(*dc, face, left, top, chars); });
    return TRUE;
}

BOOL GetTextExtentUtf8(HDC handle, const char* text, int bytes, SIZE* size)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc || !size)
        return FALSE;
    std::u32string chars = gdi::DecodeUtf8(std::string_view(text ? text : "", size_t(Utf8Length(text, bytes))));
    FontFace* face = gdi::FaceOf(*dc);
    // The fallback also counts characters, so a two-byte letter is one average width.
    size->cx = face ? gdi::CharactersWidth(face, chars)
                    : gdi::FallbackMetrics(dc->Font()).tmAveCharWidth * int(chars.size());
    size->cy = gdi::LineHeight(*dc, face);
    return TRUE;
}

BOOL GetTextExtentPoint(HDC handle, LPCSTR text, int count, SIZE* size)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc || !size)
        return FALSE;
    // The count is resolved first because RunWidth expects a real length, not a negative marker.
    count = Length(text, count);
    FontFace* face = gdi::FaceOf(*dc);
    size->cx = gdi::RunWidth(*dc, face, text, count);
    size->cy = gdi::LineHeight(*dc, face);
    return TRUE;
}

DWORD GetTextExtent(HDC handle, LPCSTR text, int count)
{
    SIZE size;
    if (!GetTextExtentPoint(handle, text, count, &size))
        return 0;
    // Width goes in the low word and height in the high word: 100 by 16 gives 0x00100064. Each is
    // cut to 16 bits, and 0 stands for failure.
    return DWORD(uint16_t(size.cx)) | (DWORD(uint16_t(size.cy)) << 16);
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* tm)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc || !tm)
        return FALSE;
    FontFace* face = gdi::FaceOf(*dc);
    // Without a face the estimated metrics are returned and the call still succeeds.
    if (!face) {
        *tm = gdi::FallbackMetrics(dc->Font());
        return TRUE;
    }
    *tm = TEXTMETRIC {};
    tm->tmHeight = face->Height();
    tm->tmAscent = face->Ascent();
    tm->tmDescent = face->Descent();
    // A cell 15 high at pixel size 13 gives 2; the max keeps the value from going negative.
    tm->tmInternalLeading = std::max(0, face->Height() - face->PixelSize());
    tm->tmExternalLeading = 0;
    tm->tmAveCharWidth = face->AverageWidth();
    tm->tmMaxCharWidth = face->MaxWidth();
    return TRUE;
}

// DrawText: lines, word wrapping, alignment in a rectangle and the "&"
// prefix that underlines an access letter.
#include "platform/gdi/dc_table.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text_render.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using gdi::DcTable;
using gdi::DeviceContext;
using gdi::FontFace;

namespace {

// One output line. The indices count bytes in text after the prefix marks are gone, so a line cut
// out of a paragraph must rebase them to its own start.
struct TextLine {
    std::string text;
    std::vector<int> underlined; // indices of the underlined characters
};

// Splits at "\r\n", "\n" and "\r".
std::vector<std::string> SplitParagraphs(const std::string& text)
{
    // Starts with one empty string, so empty text still gives one paragraph and a closing break
    // gives an empty last one: "a\r\nb\n" becomes "a", "b" and "".
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

// Removes the prefix marks: "&x" underlines x, "&&" is one "&".
TextLine StripPrefix(const std::string& text, bool prefixes)
{
    TextLine line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (prefixes && text[i] == '&') {
            // A single '&' at the very end has nothing to mark and is dropped.
            if (i + 1 >= text.size())
                break;
            ++i;
            // The index is taken before the character is appended, so it is the place the
            // character is about to get: "A&&B&C" becomes "A&BC" with index 3 underlined.
            if (text[i] != '&')
                line.underlined.push_back(int(line.text.size()));
        }
        line.text += text[i];
    }
    return line;
}

std::string ExpandTabs(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // The loop writes at least one space, so a tab after "ab" fills up to column 8 and a tab
        // at column 8 goes on to 16.
        if (c == '\t') {
            // FIXME: tab stops count characters, not pixels.
            do
                out += ' ';
            while (out.size() % 8 != 0);
        } else {
            out += c;
        }
    }
    return out;
}

int Width(DeviceContext& dc, FontFace* face, const std::string& text)
{
    return gdi::RunWidth(dc, face, text.data(), int(text.size()));
}

// Greedy wrapping at spaces; a word wider than the width keeps its own
// line. Spaces at a break are dropped.
void Wrap(DeviceContext& dc, FontFace* face, const TextLine& para, int width, std::vector<TextLine>* out)
{
    const std::string& s = para.text;
    // Copies the bytes from from up to, but not including, to, and moves the underlines in that
    // range to the new line's own indices.
    auto emit = [&](size_t from, size_t to) {
        TextLine line;
        line.text = s.substr(from, to - from);
        for (int index : para.underlined) {
            if (index >= int(from) && index < int(to))
                line.underlined.push_back(index - int(from));
        }
        out->push_back(line);
    };
    size_t lineStart = 0;
    size_t lineEnd = 0;
    bool hasWord = false;
    size_t pos = 0;
    // Each turn takes one word and measures the line from its start through that word, inner
    // spaces included. With characters 10 pixels wide and a width of 60, "aa bb cc" fits as far as
    // "aa bb" (50) but not whole (80), so "aa bb" is emitted and "cc" starts the next line.
    while (pos < s.size()) {
        size_t wordStart = s.find_first_not_of(' ', pos);
        if (wordStart == std::string::npos)
            break;
        size_t wordEnd = std::min(s.find(' ', wordStart), s.size());
        // The first word is taken unmeasured, and lineStart stays 0, so spaces that open the
        // paragraph are kept.
        if (!hasWord) {
            hasWord = true;
            lineEnd = wordEnd;
        } else if (Width(dc, face, s.substr(lineStart, wordEnd - lineStart)) <= width) {
            lineEnd = wordEnd;
        } else {
            emit(lineStart, lineEnd);
            lineStart = wordStart;
            lineEnd = wordEnd;
        }
        pos = wordEnd;
    }
    // The last line is still pending here. A paragraph that is empty or all spaces gives one empty
    // line, which keeps its height in the total.
    emit(lineStart, hasWord ? lineEnd : lineStart);
}

} // namespace

// Lays out all lines first, then either measures or draws them, and returns the total height in
// both cases. The rectangle is written only with DT_CALCRECT.
int DrawText(HDC handle, LPCSTR text, int count, RECT* r, UINT format)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc || !r)
        return 0;
    std::string all = text ? std::string(text, count < 0 ? std::strlen(text) : size_t(count)) : std::string();
    FontFace* face = gdi::FaceOf(*dc);
    int lineHeight = gdi::LineHeight(*dc, face);
    bool prefixes = !(format & DT_NOPREFIX);
    bool single = (format & DT_SINGLELINE) != 0;

    std::vector<TextLine> lines;
    std::vector<std::string> paragraphs = single ? std::vector<std::string> { all } : SplitParagraphs(all);
    for (std::string& para : paragraphs) {
        // Tabs go before the prefix marks, because spaces added later would shift the underline
        // indices.
        if (format & DT_EXPANDTABS)
            para = ExpandTabs(para);
        TextLine stripped = StripPrefix(para, prefixes);
        if ((format & DT_WORDBREAK) && !single)
            Wrap(*dc, face, stripped, r->right - r->left, &lines);
        else
            lines.push_back(stripped);
    }

    int widest = 0;
    for (const TextLine& line : lines)
        widest = std::max(widest, Width(*dc, face, line.text));
    int total = lineHeight * int(lines.size());

    if (format & DT_CALCRECT) {
        // Wrapped text keeps the width unless a word alone is wider.
        if (!((format & DT_WORDBREAK) && lines.size() > 1))
            r->right = r->left + widest;
        else
            r->right = std::max(r->right, r->left + widest);
        r->bottom = r->top + total;
        return total;
    }

    int top = r->top;
    if (single && (format & DT_VCENTER))
        top = r->top + (r->bottom - r->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        top = r->bottom - lineHeight;

    // Clip to the rectangle for the drawing only.
    bool clipped = !(format & DT_NOCLIP);
    // Copied before the clip is narrowed, so that the caller's clip can be put back after the
    // drawing.
    gdi::DcState keep = dc->state;
    if (clipped)
        IntersectClipRect(handle, r->left, r->top, r->right, r->bottom);
    for (const TextLine& line : lines) {
        int width = Width(*dc, face, line.text);
        int left = r->left;
        if (format & DT_CENTER)
            left = r->left + (r->right - r->left - width) / 2;
        else if (format & DT_RIGHT)
            left = r->right - width;
        gdi::RenderRun(*dc, face, dc->ToSurfaceX(left), dc->ToSurfaceY(top), line.text.data(), int(line.text.size()),
            &line.underlined);
        top += lineHeight;
    }
    if (clipped) {
        dc->state.hasUserClip = keep.hasUserClip;
        dc->state.userClip = keep.userClip;
        dc->ClipChanged();
    }
    return total;
}

#include "platform/dialogs/paint_tools.h"

#include "platform/gdi/gdi.h"
#include "platform/win/user.h"

#include <cctype>

namespace dialogs {

void FillSolid(HDC dc, const RECT& r, COLORREF color)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
    // The pen has to leave the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void DrawBevel(HDC dc, const RECT& r, COLORREF light, COLORREF dark, int width)
{
    for (int i = 0; i < width; ++i) {
        // Ring i lies i pixels inside the rectangle, whose right and bottom edges are exclusive. A
        // rectangle from 0 to 10 has its outer ring at 0 and 9 and the next at 1 and 8; the loop
        // ends when the rings meet.
        int l = r.left + i, t = r.top + i, rr = r.right - 1 - i, b = r.bottom - 1 - i;
        if (rr < l || b < t)
            return;
        DrawLine(dc, l, b, l, t, light);
        DrawLine(dc, l, t, rr, t, light);
        DrawLine(dc, rr, t, rr, b, dark);
        // Ends at l - 1 because the end point is not drawn, so the bottom left corner comes out
        // dark.
        DrawLine(dc, rr, b, l - 1, b, dark);
    }
}

void DrawFrame(HDC dc, const RECT& r, COLORREF color) { DrawBevel(dc, r, color, color, 1); }

std::string StripAccessMarks(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // "A&&B" gives "A&B" and "&File" gives "File"; a lone mark at the end of the text is
            // dropped.
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

char AccessLetter(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        unsigned char c = (unsigned char)text[i + 1];
        return std::isalnum(c) ? char(std::toupper(c)) : 0;
    }
    return 0;
}

int TextWidth(HDC dc, const std::string& text)
{
    if (text.empty())
        return 0;
    SIZE size;
    GetTextExtentPoint(dc, text.c_str(), int(text.size()), &size);
    return size.cx;
}

std::string WindowText(HWND hwnd)
{
    int n = GetWindowTextLength(hwnd);
    if (n <= 0)
        return std::string();
    // One character more than the length, as GetWindowText also writes a closing NUL; the resize
    // below cuts it off.
    std::string text(size_t(n) + 1, '\0');
    int got = GetWindowText(hwnd, text.data(), n + 1);
    text.resize(size_t(got > 0 && got <= n ? got : 0));
    return text;
}

int LineHeight(HDC dc)
{
    TEXTMETRIC tm;
    // A usable height even when the metrics fail, so callers can step from line to line.
    if (!GetTextMetrics(dc, &tm) || tm.tmHeight <= 0)
        return 16;
    return tm.tmHeight + tm.tmExternalLeading;
}

namespace {

    void WrapParagraph(HDC dc, const std::string& para, int width, std::vector<std::string>& out)
    {
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            // The next word with the blanks before it.
            size_t start = i;
            while (i < para.size() && para[i] == ' ')
                ++i;
            while (i < para.size() && para[i] != ' ')
                ++i;
            std::string piece = para.substr(start, i - start);
            if (TextWidth(dc, line + piece) <= width || line.empty()) {
                // A word wider than the line stays whole (and is clipped).
                line += piece;
            } else {
                out.push_back(line);
                // The blanks before a word that moves to the next line are dropped; those within a
                // line, or leading the paragraph, stay.
                size_t w = piece.find_first_not_of(' ');
                line = w == std::string::npos ? std::string() : piece.substr(w);
            }
        }
        out.push_back(line);
    }

} // namespace

// Gives at least one line, even for empty text, and an empty line for each blank one: "a\r\n\r\nb"
// gives "a", "" and "b". A width of 0 or less turns wrapping off.
std::vector<std::string> LayoutLines(HDC dc, const std::string& text, int width, bool wrap)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r')
            para.pop_back();
        if (wrap && width > 0)
            WrapParagraph(dc, para, width, lines);
        else
            lines.push_back(para);
        if (nl == std::string::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

} // namespace dialogs

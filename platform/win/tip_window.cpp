/*
 * Splits a UTF-8 text into a few short lines and shows them in a small framed child window near a
 * screen point. ShowTip drops the old tip, wraps the text, creates a hidden child of the top-level
 * window, measures it, places it and only then shows it. One static state holds the window and its
 * lines: painting reads the lines from there, and the getters check that the window still exists.
 * CancelTips also moves a counter, so a caller can tell that a tip it was preparing is out of
 * date.
 */
#include "platform/win/tip_window.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/utf8.h"
#include "platform/win/core.h"
#include "platform/win/user.h"

#include <algorithm>

namespace {

constexpr LPCSTR TIP_CLASS = "Tip";
// Below the hot spot by about the arrow's height, so the pointer does not
// hide the text.
constexpr int TIP_BELOW_POINTER = 20;
constexpr int TIP_MARGIN_X = 3; // inside the frame
constexpr int TIP_MARGIN_Y = 1;
// A break is looked for this far back from the end of a full line.
constexpr int TIP_BREAK_SPAN = 20;

struct TipState {
    HWND tip;
    std::vector<std::string> lines;
    DWORD epoch = 0;
};

TipState& T()
{
    static TipState state;
    return state;
}

bool BreaksAfter(char32_t c) { return c == U' ' || c == U'-' || c == U'_' || c == U'/' || c == U','; }

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH ground = CreateSolidBrush(TIP_BACKGROUND);
    FillRect(dc, &r, ground);
    DeleteObject(ground);
    FrameRect(dc, &r, GetStockObject(BLACK_BRUSH));
    // TipSize measures with this same font, so the two must change together. The old font goes
    // back before EndPaint ends the use of the DC.
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    int y = 1 + TIP_MARGIN_Y;
    for (const std::string& line : T().lines) {
        TextOutUtf8(dc, 1 + TIP_MARGIN_X, y, line.c_str(), int(line.size()));
        y += tm.tmHeight;
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT TipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint fills it all
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

bool RegisterTipClass()
{
    // Looked up each time: the class table can be emptied under us.
    WNDCLASS existing;
    if (GetClassInfo(HINSTANCE(), TIP_CLASS, &existing))
        return true;
    WNDCLASS wc;
    wc.lpfnWndProc = &TipProc;
    wc.lpszClassName = TIP_CLASS;
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    return RegisterClass(&wc) != FALSE;
}

// The size the lines take with the frame and the margins.
SIZE TipSize(HWND tip, const std::vector<std::string>& lines)
{
    HDC dc = GetDC(tip);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    int width = 0;
    for (const std::string& line : lines) {
        SIZE size {};
        GetTextExtentUtf8(dc, line.c_str(), int(line.size()), &size);
        width = std::max(width, int(size.cx));
    }
    SelectObject(dc, oldFont);
    ReleaseDC(tip, dc);
    // The 1 is the frame on each side: two lines, the wider 100 pixels, with a text height of 13
    // give 108 by 30.
    return SIZE { width + 2 * (1 + TIP_MARGIN_X), int(lines.size()) * tm.tmHeight + 2 * (1 + TIP_MARGIN_Y) };
}

} // namespace

namespace win {

void CancelTips()
{
    ++T().epoch;
    HideTip();
}

} // namespace win

std::vector<std::string> TipLines(std::string_view utf8)
{
    std::u32string rest = gdi::DecodeUtf8(utf8);
    std::vector<std::string> lines;
    const size_t full = TIP_LINE_CHARS;
    while (!rest.empty() && int(lines.size()) < TIP_MAX_LINES) {
        if (rest.size() <= full) {
            lines.push_back(gdi::EncodeUtf8(rest));
            break;
        }
        if (int(lines.size()) == TIP_MAX_LINES - 1) {
            // 59 characters and the ellipsis make a full line of 60.
            lines.push_back(gdi::EncodeUtf8(rest.substr(0, full - 1) + U"\u2026"));
            break;
        }
        size_t cut = full;
        // Tries the break positions from 60 down to 41. The break character stays at the end of
        // its line, and with none found the line is cut hard at 60.
        for (size_t i = full; i > full - TIP_BREAK_SPAN; --i) {
            if (BreaksAfter(rest[i - 1])) {
                cut = i;
                break;
            }
        }
        lines.push_back(gdi::EncodeUtf8(rest.substr(0, cut)));
        rest.erase(0, cut);
    }
    return lines;
}

HWND ShowTip(HWND over, POINT screen, const std::string& utf8)
{
    HideTip();
    HWND top = over;
    while (GetParent(top))
        top = GetParent(top);
    std::vector<std::string> lines = TipLines(utf8);
    if (!IsWindow(top) || lines.empty() || !RegisterTipClass())
        return HWND();
    // Starts hidden and without a size, as TipSize needs a window for its DC before the real size
    // is known.
    HWND tip = CreateWindow(TIP_CLASS, "", WS_CHILD, 0, 0, 0, 0, top, HMENU(), HINSTANCE(), nullptr);
    if (!tip)
        return HWND();
    SetWindowLong(tip, GWL_EXSTYLE, LONG(WS_EX_TRANSPARENT));
    SIZE size = TipSize(tip, lines);
    // In the window's client coordinates, kept inside its client area.
    RECT client;
    GetClientRect(top, &client);
    POINT at = screen;
    ScreenToClient(top, &at);
    int x = std::max(0, std::min(int(at.x), int(client.right) - int(size.cx)));
    int y = at.y + TIP_BELOW_POINTER;
    // Near the lower edge the tip goes above the point: at y 190, with a height of 30 and a client
    // bottom of 200, 190 + 20 + 30 is too low, so y becomes 158.
    if (y + size.cy > client.bottom)
        y = std::max(0, int(at.y) - int(size.cy) - 2);
    MoveWindow(tip, x, y, size.cx, size.cy, FALSE);
    BringWindowToTop(tip);
    // Stored before ShowWindow, as painting takes its lines from this state, and after TipSize, as
    // the move gives the local list away.
    TipState& t = T();
    t.tip = tip;
    t.lines = std::move(lines);
    ShowWindow(tip, SW_SHOW);
    return tip;
}

void HideTip()
{
    TipState& t = T();
    HWND tip = t.tip;
    // Cleared before DestroyWindow, so code that runs during the destruction already sees no tip.
    t.tip = HWND();
    t.lines.clear();
    if (IsWindow(tip))
        DestroyWindow(tip);
}

HWND GetTip() { return IsWindow(T().tip) ? T().tip : HWND(); }

std::vector<std::string> GetTipLines() { return GetTip() ? T().lines : std::vector<std::string> {}; }

DWORD GetTipEpoch() { return T().epoch; }

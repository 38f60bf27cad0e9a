// "BorCheck": a check box with a recessed white box and a black tick, on
// the face colour. Behaviour is the standard check box's (BM_SETCHECK with
// 1 ticks it).
#include "platform/bwcc/bwcc.h"
#include "platform/bwcc/bwcc_look.h"
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/paint_tools.h"
#include "platform/gdi/gdi.h"
#include "platform/win/user.h"

#include <string>

namespace bwcc {

namespace {

    // Paints a recessed check box with its label and passes all other messages to the standard
    // button procedure. That procedure holds the state, and Paint fetches the pushed, checked and
    // focus bits with one BM_GETSTATE. A BM_SETCHECK changes the state there and invalidates the
    // window, which brings WM_PAINT back to CheckProc.
    void Paint(HWND hwnd)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        LRESULT state = SendMessage(hwnd, BM_GETSTATE, 0, 0);
        bool enabled = IsWindowEnabled(hwnd);
        dialogs::FillSolid(dc, rc, win::LOOK_FACE);
        const int box = 12;
        // Centres the box in the height: a client area 20 high puts it from 4 to 16.
        int y = (rc.bottom - box) / 2;
        RECT b { 0, y, box, y + box };
        dialogs::FillSolid(dc, b, (state & BST_PUSHED) ? win::LOOK_FACE : win::LOOK_LIGHT);
        dialogs::DrawBevel(dc, b, win::LOOK_SHADOW, win::LOOK_LIGHT, 1);
        RECT in { b.left + 1, b.top + 1, b.right - 1, b.bottom - 1 };
        dialogs::DrawBevel(dc, in, win::LOOK_DARK, win::LOOK_FACE, 1);
        if (state & BST_CHECKED) {
            COLORREF ink = enabled ? win::LOOK_DARK : win::LOOK_SHADOW;
            // A tick: down from the left, then up to the right.
            for (int t = 0; t < 2; ++t) {
                // With y = 4 the first pass runs (3,9) to (5,11) to (10,6). The second repeats it
                // one pixel lower to thicken the stroke.
                dialogs::DrawLine(dc, 3, y + 5 + t, 5, y + 7 + t, ink);
                dialogs::DrawLine(dc, 5, y + 7 + t, 10, y + 2 + t, ink);
            }
        }
        std::string text = dialogs::StripAccessMarks(dialogs::WindowText(hwnd));
        HFONT font = dialogs::DialogFont(dialogs::DialogOf(hwnd));
        // A dialog without a font of its own falls back to the system font. The selection comes
        // before LineHeight and TextWidth, which measure through this DC.
        HGDIOBJ oldFont = SelectObject(dc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, enabled ? win::LOOK_DARK : win::LOOK_SHADOW);
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        int h = dialogs::LineHeight(dc);
        int tx = box + 5, ty = (rc.bottom - h) / 2;
        TextOut(dc, tx, ty, text.c_str(), int(text.size()));
        if (state & BST_FOCUS) {
            RECT f { tx - 2, ty, tx + dialogs::TextWidth(dc, text) + 2, ty + h };
            DrawFocusRect(dc, &f);
        }
        SelectObject(dc, oldFont);
        EndPaint(hwnd, &ps);
    }

} // namespace

LRESULT CheckProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        Paint(hwnd);
        return 0;
    }
    return dialogs::ButtonProc(hwnd, msg, wParam, lParam);
}

} // namespace bwcc

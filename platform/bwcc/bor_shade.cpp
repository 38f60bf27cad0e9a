// "BorShade": panels and grooves on the face: style 1 a recessed panel,
// 2 a horizontal groove, 3 a vertical groove, 4 and 5 raised lines, 6 a
// raised panel. A shade is a backdrop: it takes no focus.
#include "platform/bwcc/bwcc.h"
#include "platform/bwcc/bwcc_look.h"
#include "platform/dialogs/paint_tools.h"
#include "platform/gdi/gdi.h"
#include "platform/win/user.h"

namespace bwcc {

namespace {

    constexpr DWORD BSS_HBUMP = 4;
    constexpr DWORD BSS_VBUMP = 5;
    constexpr DWORD BSS_RGROUP = 6;

    void Paint(HWND hwnd)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        DWORD kind = DWORD(GetWindowLong(hwnd, GWL_STYLE)) & 0x0F;
        dialogs::FillSolid(dc, rc, win::LOOK_FACE);
        int w = rc.right, h = rc.bottom;
        switch (kind) {
        case BSS_HDIP:
        case BSS_HBUMP: {
            // Two lines across the middle: dark over light for a groove.
            int y = h >= 2 ? (h - 2) / 2 : 0;
            COLORREF first = kind == BSS_HDIP ? win::LOOK_SHADOW : win::LOOK_LIGHT;
            COLORREF second = kind == BSS_HDIP ? win::LOOK_LIGHT : win::LOOK_SHADOW;
            dialogs::DrawLine(dc, 0, y, w, y, first);
            dialogs::DrawLine(dc, 0, y + 1, w, y + 1, second);
            break;
        }
        case BSS_VDIP:
        case BSS_VBUMP: {
            int x = w >= 2 ? (w - 2) / 2 : 0;
            COLORREF first = kind == BSS_VDIP ? win::LOOK_SHADOW : win::LOOK_LIGHT;
            COLORREF second = kind == BSS_VDIP ? win::LOOK_LIGHT : win::LOOK_SHADOW;
            dialogs::DrawLine(dc, x, 0, x, h, first);
            dialogs::DrawLine(dc, x + 1, 0, x + 1, h, second);
            break;
        }
        case BSS_RGROUP:
            dialogs::DrawBevel(dc, rc, win::LOOK_LIGHT, win::LOOK_SHADOW, 1);
            break;
        case BSS_GROUP:
        default:
            dialogs::DrawBevel(dc, rc, win::LOOK_SHADOW, win::LOOK_LIGHT, 1);
            break;
        }
        EndPaint(hwnd, &ps);
    }

} // namespace

LRESULT ShadeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace bwcc

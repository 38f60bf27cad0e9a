// "BorDlg": a dialog on the light grey face; its controls draw on the same
// face colour.
#include "platform/bwcc/bwcc_look.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/win/params.h"
#include "platform/win/user.h"

namespace bwcc {

LRESULT DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE: {
        LRESULT r = DefDlgProc(hwnd, msg, wParam, lParam);
        dialogs::SetFaceColor(hwnd, win::LOOK_FACE);
        return r;
    }
    case WM_ERASEBKGND: {
        HDC dc = win::DCFromWParam(wParam);
        if (!dc)
            break;
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(dc, &rc, FaceBrush());
        return 1;
    }
    default:
        break;
    }
    return DefDlgProc(hwnd, msg, wParam, lParam);
}

} // namespace bwcc

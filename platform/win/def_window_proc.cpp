// The default processing of messages.
#include "platform/gdi/gdi.h"
#include "platform/win/core.h"
#include "platform/win/layout.h"
#include "platform/win/nonclient.h"
#include "platform/win/params.h"
#include "platform/win/user.h"

#include <algorithm>
#include <cstring>

namespace win {

namespace {

    // The low four bits of this value are clear, and DefWindowProc masks them off before
    // comparing.
    enum : WPARAM { SC_CLOSE = 0xF060 };

    // Returns a null brush for a window without a class, which EraseBackground takes as nothing to
    // fill with. A class value of COLOR_BTNFACE + 1 falls in the range 1 to COLOR_COUNT and gives
    // the brush of COLOR_BTNFACE; a null value falls outside it and comes back null.
    HBRUSH ClassBrush(Window* w)
    {
        if (!w->cls)
            return HBRUSH();
        HBRUSH b = w->cls->wc.hbrBackground;
        // A system colour + 1 stands for that colour's brush.
        if (b.value >= 1 && b.value <= uint32_t(COLOR_COUNT))
            return GetSysColorBrush(int(b.value) - 1);
        return b;
    }

    // The result answers WM_ERASEBKGND: 1 says the background is filled, 0 says it still has to
    // be.
    LRESULT EraseBackground(Window* w, HDC dc)
    {
        HBRUSH brush = ClassBrush(w);
        if (!brush || !dc)
            return 0;
        RECT client;
        GetClientRect(w->handle, &client);
        FillRect(dc, &client, brush);
        return 1;
    }

    // Draws the parts Layout gives, the same ones HandleMouse hit-tests, so what is seen and what
    // is clicked agree. An empty rectangle means the window lacks that part.
    void PaintNonClient(Window* w)
    {
        HWND hwnd = w->handle;
        HDC dc = GetNonClientDC(hwnd);
        if (!dc)
            return;
        if ((w->style & WS_BORDER) && !HostDecorated(w)) {
            RECT box = WindowBox(w);
            FrameRect(dc, &box, GetStockObject(BLACK_BRUSH));
        }
        RECT menu = PartInWindow(w, NC_MENU);
        if (!RectEmpty(menu))
            PaintMenuBar(hwnd, dc, menu);
        RECT v = PartInWindow(w, NC_VSCROLL);
        if (!RectEmpty(v))
            PaintScrollBar(hwnd, dc, SB_VERT, v);
        RECT h = PartInWindow(w, NC_HSCROLL);
        if (!RectEmpty(h))
            PaintScrollBar(hwnd, dc, SB_HORZ, h);
        RECT box = PartInWindow(w, NC_SIZEBOX);
        if (!RectEmpty(box))
            FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
        ReleaseDC(hwnd, dc);
    }

    // A non-client button message carries the part in wParam where a client message has its key
    // flags, so they are rebuilt here. GetKeyState is negative for a key that is down.
    WPARAM KeysNow()
    {
        WPARAM keys = 0;
        if (GetKeyState(VK_SHIFT) < 0)
            keys |= MK_SHIFT;
        if (GetKeyState(VK_CONTROL) < 0)
            keys |= MK_CONTROL;
        return keys;
    }

} // namespace

} // namespace win

using namespace win;

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits do not belong to the command: 0xF063 & 0xFFF0 is 0xF060, still a
        // close.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && !IsChildWindow(w))
            PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    // The empty pair validates the update region; without it WM_PAINT would keep coming.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseBackground(w, DCFromWParam(wParam));
    case WM_NCPAINT:
        PaintNonClient(w);
        return 0;
    case WM_SETTEXT: {
        const char* text = static_cast<const char*>(PointerFromLParam(lParam));
        w->text = text ? text : "";
        if (!IsChildWindow(w) && w->hostId) {
            if (host::Backend* b = host::Current())
                b->SetTitle(w->hostId, w->text);
        }
        return TRUE;
    }
    case WM_GETTEXT: {
        char* buf = static_cast<char*>(PointerFromLParam(lParam));
        // A size of 0 must leave here, because 0 - 1 would wrap to the largest size_t below.
        if (!buf || wParam == 0)
            return 0;
        // wParam counts the terminator. For "Hello" and a size of 4, n is 3: the buffer gets "Hel"
        // and a zero, and 3 is returned.
        size_t n = std::min<size_t>(w->text.size(), size_t(wParam) - 1);
        std::memcpy(buf, w->text.data(), n);
        buf[n] = 0;
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(w->text.size());
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN: {
        POINT origin = ClientScreenOrigin(w);
        RECT client = ClientInWindow(w);
        POINT screen { int16_t(LOWORD(lParam)), int16_t(HIWORD(lParam)) };
        // From screen to window coordinates: with the client origin at screen (100, 120) and the
        // client starting at (1, 20) in the window, screen point (110, 105) becomes (11, 5).
        POINT windowPt { screen.x - origin.x + client.left, screen.y - origin.y + client.top };
        NonClientButtonDown(hwnd, int(wParam), windowPt, msg == WM_NCLBUTTONDOWN ? WM_LBUTTONDOWN : WM_RBUTTONDOWN,
            WPARAM(KeysNow() | (msg == WM_NCLBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON)));
        return 0;
    }
    case WM_MOUSEWHEEL: {
        // The delta is in the low word, where HandleWheel puts it. Division drops part of a notch:
        // 60 / 120 is 0.
        int steps = int16_t(wParam) / 120;
        if ((w->style & WS_VSCROLL) && ScrollBarShown(hwnd, SB_VERT)) {
            NonClientWheel(hwnd, steps);
            return 0;
        }
        // A child without a shown vertical bar hands the wheel to its parent, so it climbs until
        // some window uses it or a top-level window ends the chain.
        if (IsChildWindow(w))
            return SendMessage(w->parent, WM_MOUSEWHEEL, wParam, lParam);
        return 0;
    }
    case WM_MOUSEACTIVATE:
        return 1; // MA_ACTIVATE
    default:
        return 0;
    }
}

// A tiny program on the real display for the smoke test: a blue box that
// turns red on a left click, and a black line under it; a right click opens
// an owned pop-up that a click in it closes. It reports each step on its
// own line of standard output for the test driver.
#include "platform/gdi/gdi.h"
#include "platform/host/backend.h"
#include "platform/win/user.h"

#include <cstdio>
#include <string>

namespace {

// Set by the first left click and never cleared, so every later paint draws the red box.
bool clicked = false;
int paints = 0;

// Formats with a single %d leave b unused, which printf permits. The flush matters because
// standard output to a pipe is normally buffered in blocks, and the driver would otherwise not see
// a step when it happens.
void Report(const char* format, int a, int b = 0)
{
    std::printf(format, a, b);
    std::fflush(stdout);
}

LRESULT SmokeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH box = CreateSolidBrush(clicked ? RGB(255, 0, 0) : RGB(0, 0, 255));
        // FillRect leaves out the right and bottom edges, so the box covers x 20 to 119 and y 20
        // to 79.
        RECT r { 20, 20, 120, 80 };
        FillRect(dc, &r, box);
        DeleteObject(box);
        HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
        MoveTo(dc, 20, 100);
        LineTo(dc, 200, 100);
        // The old pen goes back before EndPaint gives up the device context. The stock pen is not
        // deleted, unlike the brush created above.
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        // Reported after EndPaint, so the driver hears of a paint only once its drawing calls are
        // done.
        Report("painted %d\n", ++paints);
        return 0;
    }
    case WM_LBUTTONDOWN:
        clicked = true;
        // The casts keep the sign of each 16-bit half: 0xFFFB prints as -5, not 65531.
        Report("clicked %d %d\n", int16_t(LOWORD(uint32_t(lParam))), int16_t(HIWORD(uint32_t(lParam))));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_RBUTTONDOWN: {
        HWND popup = CreateWindow("SmokePopup", "Smoke Popup", WS_POPUP | WS_CAPTION | WS_VISIBLE, 60, 60, 160, 100,
            hwnd, HMENU(), HINSTANCE(), nullptr);
        Report("popup %d\n", popup ? 1 : 0);
        return 0;
    }
    case WM_DESTROY:
        // Only the main window's procedure posts the quit message, so closing the pop-up leaves
        // the program running.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_LBUTTONDOWN) {
        DestroyWindow(hwnd);
        // The handle is tested after the destruction, so "popup closed 1" means the window is
        // really gone.
        Report("popup closed %d\n", IsWindow(hwnd) ? 0 : 1);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

// Exit codes tell the failures apart: 2 for no display, 3 for a class that did not register, 4 for
// no main window. Otherwise the code is the one given to PostQuitMessage.
int main()
{
    std::string error;
    std::unique_ptr<host::Backend> backend = host::CreateSdlBackend(&error);
    if (!backend) {
        std::fprintf(stderr, "smoke_app: no display: %s\n", error.c_str());
        return 2;
    }
    host::SetCurrent(std::move(backend));
    // The local pointer is empty after the move, so the back end is reached through
    // host::Current().
    Report("scale %d\n", host::Current()->Scale());

    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = SmokeProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "SmokeApp";
    if (!RegisterClass(&wc))
        return 3;
    wc.style = 0;
    wc.lpfnWndProc = PopupProc;
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "SmokePopup";
    if (!RegisterClass(&wc))
        return 3;
    HWND hwnd = CreateWindow("SmokeApp", "Tarvolin Smoke", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 300, 200,
        HWND(), HMENU(), HINSTANCE(), nullptr);
    if (!hwnd)
        return 4;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return int(msg.wParam);
}

/*
 * Registers a window class when needed, creates the window and routes its paint and scroll
 * messages. Create takes its settings from Attr, so these must be final before it runs, and it
 * calls SetupWindow once the handle exists. An attached scroller learns the page size there and on
 * each WM_SIZE, changes position in the scroll handlers and shifts the origin in WMPaint.
 */
#include "platform/owl/window.h"

#include "platform/owl/binding.h"
#include "platform/owl/scroller.h"
#include "platform/resource/resource.h"
#include "platform/win/user.h"

TWindow::TWindow(TWindowsObject* parent, LPCSTR title, TModule* module)
    : TWindowsObject(parent, module)
{
    Title = title ? title : "";
    if (parent) {
        Attr.Style = WS_CHILD | WS_VISIBLE;
    } else {
        Attr.Style = WS_OVERLAPPEDWINDOW;
        Attr.X = Attr.Y = CW_USEDEFAULT;
        Attr.W = Attr.H = CW_USEDEFAULT;
    }
    On(WM_PAINT, &TWindow::WMPaint);
    On(WM_VSCROLL, &TWindow::WMVScroll);
    On(WM_HSCROLL, &TWindow::WMHScroll);
}

TWindow::~TWindow() = default;

void TWindow::AssignMenu(LPCSTR name)
{
    // A named menu is copied, so the caller's string may go away; a number or null is stored as it
    // is.
    if (name && !IS_INTRESOURCE(name)) {
        menuName = name;
        Attr.Menu = menuName.c_str();
    } else {
        Attr.Menu = name;
    }
}

void TWindow::GetWindowClass(WNDCLASS& wc)
{
    wc = WNDCLASS();
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = owl::StdWndProc;
    wc.hInstance = GetInstance();
    wc.hIcon = LoadIcon(HINSTANCE(), IDI_APPLICATION);
    wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    // A system colour used as a class brush is given as its index plus one, so that index 0 is not
    // taken for no brush.
    wc.hbrBackground = HBRUSH(uint32_t(COLOR_WINDOW + 1));
}

bool TWindow::Create()
{
    if (HWindow)
        return true;
    HINSTANCE instance = GetInstance();
    const char* className = GetClassName();
    WNDCLASS existing;
    // The first window to use a class name fixes its record. A derived class with a different
    // GetWindowClass therefore needs its own GetClassName, or its settings are never read.
    if (!GetClassInfo(instance, className, &existing)) {
        WNDCLASS wc;
        GetWindowClass(wc);
        wc.lpszClassName = className;
        if (!wc.lpfnWndProc)
            wc.lpfnWndProc = owl::StdWndProc;
        if (!wc.hInstance)
            wc.hInstance = instance;
        if (!RegisterClass(&wc)) {
            Status = EM_INVALIDWINDOW;
            return false;
        }
    }
    bool child = (Attr.Style & WS_CHILD) != 0;
    HMENU menu;
    // For a child window the menu argument of CreateWindow carries the control id instead of a
    // menu.
    if (child)
        menu = HMENU(uint32_t(uint16_t(Attr.Id)));
    else if (Attr.Menu)
        menu = LoadMenu(instance, Attr.Menu);
    HWND parent = Parent ? Parent->HWindow : HWND();
    HWND hwnd;
    {
        owl::CreatingGuard guard(this);
        hwnd = CreateWindow(
            className, Title.c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W, Attr.H, parent, menu, instance, Attr.Param);
    }
    if (!hwnd) {
        // A created window owns its menu, so the menu is freed here only when creation failed; a
        // child's value is an id and must not be destroyed.
        if (!child && menu)
            DestroyMenu(menu);
        HWindow = HWND();
        Status = EM_INVALIDWINDOW;
        return false;
    }
    if (HWindow != hwnd)
        Attach(hwnd);
    // Must follow the binding of HWindow, since the children are created inside this window.
    SetupWindow();
    return true;
}

void TWindow::SetupWindow()
{
    TWindowsObject::SetupWindow();
    if (Scroller) {
        Scroller->SetPageSize();
        Scroller->SetSBarRange();
    }
}

void TWindow::Dispatch(TMessage& msg)
{
    // The scroller follows every resize, whoever handles WM_SIZE.
    if (msg.Message == WM_SIZE && Scroller)
        Scroller->SetPageSize();
    // Comes after the page update, so a WM_SIZE handler sees the new page sizes.
    TWindowsObject::Dispatch(msg);
}

void TWindow::WMPaint(TMessage& msg)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(HWindow, &ps);
    if (Scroller)
        Scroller->BeginView(dc, ps);
    Paint(dc, ps);
    if (Scroller)
        Scroller->EndView();
    EndPaint(HWindow, &ps);
    msg.Result = 0;
}

// WParam holds the scroll code and the low word of LParam the thumb position.
void TWindow::WMVScroll(TMessage& msg)
{
    // A window's own bar reports no control in the high word.
    if (Scroller && msg.LP.Hi == 0)
        Scroller->VScroll(msg.WParam, int(msg.LP.Lo));
    else
        DefWndProc(msg);
}

void TWindow::WMHScroll(TMessage& msg)
{
    if (Scroller && msg.LP.Hi == 0)
        Scroller->HScroll(msg.WParam, int(msg.LP.Lo));
    else
        DefWndProc(msg);
}

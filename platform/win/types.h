// Basic types, handles and constants of the window system. The program and
// every platform service share them. Sizes follow the 16-bit system: WPARAM
// is 16 bits, LPARAM 32 bits, a mouse point packs x low and y high.
#pragma once

#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = uint16_t;
using BOOL = int;
using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using COLORREF = uint32_t;
using LPSTR = char*;
using LPCSTR = const char*;

#ifndef TRUE
// The guard tests TRUE alone: code that defined TRUE before this point must have defined FALSE
// too.
#define TRUE 1
#define FALSE 0
#endif

// A handle is an opaque number looked up in its service's registry; 0 is
// none. A stale handle finds nothing and the call fails cleanly.
template <typename Tag> struct Handle {
    uint32_t value = 0;
    constexpr Handle() = default;
    // Implicit, so nullptr can be passed or returned as a handle, while a number held in a
    // variable needs the explicit constructor below and cannot become a handle by accident.
    constexpr Handle(std::nullptr_t) { }
    constexpr explicit Handle(uint32_t v)
        : value(v)
    {
    }
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator!() const { return value == 0; }
    friend constexpr bool operator==(Handle a, Handle b) { return a.value == b.value; }
    friend constexpr bool operator!=(Handle a, Handle b) { return a.value != b.value; }
    friend constexpr bool operator<(Handle a, Handle b) { return a.value < b.value; }
};

using HWND = Handle<struct HwndTag>;
using HDC = Handle<struct HdcTag>;
// Pens, brushes, fonts, bitmaps and regions share one registry, as
// SelectObject and DeleteObject take any of them.
using HGDIOBJ = Handle<struct GdiObjTag>;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;
using HICON = Handle<struct HiconTag>;
using HCURSOR = HICON;
using HMENU = Handle<struct HmenuTag>;
using HACCEL = Handle<struct HaccelTag>;
using HINSTANCE = Handle<struct HinstanceTag>;

struct POINT {
    int x = 0;
    int y = 0;
};
struct SIZE {
    int cx = 0;
    int cy = 0;
};
// By the usual convention right and bottom lie just outside the area, so the width is right - left
// with no 1 added.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The result is unsigned: a packed x of -1 comes back as 65535 and has to go through int16_t to be
// -1 again.
constexpr WORD LOWORD(uint32_t l) { return WORD(l & 0xFFFF); }
constexpr WORD HIWORD(uint32_t l) { return WORD((l >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int lo, int hi)
{
    // Each part is cut to 16 bits first; otherwise the sign bits of a negative lo would overwrite
    // the high half. MAKELPARAM(-1, 5) gives 0x0005FFFF.
    return LPARAM((uint32_t(uint16_t(lo))) | (uint32_t(uint16_t(hi)) << 16));
}
constexpr LPARAM MAKELONG(int lo, int hi) { return MAKELPARAM(lo, hi); }
constexpr COLORREF RGB(int r, int g, int b)
{
    // Red sits in the lowest byte, so RGB(255, 255, 225) is 0x00E1FFFF. Each part keeps only its
    // low 8 bits: 256 becomes 0 rather than 255.
    return COLORREF(uint8_t(r)) | (COLORREF(uint8_t(g)) << 8) | (COLORREF(uint8_t(b)) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xFF); }

// A resource name is a string or a number (MAKEINTRESOURCE).
inline LPCSTR MAKEINTRESOURCE(int id) { return reinterpret_cast<LPCSTR>(uintptr_t(uint16_t(id))); }
// True for values below 0x10000, such as 32512, and also for null. Make this test before reading
// the name as a string, since a number in disguise points to no text.
inline bool IS_INTRESOURCE(LPCSTR p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }

// Window messages.
enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_SHOWWINDOW = 0x0018,
    WM_CTLCOLOR = 0x0019,
    WM_ACTIVATEAPP = 0x001C,
    WM_CANCELMODE = 0x001F,
    WM_SETCURSOR = 0x0020,
    WM_MOUSEACTIVATE = 0x0021,
    WM_DRAWITEM = 0x002B,
    WM_SETFONT = 0x0030,
    WM_GETFONT = 0x0031,
    WM_NCCREATE = 0x0081,
    WM_NCDESTROY = 0x0082,
    WM_NCCALCSIZE = 0x0083,
    WM_NCHITTEST = 0x0084,
    WM_NCPAINT = 0x0085,
    WM_GETDLGCODE = 0x0087,
    WM_NCMOUSEMOVE = 0x00A0,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_NCLBUTTONUP = 0x00A2,
    WM_NCRBUTTONDOWN = 0x00A4,
    WM_NCRBUTTONUP = 0x00A5,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,
    WM_INITMENU = 0x0116,
    WM_INITMENUPOPUP = 0x0117,
    WM_MENUSELECT = 0x011F,
    WM_ENTERIDLE = 0x0121,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    WM_USER = 0x0400,
};

// Button, edit and static control messages (sent to the control).
enum : UINT {
    // These numbers overlap: BM_GETCHECK, EM_GETSEL and STM_SETICON are all 0x0400. The class of
    // the receiving control decides the meaning, so a message must go to the right kind of window.
    BM_GETCHECK = WM_USER + 0,
    BM_SETCHECK = WM_USER + 1,
    BM_GETSTATE = WM_USER + 2,
    BM_SETSTATE = WM_USER + 3,
    BM_SETSTYLE = WM_USER + 4,
    EM_GETSEL = WM_USER + 0,
    EM_SETSEL = WM_USER + 1,
    EM_LIMITTEXT = WM_USER + 21,
    STM_SETICON = WM_USER + 0,
    STM_GETICON = WM_USER + 1,
};

// Window styles.
enum : DWORD {
    WS_OVERLAPPED = 0x00000000,
    WS_POPUP = 0x80000000,
    WS_CHILD = 0x40000000,
    WS_MINIMIZE = 0x20000000,
    WS_VISIBLE = 0x10000000,
    WS_DISABLED = 0x08000000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_MAXIMIZE = 0x01000000,
    // Holds the bits of both WS_BORDER and WS_DLGFRAME. A test for a caption must compare the
    // masked bits with WS_CAPTION itself, as a plain border alone also gives a nonzero result.
    WS_CAPTION = 0x00C00000,
    WS_BORDER = 0x00800000,
    WS_DLGFRAME = 0x00400000,
    WS_VSCROLL = 0x00200000,
    WS_HSCROLL = 0x00100000,
    WS_SYSMENU = 0x00080000,
    WS_THICKFRAME = 0x00040000,
    // WS_GROUP and WS_TABSTOP share their bits with WS_MINIMIZEBOX and WS_MAXIMIZEBOX below, so
    // the same bits mean one thing on a control and another on a window with a caption.
    WS_GROUP = 0x00020000,
    WS_TABSTOP = 0x00010000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_MAXIMIZEBOX = 0x00010000,
    WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
    DS_SETFONT = 0x00000040,
    DS_MODALFRAME = 0x00000080,
};

// The step through int16_t turns 0x8000 into -32768; widened directly to int it would be +32768, a
// different value.
constexpr int CW_USEDEFAULT = int(int16_t(0x8000));

// Class styles.
enum : UINT {
    CS_VREDRAW = 0x0001,
    CS_HREDRAW = 0x0002,
    CS_DBLCLKS = 0x0008,
    CS_OWNDC = 0x0020,
    CS_SAVEBITS = 0x0800,
};

// WM_ACTIVATE states in WParam.
enum : WPARAM { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

// Mouse key states in WParam.
enum : WPARAM {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// Virtual keys.
enum : WPARAM {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F2 = 0x71,
    VK_F3 = 0x72,
    VK_F4 = 0x73,
    VK_F5 = 0x74,
    VK_F6 = 0x75,
    VK_F7 = 0x76,
    VK_F8 = 0x77,
    VK_F9 = 0x78,
    VK_F10 = 0x79,
    VK_F11 = 0x7A,
    VK_F12 = 0x7B,
};

// More virtual keys a host keyboard produces.
enum : WPARAM {
    VK_CLEAR = 0x0C,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_SNAPSHOT = 0x2C,
    VK_NUMPAD0 = 0x60,
    VK_NUMPAD1 = 0x61,
    VK_NUMPAD9 = 0x69,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA, // ;
    VK_OEM_PLUS = 0xBB, // =
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_OEM_2 = 0xBF, // /
    VK_OEM_3 = 0xC0, // `
    VK_OEM_4 = 0xDB, // [
    VK_OEM_5 = 0xDC, // backslash
    VK_OEM_6 = 0xDD, // ]
    VK_OEM_7 = 0xDE, // '
};

// System colours (GetSysColor).
enum : int {
    // Index 0 is a real colour, which is why a class background stores the index plus 1:
    // COLOR_SCROLLBAR would otherwise look like a null brush.
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    // One past the last index, so valid indexes are 0 to 20; it has to grow with a colour added at
    // the end.
    COLOR_COUNT = 21,
};

// Show commands.
enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_RESTORE = 9,
};

// WM_SIZE types.
enum : WPARAM {
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

// Scroll bars and scroll codes.
enum : int {
    SB_HORZ = 0,
    SB_VERT = 1,
    SB_CTL = 2,
    SB_BOTH = 3,
};
enum : WPARAM {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
    // The horizontal names repeat the vertical values, so a switch can list only one of each pair;
    // the message, WM_HSCROLL or WM_VSCROLL, tells the direction.
    SB_LINELEFT = 0,
    SB_LINERIGHT = 1,
    SB_PAGELEFT = 2,
    SB_PAGERIGHT = 3,
};

// Menu flags.
enum : UINT {
    // MF_ENABLED, MF_UNCHECKED and MF_BYCOMMAND are 0, so masking cannot find them. They show only
    // in the absence of their opposites, such as MF_CHECKED or MF_BYPOSITION.
    MF_ENABLED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
    MF_UNCHECKED = 0x0000,
    MF_CHECKED = 0x0008,
    MF_POPUP = 0x0010,
    MF_SEPARATOR = 0x0800,
    MF_HELP = 0x4000,
    MF_BYCOMMAND = 0x0000,
    MF_BYPOSITION = 0x0400,
};

// Message box styles and results.
enum : UINT {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    MB_ICONHAND = 0x0010,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONEXCLAMATION = 0x0030,
    MB_ICONASTERISK = 0x0040,
    MB_DEFBUTTON1 = 0x0000,
    MB_DEFBUTTON2 = 0x0100,
    MB_DEFBUTTON3 = 0x0200,
    // A style is three fields, to be masked and then compared: MB_YESNO | MB_ICONQUESTION |
    // MB_DEFBUTTON2 is 0x0124 and splits into 0x0004, 0x0020 and 0x0100. Single-bit tests mislead,
    // as MB_ICONEXCLAMATION holds the bits of both MB_ICONHAND and MB_ICONQUESTION.
    MB_TYPEMASK = 0x000F,
    MB_ICONMASK = 0x00F0,
    MB_DEFMASK = 0x0F00,
};
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Owner-draw.
enum : UINT {
    // Three separate sets: ODT_ values belong in CtlType, ODA_ bits in itemAction and ODS_ bits in
    // itemState. ODA_DRAWENTIRE and ODS_SELECTED are both 1, and the compiler does not notice when
    // the fields are mixed up.
    ODT_BUTTON = 4,
    ODA_DRAWENTIRE = 0x0001,
    ODA_SELECT = 0x0002,
    ODA_FOCUS = 0x0004,
    ODS_SELECTED = 0x0001,
    ODS_DISABLED = 0x0004,
    ODS_FOCUS = 0x0010,
};

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    DWORD itemData = 0;
};

// Dialog codes (WM_GETDLGCODE).
enum : LRESULT {
    DLGC_WANTARROWS = 0x0001,
    DLGC_WANTTAB = 0x0002,
    DLGC_WANTALLKEYS = 0x0004,
    DLGC_HASSETSEL = 0x0008,
    DLGC_DEFPUSHBUTTON = 0x0010,
    DLGC_UNDEFPUSHBUTTON = 0x0020,
    DLGC_RADIOBUTTON = 0x0040,
    DLGC_WANTCHARS = 0x0080,
    DLGC_STATIC = 0x0100,
    DLGC_BUTTON = 0x2000,
};

// System cursors and icons, by number.
enum : int {
    // Cursors and icons reuse the same numbers: 32512 is the arrow for LoadCursor and the
    // application icon for LoadIcon.
    IDC_ARROW_ID = 32512,
    IDC_IBEAM_ID = 32513,
    IDC_WAIT_ID = 32514,
    IDC_CROSS_ID = 32515,
    IDI_APPLICATION_ID = 32512,
    IDI_HAND_ID = 32513,
    IDI_QUESTION_ID = 32514,
    IDI_EXCLAMATION_ID = 32515,
    IDI_ASTERISK_ID = 32516,
};
// Macros, because the cast from number to pointer inside MAKEINTRESOURCE is not allowed in a
// constant expression. The _ID names serve where a constant is needed, such as a case label.
#define IDC_ARROW MAKEINTRESOURCE(IDC_ARROW_ID)
#define IDC_IBEAM MAKEINTRESOURCE(IDC_IBEAM_ID)
#define IDC_WAIT MAKEINTRESOURCE(IDC_WAIT_ID)
#define IDC_CROSS MAKEINTRESOURCE(IDC_CROSS_ID)
#define IDI_APPLICATION MAKEINTRESOURCE(IDI_APPLICATION_ID)
#define IDI_HAND MAKEINTRESOURCE(IDI_HAND_ID)
#define IDI_QUESTION MAKEINTRESOURCE(IDI_QUESTION_ID)
#define IDI_EXCLAMATION MAKEINTRESOURCE(IDI_EXCLAMATION_ID)
#define IDI_ASTERISK MAKEINTRESOURCE(IDI_ASTERISK_ID)

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

// The handles need no initialiser here, since Handle starts at 0. A caller therefore sets only the
// fields it needs, as RegisterTipClass does.
struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground; // a brush, or a system colour + 1 cast to a handle
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};

// Size and position stand in the reverse order of CreateWindow's parameters (cy, cx, y, x), so
// fill them by name, not by place.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
};

struct MSG {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Milliseconds cut to 32 bits, so the value wraps after about 49.7 days; compare two times by
    // their unsigned difference, not by which is larger.
    DWORD time = 0;
    POINT pt;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

// The numbers of the window system: messages, styles, virtual keys, system
// colours, show commands, scroll codes, menu and message-box flags, dialog
// codes and the system cursors and icons.
#pragma once

#include "platform/base/script_constants.h"
#include "platform/base/types.h"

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
    WM_PARENTNOTIFY = 0x0210, // a press on a child, told to its ancestors
    WM_MOUSELEAVE = 0x02A3, // asked for with TrackMouseEvent
    SCRIPT_MESSAGES(SCRIPT_ENUMERATOR) // WM_USER (script_constants.h)
};

// Button, edit and static control messages (sent to the control).
enum : UINT {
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

// Window and dialog styles (script_constants.h).
enum : DWORD { SCRIPT_WINDOW_STYLES(SCRIPT_ENUMERATOR) SCRIPT_DIALOG_STYLES(SCRIPT_ENUMERATOR) };

// Extended window styles (GWL_EXSTYLE). A transparent child lets the mouse
// through to the windows below it; a child without parent notes tells no
// ancestor of its presses.
enum : DWORD { WS_EX_NOPARENTNOTIFY = 0x00000004, WS_EX_TRANSPARENT = 0x00000020 };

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

// Virtual keys (script_constants.h).
enum : WPARAM { SCRIPT_VIRTUAL_KEYS(SCRIPT_ENUMERATOR) };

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
    SB_LINELEFT = 0,
    SB_LINERIGHT = 1,
    SB_PAGELEFT = 2,
    SB_PAGERIGHT = 3,
};

// Menu flags.
enum : UINT {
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
    MB_TYPEMASK = 0x000F,
    MB_ICONMASK = 0x00F0,
    MB_DEFMASK = 0x0F00,
};
// Dialog results (script_constants.h).
enum : int { SCRIPT_DIALOG_RESULTS(SCRIPT_ENUMERATOR) };

// Owner-draw.
enum : UINT {
    ODT_BUTTON = 4,
    ODA_DRAWENTIRE = 0x0001,
    ODA_SELECT = 0x0002,
    ODA_FOCUS = 0x0004,
    ODS_SELECTED = 0x0001,
    ODS_DISABLED = 0x0004,
    ODS_FOCUS = 0x0010,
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
#define IDC_ARROW MAKEINTRESOURCE(IDC_ARROW_ID)
#define IDC_IBEAM MAKEINTRESOURCE(IDC_IBEAM_ID)
#define IDC_WAIT MAKEINTRESOURCE(IDC_WAIT_ID)
#define IDC_CROSS MAKEINTRESOURCE(IDC_CROSS_ID)
#define IDI_APPLICATION MAKEINTRESOURCE(IDI_APPLICATION_ID)
#define IDI_HAND MAKEINTRESOURCE(IDI_HAND_ID)
#define IDI_QUESTION MAKEINTRESOURCE(IDI_QUESTION_ID)
#define IDI_EXCLAMATION MAKEINTRESOURCE(IDI_EXCLAMATION_ID)
#define IDI_ASTERISK MAKEINTRESOURCE(IDI_ASTERISK_ID)

// Accelerator flags (ACCEL.fVirt).
enum : BYTE { FVIRTKEY = 0x01, FNOINVERT = 0x02, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };

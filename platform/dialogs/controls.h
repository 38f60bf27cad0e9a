// The standard controls' styles, messages and notifications.
#pragma once

#include "platform/base/types.h"

// Static controls.
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_TYPEMASK = 0x0F;
constexpr DWORD SS_NOPREFIX = 0x80;

// Edit controls (single line).
constexpr DWORD ES_LEFT = 0x00;
constexpr DWORD ES_CENTER = 0x01;
constexpr DWORD ES_RIGHT = 0x02;
constexpr DWORD ES_UPPERCASE = 0x08;
constexpr DWORD ES_AUTOHSCROLL = 0x80;
enum : UINT {
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300,
    EN_MAXTEXT = 0x0501,
};
// Text limit of an edit that was given none.
constexpr int EDIT_DEFAULT_LIMIT = 30000;

// Buttons.
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_OWNERDRAW = 0x0B;
constexpr DWORD BS_TYPEMASK = 0x0F;
constexpr DWORD BS_LEFTTEXT = 0x20;
enum : UINT { BN_CLICKED = 0 };
enum : UINT { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_PUSHED = 4, BST_FOCUS = 8 };

namespace dialogs {

// The standard controls' window procedures, for classes that build on them
// (a custom button passes everything but its painting on to ButtonProc).
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The icon of an SS_ICON static (a shared icon, not owned); the control
// takes the icon's size.
void SetStaticIcon(HWND control, HICON icon);
HICON GetStaticIcon(HWND control);

// Sets a static's text to be shown as it is, '&' included: for names and
// paths, where '&' is a legal character and no access mark.
void SetStaticTextAsIs(HWND dialog, int id, LPCSTR text);

// Whether a push button is drawn as the default: the focused push button of
// its dialog is, since Enter presses it; while the focus is elsewhere, the
// BS_DEFPUSHBUTTON one is.
bool ShowsAsDefault(HWND button);

} // namespace dialogs

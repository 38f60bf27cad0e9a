// The standard controls' styles, messages and notifications.
#pragma once

#include "platform/base/script_constants.h"
#include "platform/base/types.h"

// The styles of the static, edit and button controls (script_constants.h)
// and the masks of their types.
SCRIPT_STATIC_STYLES(SCRIPT_DWORD)
SCRIPT_EDIT_STYLES(SCRIPT_DWORD)
SCRIPT_BUTTON_STYLES(SCRIPT_DWORD)
constexpr DWORD SS_TYPEMASK = 0x0F;
constexpr DWORD BS_TYPEMASK = 0x0F;

// Edit controls (single line).
enum : UINT {
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300,
    EN_MAXTEXT = 0x0501,
};
// Text limit of an edit that was given none.
constexpr int EDIT_DEFAULT_LIMIT = 30000;

// Buttons.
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

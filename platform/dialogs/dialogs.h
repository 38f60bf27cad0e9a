// The dialog manager: dialogs made from templates, modal runs in nested
// loops, the dialog procedure model, and keyboard navigation among the
// controls. Positions and sizes in templates are dialog units: x px =
// du * baseX / 4, y px = du * baseY / 8, where the base units are the
// average character width and the height of the dialog's font.
#pragma once

#include "platform/resource/resource.h"
#include "platform/win/user.h"

// A dialog procedure answers TRUE for a message it handled. For messages
// with a result, it leaves the result with dialogs::SetMsgResult.
// WM_INITDIALOG answers TRUE to have the focus put on the first tab stop.
using DLGPROC = BOOL (*)(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

enum : UINT {
    DM_GETDEFID = WM_USER + 0, // → MAKELONG(id, DC_HASDEFID), or 0
    DM_SETDEFID = WM_USER + 1, // WParam: the new default button id
};
constexpr WORD DC_HASDEFID = 0x534B;

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParam(
    HINSTANCE instance, const resource::DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param);
// Modal runs: the result given to EndDialog, or -1 when the dialog could
// not be made.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
int DialogBoxIndirectParam(
    HINSTANCE instance, const resource::DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, int result);
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Keyboard navigation for a modeless dialog in the program's own loop.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// The system font's base units: x low, y high.
LONG GetDialogBaseUnits();
// Dialog units to pixels with the dialog's base units.
void MapDialogRect(HWND dialog, RECT* r);

namespace dialogs {

// The class of a template that names none.
constexpr const char* DIALOG_CLASS = "#32770";

// Registers the dialog class and the standard controls ("STATIC", "EDIT",
// "BUTTON"); called by every creation, harmless twice.
void RegisterStandardClasses();

bool IsDialog(HWND hwnd);
// The dialog a control sits in (the control's nearest dialog ancestor).
HWND DialogOf(HWND control);
HINSTANCE DialogInstance(HWND dialog);
SIZE BaseUnits(HWND dialog);
HFONT DialogFont(HWND dialog);
void SetMsgResult(HWND dialog, LRESULT result);
// A dialog's face colour, used by its controls' backgrounds; a custom
// dialog class sets its own.
void SetFaceColor(HWND dialog, COLORREF color);
COLORREF FaceColor(HWND window);

// Controls of these classes are backdrops (panels, grooves): the dialog
// manager puts them below the other controls, larger below smaller, so the
// controls they frame stay visible. Group boxes are backdrops too.
void AddBackdropClass(const char* className);
bool IsBackdrop(HWND control);

// Adds a control made after the template's (in pixels) to the dialog's
// tab order.
void AddControl(HWND dialog, HWND control);
// Whether Escape gives IDCANCEL in a dialog (on by default).
void EnableEscape(HWND dialog, bool enable);

// The navigation keys as a control forwards them: Tab and Shift+Tab move
// among the tab stops, Enter gives the default button (or IDOK), Escape
// gives IDCANCEL. True when the key was taken.
bool DialogKey(HWND from, WPARAM vkey);
// An access letter as a control forwards it (WM_CHAR or WM_SYSCHAR): it
// presses the enabled push button whose text marks that letter. A WM_CHAR
// typed with Alt held is left to its WM_SYSCHAR. True when a button took it.
bool DialogChar(HWND from, UINT msg, WPARAM ch);
// The id Enter gives in a dialog (the focused push button, the default
// button, or IDOK), or 0 when the default button is disabled.
int EnterCommand(HWND dialog);

// WM_DRAWITEM carries its record through a 32-bit LParam: the sender
// lends the record for the call and the receiver looks it up.
LRESULT SendDrawItem(HWND parent, DRAWITEMSTRUCT* dis);
DRAWITEMSTRUCT* DrawItemFromParam(LPARAM lParam);

// Pixels from dialog units for base units (baseX, baseY).
inline int DuToPxX(int du, int baseX) { return du * baseX / 4; }
inline int DuToPxY(int du, int baseY) { return du * baseY / 8; }

} // namespace dialogs

// The custom-control library: the light grey dialog class with its chiselled
// controls, and the message box built from them. Entry 9 of the library is
// BWCCMessageBox, entry 11 BWCCGetVersion (which also registers the classes).
#pragma once

#include "platform/base/constants.h"
#include "platform/base/types.h"

// Class names. Templates may write them in any case ("Bordlg").
#define BORDLGCLASS "BorDlg"
#define BUTTON_CLASS "BorBtn"
#define SHADE_CLASS "BorShade"
#define CHECK_CLASS "BorCheck"
#define RADIO_CLASS "BorRadio"

// BorBtn: a bitmap button showing the bitmap resource numbered id + 1000
// from the dialog's module.
enum : DWORD { BBS_BITMAP = 0x8000 };
// BorShade styles.
constexpr DWORD BSS_GROUP = 1; // recessed panel
constexpr DWORD BSS_HDIP = 2; // horizontal groove
constexpr DWORD BSS_VDIP = 3; // vertical groove

// Entry 9: a modal message box over its owner; returns the id of the button
// chosen (IDOK, IDCANCEL, IDRETRY, IDYES, IDNO ...), 0 when it could not be
// shown. The text keeps its line breaks and wraps where too long.
int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// Entry 11: registers the classes (once) and returns the library version.
UINT BWCCGetVersion();
// The same registration, for callers that want no version.
BOOL BWCCInit();
// The brush of the light grey dialog face (shared; not to be deleted).
HBRUSH BWCCGetPattern();

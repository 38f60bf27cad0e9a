// The constants a resource script may name in its expressions, as lists of
// name and value for X-macros: X(NAME, value) for each. constants.h and the
// standard controls' header define them from these lists, and the resource
// compiler builds its table of names from the same lists, so a script and
// the code that reads its resources cannot disagree on a number.
#pragma once

// The first message number of a program's own.
#define SCRIPT_MESSAGES(X) X(WM_USER, 0x0400)

// The styles here fill the upper 16 bits and leave the lower 16 to the dialog and control styles.
// Some values need care in tests. WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so compare the
// masked value with the whole of WS_CAPTION. WS_GROUP equals WS_MINIMIZEBOX and WS_TABSTOP equals
// WS_MAXIMIZEBOX; the kind of window decides which is meant. WS_OVERLAPPED is zero and cannot be
// tested as a bit. WS_OVERLAPPEDWINDOW comes to 0x00CF0000 and must stay last, because as an
// enumerator it uses names defined before it.
#define SCRIPT_WINDOW_STYLES(X)                                                                                        \
    X(WS_OVERLAPPED, 0x00000000)                                                                                       \
    X(WS_POPUP, 0x80000000)                                                                                            \
    X(WS_CHILD, 0x40000000)                                                                                            \
    X(WS_MINIMIZE, 0x20000000)                                                                                         \
    X(WS_VISIBLE, 0x10000000)                                                                                          \
    X(WS_DISABLED, 0x08000000)                                                                                         \
    X(WS_CLIPSIBLINGS, 0x04000000)                                                                                     \
    X(WS_CLIPCHILDREN, 0x02000000)                                                                                     \
    X(WS_MAXIMIZE, 0x01000000)                                                                                         \
    X(WS_CAPTION, 0x00C00000)                                                                                          \
    X(WS_BORDER, 0x00800000)                                                                                           \
    X(WS_DLGFRAME, 0x00400000)                                                                                         \
    X(WS_VSCROLL, 0x00200000)                                                                                          \
    X(WS_HSCROLL, 0x00100000)                                                                                          \
    X(WS_SYSMENU, 0x00080000)                                                                                          \
    X(WS_THICKFRAME, 0x00040000)                                                                                       \
    X(WS_GROUP, 0x00020000)                                                                                            \
    X(WS_TABSTOP, 0x00010000)                                                                                          \
    X(WS_MINIMIZEBOX, 0x00020000)                                                                                      \
    X(WS_MAXIMIZEBOX, 0x00010000)                                                                                      \
    X(WS_OVERLAPPEDWINDOW, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

// Each value is a single bit in the lower half of the style word, so these combine freely with
// each other and with the window styles: WS_POPUP | WS_CAPTION | DS_MODALFRAME is 0x80C00080. The
// same low bits mean other things for controls: 0x80 is DS_MODALFRAME on a dialog, but SS_NOPREFIX
// on a static and ES_AUTOHSCROLL on an edit control. Test them only on a window known to be a
// dialog. constants.h expands this list directly after the window styles, inside the same DWORD
// enum, so a name may not occur in both lists.
#define SCRIPT_DIALOG_STYLES(X)                                                                                        \
    X(DS_ABSALIGN, 0x01)                                                                                               \
    X(DS_SYSMODAL, 0x02)                                                                                               \
    X(DS_LOCALEDIT, 0x20)                                                                                              \
    X(DS_SETFONT, 0x40)                                                                                                \
    X(DS_MODALFRAME, 0x80)                                                                                             \
    X(DS_NOIDLEMSG, 0x100)

// The values up to 0x0C are kinds, not flags, and a control has exactly one of them. Combining two
// gives a third: SS_CENTER | SS_RIGHT is 0x03, which is SS_ICON. To find the kind, mask the low
// four bits and compare for equality. SS_NOPREFIX is a separate bit that may be added to a kind:
// SS_NOPREFIX | SS_RIGHT is 0x82, and masking with 0x0F gives 2 again. SS_LEFT is zero, so it is
// what a static control has when no kind is named. constants.h does not expand this list.
#define SCRIPT_STATIC_STYLES(X)                                                                                        \
    X(SS_LEFT, 0x00)                                                                                                   \
    X(SS_CENTER, 0x01)                                                                                                 \
    X(SS_RIGHT, 0x02)                                                                                                  \
    X(SS_ICON, 0x03)                                                                                                   \
    X(SS_BLACKRECT, 0x04)                                                                                              \
    X(SS_GRAYRECT, 0x05)                                                                                               \
    X(SS_WHITERECT, 0x06)                                                                                              \
    X(SS_BLACKFRAME, 0x07)                                                                                             \
    X(SS_GRAYFRAME, 0x08)                                                                                              \
    X(SS_WHITEFRAME, 0x09)                                                                                             \
    X(SS_SIMPLE, 0x0B)                                                                                                 \
    X(SS_LEFTNOWORDWRAP, 0x0C)                                                                                         \
    X(SS_NOPREFIX, 0x80)

// The low two bits hold the alignment as a number, 0 to 2, so compare them after masking with
// 0x03; ES_LEFT is zero and is the default. From ES_MULTILINE on, each value is one bit and may be
// combined: ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN is 0x1044. A new flag must take a free
// bit, as a reused one would switch on two behaviours at once. Bits shared with other lists do no
// harm, since the window class decides the meaning: 0x20 is ES_PASSWORD here and BS_LEFTTEXT on a
// button.
#define SCRIPT_EDIT_STYLES(X)                                                                                          \
    X(ES_LEFT, 0x00)                                                                                                   \
    X(ES_CENTER, 0x01)                                                                                                 \
    X(ES_RIGHT, 0x02)                                                                                                  \
    X(ES_MULTILINE, 0x04)                                                                                              \
    X(ES_UPPERCASE, 0x08)                                                                                              \
    X(ES_LOWERCASE, 0x10)                                                                                              \
    X(ES_PASSWORD, 0x20)                                                                                               \
    X(ES_AUTOVSCROLL, 0x40)                                                                                            \
    X(ES_AUTOHSCROLL, 0x80)                                                                                            \
    X(ES_NOHIDESEL, 0x100)                                                                                             \
    X(ES_OEMCONVERT, 0x400)                                                                                            \
    X(ES_READONLY, 0x800)                                                                                              \
    X(ES_WANTRETURN, 0x1000)

// The values up to 0x0B number the kinds of button, and a button has one kind. They are not bits:
// BS_DEFPUSHBUTTON | BS_CHECKBOX is 0x03, which is BS_AUTOCHECKBOX. A test with & BS_DEFPUSHBUTTON
// would also be true for each other odd kind, such as BS_GROUPBOX or BS_OWNERDRAW, so mask with
// 0x0F and compare for equality. BS_LEFTTEXT is a real flag outside that mask: a check box with
// its text on the left is 0x22. BS_PUSHBUTTON is zero, the kind a button has when none is given.
#define SCRIPT_BUTTON_STYLES(X)                                                                                        \
    X(BS_PUSHBUTTON, 0x00)                                                                                             \
    X(BS_DEFPUSHBUTTON, 0x01)                                                                                          \
    X(BS_CHECKBOX, 0x02)                                                                                               \
    X(BS_AUTOCHECKBOX, 0x03)                                                                                           \
    X(BS_RADIOBUTTON, 0x04)                                                                                            \
    X(BS_3STATE, 0x05)                                                                                                 \
    X(BS_AUTO3STATE, 0x06)                                                                                             \
    X(BS_GROUPBOX, 0x07)                                                                                               \
    X(BS_USERBUTTON, 0x08)                                                                                             \
    X(BS_AUTORADIOBUTTON, 0x09)                                                                                        \
    X(BS_OWNERDRAW, 0x0B)                                                                                              \
    X(BS_LEFTTEXT, 0x20)

// These serve both as button ids in a dialog script and as the results the code compares with, so
// a script and its caller have to use the same names. The pane's mouse handlers show both uses:
// IDYES is the answer that opens Notepad, and IDOK from the input dialog starts the program. Zero
// is not in the list, so a result of zero matches none of the buttons. Windows itself sends
// IDCANCEL for Escape in a dialog, so a cancel button needs this id to act the same way.
#define SCRIPT_DIALOG_RESULTS(X)                                                                                       \
    X(IDOK, 1)                                                                                                         \
    X(IDCANCEL, 2)                                                                                                     \
    X(IDABORT, 3)                                                                                                      \
    X(IDRETRY, 4)                                                                                                      \
    X(IDIGNORE, 5)                                                                                                     \
    X(IDYES, 6)                                                                                                        \
    X(IDNO, 7)

// Letter and digit keys are missing because their virtual key codes are the character codes of the
// capitals and digits, such as 0x41 for A. The function keys are consecutive, so key n is VK_F1 +
// n - 1: F5 is 0x74. Compare these codes with key messages, not with WM_CHAR, where 0x2E is a full
// stop and not VK_DELETE. constants.h defines further keys in an enum of its own. A key that
// scripts must name belongs in this list, and has to leave that enum, since a name in both would
// not compile.
#define SCRIPT_VIRTUAL_KEYS(X)                                                                                         \
    X(VK_BACK, 0x08)                                                                                                   \
    X(VK_TAB, 0x09)                                                                                                    \
    X(VK_RETURN, 0x0D)                                                                                                 \
    X(VK_SHIFT, 0x10)                                                                                                  \
    X(VK_CONTROL, 0x11)                                                                                                \
    X(VK_MENU, 0x12)                                                                                                   \
    X(VK_ESCAPE, 0x1B)                                                                                                 \
    X(VK_SPACE, 0x20)                                                                                                  \
    X(VK_PRIOR, 0x21)                                                                                                  \
    X(VK_NEXT, 0x22)                                                                                                   \
    X(VK_END, 0x23)                                                                                                    \
    X(VK_HOME, 0x24)                                                                                                   \
    X(VK_LEFT, 0x25)                                                                                                   \
    X(VK_UP, 0x26)                                                                                                     \
    X(VK_RIGHT, 0x27)                                                                                                  \
    X(VK_DOWN, 0x28)                                                                                                   \
    X(VK_INSERT, 0x2D)                                                                                                 \
    X(VK_DELETE, 0x2E)                                                                                                 \
    X(VK_F1, 0x70)                                                                                                     \
    X(VK_F2, 0x71)                                                                                                     \
    X(VK_F3, 0x72)                                                                                                     \
    X(VK_F4, 0x73)                                                                                                     \
    X(VK_F5, 0x74)                                                                                                     \
    X(VK_F6, 0x75)                                                                                                     \
    X(VK_F7, 0x76)                                                                                                     \
    X(VK_F8, 0x77)                                                                                                     \
    X(VK_F9, 0x78)                                                                                                     \
    X(VK_F10, 0x79)                                                                                                    \
    X(VK_F11, 0x7A)                                                                                                    \
    X(VK_F12, 0x7B)

// Every list, in the order above.
#define SCRIPT_CONSTANTS(X)                                                                                            \
    SCRIPT_MESSAGES(X)                                                                                                 \
    SCRIPT_WINDOW_STYLES(X)                                                                                            \
    SCRIPT_DIALOG_STYLES(X)                                                                                            \
    SCRIPT_STATIC_STYLES(X)                                                                                            \
    SCRIPT_EDIT_STYLES(X)                                                                                              \
    SCRIPT_BUTTON_STYLES(X)                                                                                            \
    SCRIPT_DIALOG_RESULTS(X)                                                                                           \
    SCRIPT_VIRTUAL_KEYS(X)

// X for an enumerator and for a constant of a given type.
#define SCRIPT_ENUMERATOR(name, value) name = value,
// Unlike SCRIPT_ENUMERATOR, whose trailing comma needs the braces of an enum around it, this makes
// a complete declaration for each entry, so a list expands at namespace scope without separators:
// X(SS_ICON, 0x03) becomes constexpr DWORD SS_ICON = 0x03. DWORD must be declared where the list
// is expanded, because this header includes nothing. Being constexpr, the constants have internal
// linkage, and a header that defines them may be included in many sources. Do not expand one list
// both ways in the same scope, as each name would then be defined twice.
#define SCRIPT_DWORD(name, value) constexpr DWORD name = value;

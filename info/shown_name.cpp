/*
 * Sets a control's text after adding SS_NOPREFIX to its existing style bits, so that an '&' is
 * drawn literally.
 */
#include "info/shown_name.h"

#include "platform/dialogs/controls.h"
#include "platform/win/user.h"

void SetNameText(HWND dialog, int id, LPCSTR name)
{
    HWND text = GetDlgItem(dialog, id);
    SetWindowLong(text, GWL_STYLE, GetWindowLong(text, GWL_STYLE) | LONG(SS_NOPREFIX));
    SetDlgItemText(dialog, id, name);
}

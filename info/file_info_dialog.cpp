/*
 * Shows one file's details in a dialog. The constructor copies the name and date text into the
 * object and creates the icon button; WM_INITDIALOG, once the controls exist, writes the stored
 * values into them. AttribFlags is the step before: it turns a DOS attribute byte into the flag
 * array that the constructor takes.
 */
#include "info/file_info_dialog.h"

#include "info/file_type_name.h"
#include "info/icon_button.h"
#include "platform/dialogs/controls.h"
#include "platform/dos/dos.h"
#include "platform/win/user.h"

#include <cstdio>

namespace {

constexpr int ID_NAME = 201;
constexpr int ID_TYPE = 202;
constexpr int ID_SIZE = 203;
constexpr int ID_DATE = 204;
constexpr int ID_ICON = 205;
constexpr int ID_FIRST_ATTRIB = 206;

} // namespace

TFileInfoDialog::TFileInfoDialog(TWindowsObject* parent, int resourceId, LPCSTR name, int64_t size, LPCSTR dateText,
    HICON icon, const int16_t* attribs)
    : TDialog(parent, resourceId)
    , size(size)
{
    std::snprintf(this->name, sizeof this->name, "%s", name ? name : "");
    std::snprintf(this->dateText, sizeof this->dateText, "%s", dateText ? dateText : "");
    for (int i = 0; i < 4; ++i)
        this->attribs[i] = attribs ? attribs[i] : 0;
    iconButton = new TIconButton(this, ID_ICON, icon);
    On(WM_INITDIALOG, &TFileInfoDialog::WMInitDialog);
}

// Each flag is written as exactly 1 or 0, because WMInitDialog compares with 1. The byte 0x21,
// read-only plus archive, gives 1, 1, 0, 0.
void TFileInfoDialog::AttribFlags(BYTE attrib, int16_t (&flags)[4])
{
    flags[ATTRIB_READONLY] = (attrib & FA_RDONLY) ? 1 : 0;
    flags[ATTRIB_ARCHIVE] = (attrib & FA_ARCH) ? 1 : 0;
    flags[ATTRIB_HIDDEN] = (attrib & FA_HIDDEN) ? 1 : 0;
    flags[ATTRIB_SYSTEM] = (attrib & FA_SYSTEM) ? 1 : 0;
}

void TFileInfoDialog::WMInitDialog(TMessage& msg)
{
    // The base binds iconButton to its control first.
    TDialog::WMInitDialog(msg);
    dialogs::SetStaticTextAsIs(HWindow, ID_NAME, name);
    SetDlgItemText(HWindow, ID_TYPE, FileTypeName(name));
    char sizeText[GROUPED_NUMBER_SIZE];
    FormatGroupedNumber(size, sizeText);
    SetDlgItemText(HWindow, ID_SIZE, sizeText);
    SetDlgItemText(HWindow, ID_DATE, dateText);
    // The flag index is also the offset from the first check box: ATTRIB_HIDDEN, 2, checks control
    // 208.
    for (int i = 0; i < 4; ++i) {
        if (attribs[i] == 1)
            SendMessage(GetDlgItem(HWindow, ID_FIRST_ATTRIB + i), BM_SETCHECK, 1, 0);
    }
}

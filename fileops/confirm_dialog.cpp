/*
 * Prepares the texts of a confirmation when it is constructed and puts them into the controls once
 * WM_INITDIALOG arrives. The two helpers at the top also serve the delete confirmation, so a
 * change to them shows in both dialogs.
 */
#include "fileops/confirm_dialog.h"

#include "platform/dialogs/controls.h"
#include "platform/win/user.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

void CopyShownFolder(char (&shown)[DOS_MAXPATH], LPCSTR folder)
{
    std::snprintf(shown, sizeof shown, "%s", folder ? folder : "");
    // Drops the last character whatever it is, so callers must pass a trailing backslash:
    // "C:\DOS\" shows as "C:\DOS" and "C:\" as "C:".
    if (size_t n = std::strlen(shown))
        shown[n - 1] = '\0';
}

void SetCountText(HWND dialog, int controlId, int64_t count)
{
    // Room for any 64-bit count with its sign.
    char text[24];
    std::snprintf(text, sizeof text, "%" PRId64, count);
    SetDlgItemText(dialog, controlId, text);
}

TConfirmDialog::TConfirmDialog(TWindowsObject* parent, int resourceId, LPCSTR operationWord, LPCSTR fromFolder,
    LPCSTR toFolder, int64_t fileCount, int64_t folderCount)
    : TDialog(parent, resourceId)
    , fileCount(fileCount)
    , folderCount(folderCount)
{
    // Null becomes empty, and a word longer than six characters is cut to fit.
    std::snprintf(operation, sizeof operation, "%s", operationWord ? operationWord : "");
    CopyShownFolder(fromPath, fromFolder);
    CopyShownFolder(toPath, toFolder);
    On(WM_INITDIALOG, &TConfirmDialog::WMInitDialog);
}

TConfirmDialog::~TConfirmDialog() = default;

void TConfirmDialog::WMInitDialog(TMessage& msg)
{
    TDialog::WMInitDialog(msg);
    SetDlgItemText(HWindow, 214, operation);
    dialogs::SetStaticTextAsIs(HWindow, 215, fromPath);
    dialogs::SetStaticTextAsIs(HWindow, 216, toPath);
    SetCountText(HWindow, 217, fileCount);
    SetCountText(HWindow, 218, folderCount);
}

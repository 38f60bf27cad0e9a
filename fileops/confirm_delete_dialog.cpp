/*
 * Copies the folder and keeps the counts at construction, then fills the controls on
 * WM_INITDIALOG, because they do not exist any earlier.
 */
#include "fileops/confirm_delete_dialog.h"

#include "fileops/confirm_dialog.h"
#include "platform/dialogs/controls.h"
#include "platform/win/user.h"

TConfirmDeleteDialog::TConfirmDeleteDialog(
    TWindowsObject* parent, int resourceId, LPCSTR folder, int64_t fileCount, int64_t folderCount)
    : TDialog(parent, resourceId)
    , fileCount(fileCount)
    , folderCount(folderCount)
{
    // The dialog holds its own copy, so it does not depend on the caller's buffer afterwards.
    CopyShownFolder(fromPath, folder);
    On(WM_INITDIALOG, &TConfirmDeleteDialog::WMInitDialog);
}

TConfirmDeleteDialog::~TConfirmDeleteDialog() = default;

void TConfirmDeleteDialog::WMInitDialog(TMessage& msg)
{
    TDialog::WMInitDialog(msg);
    dialogs::SetStaticTextAsIs(HWindow, 215, fromPath);
    SetCountText(HWindow, 217, fileCount);
    SetCountText(HWindow, 218, folderCount);
}

/*
 * Shows a folder's totals in a dialog. The totals are computed by the caller; the constructor only
 * stores them with copies of the two texts, and WM_INITDIALOG formats them and fills the controls.
 */
#include "info/folder_info_dialog.h"

#include "platform/dialogs/controls.h"
#include "platform/win/user.h"

#include <cstdio>

namespace {

constexpr int ID_NAME = 210;
constexpr int ID_SIZE = 211;
constexpr int ID_DATE = 212;
constexpr int ID_COUNTS = 213;

// The count formats take long, which holds the 64-bit counts here.
static_assert(sizeof(long) >= sizeof(int64_t));

} // namespace

TFolderInfoDialog::TFolderInfoDialog(TWindowsObject* parent, int resourceId, LPCSTR name, int64_t size,
    int64_t fileCount, int64_t folderCount, LPCSTR dateText)
    : TDialog(parent, resourceId)
    , size(size)
    , fileCount(fileCount)
    , folderCount(folderCount)
{
    // A null name becomes an empty text, and one longer than the 12 characters that fit is cut.
    std::snprintf(this->name, sizeof this->name, "%s", name ? name : "");
    std::snprintf(this->dateText, sizeof this->dateText, "%s", dateText ? dateText : "");
    On(WM_INITDIALOG, &TFolderInfoDialog::WMInitDialog);
}

void TFolderInfoDialog::FormatCounts(int64_t fileCount, int64_t folderCount, char* out, size_t outSize)
{
    // Only a count of exactly 1 takes the singular, so 0 reads "0 subdirectories".
    const char* format = folderCount == 1 ? "%ld files in %ld subdirectory" : "%ld files in %ld subdirectories";
    std::snprintf(out, outSize, format, long(fileCount), long(folderCount));
}

void TFolderInfoDialog::WMInitDialog(TMessage& msg)
{
    TDialog::WMInitDialog(msg);
    dialogs::SetStaticTextAsIs(HWindow, ID_NAME, name);
    char sizeText[GROUPED_NUMBER_SIZE];
    FormatGroupedNumber(size, sizeText);
    SetDlgItemText(HWindow, ID_SIZE, sizeText);
    // Two numbers of at most 20 characters and 25 of fixed text need 66 bytes with the NUL, so
    // nothing is cut.
    char counts[96];
    FormatCounts(fileCount, folderCount, counts, sizeof counts);
    SetDlgItemText(HWindow, ID_COUNTS, counts);
    SetDlgItemText(HWindow, ID_DATE, dateText);
}

// TConfirmDeleteDialog (dialog 506): asks before a delete, showing the
// folder whose entries go and the counts. It only displays; the caller goes
// on when ExecDialog gives IDOK.
#pragma once

#include "platform/dos/dos.h"
#include "platform/owl/dialog.h"

#include <cstdint>

constexpr int CONFIRM_DELETE_DIALOG_ID = 506;

class TConfirmDeleteDialog : public TDialog {
public:
    TConfirmDeleteDialog(TWindowsObject* parent, int resourceId, LPCSTR folder, int64_t fileCount, int64_t folderCount);
    ~TConfirmDeleteDialog() override;

    void WMInitDialog(TMessage& msg);

    char fromPath[DOS_MAXPATH];
    int64_t fileCount;
    int64_t folderCount;
};

// TConfirmDialog (dialog 505): asks before a copy or a move, showing the
// operation word, the source and destination folders and the counts. It
// only displays; the caller goes on when ExecDialog gives IDOK.
#pragma once

#include "platform/dos/dos.h"
#include "platform/owl/dialog.h"

#include <cstdint>

constexpr int CONFIRM_DIALOG_ID = 505;

// Shared by both confirmations: a folder as shown (its trailing backslash
// dropped, an empty folder kept empty), and a count set as a whole number.
void CopyShownFolder(char (&shown)[DOS_MAXPATH], LPCSTR folder);
void SetCountText(HWND dialog, int controlId, int64_t count);

class TConfirmDialog : public TDialog {
public:
    TConfirmDialog(TWindowsObject* parent, int resourceId, LPCSTR operationWord, LPCSTR fromFolder, LPCSTR toFolder,
        int64_t fileCount, int64_t folderCount);
    ~TConfirmDialog() override;

    void WMInitDialog(TMessage& msg);

    char operation[7];
    char fromPath[DOS_MAXPATH];
    char toPath[DOS_MAXPATH];
    int64_t fileCount;
    int64_t folderCount;
};

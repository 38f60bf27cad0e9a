// Dialog 504: a folder's name, the bytes and the numbers of files and
// subfolders below it at every depth, and its date. The template shows the
// folder icon itself.
#pragma once

#include "info/info_formats.h"
#include "platform/owl/dialog.h"

#include <cstdint>

class TFolderInfoDialog : public TDialog {
public:
    TFolderInfoDialog(TWindowsObject* parent, int resourceId, LPCSTR name, int64_t size, int64_t fileCount,
        int64_t folderCount, LPCSTR dateText);

    // "3 files in 1 subdirectory"; files stays plural for every count.
    static void FormatCounts(int64_t fileCount, int64_t folderCount, char* out, size_t outSize);

    void WMInitDialog(TMessage& msg);

    char name[13] = {};
    int64_t size;
    int64_t fileCount;
    int64_t folderCount;
    char dateText[DATE_TEXT_SIZE] = {};
};

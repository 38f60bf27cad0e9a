// The menu commands the main window carries out itself.
#include "app/filer_window.h"

#include "controls/plain_name.h"
#include "fileops/busy_flag.h"
#include "fileops/op_worker.h"

#include "platform/owl/application.h"
#include "platform/owl/dialog.h"
#include "platform/owl/input_dialog.h"
#include "platform/win/user.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The name typed at the last rename prompt, offered at the next one.
char renameBuffer[13];

} // namespace

// The sort commands: the order, its one check mark, both lists read again.
void TFilerWindow::SetSortOrder(SortOrder order)
{
    config.sortOrder = order;
    SetSortMarks();
    SendMessage(HWindow, WM_REFRESH, 0, 0);
}

void TFilerWindow::CMSortName(TMessage&) { SetSortOrder(SortOrder::ByName); }

void TFilerWindow::CMSortType(TMessage&) { SetSortOrder(SortOrder::ByType); }

void TFilerWindow::CMSortSize(TMessage&) { SetSortOrder(SortOrder::BySize); }

void TFilerWindow::CMConfirmDelete(TMessage&)
{
    config.confirmDelete = config.confirmDelete == 0 ? 1 : 0;
    CheckMenuItem(GetMenu(HWindow), CM_CONFIRMDELETE, config.confirmDelete == 1 ? MF_CHECKED : MF_UNCHECKED);
}

void TFilerWindow::CMConfirmCopy(TMessage&)
{
    config.confirmCopy = config.confirmCopy == 0 ? 1 : 0;
    CheckMenuItem(GetMenu(HWindow), CM_CONFIRMCOPY, config.confirmCopy == 1 ? MF_CHECKED : MF_UNCHECKED);
}

// Written on the worker, from a copy of the settings as they are now.
void TFilerWindow::CMSaveConfig(TMessage&)
{
    FilerConfig saved = config;
    OpWorker::Run(HWindow, 0, [saved] { SaveConfig(saved); });
}

void TFilerWindow::CMHelp(TMessage&) { GetApplication()->ExecDialog(new TDialog(this, "SD_HELP")); }

void TFilerWindow::CMAbout(TMessage&) { GetApplication()->ExecDialog(new TDialog(this, 502)); }

namespace {

// A typed path may move a file only into a folder of the drive's own: a
// link inside the drive may point anywhere on the host, and the pane's
// folder itself may have been reached through one.
bool WithinDrive(const PanePath& path, const std::string& newName)
{
    std::string root(path.Folder().substr(0, 3)); // the drive's root, C:\ of C:\DOS\*.*
    return DosIsInside(newName.c_str(), root.c_str());
}

} // namespace

// Offers each selected file of one list for renaming; sets *cancelled when
// the user ends the command.
void TFilerWindow::RenameIn(EntryList* list, const PanePath& path, bool* cancelled)
{
    list->Rewind();
    while (FileEntry* e = list->Next()) {
        if (e->kind != KIND_FILE || !e->selected)
            continue;
        char prompt[32];
        std::snprintf(prompt, sizeof prompt, "Enter New Name for %s", e->name);
        BusyFlag held(&busy);
        int result = GetApplication()->ExecDialog(
            new TInputDialog(this, "Rename", prompt, renameBuffer, int(sizeof renameBuffer)));
        if (result != IDOK) {
            *cancelled = true;
            return;
        }
        // The new name is the pane's folder followed by the typed text, as
        // the DOS view resolves it: a typed path moves the file within its
        // drive, and what the view refuses (a drive letter, a name that is
        // taken) fails without a word.
        // Renamed on the worker; given up, the command ends there.
        if (std::strlen(renameBuffer) + path.Length() < 299) {
            std::string oldName = path.Of(e->name), newName = path.Of(renameBuffer);
            bool plain = IsPlainName(renameBuffer);
            PanePath folder = path;
            bool ended = OpWorker::Run(HWindow, path.Letter(), [=] {
                if (plain || WithinDrive(folder, newName))
                    DosRename(oldName.c_str(), newName.c_str());
            });
            if (!ended) {
                *cancelled = true;
                return;
            }
        }
    }
}

void TFilerWindow::CMRename(TMessage&)
{
    bool cancelled = false;
    // The drives view has no files to rename.
    if (!config.path1.IsDrives())
        RenameIn(&list1, config.path1, &cancelled);
    if (!cancelled && !config.path2.IsDrives())
        RenameIn(&list2, config.path2, &cancelled);
    SendMessage(HWindow, WM_REFRESH, 0, 0);
}

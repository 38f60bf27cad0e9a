// The pane's mouse handlers: selection, drag and drop, opening folders and
// drives, and starting programs.
#include "fileops/op_worker.h"
#include "pane/filer_pane.h"
#include "pane/pane_grid.h"
#include "platform/bwcc/bwcc.h"
#include "platform/dos/dos.h"
#include "platform/kernel/kernel.h"
#include "platform/owl/application.h"
#include "platform/owl/input_dialog.h"
#include "platform/owl/scroller.h"
#include "platform/win/user.h"
#include "res/filer_messages.h"

#include <cstdio>
#include <cstring>
#include <string>

// One static buffer serves the whole program. OpenWithArguments hands it to the input dialog, so
// arguments typed once are still there at the next call, whichever pane makes it.
char* ArgumentBuffer()
{
    static char buffer[ARGUMENT_BUFFER_SIZE];
    return buffer;
}

namespace {

bool IsProgramName(const char* name)
{
    size_t len = std::strlen(name);
    if (len < 3)
        return false;
    // The length test keeps tail from pointing before the name. Case counts: SETUP.EXE passes,
    // setup.exe does not.
    const char* tail = name + len - 3;
    return std::strcmp(tail, "EXE") == 0 || std::strcmp(tail, "COM") == 0 || std::strcmp(tail, "BAT") == 0;
}

} // namespace

LRESULT TFilerPane::SendParent(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(GetParent(HWindow), msg, wParam, lParam);
}

POINT TFilerPane::ContentPoint(const TMessage& msg)
{
    POINT p;
    // Under the capture, points left of or above the pane are negative, so the words are read as
    // signed: 0xFFFB is -5.
    p.x = int16_t(msg.LP.Lo);
    // YPos counts units of 8 pixels: y 20 with YPos 5 is content y 60.
    p.y = int16_t(msg.LP.Hi) + SCROLL_UNIT * int(Scroller->YPos);
    return p;
}

// Both buttons start a drag here. A press on empty space returns before tracking is set, so the
// left release then takes the branch that clears the selection.
void TFilerPane::Press(TMessage& msg, int16_t button, HCURSOR cursor)
{
    POINT p = ContentPoint(msg);
    int64_t index = EntryIndexAt(p.x, p.y);
    grabbedEntry = HitTest(p.x, p.y);
    if (!grabbedEntry)
        return;
    // The keys go on from the pressed entry; the pane does not scroll.
    EndSweep();
    FocusOn(int32_t(index), false);
    entries->Grab(grabbedEntry, 1);
    dragButton = button;
    if (button == 1)
        moved = 0;
    tracking = 1;
    SetCursor(cursor);
    // The capture brings the release to this pane even when the pointer is over another window;
    // the drop test in the button-up handlers depends on it.
    SetCapture(HWindow);
}

void TFilerPane::WMLButtonDown(TMessage& msg) { Press(msg, 1, copyCursor); }

void TFilerPane::WMRButtonDown(TMessage& msg) { Press(msg, 2, moveCursor); }

void TFilerPane::WMMouseMove(TMessage& msg)
{
    if (!tracking) {
        HoverAt(msg);
        return;
    }
    SetCursor(dragButton == 1 ? copyCursor : moveCursor);
    // There is no minimum distance: one move message while tracking turns the click into a drag.
    moved = 1;
}

namespace {

// Outside the client area, unsigned, so points left of or above the pane
// (negative under the capture) count too.
bool ReleasedOutside(HWND hwnd, const TMessage& msg)
{
    RECT r;
    GetClientRect(hwnd, &r);
    // A release 5 pixels left of the pane has Lo 65531, which is above a right edge of 400.
    return msg.LP.Lo > WORD(r.right) || msg.LP.Hi > WORD(r.bottom);
}

} // namespace

void TFilerPane::WMLButtonUp(TMessage& msg)
{
    if (!tracking) {
        SendParent(WM_CLEARSELECTION, 0, 0);
        SendParent(WM_REFRESH, 1, 0);
        return;
    }
    if (!moved) {
        if (grabbedEntry) {
            // The test is for equality, so Shift together with Control counts as a plain click.
            if (msg.WParam == MK_SHIFT) {
                entries->Select(grabbedEntry, grabbedEntry->selected == 0 ? 1 : 0);
                SendParent(WM_CLEARSELECTION, 0, paneIndex == 0 ? 2 : 1);
            } else {
                // SendMessage returns only after the parent has cleared the selection, so the
                // entry is selected afterwards. The local keeps the pointer should that handler
                // change grabbedEntry.
                FileEntry* entry = grabbedEntry;
                SendParent(WM_CLEARSELECTION, 0, 0);
                entries->Select(entry, 1);
            }
        }
        SetCursor(arrowCursor);
        SendParent(WM_REFRESH, 1, 0);
    } else if (ReleasedOutside(HWindow, msg)) {
        SendParent(WM_DROPCOPY, WPARAM(PaneNumber()), 0);
    }
    tracking = 0;
    ReleaseCapture();
}

void TFilerPane::WMRButtonUp(TMessage& msg)
{
    if (!tracking)
        return;
    if (ReleasedOutside(HWindow, msg))
        SendParent(WM_DROPMOVE, WPARAM(PaneNumber()), 0);
    tracking = 0;
    ReleaseCapture();
}

void TFilerPane::StartProgram(const char* name, const char* arguments)
{
    // The command line is built whole or not at all: one that would not fit
    // the 300-character line is not started.
    std::string command = path->Of(name);
    if (arguments) {
        command += ' ';
        command += arguments;
    }
    // The length is tested first, so a line that is too long returns without waiting for the
    // worker.
    if (command.size() >= DOS_MAXPATH || !OpWorker::WaitIdle(GetParent(HWindow)))
        return;
    DosChDir(path->Directory().c_str());
    WinExec(command.c_str(), SW_SHOWNORMAL);
}

FileEntry* TFilerPane::DoubleClickTarget(const TMessage& msg, char* name)
{
    POINT p = ContentPoint(msg);
    return ActionTarget(HitTest(p.x, p.y), name);
}

// The name may fill its 12 characters without a terminator, so the caller's buffer needs 13 bytes.
// The wait cursor set here stays until Open or OpenWithArguments puts the arrow back; with no
// entry, neither cursor nor buffer is touched.
FileEntry* TFilerPane::ActionTarget(FileEntry* entry, char* name)
{
    if (!entry)
        return nullptr;
    SetCursor(waitCursor);
    size_t n = strnlen(entry->name, 12);
    std::memcpy(name, entry->name, n);
    name[n] = 0;
    return entry;
}

void TFilerPane::WMLButtonDblClk(TMessage& msg)
{
    char name[13];
    if (FileEntry* e = DoubleClickTarget(msg, name))
        Open(e, name);
}

void TFilerPane::Open(FileEntry* e, const char* name)
{
    if (e->kind == KIND_FOLDER) {
        if (path->Length() < 280 && path->Open(name))
            SendParent(WM_REFRESH, 0, PaneNumber());
    } else if (IsProgramName(name) && !path->IsDrives()) {
        StartProgram(name, nullptr);
    } else if (path->IsDrives()) {
        *path = PanePath::Root(name[0]);
        SendParent(WM_REFRESH, 0, PaneNumber());
    } else {
        int answer = BWCCMessageBox(HWindow,
            "Display the selected item with Notepad? (Do NOT answer Yes if this is not a text file) ",
            "Tarvolin Confirmation", MB_YESNO | MB_ICONQUESTION);
        if (answer == IDYES) {
            char windows[300] = {};
            GetWindowsDirectory(windows, sizeof windows);
            std::string command = std::string(windows) + "\\notepad " + path->Of(name);
            if (command.size() < DOS_MAXPATH)
                WinExec(command.c_str(), SW_SHOWNORMAL);
        }
    }
    SetCursor(arrowCursor);
}

void TFilerPane::WMRButtonDblClk(TMessage& msg)
{
    char name[13];
    if (DoubleClickTarget(msg, name))
        OpenWithArguments(name);
}

void TFilerPane::OpenWithArguments(const char* name)
{
    if (!IsProgramName(name) || path->IsDrives()) {
        SetCursor(arrowCursor);
        return;
    }
    char prompt[40];
    std::snprintf(prompt, sizeof prompt, "Enter Arguments for %s", name);
    char* arguments = ArgumentBuffer();
    int result
        = GetApplication()->ExecDialog(new TInputDialog(this, "Execute", prompt, arguments, ARGUMENT_BUFFER_SIZE));
    // The limit of 290 leaves room for separators: 289 characters plus a backslash and a space
    // make 291, below 300.
    if (result == IDOK && std::strlen(arguments) + path->Length() + std::strlen(name) < 290)
        StartProgram(name, arguments);
    SetCursor(arrowCursor);
}

/*
 * Asks the user for one line of text and exchanges it with a buffer that the caller supplies. The
 * constructor only stores the pointer, WMInitDialog copies the text into the edit field, and Ok
 * copies it back before the base class closes the dialog. The buffer must therefore outlive the
 * dialog, and Cancel leaves it unchanged.
 */
#include "platform/owl/input_dialog.h"

#include "platform/bwcc/bwcc.h"
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/win/user.h"

#include <cstring>
#include <string>

TInputDialog::TInputDialog(
    TWindowsObject* parent, LPCSTR title, LPCSTR prompt, char* buffer, int bufferSize, TModule* module)
    : TDialog(parent, MAKEINTRESOURCE(SD_INPUTDIALOG), module)
    , Prompt(prompt ? prompt : "")
    , Buffer(buffer)
    , BufferSize(bufferSize)
{
    Title = title ? title : "";
    // Replaces the binding made by the TDialog constructor, so this class's handler runs and calls
    // the base one itself.
    On(WM_INITDIALOG, &TInputDialog::WMInitDialog);
    BWCCGetVersion();
}

const resource::DialogTemplate& TInputDialog::BuiltInTemplate()
{
    // Static, because the template below keeps a pointer to this array after the function returns.
    static const resource::DialogControl controls[] = {
        { ID_PROMPT, "STATIC", "", DWORD(WS_CHILD | WS_VISIBLE) | DWORD(SS_LEFT), 9, 9, 160, 10 },
        { ID_INPUT, "EDIT", "", DWORD(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP) | DWORD(ES_AUTOHSCROLL), 9, 27,
            160, 12 },
        { IDOK, "BorBtn", "OK", DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP) | DWORD(BS_DEFPUSHBUTTON), 42, 60, 36, 24 },
        { IDCANCEL, "BorBtn", "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 102, 60, 36, 24 },
        { 4094, "BorShade", "", WS_CHILD | WS_VISIBLE | 2, 0, 51, 181, 2 },
    };
    static const resource::DialogTemplate t = [] {
        resource::DialogTemplate d;
        d.id = SD_INPUTDIALOG;
        d.style = 0x80C00040;
        d.x = 20;
        d.y = 24;
        d.cx = 180;
        d.cy = 89;
        d.className = "BorDlg";
        d.pointSize = 8;
        d.faceName = "Helv";
        d.controls = controls;
        d.controlCount = int(sizeof controls / sizeof controls[0]);
        return d;
    }();
    return t;
}

const resource::DialogTemplate* TInputDialog::FindTemplate()
{
    const resource::DialogTemplate* t = TDialog::FindTemplate();
    return t ? t : &BuiltInTemplate();
}

void TInputDialog::WMInitDialog(TMessage& msg)
{
    // The base binds the child objects to their controls before any text is set.
    TDialog::WMInitDialog(msg);
    SetWindowText(HWindow, Title.c_str());
    SetDlgItemText(HWindow, ID_PROMPT, Prompt.c_str());
    std::string start;
    // The read is bounded: with BufferSize 10 at most 9 characters are taken, even if the buffer
    // has no terminator.
    if (Buffer && BufferSize > 0)
        start.assign(Buffer, strnlen(Buffer, size_t(BufferSize - 1)));
    SetDlgItemText(HWindow, ID_INPUT, start.c_str());
    int limit = BufferSize - 1;
    // A limit of 0 would mean the largest size to an edit control, so 1 is the least sent.
    SendDlgItemMessage(HWindow, ID_INPUT, EM_LIMITTEXT, WPARAM(limit > 0 ? limit : 1), 0);
}

void TInputDialog::Ok(TMessage& msg)
{
    if (Buffer && BufferSize > 0) {
        HWND edit = GetDlgItem(HWindow, ID_INPUT);
        int n = GetWindowTextLength(edit);
        std::string text(size_t(n) + 1, '\0');
        GetWindowText(edit, text.data(), n + 1);
        text.resize(strnlen(text.c_str(), size_t(n)));
        // One byte is kept for the terminator: with BufferSize 5 and the text "abcdefg", keep is 4
        // and Buffer receives "abcd" and a zero.
        size_t keep = text.size() < size_t(BufferSize - 1) ? text.size() : size_t(BufferSize - 1);
        std::memcpy(Buffer, text.data(), keep);
        Buffer[keep] = '\0';
    }
    // The buffer is already filled when the base asks CanClose, so a refusal leaves the dialog
    // open with the new text stored.
    TDialog::Ok(msg);
}

/*
 * Creates a dialog from its template either modeless, through Create, or modal, through Execute,
 * and ends it in the way that suits. Both routes find the template first and keep a CreatingGuard
 * on the object during the creation call. The controls are bound when WM_INITDIALOG reaches
 * WMInitDialog, so neither route calls SetupWindow itself. IsModal, set by the route taken, later
 * decides how CloseWindow ends the dialog.
 */
#include "platform/owl/dialog.h"

#include "platform/dialogs/dialogs.h"
#include "platform/owl/binding.h"
#include "platform/win/user.h"

TDialog::TDialog(TWindowsObject* parent, LPCSTR resourceName, TModule* module)
    : TWindowsObject(parent, module)
{
    if (IS_INTRESOURCE(resourceName))
        id = int(reinterpret_cast<uintptr_t>(resourceName));
    else if (resourceName)
        name = resourceName;
    On(WM_INITDIALOG, &TDialog::WMInitDialog);
    // Ok and Cancel are virtual, so these bindings reach an override without a new OnCommand;
    // WMInitDialog is not, and a derived version must be bound again.
    OnCommand(IDOK, &TDialog::Ok);
    OnCommand(IDCANCEL, &TDialog::Cancel);
}

TDialog::TDialog(TWindowsObject* parent, int resourceId, TModule* module)
    : TDialog(parent, MAKEINTRESOURCE(resourceId), module)
{
}

// A string result points into name, so it is valid only while this object lives.
LPCSTR TDialog::TemplateName() const { return name.empty() ? MAKEINTRESOURCE(id) : name.c_str(); }

const resource::DialogTemplate* TDialog::FindTemplate()
{
    const resource::DialogTemplate* t = resource::FindDialog(GetInstance(), TemplateName());
    // A module without the template falls back to the null instance.
    if (!t && GetInstance())
        t = resource::FindDialog(HINSTANCE(), TemplateName());
    return t;
}

bool TDialog::Create()
{
    if (HWindow)
        return true;
    IsModal = false;
    const resource::DialogTemplate* t = FindTemplate();
    if (!t) {
        Status = EM_INVALIDWINDOW;
        return false;
    }
    HWND owner = Parent ? Parent->HWindow : HWND();
    HWND hwnd;
    {
        owl::CreatingGuard guard(this);
        hwnd = CreateDialogIndirectParam(GetInstance(), t, owner, owl::StdDlgProc, 0);
    }
    if (!hwnd) {
        HWindow = HWND();
        Status = EM_INVALIDWINDOW;
        return false;
    }
    if (HWindow != hwnd)
        Attach(hwnd);
    return true;
}

int TDialog::Execute()
{
    IsModal = true;
    const resource::DialogTemplate* t = FindTemplate();
    if (!t) {
        Status = EM_INVALIDWINDOW;
        return -1;
    }
    HWND owner = Parent ? Parent->HWindow : HWND();
    owl::CreatingGuard guard(this);
    int result = DialogBoxIndirectParam(GetInstance(), t, owner, owl::StdDlgProc, 0);
    // The window is gone once the modal loop returns, so the stale handle is dropped.
    HWindow = HWND();
    return result;
}

void TDialog::CloseWindow(int result)
{
    if (!HWindow)
        return;
    // A modal dialog must leave through EndDialog, which hands result to Execute; a modeless one
    // has no loop to end, and its result is dropped.
    if (IsModal)
        EndDialog(HWindow, result);
    else
        DestroyWindow(HWindow);
}

void TDialog::Destroy() { CloseWindow(IDCANCEL); }

void TDialog::DefWndProc(TMessage& msg)
{
    // For a dialog the default is the dialog manager's, after the procedure
    // answers that it did not handle the message.
    msg.Defaulted = true;
    msg.Result = 0;
}

void TDialog::WMInitDialog(TMessage& msg)
{
    SetupWindow();
    msg.Result = TRUE;
}

void TDialog::Ok(TMessage& msg)
{
    // Only OK asks CanClose; Cancel closes without asking.
    if (CanClose())
        CloseWindow(IDOK);
}

void TDialog::Cancel(TMessage& msg) { CloseWindow(IDCANCEL); }

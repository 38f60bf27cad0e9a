/*
 * Stands for a push button that is either made new or already exists in a dialog. The constructors
 * only record attributes; Create later makes the window or looks the control up in the parent,
 * then attaches its handle. A dialog's button therefore needs the parent's window to exist before
 * Create.
 */
#include "platform/owl/button.h"

#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/win/user.h"

TButton::TButton(
    TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, bool isDefault, TModule* module)
    : TWindow(parent, text, module)
{
    Attr.Id = id;
    Attr.Style = DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP) | DWORD(isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
}

TButton::TButton(TWindowsObject* parent, int resourceId, TModule* module)
    : TWindow(parent, "", module)
{
    Attr.Id = resourceId;
    fromResource = true;
    // The dialog made this control, so the object does not count as its owner.
    ownsWindow = false;
}

bool TButton::Create()
{
    if (fromResource) {
        if (Parent && Parent->HWindow)
            Attach(GetDlgItem(Parent->HWindow, Attr.Id));
        return bool(HWindow);
    }
    // The standard class: the button's own procedure, bound to this object
    // only as its data.
    dialogs::RegisterStandardClasses();
    HWND parent = Parent ? Parent->HWindow : HWND();
    // For a child window the menu argument carries the control id, cut to 16 bits: -1 is passed as
    // 65535.
    HWND hwnd = CreateWindow("BUTTON", Title.c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W, Attr.H, parent,
        HMENU(uint32_t(uint16_t(Attr.Id))), GetInstance(), nullptr);
    if (!hwnd) {
        Status = EM_INVALIDWINDOW;
        return false;
    }
    Attach(hwnd);
    return true;
}

void TButton::DrawItem(DRAWITEMSTRUCT& dis)
{
    switch (dis.itemAction) {
    case ODA_DRAWENTIRE:
        ODADrawEntire(dis);
        break;
    case ODA_FOCUS:
        ODAFocus(dis);
        break;
    case ODA_SELECT:
        ODASelect(dis);
        break;
    default:
        break;
    }
}

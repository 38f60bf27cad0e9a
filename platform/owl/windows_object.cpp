/*
 * Ties C++ objects to window handles and sends each window message to the handler bound for it.
 * Attach stores the object pointer with the window, and FromHandle reads it back. Dispatch then
 * looks in the object's tables and falls back to the default processing. Parents own their
 * children: construction adds a child to the list, SetupWindow creates or binds it, and
 * destruction deletes it.
 */
#include "platform/owl/windows_object.h"

#include "platform/dialogs/dialogs.h"
#include "platform/owl/application.h"
#include "platform/win/user.h"

#include <algorithm>

TWindowsObject::TWindowsObject(TWindowsObject* parent, TModule* module)
    : Parent(parent)
    , module(module)
{
    if (Parent)
        Parent->AddChild(this);
    OnCommand(CM_EXIT, &TWindowsObject::CMExit);
    On(WM_CLOSE, &TWindowsObject::WMClose);
    On(WM_DRAWITEM, &TWindowsObject::WMDrawItem);
}

TWindowsObject::~TWindowsObject()
{
    while (!children.empty())
        delete children.back(); // each child takes itself off the list
    if (HWindow) {
        HWND hwnd = HWindow;
        // Unbinding comes first, so messages sent during DestroyWindow no longer find this
        // half-destroyed object.
        Detach();
        if (ownsWindow && IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
    if (Parent)
        Parent->RemoveChild(this);
    // Keeps the application from holding a pointer to a deleted main window.
    TApplication* app = TApplication::Current();
    if (app && app->MainWindow == this)
        app->MainWindow = nullptr;
}

void TWindowsObject::AddChild(TWindowsObject* child) { children.push_back(child); }

void TWindowsObject::RemoveChild(TWindowsObject* child)
{
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

TWindowsObject* TWindowsObject::FromHandle(HWND hwnd)
{
    return hwnd ? static_cast<TWindowsObject*>(GetWindowData(hwnd)) : nullptr;
}

void TWindowsObject::Attach(HWND hwnd)
{
    HWindow = hwnd;
    if (hwnd)
        SetWindowData(hwnd, this);
}

void TWindowsObject::Detach()
{
    // The window data is cleared only if it still names this object, so a binding made by another
    // object survives.
    if (HWindow && IsWindow(HWindow) && GetWindowData(HWindow) == this)
        SetWindowData(HWindow, nullptr);
    HWindow = HWND();
}

TApplication* TWindowsObject::GetApplication() const { return TApplication::Current(); }

TModule* TWindowsObject::GetModule() const
{
    // An object without a module of its own uses the application, which is itself a module; the
    // result is null when there is none.
    if (module)
        return module;
    return TApplication::Current();
}

HINSTANCE TWindowsObject::GetInstance() const
{
    TModule* m = GetModule();
    return m ? m->hInstance : HINSTANCE();
}

TWindowsObject* TWindowsObject::ChildWithId(int id) const
{
    // With duplicate ids the child constructed first wins.
    for (TWindowsObject* c : children)
        if (c->GetId() == id)
            return c;
    return nullptr;
}

void TWindowsObject::SetupWindow()
{
    // Works on a copy, because creating a child may add to or remove from the list and would upset
    // the loop.
    std::vector<TWindowsObject*> list = children;
    for (TWindowsObject* c : list) {
        if (c->HWindow)
            continue;
        if (c->FromResource())
            c->Attach(GetDlgItem(HWindow, c->GetId()));
        else
            c->Create();
    }
}

BOOL TWindowsObject::CanClose()
{
    // Children without a window are not asked, and the first refusal ends the search.
    for (TWindowsObject* c : children)
        if (c->HWindow && !c->CanClose())
            return FALSE;
    return TRUE;
}

void TWindowsObject::CloseWindow()
{
    TApplication* app = GetApplication();
    // For the main window the question goes to the application instead of the window alone.
    bool ok = (app && app->MainWindow == this) ? app->CanClose() : CanClose();
    if (ok)
        Destroy();
}

void TWindowsObject::Destroy()
{
    if (HWindow && IsWindow(HWindow))
        DestroyWindow(HWindow);
}

void TWindowsObject::Show(int cmdShow)
{
    if (HWindow) {
        ShowWindow(HWindow, cmdShow);
        UpdateWindow(HWindow);
    }
}

void TWindowsObject::DefWndProc(TMessage& msg)
{
    msg.Defaulted = true;
    msg.Result = msg.Receiver ? DefWindowProc(msg.Receiver, msg.Message, msg.WParam, msg.LParam) : 0;
}

void TWindowsObject::Dispatch(TMessage& msg)
{
    if (msg.Message == WM_COMMAND) {
        // Menus and accelerators carry no control; a control's click is a
        // command by its id too. Other notifications take the default.
        bool fromControl = msg.LP.Lo != 0;
        // High word 0 is a button's click code. An edit field's change notice has a nonzero code,
        // so it skips the command table and goes to a WM_COMMAND handler or the default.
        if (!fromControl || msg.LP.Hi == 0) {
            auto it = commandTable.find(msg.WParam);
            if (it != commandTable.end()) {
                // The handler is copied because it may rebind its own entry or delete this object,
                // which would destroy the stored function while it runs. Nothing after the call
                // may touch members.
                Handler h = it->second;
                h(msg);
                return;
            }
        }
        auto m = messageTable.find(WM_COMMAND);
        if (m != messageTable.end()) {
            Handler h = m->second;
            h(msg);
            return;
        }
        DefCommandProc(msg);
        return;
    }
    auto it = messageTable.find(msg.Message);
    if (it != messageTable.end()) {
        Handler h = it->second;
        h(msg);
        return;
    }
    DefWndProc(msg);
}

void TWindowsObject::CMExit(TMessage& msg)
{
    TApplication* app = GetApplication();
    // Any other object passes the command on as unhandled.
    if (app && app->MainWindow == this)
        CloseWindow();
    else
        DefCommandProc(msg);
}

// The default processing is not called, so a window whose CanClose refuses stays open.
void TWindowsObject::WMClose(TMessage& msg) { CloseWindow(); }

void TWindowsObject::WMDrawItem(TMessage& msg)
{
    DRAWITEMSTRUCT* dis = dialogs::DrawItemFromParam(msg.LParam);
    // The request reaches the parent, which finds the control's object by id and lets it draw
    // itself.
    TWindowsObject* child = dis ? ChildWithId(int(dis->CtlID)) : nullptr;
    if (!child) {
        DefWndProc(msg);
        return;
    }
    child->DrawItem(*dis);
    msg.Result = TRUE;
}

void TWindowsObject::DrawItem(DRAWITEMSTRUCT& dis) { }

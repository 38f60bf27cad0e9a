/*
 * Carries window and dialog messages to the objects that stand for the windows. CreatingGuard puts
 * the object being made in a shared slot; the first message from a handle without an object takes
 * it from there and attaches it. Both procedures then dispatch a TMessage and turn its result into
 * the form their caller expects.
 */
#include "platform/owl/binding.h"

#include "platform/dialogs/dialogs.h"
#include "platform/owl/application.h"
#include "platform/owl/windows_object.h"
#include "platform/win/user.h"

namespace owl {

namespace {

    TWindowsObject*& Creating()
    {
        static TWindowsObject* creating = nullptr;
        return creating;
    }

    TWindowsObject* ObjectFor(HWND hwnd)
    {
        TWindowsObject* object = TWindowsObject::FromHandle(hwnd);
        if (!object && Creating()) {
            object = Creating();
            // Emptied before Attach, so that the next unknown window cannot claim the same object.
            Creating() = nullptr;
            object->Attach(hwnd);
        }
        return object;
    }

    // Runs after the last message was dispatched. The object is detached, not deleted, and losing
    // the main window ends the message loop.
    void Ended(TWindowsObject* object)
    {
        object->Detach();
        TApplication* app = TApplication::Current();
        if (app && app->MainWindow == object)
            PostQuitMessage(0);
    }

} // namespace

CreatingGuard::CreatingGuard(TWindowsObject* object)
    : saved(Creating())
{
    Creating() = object;
}

// Restoring the saved value lets creations nest, and also removes an object that no window took
// because its creation failed.
CreatingGuard::~CreatingGuard() { Creating() = saved; }

LRESULT StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWindowsObject* object = ObjectFor(hwnd);
    if (!object)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    TMessage m;
    m.Receiver = hwnd;
    m.Message = msg;
    m.WParam = wParam;
    m.LParam = lParam;
    object->Dispatch(m);
    if (msg == WM_NCDESTROY)
        Ended(object);
    return m.Result;
}

BOOL StdDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWindowsObject* object = ObjectFor(hwnd);
    if (!object)
        return FALSE;
    TMessage m;
    m.Receiver = hwnd;
    m.Message = msg;
    m.WParam = wParam;
    m.LParam = lParam;
    if (msg == WM_INITDIALOG)
        m.Result = TRUE;
    object->Dispatch(m);
    if (msg == WM_NCDESTROY) {
        Ended(object);
        return FALSE;
    }
    // FALSE leaves the message to the dialog's default handling.
    if (m.Defaulted)
        return FALSE;
    if (msg == WM_INITDIALOG)
        return m.Result ? TRUE : FALSE;
    // The return value only says that the message was handled; its real result travels separately.
    // WM_INITDIALOG is the exception above, as its return value is itself the answer.
    dialogs::SetMsgResult(hwnd, m.Result);
    return TRUE;
}

} // namespace owl

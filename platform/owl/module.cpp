/*
 * Puts an interface object on screen and settles who deletes it afterwards. MakeWindow hands a
 * working object back and deletes a failed one, while ExecDialog deletes its dialog in either
 * case. Both skip an object whose Status is already nonzero.
 */
#include "platform/owl/module.h"

#include "platform/bwcc/bwcc.h"
#include "platform/owl/windows_object.h"

#include <string>

TModule::TModule(const char* name, HINSTANCE instance)
    : Name(name ? name : "")
    , hInstance(instance)
{
}

TWindowsObject* TModule::MakeWindow(TWindowsObject* object)
{
    if (!object)
        return nullptr;
    if (object->Status == 0 && object->Create())
        return object;
    // The destructor also takes the object off its parent's list; the caller's pointer is invalid
    // from here on.
    delete object;
    return nullptr;
}

int TModule::ExecDialog(TWindowsObject* dialog)
{
    if (!dialog)
        return IDCANCEL;
    int result = IDCANCEL;
    if (dialog->Status == 0) {
        result = dialog->Execute();
        // Execute reports failure as a negative number, such as -1 for a missing template, and
        // callers see that as a cancel.
        if (result < 0)
            result = IDCANCEL;
    }
    delete dialog;
    return result;
}

void TModule::Error(int errorCode)
{
    const char* what = "Unknown error";
    switch (errorCode) {
    case EM_INVALIDCHILD:
        what = "Invalid child window";
        break;
    case EM_INVALIDCLIENT:
        what = "Invalid client window";
        break;
    case EM_INVALIDMAINWINDOW:
        what = "Invalid main window";
        break;
    case EM_INVALIDMODULE:
        what = "Invalid module";
        break;
    case EM_INVALIDWINDOW:
        what = "Invalid window";
        break;
    case EM_OUTOFMEMORY:
        what = "Out of memory";
        break;
    default:
        break;
    }
    // For EM_INVALIDWINDOW the text reads "Invalid window (error code -5)".
    std::string text = std::string(what) + " (error code " + std::to_string(errorCode) + ")";
    BWCCMessageBox(HWND(), text.c_str(), Name.c_str(), MB_OK | MB_ICONSTOP);
}

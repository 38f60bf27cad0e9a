// TModule: a module of resources (an instance) and the two services the
// program calls on it: making a window and running a dialog modally.
#pragma once

#include "platform/base/constants.h"
#include "platform/base/types.h"

#include <string>

class TWindowsObject;

class TModule {
public:
    TModule(const char* name, HINSTANCE instance);
    virtual ~TModule() = default;

    std::string Name;
    HINSTANCE hInstance;
    int Status = 0;

    // Creates the object's interface element and returns the object; on
    // failure deletes the object and returns null.
    TWindowsObject* MakeWindow(TWindowsObject* object);
    // Runs the dialog modally, deletes it and returns its end code (IDCANCEL
    // when the object is not valid or could not be run).
    int ExecDialog(TWindowsObject* dialog);
    // Reports a failure status in a message box.
    virtual void Error(int errorCode);
};

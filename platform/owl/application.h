// TApplication runs the program: first-instance step, instance set-up with
// the main window, and the message loop that translates keyboard input
// through the accelerator table for the main window. The status it ends
// with is the program's exit code.
#pragma once

#include "platform/owl/module.h"
#include "platform/win/user.h"

class TWindow;
class TWindowsObject;

class TApplication : public TModule {
public:
    TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance, LPCSTR cmdLine, int cmdShow);
    ~TApplication() override;

    HINSTANCE hPrevInstance;
    std::string lpCmdLine;
    int nCmdShow;
    TWindowsObject* MainWindow = nullptr; // owned
    HACCEL HAccTable;

    // First instance, instance set-up, message loop; returns Status.
    virtual int Run();
    virtual void InitApplication() { }
    // InitMainWindow, then makes and shows the main window, or sets
    // EM_INVALIDMAINWINDOW.
    virtual void InitInstance();
    // Default: a plain TWindow titled with the name.
    virtual void InitMainWindow();
    virtual void MessageLoop();
    // Accelerators for the main window; true when the message was taken.
    virtual bool ProcessAppMsg(MSG& msg);
    virtual BOOL CanClose();

    // The running application, or null.
    static TApplication* Current();
};

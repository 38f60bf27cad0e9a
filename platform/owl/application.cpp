/*
 * Drives an application from start to exit code. Run goes through the set-up steps and the message
 * loop, with Status as the gate between them: a nonzero value skips what remains and goes to Error
 * instead. The constructor registers the object as the current application, and the destructor
 * deletes the main window before giving up that place.
 */
#include "platform/owl/application.h"

#include "platform/owl/window.h"
#include "platform/win/user.h"

namespace {

TApplication*& Running()
{
    static TApplication* app = nullptr;
    return app;
}

} // namespace

TApplication::TApplication(const char* name, HINSTANCE instance, HINSTANCE prevInstance, LPCSTR cmdLine, int cmdShow)
    : TModule(name, instance)
    , hPrevInstance(prevInstance)
    , lpCmdLine(cmdLine ? cmdLine : "")
    , nCmdShow(cmdShow)
{
    Running() = this;
}

TApplication::~TApplication()
{
    delete MainWindow;
    MainWindow = nullptr;
    // An application constructed later may have taken the slot, and its entry must survive.
    if (Running() == this)
        Running() = nullptr;
}

TApplication* TApplication::Current() { return Running(); }

int TApplication::Run()
{
    if (!hPrevInstance)
        InitApplication();
    if (Status == 0)
        InitInstance();
    if (Status == 0)
        MessageLoop();
    else
        Error(Status);
    return Status;
}

void TApplication::InitInstance()
{
    InitMainWindow();
    // MakeWindow's result replaces the pointer, so null here leads to EM_INVALIDMAINWINDOW below.
    if (MainWindow)
        MainWindow = MakeWindow(MainWindow);
    if (MainWindow)
        MainWindow->Show(nCmdShow);
    else
        Status = EM_INVALIDMAINWINDOW;
}

void TApplication::InitMainWindow() { MainWindow = new TWindow(nullptr, Name.c_str()); }

void TApplication::MessageLoop()
{
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        if (!ProcessAppMsg(msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The message that ended the loop carries the exit code in its low 16 bits, read as signed:
    // 0xFFFF becomes -1.
    Status = int(int16_t(msg.wParam));
}

bool TApplication::ProcessAppMsg(MSG& msg)
{
    if (HAccTable && MainWindow && MainWindow->HWindow)
        return TranslateAccelerator(MainWindow->HWindow, HAccTable, &msg) != 0;
    return false;
}

BOOL TApplication::CanClose() { return MainWindow ? MainWindow->CanClose() : TRUE; }

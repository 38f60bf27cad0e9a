/*
 * Fits the program into the application framework: InitInstance lets the base set up first and
 * then loads the accelerators, and InitMainWindow supplies the main window, titled with the
 * application's name.
 */
#include "app/filer_app.h"

#include "app/filer_window.h"
#include "platform/bwcc/bwcc.h"
#include "platform/resource/resource.h"

TFilerApp::TFilerApp(const char* name, HINSTANCE instance, HINSTANCE prevInstance, LPCSTR cmdLine, int cmdShow)
    : TApplication(name, instance, prevInstance, cmdLine, cmdShow)
{
}

TFilerApp::~TFilerApp() = default;

void TFilerApp::InitInstance()
{
    TApplication::InitInstance();
    HAccTable = LoadAccelerators(hInstance, "ACCEL");
}

void TFilerApp::InitMainWindow()
{
    BWCCGetVersion();
    MainWindow = new TFilerWindow(nullptr, Name.c_str());
}

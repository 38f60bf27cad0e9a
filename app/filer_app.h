// The application object: makes the main window and runs the message loop
// with the accelerator table "ACCEL".
#pragma once

#include "platform/owl/application.h"

class TFilerApp : public TApplication {
public:
    TFilerApp(const char* name, HINSTANCE instance, HINSTANCE prevInstance, LPCSTR cmdLine, int cmdShow);
    ~TFilerApp() override;

    void InitInstance() override;
    void InitMainWindow() override;
};

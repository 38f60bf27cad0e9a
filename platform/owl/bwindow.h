// TBWindow: a TWindow registered as "TBWindow" with the custom controls'
// light grey face as its background.
#pragma once

#include "platform/owl/window.h"
#include "platform/win/user.h"

class TBWindow : public TWindow {
public:
    TBWindow(TWindowsObject* parent, LPCSTR title, TModule* module = nullptr);

    const char* GetClassName() override { return "TBWindow"; }
    void GetWindowClass(WNDCLASS& wc) override;
};

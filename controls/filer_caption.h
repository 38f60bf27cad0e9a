// The bar above a pane that shows the pane's path, centred, read afresh at
// every paint.
#pragma once

#include "entries/pane_path.h"
#include "platform/owl/window.h"

class TFilerCaption : public TWindow {
public:
    TFilerCaption(TWindowsObject* parent, LPCSTR title, const PanePath* path);

    const char* GetClassName() override { return "FilerCaption"; }
    void GetWindowClass(WNDCLASS& wc) override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;

    const PanePath* path; // the pane path inside the settings
};

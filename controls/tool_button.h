// A toolbar button: a plain child window that draws one 16 x 16 bitmap and
// imitates a push button by drawing its top and left edges black while
// pressed. Every release that reaches it runs its action on its pane.
#pragma once

#include "entries/pane_path.h"
#include "platform/owl/window.h"

enum : int16_t { BUTTON_BACK = 0, BUTTON_NEW = 1, BUTTON_REN = 2, BUTTON_INFO = 3 };

class TToolButton : public TWindow {
public:
    TToolButton(TWindowsObject* parent, LPCSTR title, int x, int y, int16_t kind, PanePath* path, int16_t pane);
    ~TToolButton() override;

    void Paint(HDC dc, PAINTSTRUCT& ps) override;
    void WMLButtonDown(TMessage& msg);
    void WMLButtonUp(TMessage& msg);
    // The button's action on its pane, as a release runs it (the keys of
    // the main window run it too).
    void Act();

    static void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y);

    HBITMAP bitmap;
    int16_t kind;
    PanePath* path; // the pane path inside the settings, changed in place
    int16_t pane; // 1 upper, 2 lower
    HCURSOR waitCursor;
    HCURSOR arrowCursor;

private:
    void DrawEdges(HGDIOBJ pen);
    void NewFolder();
};

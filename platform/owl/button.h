// TButton: a push-button object, made as a child window or bound to an
// existing dialog control by its id. Owner-draw requests reach the
// operations by action: ODA_DRAWENTIRE calls ODADrawEntire with the device
// context and the item rectangle.
#pragma once

#include "platform/owl/window.h"
#include "platform/win/user.h"

class TButton : public TWindow {
public:
    // A new push button.
    TButton(TWindowsObject* parent, int id, LPCSTR text, int x, int y, int w, int h, bool isDefault,
        TModule* module = nullptr);
    // Bound to control `resourceId` of the parent dialog.
    TButton(TWindowsObject* parent, int resourceId, TModule* module = nullptr);

    bool Create() override;
    const char* GetClassName() override { return "BUTTON"; }

    void DrawItem(DRAWITEMSTRUCT& dis) override;
    virtual void ODADrawEntire(DRAWITEMSTRUCT& dis) { }
    virtual void ODAFocus(DRAWITEMSTRUCT& dis) { }
    virtual void ODASelect(DRAWITEMSTRUCT& dis) { }
};

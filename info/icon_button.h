// The file's icon in its information dialog: an owner-drawn button that
// draws the icon on a light grey square and answers nothing else, so a
// click on it does nothing.
#pragma once

#include "platform/owl/button.h"

class TIconButton : public TButton {
public:
    // Bound to control `resourceId` of the parent dialog.
    TIconButton(TWindowsObject* parent, int resourceId, HICON icon);

    void ODADrawEntire(DRAWITEMSTRUCT& dis) override;

    HICON icon; // borrowed from the pane's entry
};

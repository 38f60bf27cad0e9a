// What the dialog manager keeps for each dialog: its procedure, font, base
// units, controls in template order and the state of a modal run. Looked
// up by handle; a dialog being made is adopted by its first message.
#pragma once

#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"

#include <memory>
#include <vector>

namespace dialogs {

struct DialogState {
    HWND hwnd;
    DLGPROC proc = nullptr;
    LPARAM initParam = 0;
    HINSTANCE instance;
    HWND owner;
    HFONT font;
    bool ownsFont = false;
    SIZE base { 8, 16 };
    LRESULT msgResult = 0;
    std::vector<HWND> controls; // template order, which is the tab order
    HWND lastFocus;
    COLORREF face = 0;
    bool hasFace = false;
    bool escapeEnabled = true;
    // Modal runs.
    bool ended = false;
    int result = 0;
    bool* doneFlag = nullptr;
    int* resultOut = nullptr;
};

DialogState* FindState(HWND hwnd);
// The state of a dialog being made, taken on by its first message.
void PushPending(std::unique_ptr<DialogState> state);
DialogState* AdoptPending(HWND hwnd);
std::unique_ptr<DialogState> PopPending();
void DropState(HWND hwnd);
// A new window with a handle seen before: whatever was kept goes, unused.
void ForgetState(HWND hwnd);

// The base units of a font: the average width of its letters and its
// height.
SIZE MeasureBaseUnits(HFONT font);
// The font controls draw with: their dialog's, else the system font.
HFONT ControlFont(HWND control);

// Moves the focus to a control as the keyboard does (an edit gets its
// whole text selected).
void FocusControl(HWND control);
// Whether a control takes the focus at all (not a static or a decoration).
bool TakesFocus(HWND control);
// Sends WM_COMMAND for a button id to the dialog, as if it was clicked.
void SendButtonCommand(HWND dialog, int id);

HWND CreateFromTemplate(
    HINSTANCE instance, const resource::DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param, bool modal);
int RunDialogModal(HINSTANCE instance, const resource::DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM param);

} // namespace dialogs

// The keys of the panes. The main window holds the keyboard focus, so the
// keys arrive here and go to the active pane: the one last pressed, or
// chosen with Ctrl+Up and Ctrl+Down. What the accelerators take (Ctrl+I,
// Ctrl+R, Del, F1, and Tab as character 9) never comes here.
#include "app/filer_window.h"

#include "controls/tool_button.h"
#include "pane/filer_pane.h"
#include "pane/pane_grid.h"
#include "platform/win/user.h"

#include <optional>

namespace {

std::optional<GridMove> MoveOfKey(WPARAM key)
{
    switch (key) {
    case VK_LEFT:
        return GridMove::Left;
    case VK_RIGHT:
        return GridMove::Right;
    case VK_UP:
        return GridMove::Up;
    case VK_DOWN:
        return GridMove::Down;
    case VK_PRIOR:
        return GridMove::PageUp;
    case VK_NEXT:
        return GridMove::PageDown;
    case VK_HOME:
        return GridMove::First;
    case VK_END:
        return GridMove::Last;
    default:
        return std::nullopt;
    }
}

bool IsModifier(WPARAM key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL; }

} // namespace

void TFilerWindow::ChoosePane(int index)
{
    // A press or a change of pane ends any Shift sweep.
    for (TFilerPane* pane : { pane1, pane2 })
        if (pane)
            pane->EndSweep();
    activePane = index;
    if (pane1)
        pane1->ShowFocus(focusCues && index == 0);
    if (pane2)
        pane2->ShowFocus(focusCues && index == 1);
}

void TFilerWindow::ShowFocusCues()
{
    if (focusCues)
        return;
    focusCues = true;
    ChoosePane(activePane);
}

void TFilerWindow::PressButton(int16_t kind)
{
    if (TToolButton* button = buttons[kind][activePane])
        button->Act();
}

void TFilerWindow::WMParentNotify(TMessage& msg)
{
    WPARAM event = msg.WParam & 0xFFFF;
    if (event != WM_LBUTTONDOWN && event != WM_RBUTTONDOWN)
        return;
    // Each half holds a pane with its toolbar and caption bar.
    RECT client;
    GetClientRect(HWindow, &client);
    ChoosePane(int16_t(HIWORD(msg.LParam)) < client.bottom / 2 ? 0 : 1);
}

void TFilerWindow::WMKeyDown(TMessage& msg)
{
    // Nothing while a command holds its dialog or a button is held down.
    TFilerPane* pane = ActivePane();
    if (busy != 0 || GetCapture() || !pane || IsModifier(msg.WParam))
        return;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool control = GetKeyState(VK_CONTROL) < 0;
    if (control) {
        if (msg.WParam == VK_UP || msg.WParam == VK_DOWN) {
            ChoosePane(msg.WParam == VK_UP ? 0 : 1);
            ShowFocusCues();
            if (TFilerPane* chosen = ActivePane())
                chosen->RevealFocus();
        }
        return;
    }
    if (std::optional<GridMove> move = MoveOfKey(msg.WParam)) {
        ShowFocusCues();
        pane->MoveFocus(*move, shift);
        return;
    }
    pane->EndSweep();
    // A held key repeats only what it moves: holding F6 must not go on to
    // move whatever the focus entry lands on next.
    bool repeat = (msg.LParam & LPARAM(1u << 30)) != 0;
    if (repeat && msg.WParam != VK_BACK)
        return;
    if (msg.WParam == VK_RETURN) {
        pane->OpenFocusEntry(shift);
        return;
    }
    if (shift)
        return;
    switch (msg.WParam) {
    case VK_SPACE:
        pane->ToggleFocusEntry();
        break;
    case VK_BACK:
        PressButton(BUTTON_BACK);
        break;
    case VK_F2:
        PressButton(BUTTON_REN);
        break;
    case VK_F3:
        PressButton(BUTTON_INFO);
        break;
    case VK_F5:
        pane->DropFromKeys(WM_DROPCOPY);
        break;
    case VK_F6:
        pane->DropFromKeys(WM_DROPMOVE);
        break;
    case VK_F7:
        PressButton(BUTTON_NEW);
        break;
    default:
        break;
    }
}

void TFilerWindow::WMKeyUp(TMessage& msg)
{
    // Shift let go: the next extending move starts from the focus entry.
    if (msg.WParam == VK_SHIFT) {
        for (TFilerPane* pane : { pane1, pane2 })
            if (pane)
                pane->EndSweep();
    }
    DefWndProc(msg);
}

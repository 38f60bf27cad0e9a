// What the menu tracker's files share: the one tracking state and the steps
// that change it. The public face is MenuTracker (menu_tracker.h); the mouse
// side lives in menu_tracker.cpp, the keyboard side in menu_track_keys.cpp.
#pragma once

#include "platform/win/menu.h"
#include "platform/win/menu_layout.h"
#include "platform/win/user.h"

namespace win::menu_track {

struct TrackState {
    bool active = false;
    HWND owner;
    HMENU bar;
    HWND dropDown; // holds the capture; sized to the open popup, or 0 × 0
    int title = -1;
    bool popupOpen = false;
    HMENU popup;
    PopupLayout layout;
    POINT popupAt; // window coordinates of the popup's top-left corner
    int item = -1;
    bool buttonDown = false;
    bool pressOnOpenTitle = false; // a second click on an open title closes it
    bool altPressed = false; // Alt went down inside the menu
};

extern TrackState state;

MenuData* BarData();
const MenuItem* BarItem(int index);
int BarCount();
MenuData* PopupData();

void RepaintBar();
void RepaintPopup();
// Takes the capture and makes the drop-down window; false when owner has no
// bar to track.
bool Begin(HWND owner);
void End();
// Ends tracking and posts the command to the owner.
void Choose(UINT id);
// The window system takes the capture back when the owner is
// deactivated; a menu without it closes.
void DropIfCaptureLost();

bool Selectable(const MenuItem& item);
// Next selectable item from `from` in direction `step`, wrapping.
int StepItem(int from, int step);
void ClosePopup();
// Highlights a title, and opens its popup when asked.
void SelectTitle(int index, bool open, bool highlightFirst);
void HighlightItem(int item);
void ChooseItem(int index);
// A title chosen from the keyboard or by a release: open it or run it.
void ActivateTitle(int index);

// Keys while a menu is active: every one is consumed.
void ActiveKey(const MSG& msg);
// Keys with no menu active: only Alt, F10 and Alt+letter matter.
bool IdleKey(HWND topLevel, const MSG& msg);
// Forgets a lone Alt press and the characters waiting to be dropped.
void ForgetKeys();

} // namespace win::menu_track

// The main window's private messages and the program's command numbers.
// The panes and the toolbar buttons send them; the menu and the
// accelerators of tarvolin.rc name them. The resource compiler reads this
// file too, so it holds only #define lines (WM_USER is the window
// system's, from platform/base/constants.h).
#pragma once

// WParam 0 rescan, else repaint; LParam 0 both panes, 1 upper, 2 lower.
#define WM_REFRESH (WM_USER + 0)
// LParam as for WM_REFRESH.
#define WM_CLEARSELECTION (WM_USER + 1)
#define WM_UPDATEMENU (WM_USER + 2)
// WParam the source pane's number.
#define WM_DROPCOPY (WM_USER + 3)
#define WM_DROPMOVE (WM_USER + 4)
// Posted by the mount watch when the host's mounts changed.
#define WM_DRIVESCHANGED (WM_USER + 5)

#define CM_INFO 101
#define CM_RENAME 102
#define CM_DELETE 103
#define CM_SORTNAME 109
#define CM_SORTTYPE 110
#define CM_SORTSIZE 111
#define CM_CONFIRMDELETE 112
#define CM_CONFIRMCOPY 113
#define CM_SAVECONFIG 114
#define CM_HELP 119
#define CM_ABOUT 120

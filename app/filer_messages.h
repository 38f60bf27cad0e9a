// The main window's private messages and command identifiers, which the
// panes and the toolbar buttons send to it.
#pragma once

#include "platform/base/constants.h"
#include "platform/base/types.h"

enum : UINT {
    WM_REFRESH = WM_USER, // WParam 0 rescan, else repaint; LParam 0 both, 1 upper, 2 lower
    WM_CLEARSELECTION = WM_USER + 1, // LParam as above
    WM_UPDATEMENU = WM_USER + 2,
    WM_DROPCOPY = WM_USER + 3, // WParam the source pane's number
    WM_DROPMOVE = WM_USER + 4,
};

enum : UINT {
    CM_INFO = 101,
    CM_RENAME = 102,
    CM_DELETE = 103,
    CM_SORTNAME = 109,
    CM_SORTTYPE = 110,
    CM_SORTSIZE = 111,
    CM_CONFIRMDELETE = 112,
    CM_CONFIRMCOPY = 113,
    CM_SAVECONFIG = 114,
    CM_HELP = 119,
    CM_ABOUT = 120,
};

/*
 * Turns mouse clicks on a small bitmap into work on one pane. A press captures the mouse and
 * blackens two edges; the release whitens them, lets the mouse go and calls Act. Act steps the
 * shared path back, asks for a new folder or passes a command to the parent window. The button
 * holds no list of its own, so after changing the path or the disk it sends the parent a
 * WM_REFRESH with the pane's number.
 */
#include "controls/tool_button.h"
#include "controls/plain_name.h"
#include "fileops/op_worker.h"

#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/owl/application.h"
#include "platform/owl/input_dialog.h"
#include "platform/resource/resource.h"
#include "platform/win/user.h"
#include "res/filer_messages.h"

#include <string>

namespace {

// Indexed by kind, so the order must follow the BUTTON_ values: BUTTON_REN is 2 and loads "REN".
const char* const BITMAP_NAMES[4] = { "BACK", "NEW", "REN", "INFO" };

} // namespace

TToolButton::TToolButton(TWindowsObject* parent, LPCSTR title, int x, int y, int16_t kind, PanePath* path, int16_t pane)
    : TWindow(parent, title)
    , kind(kind)
    , path(path)
    , pane(pane)
{
    Attr.Style = WS_CHILD | WS_VISIBLE;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = 16;
    Attr.H = 16;
    if (kind >= 0 && kind < 4)
        bitmap = LoadBitmap(GetInstance(), BITMAP_NAMES[kind]);
    waitCursor = LoadCursor(HINSTANCE(), IDC_WAIT);
    arrowCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    On(WM_LBUTTONDOWN, &TToolButton::WMLButtonDown);
    On(WM_LBUTTONUP, &TToolButton::WMLButtonUp);
}

TToolButton::~TToolButton()
{
    if (bitmap)
        DeleteObject(bitmap);
}

void TToolButton::DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y)
{
    BITMAP info;
    if (!GetObject(bitmap, sizeof info, &info))
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the memory DC before that DC is deleted; it is needed again at the
    // next paint.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void TToolButton::Paint(HDC dc, PAINTSTRUCT&) { DrawBitmap(dc, bitmap, 0, 0); }

void TToolButton::DrawEdges(HGDIOBJ pen)
{
    HDC dc = GetDC(HWindow);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, 0, 15);
    LineTo(dc, 0, 0);
    LineTo(dc, 15, 0);
    SelectObject(dc, old);
    ReleaseDC(HWindow, dc);
}

void TToolButton::WMLButtonDown(TMessage&)
{
    // With the capture held, the release arrives here even if the pointer has left the button, so
    // the edges do not stay black.
    SetCapture(HWindow);
    DrawEdges(GetStockObject(BLACK_PEN));
}

void TToolButton::NewFolder()
{
    if (path->IsDrives())
        return;
    char name[14] = "New";
    int result
        = GetApplication()->ExecDialog(new TInputDialog(this, "New Folder", "Enter New Folder Name :", name, 13));
    if (result != IDOK)
        return;
    // A name that would reach outside the folder creates nothing; the pane
    // is rescanned all the same, as after any refused creation.
    // Made on the worker, as every change to the disk: the window is served
    // however long the drive takes.
    HWND parent = GetParent(HWindow);
    if (IsPlainName(name)) {
        std::string folder = path->Of(name);
        OpWorker::Run(parent, path->Letter(), [folder] { DosMkDir(folder.c_str()); });
    }
    SendMessage(parent, WM_REFRESH, 0, pane);
}

void TToolButton::WMLButtonUp(TMessage&)
{
    DrawEdges(GetStockObject(WHITE_PEN));
    // Comes before Act, which may open a dialog that needs the mouse.
    ReleaseCapture();
    Act();
}

void TToolButton::Act()
{
    SetCursor(waitCursor);
    HWND parent = GetParent(HWindow);
    // Each case ends in break, not return, so that the arrow cursor is set again below.
    switch (kind) {
    case BUTTON_BACK:
        // The refresh reads the pane from this path, so the step back must come first.
        path->Back();
        SendMessage(parent, WM_REFRESH, 0, pane);
        break;
    case BUTTON_NEW:
        NewFolder();
        break;
    case BUTTON_REN:
        SendMessage(parent, WM_COMMAND, CM_RENAME, 0);
        break;
    case BUTTON_INFO:
        SendMessage(parent, WM_COMMAND, CM_INFO, 0);
        break;
    default:
        break;
    }
    SetCursor(arrowCursor);
}

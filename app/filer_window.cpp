/*
 * Builds the main window around one settings record and two entry lists, which the panes, buttons
 * and captions share by pointer. Creation checks the saved paths, starts the mount watch, reads
 * both lists within one time limit and only then makes the children; sizing and painting derive
 * their positions from the same middle line. Commands on files first wait for an idle worker and
 * for both drives, then get a context that points back into this window.
 */
#include "app/filer_window.h"

#include "app/drive_waits.h"
#include "controls/filer_caption.h"
#include "controls/tool_button.h"
#include "entries/directory_reader.h"
#include "fileops/delete_command.h"
#include "fileops/drop_copy.h"
#include "fileops/move_command.h"
#include "fileops/op_worker.h"
#include "fileops/walk_roots.h"
#include "info/info_command.h"
#include "pane/filer_pane.h"
#include "platform/bwcc/bwcc.h"
#include "platform/gdi/gdi.h"
#include "platform/owl/application.h"
#include "platform/resource/resource.h"
#include "platform/win/user.h"

TFilerWindow::TFilerWindow(TWindowsObject* parent, LPCSTR title)
    : TBWindow(parent, title, nullptr)
{
    // Loaded before the window exists, because WMCreate takes the paths, the sort order and the
    // menu marks from these settings.
    LoadConfig(&config);
    Attr.X = CW_USEDEFAULT;
    Attr.Y = CW_USEDEFAULT;
    Attr.W = 600;
    Attr.H = 405;
    Attr.Style |= WS_CLIPCHILDREN;
    AssignMenu("MENU_1");
    waitCursor = LoadCursor(HINSTANCE(), IDC_WAIT);
    arrowCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
    BindHandlers();
}

TFilerWindow::~TFilerWindow()
{
    // Ends the watch begun in WMCreate, whose callback posts to this window's handle.
    DosWatchMounts(nullptr);
    // The children go with the base; the lists free their entries.
    list1.Clear();
    list2.Clear();
}

void TFilerWindow::BindHandlers()
{
    On(WM_CREATE, &TFilerWindow::WMCreate);
    On(WM_SIZE, &TFilerWindow::WMSize);
    On(WM_REFRESH, &TFilerWindow::WMRefresh);
    On(WM_CLEARSELECTION, &TFilerWindow::WMClearSelection);
    On(WM_UPDATEMENU, &TFilerWindow::WMUpdateMenu);
    On(WM_DROPCOPY, &TFilerWindow::WMDropCopy);
    On(WM_DROPMOVE, &TFilerWindow::WMDropMove);
    On(WM_KILLFOCUS, &TFilerWindow::WMKillFocus);
    On(WM_TIMER, &TFilerWindow::WMTimer);
    On(WM_SETFOCUS, &TFilerWindow::WMSetFocus);
    On(WM_DRIVESCHANGED, &TFilerWindow::WMDrivesChanged);
    // An empty handler takes the mouse messages on the window's own surface; presses on a child
    // arrive through WMParentNotify instead.
    for (UINT m : { WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK })
        On(m, &TFilerWindow::WMIgnore);
    On(WM_KEYDOWN, &TFilerWindow::WMKeyDown);
    On(WM_KEYUP, &TFilerWindow::WMKeyUp);
    On(WM_PARENTNOTIFY, &TFilerWindow::WMParentNotify);
    OnCommand(CM_INFO, &TFilerWindow::CMInfo);
    OnCommand(CM_RENAME, &TFilerWindow::CMRename);
    OnCommand(CM_DELETE, &TFilerWindow::CMDelete);
    OnCommand(CM_SORTNAME, &TFilerWindow::CMSortName);
    OnCommand(CM_SORTTYPE, &TFilerWindow::CMSortType);
    OnCommand(CM_SORTSIZE, &TFilerWindow::CMSortSize);
    OnCommand(CM_CONFIRMDELETE, &TFilerWindow::CMConfirmDelete);
    OnCommand(CM_CONFIRMCOPY, &TFilerWindow::CMConfirmCopy);
    OnCommand(CM_SAVECONFIG, &TFilerWindow::CMSaveConfig);
    OnCommand(CM_HELP, &TFilerWindow::CMHelp);
    OnCommand(CM_ABOUT, &TFilerWindow::CMAbout);
}

BOOL TFilerWindow::CanClose() { return TRUE; }

void TFilerWindow::GetWindowClass(WNDCLASS& wc)
{
    TBWindow::GetWindowClass(wc);
    // Without this style Windows sends the second press of a double click as a plain
    // WM_LBUTTONDOWN.
    wc.style |= CS_DBLCLKS;
    wc.hIcon = LoadIcon(GetInstance(), "AICON_1");
    // Made once, when the class is registered; it lives as long as the class.
    zobBitmap = LoadBitmap(GetInstance(), "ZOB");
    static LOGBRUSH zob;
    zob.lbStyle = BS_PATTERN;
    zob.lbColor = RGB(192, 192, 192);
    // For a pattern brush this field carries the bitmap's handle, and the colour above is ignored.
    zob.lbHatch = int(zobBitmap.value);
    zobBrush = CreateBrushIndirect(&zob);
    wc.hbrBackground = zobBrush;
}

// The address of the list picks the folder watch, so list must be one of this window's two lists.
void TFilerWindow::ReadList(EntryList* list, const PanePath& path)
{
    ReadContext context;
    context.sortOrder = config.sortOrder;
    context.module = GetInstance();
    context.owner = HWindow;
    // Armed before the read, so a change made while it reads is seen.
    DosFolderWatch& watch = list == &list1 ? folderWatch1 : folderWatch2;
    // During a round, arming draws on the time its drives share; otherwise it has a fresh 500 ms.
    // The drives view names no folder, so its watch is switched off.
    if (!path.IsDrives() && round)
        round->Arm(watch, path.Text().c_str());
    else if (!path.IsDrives())
        watch.Arm(path.Text().c_str(), DRIVE_ANSWER_MS);
    else
        watch.Disarm();
    ReadDirectory(context, list, path);
}

// Returns null after reporting a failure, and Made passes that null on to the child's pointer.
TWindowsObject* TFilerWindow::MakeChild(TWindowsObject* child)
{
    TWindowsObject* made = GetApplication()->MakeWindow(child);
    if (!made)
        BWCCMessageBox(
            HWindow, " Windows Unable to Create Child Window ", "Tarvolin Error", MB_OK | MB_ICONEXCLAMATION);
    return made;
}

void TFilerWindow::WMCreate(TMessage&)
{
    RECT r;
    GetClientRect(HWindow, &r);
    int h0 = r.bottom - r.top;
    // A saved path on a letter with no drive now (a medium not put back)
    // opens the drives view. From now on the mount watch tells when
    // drives come or go.
    for (PanePath* path : { &config.path1, &config.path2 })
        if (PaneDriveGone(*path))
            *path = PanePath();
    HWND self = HWindow;
    // The callback captures the handle alone and only posts, so the change is handled later from
    // the message queue, not inside the callback.
    DosWatchMounts([self] { PostMessage(self, WM_DRIVESCHANGED, 0, 0); });
    // A pane on a drive that does not answer starts empty; the focus
    // rescans ask it again.
    DriveDeadline deadline;
    // Both panes share this limit: if the upper one's waits use 400 ms, the lower one has 100
    // left. The pointer must be null again before this function returns, since the deadline is a
    // local.
    round = &deadline;
    if (deadline.Answers(config.path1.Drive()))
        ReadList(&list1, config.path1);
    if (deadline.Answers(config.path2.Drive()))
        ReadList(&list2, config.path2);
    round = nullptr;
    // MakeWindow disposes of a child it could not create; its pointer stays
    // null and the layout, refresh and paint skip it.
    pane1 = Made<TFilerPane>(new TFilerPane(this, "", 0, &list1, &config.path1));
    pane2 = Made<TFilerPane>(new TFilerPane(this, "", 1, &list2, &config.path2));
    // The first index is the button's kind, the second its pane. The x positions are 20, 36, 52
    // and 68, so the row ends at 84, before the caption's 90.
    for (int kind = 0; kind < 4; ++kind)
        buttons[kind][0] = Made<TToolButton>(new TToolButton(this, "", 20 + 16 * kind, 20, kind, &config.path1, 1));
    for (int kind = 0; kind < 4; ++kind)
        buttons[kind][1]
            = Made<TToolButton>(new TToolButton(this, "", 20 + 16 * kind, h0 / 2 + 20, kind, &config.path2, 2));
    caption1 = Made<TFilerCaption>(new TFilerCaption(this, "", &config.path1));
    caption2 = Made<TFilerCaption>(new TFilerCaption(this, "", &config.path2));

    HMENU menu = GetMenu(HWindow);
    CheckMenuItem(menu, CM_CONFIRMDELETE, config.confirmDelete == 1 ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu, CM_CONFIRMCOPY, config.confirmCopy == 1 ? MF_CHECKED : MF_UNCHECKED);
    SetSortMarks();
}

void TFilerWindow::SetSortMarks()
{
    HMENU menu = GetMenu(HWindow);
    // Whatever is neither by name nor by type marks the size command, so one item is checked in
    // every case.
    UINT marked = config.sortOrder == SortOrder::ByName ? CM_SORTNAME
        : config.sortOrder == SortOrder::ByType         ? CM_SORTTYPE
                                                        : CM_SORTSIZE;
    for (UINT id : { CM_SORTNAME, CM_SORTTYPE, CM_SORTSIZE })
        CheckMenuItem(menu, id, id == marked ? MF_CHECKED : MF_UNCHECKED);
}

namespace {

// Sizes below the margins are clamped to zero.
void Place(TWindowsObject* child, int x, int y, int w, int h)
{
    if (child)
        MoveWindow(child->HWindow, x, y, w < 0 ? 0 : w, h < 0 ? 0 : h, TRUE);
}

} // namespace

void TFilerWindow::WMSize(TMessage&)
{
    RECT r;
    GetClientRect(HWindow, &r);
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    // In a client area of 600 by 400 the middle is 200: the panes are 560 by 140, at y 40 and y
    // 240, and each caption runs from x 90 to 560.
    int m = h / 2;
    Place(pane1, 20, 40, w - 40, m - 60);
    Place(pane2, 20, m + 40, w - 40, m - 60);
    // Only the lower buttons depend on the height; the upper row keeps the place it was created
    // at.
    for (int k = 0; k < 4; ++k)
        Place(buttons[k][1], 20 + 16 * k, m + 20, 16, 16);
    Place(caption1, 90, 20, w - 130, 16);
    Place(caption2, 90, m + 20, w - 130, 16);
    if (pane1)
        pane1->UpdateScrollRange();
    if (pane2)
        pane2->UpdateScrollRange();
}

void TFilerWindow::Paint(HDC dc, PAINTSTRUCT&)
{
    RECT r;
    GetClientRect(HWindow, &r);
    int w = r.right - r.left;
    int h = r.bottom - r.top;
    int m = h / 2;
    auto line = [dc](int x0, int y0, int x1, int y1) {
        MoveTo(dc, x0, y0);
        LineTo(dc, x1, y1);
    };
    HGDIOBJ black = GetStockObject(BLACK_PEN);
    HGDIOBJ white = GetStockObject(WHITE_PEN);

    // The device context's own pen is kept here and selected again at the end.
    HGDIOBJ old = SelectObject(dc, black);
    line(0, m - 2, w, m - 2);
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(150, 150, 150));
    SelectObject(dc, grey);
    // With the middle at 200 the groove is black on row 198, grey on 199 to 201 and white on 202.
    for (int y = m - 1; y <= m + 1; ++y)
        line(0, y, w, y);
    // Another pen must be selected before the grey one is deleted, as GDI does not delete a pen
    // that is still in use.
    SelectObject(dc, white);
    DeleteObject(grey);
    line(0, m + 2, w, m + 2);

    // Each frame: black along the left and top, white along the right and
    // the bottom.
    const int tops[2] = { 39, m + 39 };
    const int bottoms[2] = { m - 19, h - 19 };
    for (int i = 0; i < 2; ++i) {
        SelectObject(dc, black);
        // One continuous path from the bottom left corner; changing the pen keeps the current
        // position, so white goes on from the top right corner.
        MoveTo(dc, 19, bottoms[i]);
        LineTo(dc, 19, tops[i]);
        LineTo(dc, w - 19, tops[i]);
        SelectObject(dc, white);
        LineTo(dc, w - 19, bottoms[i]);
        LineTo(dc, 19, bottoms[i]);
    }
    SelectObject(dc, old);
}

void TFilerWindow::WMIgnore(TMessage&) { }

// Lists, paths and the busy count are passed as pointers to this window's members, so the context
// must not outlive the window. The confirmation flags are taken as they stand now, and each
// context gets its own WalkRoots.
FileOpContext TFilerWindow::OpContext()
{
    FileOpContext ctx;
    ctx.window = this;
    ctx.owner = HWindow;
    ctx.list1 = &list1;
    ctx.list2 = &list2;
    ctx.path1 = &config.path1;
    ctx.path2 = &config.path2;
    ctx.busy = &busy;
    ctx.waitCursor = waitCursor;
    ctx.arrowCursor = arrowCursor;
    ctx.confirmCopy = config.confirmCopy;
    ctx.confirmDelete = config.confirmDelete;
    ctx.roots = std::make_shared<WalkRoots>();
    return ctx;
}

// The user's commands wait for a worker given up before, then for the
// drives of both panes, serving the window meanwhile; Escape there gives
// the command up.
bool TFilerWindow::PaneDrivesAnswer()
{
    // The order matters: a wait given up skips those after it. A pane on the drives view has drive
    // 0 and passes at once.
    return OpWorker::WaitIdle(HWindow) && WaitForDrive(HWindow, config.path1.Drive())
        && WaitForDrive(HWindow, config.path2.Drive());
}

void TFilerWindow::WMDropCopy(TMessage& msg)
{
    // The context is built only after the wait, since messages served meanwhile may change the
    // settings it copies.
    if (PaneDrivesAnswer())
        DropCopy(OpContext(), msg.WParam);
    else
        DropGivenUp(msg.WParam);
}

void TFilerWindow::WMDropMove(TMessage& msg)
{
    if (PaneDrivesAnswer())
        DropMove(OpContext(), msg.WParam);
    else
        DropGivenUp(msg.WParam);
}

// A drop given up ends as a drop does: the dragged entries let go.
void TFilerWindow::DropGivenUp(WPARAM source)
{
    // Any number but 1 or 2 names no pane, and there is nothing to let go.
    if (source != 1 && source != 2)
        return;
    (source == 1 ? list1 : list2).ClearGrabs();
    // WParam 1 repaints without reading the folder again; the source number already matches the
    // LParam code, 1 upper and 2 lower.
    SendMessage(HWindow, WM_REFRESH, 1, LPARAM(source));
}

void TFilerWindow::CMInfo(TMessage&)
{
    if (PaneDrivesAnswer())
        InfoCommand(OpContext());
}

void TFilerWindow::CMDelete(TMessage&)
{
    // Giving up the wait ends the command before anything is deleted.
    if (PaneDrivesAnswer())
        DeleteSelection(OpContext());
}

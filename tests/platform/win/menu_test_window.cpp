/*
 * Supplies the menu tests with a window class that records selected messages, a fixed menu to put
 * on it, and the points to click. The window procedure appends to one log shared by all windows of
 * the class, and the filters read copies out of it. RegisterTestClass has to run before a window
 * is created, and it also empties the log. Points on the bar come from the current layout, while
 * points on items depend on the popup that is open at the time of the call.
 */
#include "tests/platform/win/menu_test_window.h"

#include "platform/gdi/gdi.h"
#include "platform/win/menu_tracker.h"
#include "platform/win/nonclient.h"

namespace menutest {

namespace {

    LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        switch (msg) {
        case WM_COMMAND:
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_INITMENU:
        case WM_INITMENUPOPUP:
        case WM_SIZE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_CHAR:
            // Logging does not consume the message: the break leads to DefWindowProc, so the
            // window still behaves as usual.
            Log().push_back(Logged { hwnd, msg, wParam, lParam });
            break;
        default:
            break;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }

} // namespace

std::vector<Logged>& Log()
{
    // Built on first use and kept for the whole run, so entries carry over between tests unless
    // someone clears them.
    static std::vector<Logged> log;
    return log;
}

std::vector<Logged> Only(UINT msg)
{
    // A copy in order of arrival; it stays valid when the log is cleared or grows.
    std::vector<Logged> out;
    for (const Logged& l : Log()) {
        if (l.msg == msg)
            out.push_back(l);
    }
    return out;
}

std::vector<int> Commands()
{
    std::vector<int> ids;
    for (const Logged& l : Only(WM_COMMAND))
        ids.push_back(l.wParam);
    return ids;
}

void RegisterTestClass()
{
    Log().clear();
    WNDCLASS wc;
    wc.lpfnWndProc = &Proc;
    wc.lpszClassName = "MenuTestWindow";
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    RegisterClass(&wc);
}

HMENU BuildMainMenu()
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    // The tests rely on ids, order and states here. Separators take a position too, so Exit is
    // item 4 of File.
    AppendMenu(file, MF_GRAYED, 101, "&Info\tCtrl+I");
    AppendMenu(file, MF_GRAYED, 102, "&Rename\tCtrl R");
    AppendMenu(file, MF_GRAYED, 103, "&Delete\tDel");
    AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    AppendMenu(file, 0, 24340, "E&xit");
    HMENU sort = CreatePopupMenu();
    AppendMenu(sort, MF_CHECKED, 109, "by &Name");
    AppendMenu(sort, 0, 110, "by &Type");
    AppendMenu(sort, 0, 111, "by &Size");
    HMENU options = CreatePopupMenu();
    AppendMenu(options, MF_CHECKED, 112, "Confirm &Deletions");
    AppendMenu(options, MF_CHECKED, 113, "Confirm &Copies");
    AppendMenu(options, MF_SEPARATOR, 0, nullptr);
    AppendMenu(options, 0, 114, "&Save Config");
    HMENU help = CreatePopupMenu();
    AppendMenu(help, 0, 119, "&Help\tF1");
    AppendMenu(help, MF_SEPARATOR, 0, nullptr);
    AppendMenu(help, 0, 120, "&About");
    // The popups are attached once they are filled. The bar then owns them, and the caller only
    // has to deal with the bar.
    AppendMenu(bar, MF_POPUP, UINT(file.value), "&File");
    AppendMenu(bar, MF_POPUP, UINT(sort.value), "&Sort");
    AppendMenu(bar, MF_POPUP, UINT(options.value), "&Options");
    AppendMenu(bar, MF_POPUP | MF_HELP, UINT(help.value), "&Help");
    return bar;
}

HWND CreateMain(HMENU menu, int width, int height)
{
    return CreateWindow("MenuTestWindow", "Main", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 10, 10, width,
        height, HWND(), menu, HINSTANCE(), nullptr);
}

HWND CreateChild(HWND parent, DWORD style, int x, int y, int w, int h)
{
    // For a child window the menu argument is its id, here 1.
    return CreateWindow(
        "MenuTestWindow", "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, HMENU(1), HINSTANCE(), nullptr);
}

RECT TitleRect(HWND owner, int index)
{
    RECT bar;
    win::BarLayout layout = win::MenuBarLayoutFor(owner, &bar);
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
    // index outside the bar gives an empty rectangle.
    return index >= 0 && size_t(index) < layout.titles.size() ? layout.titles[size_t(index)] : RECT {};
}

POINT TitlePoint(HWND owner, int index)
{
    // The layout is in window coordinates, so the bar's left and bottom are taken off. A title
    // from 0 to 18 on a bar ending at 19 gives y = 9 - 19 = -10: points on the bar are negative.
    RECT r = TitleRect(owner, index);
    RECT bar = win::NonClientArea(owner, win::NC_MENU);
    // The client area starts right under the bar.
    return POINT { (r.left + r.right) / 2 - bar.left, (r.top + r.bottom) / 2 - bar.bottom };
}

POINT ItemPoint(int index)
{
    RECT r {};
    win::MenuTracker::ItemRect(index, &r);
    return POINT { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

void Click(support::TestHarness& h, HWND hwnd, POINT pt) { h.Click(hwnd, pt.x, pt.y); }

} // namespace menutest

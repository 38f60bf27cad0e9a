// The "STATIC" class: text left, centred or right, wrapped to the control's
// width; or an icon named by the control's text, loaded from the dialog's
// module (the system module when the dialog's has none of that name).
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/dialogs/paint_tools.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/win/params.h"
#include "platform/win/user.h"

#include <string>
#include <unordered_map>

namespace dialogs {

namespace {

    // Icons by window handle value. An entry may hold a null icon, when the name was not found, so
    // readers test the value as well as the entry.
    std::unordered_map<uint32_t, HICON>& Icons()
    {
        static std::unordered_map<uint32_t, HICON> icons;
        return icons;
    }

    HICON LoadNamedIcon(HINSTANCE instance, const char* name)
    {
        if (!name || !*name)
            return HICON();
        HICON icon = LoadIcon(instance, name);
        // The second try, with a null instance, asks the system module; it is skipped when the
        // first try already did.
        if (!icon && instance)
            icon = LoadIcon(HINSTANCE(), name);
        return icon;
    }

    // Resizes the control to the icon and keeps its top left corner. MoveWindow takes a child's
    // place in its parent's client coordinates, hence the conversion from the screen ones.
    void FitToIcon(HWND hwnd, HICON icon)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        POINT at { r.left, r.top };
        ScreenToClient(GetParent(hwnd), &at);
        // The system icon size serves when the image itself cannot be looked up.
        int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
        if (const gdi::IconImage* image = gdi::GetIconImage(icon)) {
            w = image->width;
            h = image->height;
        }
        MoveWindow(hwnd, at.x, at.y, w, h, FALSE);
    }

    void PaintStatic(HWND hwnd)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
        DWORD type = style & SS_TYPEMASK;
        if (type == SS_ICON) {
            // An icon control paints its icon and nothing else; without an icon it paints nothing.
            auto it = Icons().find(hwnd.value);
            if (it != Icons().end() && it->second)
                DrawIcon(dc, 0, 0, it->second);
            EndPaint(hwnd, &ps);
            return;
        }
        FillSolid(dc, rc, FaceColor(hwnd));
        HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, IsWindowEnabled(hwnd) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
        std::string text = WindowText(hwnd);
        if (!(style & SS_NOPREFIX))
            text = StripAccessMarks(text);
        bool wrap = type != SS_LEFTNOWORDWRAP;
        int width = rc.right - rc.left;
        int lineHeight = LineHeight(dc);
        std::vector<std::string> lines = LayoutLines(dc, text, width, wrap);
        // Text a few pixels taller than the control goes up into the blank
        // leading above its first line, so the last line keeps its
        // descenders.
        int y = 0;
        TEXTMETRIC tm;
        // Three lines of 16 in a control 46 high overflow by 2; with an internal leading of 3 the
        // text starts at -2 and fits. A larger overflow starts at 0, and the lines below the
        // control are not drawn.
        int overflow = int(lines.size()) * lineHeight - rc.bottom;
        if (overflow > 0 && GetTextMetrics(dc, &tm) && overflow <= tm.tmInternalLeading)
            y = -overflow;
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        for (const std::string& line : lines) {
            if (y >= rc.bottom)
                break;
            int w = TextWidth(dc, line);
            int x = 0;
            // A line wider than the control gets a negative x here, so centred text loses both
            // ends and right-aligned text its beginning.
            if (type == SS_CENTER)
                x = (width - w) / 2;
            else if (type == SS_RIGHT)
                x = width - w;
            if (!line.empty())
                TextOut(dc, x, y, line.c_str(), int(line.size()));
            y += lineHeight;
        }
        SelectObject(dc, oldFont);
        EndPaint(hwnd, &ps);
    }

} // namespace

// Shows text with its '&' characters as they stand. The style is set before the text, so the
// repaint that the text brings already sees it; it stays set for later texts too.
void SetStaticTextAsIs(HWND dialog, int id, LPCSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    SetWindowLong(control, GWL_STYLE, GetWindowLong(control, GWL_STYLE) | LONG(SS_NOPREFIX));
    SetDlgItemText(dialog, id, text);
}

void SetStaticIcon(HWND control, HICON icon)
{
    if (!IsWindow(control))
        return;
    // Replaces the handle only: the icon held before is not destroyed here. A null icon leaves the
    // control at its size and empties it.
    Icons()[control.value] = icon;
    if (icon)
        FitToIcon(control, icon);
    InvalidateRect(control, nullptr, TRUE);
}

HICON GetStaticIcon(HWND control)
{
    auto it = Icons().find(control.value);
    return it == Icons().end() ? HICON() : it->second;
}

// Keeps the icon table in step with the window's life: cleared at WM_NCCREATE in case the handle
// value was used before, filled at WM_CREATE for SS_ICON, erased at WM_NCDESTROY. Text is not kept
// here; it is read from the window at each paint.
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        Icons().erase(hwnd.value);
        break;
    case WM_CREATE: {
        DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
        if ((style & SS_TYPEMASK) == SS_ICON) {
            auto* cs = static_cast<CREATESTRUCT*>(win::PointerFromLParam(lParam));
            // The dialog's module comes first; the instance given at creation serves when the
            // parent has none.
            HINSTANCE instance = DialogInstance(GetParent(hwnd));
            if (!instance && cs)
                instance = cs->hInstance;
            std::string name = cs && cs->lpszName ? cs->lpszName : WindowText(hwnd);
            HICON icon = LoadNamedIcon(instance, name.c_str());
            Icons()[hwnd.value] = icon;
            if (icon)
                FitToIcon(hwnd, icon); // an icon control takes the icon's size
        }
        return 0;
    }
    case WM_PAINT:
        PaintStatic(hwnd);
        return 0;
    case WM_ERASEBKGND:
        // Claims the erasing as done, since PaintStatic fills the background of a text control
        // itself; this spares a flicker between the two.
        return 1;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        // Needed because the default handling stores the text, while the picture comes from
        // PaintStatic.
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_NCDESTROY:
        Icons().erase(hwnd.value);
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace dialogs

// Entry 9: the message box. A light grey dialog over its owner with the
// style's icon, the text (line breaks kept, long lines wrapped) and the
// style's buttons with their pictures; it returns the id of the button
// chosen. Escape gives Cancel where there is a Cancel button (and OK in a
// box with only OK); Enter gives the focused or default button; the first
// letter of a button's word (Y, N, O, C, R), alone or with Alt, gives it.
#include "platform/bwcc/bwcc.h"
#include "platform/bwcc/bwcc_look.h"
#include "platform/bwcc/message_box_layout.h"
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/paint_tools.h"
#include "platform/gdi/gdi.h"
#include "platform/resource/resource.h"
#include "platform/win/params.h"
#include "platform/win/user.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace bwcc {

namespace {

    constexpr int ID_TEXT = 0xFFFF;
    constexpr int ID_ICON = 0xFFFE;
    constexpr int ID_GROOVE = 0xFFFD;

    struct Request {
        HWND owner;
        std::string text;
        UINT style = 0;
    };

    std::unordered_map<uint32_t, MessageBoxButtons>& Boxes()
    {
        static std::unordered_map<uint32_t, MessageBoxButtons> boxes;
        return boxes;
    }

    SIZE ButtonSize(const MessageBoxButtons& buttons)
    {
        SIZE size { 64, 40 };
        for (int id : buttons.ids) {
            LPCSTR name = FaceName(id);
            HBITMAP face = name ? LoadBitmap(HINSTANCE(), name) : HBITMAP();
            BITMAP bm;
            if (face && GetObject(face, sizeof bm, &bm)) {
                size.cx = std::max(size.cx, bm.bmWidth + 8);
                size.cy = std::max(size.cy, bm.bmHeight + 8);
            }
            if (face)
                DeleteObject(face);
        }
        return size;
    }

    HWND AddChild(HWND dialog, const char* cls, const char* text, DWORD style, int id, const RECT& r)
    {
        HWND child = CreateWindow(cls, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
            r.bottom - r.top, dialog, HMENU(uint32_t(uint16_t(id))), HINSTANCE(), nullptr);
        dialogs::AddControl(dialog, child);
        return child;
    }

    void Build(HWND dialog, const Request& request)
    {
        MessageBoxButtons buttons = ButtonsForStyle(request.style);
        LPCSTR icon = IconForStyle(request.style);
        HICON iconHandle = icon ? LoadIcon(HINSTANCE(), icon) : HICON();
        bool hasIcon = bool(iconHandle);

        HDC dc = CreateCompatibleDC(HDC());
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        std::vector<std::string> lines = dialogs::LayoutLines(dc, request.text, MESSAGE_MAX_TEXT_WIDTH, true);
        int textWidth = 0;
        for (const std::string& line : lines)
            textWidth = std::max(textWidth, dialogs::TextWidth(dc, line));
        int lineHeight = dialogs::LineHeight(dc);
        SelectObject(dc, oldFont);
        DeleteDC(dc);
        // One pixel more than the widest line, so wrapping again gives the
        // same lines.
        MessageBoxLayout l = LayOutMessageBox(
            textWidth + 1, int(lines.size()), lineHeight, ButtonSize(buttons), int(buttons.ids.size()), hasIcon);

        if (hasIcon)
            dialogs::SetStaticIcon(AddChild(dialog, "STATIC", "", SS_ICON, ID_ICON, l.icon), iconHandle);
        AddChild(dialog, "STATIC", request.text.c_str(), SS_LEFT | SS_NOPREFIX, ID_TEXT, l.text);
        AddChild(dialog, SHADE_CLASS, "", BSS_HDIP, ID_GROOVE, l.groove);
        HWND focus;
        for (size_t i = 0; i < buttons.ids.size(); ++i) {
            int id = buttons.ids[i];
            bool def = int(i) == buttons.defaultIndex;
            // The word's first letter is the button's access letter; the
            // face shows no mark.
            const char* word = FaceWord(id);
            std::string text = word ? std::string("&") + word : std::string();
            HWND b = AddChild(dialog, BUTTON_CLASS, text.c_str(),
                DWORD(WS_TABSTOP) | DWORD(def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), id, l.buttons[i]);
            if (def)
                focus = b;
        }

        // Over the owner, or in the middle of the screen.
        RECT outer { 0, 0, l.client.cx, l.client.cy };
        AdjustWindowRect(&outer, DWORD(GetWindowLong(dialog, GWL_STYLE)), FALSE);
        int w = outer.right - outer.left, h = outer.bottom - outer.top;
        RECT area { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
        if (request.owner && IsWindow(request.owner))
            GetWindowRect(request.owner, &area);
        int x = area.left + (area.right - area.left - w) / 2;
        int y = area.top + (area.bottom - area.top - h) / 2;
        int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        if (sw > 0 && sh > 0) {
            x = std::max(0, std::min(x, sw - w));
            y = std::max(0, std::min(y, sh - h));
        }
        MoveWindow(dialog, x, y, w, h, FALSE);

        dialogs::EnableEscape(dialog, buttons.hasCancel || buttons.ids.size() == 1);
        Boxes()[dialog.value] = buttons;
        if (focus)
            SetFocus(focus);
    }

    BOOL MessageBoxProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        switch (msg) {
        case WM_INITDIALOG: {
            auto* request = static_cast<const Request*>(win::PointerFromLParam(lParam));
            if (request)
                Build(dialog, *request);
            return FALSE; // the focus is on the default button
        }
        case WM_COMMAND: {
            auto it = Boxes().find(dialog.value);
            if (it == Boxes().end())
                return FALSE;
            const MessageBoxButtons& buttons = it->second;
            int id = int(wParam);
            if (std::find(buttons.ids.begin(), buttons.ids.end(), id) != buttons.ids.end())
                EndDialog(dialog, id);
            else if (id == IDCANCEL && buttons.ids.size() == 1)
                // Escape or the close of a box with only OK: OK.
                EndDialog(dialog, buttons.ids.front());
            // A question without Cancel (Yes/No) waits for its answer: a
            // close must not pass for one.
            return TRUE;
        }
        case WM_NCDESTROY:
            Boxes().erase(dialog.value);
            return FALSE;
        default:
            return FALSE;
        }
    }

} // namespace

} // namespace bwcc

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    bwcc::RegisterClasses();
    bwcc::Request request;
    request.owner = owner;
    request.text = text ? text : "";
    request.style = style;
    resource::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 100;
    t.cy = 50;
    t.caption = caption ? caption : "";
    t.className = BORDLGCLASS;
    win::ScopedPointerParam token(&request);
    int result = DialogBoxIndirectParam(HINSTANCE(), &t, owner, bwcc::MessageBoxProc, token.Get());
    if (result < 0)
        return 0;
    return result == IDCANCEL ? bwcc::UnansweredResult(bwcc::ButtonsForStyle(style)) : result;
}

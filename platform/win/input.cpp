// Host events into window messages. Mouse messages go to the capture window
// (in its client coordinates, wherever the pointer is) or else to the
// deepest visible window under the pointer, client or non-client. Keys go
// to the focus window. A press on a CS_DBLCLKS window close in time and
// place to the previous press of the same button becomes a double-click.
// Printable characters come from the host's text events; TranslateMessage
// makes only the control characters. A window that asks with
// TrackMouseEvent hears WM_MOUSELEAVE when the pointer leaves its client area.
// A key held down repeats as further key-downs with the previous key state
// (bit 30 of LParam) set.
#include "platform/win/core.h"
#include "platform/win/cursor.h"
#include "platform/win/layout.h"
#include "platform/win/nonclient.h"
#include "platform/win/user.h"

#include <cstdlib>

namespace win {

namespace {

    // The press a later one is measured against. While valid is false, as before the first press
    // and just after a double-click, the other fields mean nothing and IsDoubleClick does not
    // compare them.
    struct LastPress {
        HWND hwnd;
        uint64_t time = 0;
        POINT screen;
        bool valid = false;
    };

    struct InputState {
        // Indexed by virtual key. The Shift, Control and Alt entries are also overwritten from the
        // modifiers of every event handled or noted, so they correct themselves even when a key
        // event was missed.
        bool keys[256] = {};
        WPARAM buttons = 0; // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
        POINT cursor;
        // The window whose class cursor was last shown; it is only compared, to notice that the
        // pointer reached another window.
        HWND hover;
        HWND leaveTracked; // wants WM_MOUSELEAVE when the pointer leaves its client area
        LastPress last[4];
    };

    InputState& I()
    {
        static InputState state;
        return state;
    }

    void SyncModifiers(uint16_t mods)
    {
        InputState& s = I();
        s.keys[VK_SHIFT] = (mods & host::kShift) != 0;
        s.keys[VK_CONTROL] = (mods & host::kControl) != 0;
        s.keys[VK_MENU] = (mods & host::kAlt) != 0;
    }

    WPARAM ButtonBit(int button)
    {
        switch (button) {
        case host::kLeft:
            return MK_LBUTTON;
        case host::kRight:
            return MK_RBUTTON;
        case host::kMiddle:
            return MK_MBUTTON;
        default:
            return 0;
        }
    }

    // Relies on the standard numbering, where each button's down, up and double-click messages are
    // consecutive: WM_RBUTTONDOWN is 0x0204, so its release is 0x0205 and its double-click 0x0206.
    UINT ButtonMessage(int button, bool down, bool dbl)
    {
        UINT base = button == host::kRight ? WM_RBUTTONDOWN : button == host::kMiddle ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
        if (!down)
            return UINT(base + 1);
        return dbl ? UINT(base + 2) : base;
    }

    // HandleMouse updates the buttons before it calls this, so a press message already carries its
    // own button bit and a release message no longer does.
    WPARAM KeyBits()
    {
        WPARAM keys = I().buttons;
        if (I().keys[VK_SHIFT])
            keys |= MK_SHIFT;
        if (I().keys[VK_CONTROL])
            keys |= MK_CONTROL;
        return keys;
    }

    // Queues the message, so no window procedure runs in here. The message's pt is the stored
    // cursor, so a caller handling a pointer event must update the cursor first.
    void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, uint64_t time)
    {
        MSG m;
        m.hwnd = hwnd;
        m.message = msg;
        m.wParam = wParam;
        m.lParam = lParam;
        m.time = DWORD(time);
        m.pt = I().cursor;
        PostToQueue(m);
    }

    // The pointer is now over the client area of over (null: of no window).
    void PointerOver(HWND over)
    {
        InputState& s = I();
        if (!s.leaveTracked || s.leaveTracked == over)
            return;
        // The request is used up before the message is posted: a window hears one WM_MOUSELEAVE
        // for each TrackMouseEvent call and must ask again for the next. A window destroyed
        // meanwhile is dropped silently.
        HWND left = s.leaveTracked;
        s.leaveTracked = HWND();
        if (Find(left))
            Post(left, WM_MOUSELEAVE, 0, 0, Now());
    }

    // Changes the stored press as well as answering, so it must be called exactly once per press.
    // With three quick presses on one spot, the first is stored and gives false, the second
    // matches and gives true while clearing valid, and the third is stored as a new first press.
    bool IsDoubleClick(Window* w, int button, POINT screen, uint64_t time)
    {
        // The mask keeps the index inside the four slots whatever button number the host reports.
        LastPress& last = I().last[button & 3];
        bool dbl = w->cls && (w->cls->wc.style & CS_DBLCLKS) && last.valid && last.hwnd == w->handle
            && time - last.time <= DOUBLECLICK_TIME_MS
            && std::abs(screen.x - last.screen.x) <= METRIC_DOUBLECLICK_DISTANCE
            && std::abs(screen.y - last.screen.y) <= METRIC_DOUBLECLICK_DISTANCE;
        if (dbl) {
            last.valid = false; // a third press starts anew
        } else {
            last = LastPress { w->handle, time, screen, true };
        }
        return dbl;
    }

    // Updates the cursor and button state first, then picks one receiver: the capture window if
    // there is one, otherwise the window hit under the pointer. Each early return without a
    // capture also tells PointerOver that no client area holds the pointer, so a tracked window
    // still hears that it was left.
    void HandleMouse(const host::Event& e)
    {
        InputState& s = I();
        Window* top = TopLevelOfHost(e.window);
        uint64_t time = e.timeMs ? e.timeMs : Now();
        // For an event with no known top-level the cursor keeps its last position, and a capture
        // window still gets the message with that point.
        if (top) {
            POINT content = ContentScreenOrigin(top);
            s.cursor = POINT { content.x + e.x, content.y + e.y };
        }
        WPARAM bit = ButtonBit(e.button);
        bool down = e.type == host::EventType::MouseDown;
        bool up = e.type == host::EventType::MouseUp;
        // Done before any return below, so a release over a hidden or disabled window, or outside
        // them all, still clears its button.
        if (down)
            s.buttons |= bit;
        if (up)
            s.buttons &= WPARAM(~bit);

        if (Window* cap = Find(GetCapture())) {
            // The point may lie outside the client area and be negative: a cursor at (90, 40) with
            // the client origin at (100, 50) gives (-10, -10). Each half of LParam must therefore
            // be read as a signed 16-bit value.
            POINT origin = ClientScreenOrigin(cap);
            LPARAM pt = MAKELPARAM(s.cursor.x - origin.x, s.cursor.y - origin.y);
            UINT msg = WM_MOUSEMOVE;
            if (down)
                msg = ButtonMessage(e.button, true, IsDoubleClick(cap, e.button, s.cursor, time));
            else if (up)
                msg = ButtonMessage(e.button, false, false);
            Post(cap->handle, msg, KeyBits(), pt, time);
            return;
        }
        if (!top || !(top->style & WS_VISIBLE)) {
            PointerOver(HWND());
            return;
        }
        POINT surfacePt { e.x, e.y };
        if (!PointInRect(WindowBox(top), surfacePt)) {
            PointerOver(HWND());
            return;
        }
        Window* hit = HitTestSurface(top, surfacePt);
        if (!IsReallyEnabled(hit)) {
            PointerOver(HWND());
            return;
        }
        // A release does not change the cursor shape; the next move or press over the new window
        // does.
        if (hit->handle != s.hover && !up) {
            s.hover = hit->handle;
            ShowClassCursor(hit->handle);
        }
        if (down && GetActiveWindow() != top->handle)
            ActivateTopLevel(top, WA_CLICKACTIVE);
        if (!Find(hit->handle))
            return;

        // From here positions are relative to the top-level's surface: a point at (60, 45) with
        // the client origin at (10, 20) is (50, 25) in the client area.
        POINT origin = ClientOriginInSurface(hit);
        RECT client;
        GetClientRect(hit->handle, &client);
        POINT local { surfacePt.x - origin.x, surfacePt.y - origin.y };
        bool inClient = PointInRect(client, local);
        // The window's own menu bar and scroll bars count as outside, so moving onto them from the
        // client area ends a leave request too.
        PointerOver(inClient ? hit->handle : HWND());
        if (inClient) {
            UINT msg = WM_MOUSEMOVE;
            if (down)
                msg = ButtonMessage(e.button, true, IsDoubleClick(hit, e.button, s.cursor, time));
            else if (up)
                msg = ButtonMessage(e.button, false, false);
            Post(hit->handle, msg, KeyBits(), MAKELPARAM(local.x, local.y), time);
            return;
        }
        // Non-client: which part, in WParam; the screen point in LParam.
        POINT wo = WindowOriginInSurface(hit);
        POINT windowPt { surfacePt.x - wo.x, surfacePt.y - wo.y };
        // The first part containing the point wins. A point in none of them, such as on a border,
        // is still posted, with NC_NONE.
        int part = NC_NONE;
        for (int p : { NC_MENU, NC_VSCROLL, NC_HSCROLL, NC_SIZEBOX }) {
            if (PointInRect(PartInWindow(hit, p), windowPt)) {
                part = p;
                break;
            }
        }
        LPARAM screen = MAKELPARAM(s.cursor.x, s.cursor.y);
        UINT msg = WM_NCMOUSEMOVE;
        // The middle button has no message here, so msg becomes 0 and nothing is posted.
        // IsDoubleClick is not asked, so a non-client press neither becomes a double-click nor
        // counts as the first half of one.
        if (down)
            msg = e.button == host::kRight ? WM_NCRBUTTONDOWN : e.button == host::kLeft ? WM_NCLBUTTONDOWN : 0;
        else if (up)
            msg = e.button == host::kRight ? WM_NCRBUTTONUP : e.button == host::kLeft ? WM_NCLBUTTONUP : 0;
        if (msg)
            Post(hit->handle, msg, WPARAM(part), screen, time);
    }

    void HandleWheel(const host::Event& e)
    {
        Window* top = TopLevelOfHost(e.window);
        if (!top)
            return;
        POINT content = ContentScreenOrigin(top);
        I().cursor = POINT { content.x + e.x, content.y + e.y };
        // The capture window comes first, then the window under the pointer; the focus plays no
        // part.
        Window* target = Find(GetCapture());
        if (!target) {
            if (!(top->style & WS_VISIBLE) || !PointInRect(WindowBox(top), POINT { e.x, e.y }))
                return;
            target = HitTestSurface(top, POINT { e.x, e.y });
        }
        if (!IsReallyEnabled(target))
            return;
        // One wheel step counts 120. The signed amount is the value of WParam itself, so a step of
        // -1 reads back as -120 from its low 16 bits. The point is in screen coordinates, unlike
        // that of the client button messages.
        Post(target->handle, WM_MOUSEWHEEL, WPARAM(int16_t(e.wheel * 120)), MAKELPARAM(I().cursor.x, I().cursor.y),
            e.timeMs ? e.timeMs : Now());
    }

    // wasDown: the key was down before this event (a held key's repeat).
    void HandleKey(const host::Event& e, bool wasDown)
    {
        InputState& s = I();
        bool down = e.type == host::EventType::KeyDown;
        // A key code outside the table is not remembered, but its message is still posted.
        if (e.key > 0 && e.key < 256)
            s.keys[e.key] = down;
        HWND target = GetFocus();
        bool sys = (e.modifiers & host::kAlt) || e.key == VK_F10 || e.key == VK_MENU;
        if (!target) {
            // With no focus, the active window hears keys as system keys.
            target = GetActiveWindow();
            sys = true;
        }
        if (!target)
            return;
        UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
        // The low bits hold a repeat count of 1. A first key-down with Alt held gives 0x20000001;
        // a release without Alt gives 0xC0000001, since a key going up was down before.
        uint32_t bits = 1;
        if (e.modifiers & host::kAlt)
            bits |= 1u << 29;
        if (!down || wasDown)
            bits |= 1u << 30; // the previous key state
        if (!down)
            bits |= 1u << 31;
        Post(target, msg, WPARAM(e.key), LPARAM(bits), e.timeMs ? e.timeMs : Now());
    }

    void HandleText(const host::Event& e)
    {
        uint32_t c = e.character;
        // Only characters that fit one byte pass; the control characters and 0x7F are left out
        // here.
        if (c < 0x20 || c == 0x7F || c > 0xFF)
            return;
        // Control alone marks a command, not typing. Control with Alt passes, because many
        // keyboard layouts report AltGr that way for characters such as @ or the braces.
        if ((e.modifiers & host::kControl) && !(e.modifiers & host::kAlt))
            return;
        HWND target = GetFocus();
        if (target)
            Post(target, WM_CHAR, WPARAM(c), 1, e.timeMs ? e.timeMs : Now());
    }

    // The host reports the content size, while rect holds the outer size, so a host-drawn frame is
    // added back. With a frame of 4 on each side and a caption of 20, content of 640 x 480 gives
    // 648 x 508. The top left corner stays put.
    void HandleResize(Window* top, int width, int height)
    {
        int fx = 0, fy = 0, cap = 0;
        if (HostDecorated(top))
            HostFrame(top->style, &fx, &fy, &cap);
        int outerW = width + 2 * fx, outerH = height + 2 * fy + cap;
        // A report of the size the window already has ends here, with no messages and no repaint.
        if (outerW == top->rect.right - top->rect.left && outerH == top->rect.bottom - top->rect.top)
            return;
        top->rect.right = top->rect.left + outerW;
        top->rect.bottom = top->rect.top + outerH;
        ResizeSurface(top);
        // SendSizeAndMove can run the program's window procedures, which may destroy the window.
        // The handle is saved beforehand and looked up again, so top is not used after the call.
        HWND hwnd = top->handle;
        SendSizeAndMove(top);
        if (Window* w = Find(hwnd))
            InvalidateWholeWindow(w);
    }

    void HandleMoved(Window* top, int x, int y)
    {
        POINT content = ContentScreenOrigin(top);
        if (content.x == x && content.y == y)
            return;
        // Shifting by the difference of the content origins avoids working out the frame: if the
        // content goes from (104, 124) to (204, 174), rect moves by (100, 50). The client origin
        // is read afterwards, so WM_MOVE carries the new place.
        top->rect = OffsetRectBy(top->rect, x - content.x, y - content.y);
        POINT client = ClientScreenOrigin(top);
        SendMessage(top->handle, WM_MOVE, 0, MAKELPARAM(client.x, client.y));
    }

} // namespace

Window* TopLevelOfHost(host::WindowId id)
{
    // Zero means no host window; without this test it would match a top-level whose hostId is
    // still 0.
    if (!id)
        return nullptr;
    for (HWND h : TopLevels()) {
        Window* w = Find(h);
        if (w && w->hostId == id)
            return w;
    }
    return nullptr;
}

// Mouse, key and text events only queue messages, but a resize or a move sends them at once and so
// runs window procedures. A busy pump therefore holds those back and passes only an exposure
// straight to this function.
void HandleHostEvent(const host::Event& e)
{
    // Before the modifiers are brought up to date: Shift going down carries
    // Shift among its modifiers.
    bool wasDown = e.key > 0 && e.key < 256 && I().keys[e.key];
    SyncModifiers(e.modifiers);
    Window* top = TopLevelOfHost(e.window);
    // A tip goes on any press, key or turn of the wheel.
    if (e.type == host::EventType::MouseDown || e.type == host::EventType::KeyDown
        || e.type == host::EventType::MouseWheel)
        CancelTips();
    switch (e.type) {
    case host::EventType::MouseMove:
    case host::EventType::MouseDown:
    case host::EventType::MouseUp:
        HandleMouse(e);
        break;
    case host::EventType::MouseWheel:
        HandleWheel(e);
        break;
    case host::EventType::MouseLeave:
        // Under the capture the pointer belongs to the capturing window.
        if (!GetCapture())
            PointerOver(HWND());
        break;
    case host::EventType::KeyDown:
    case host::EventType::KeyUp:
        HandleKey(e, wasDown);
        break;
    case host::EventType::Text:
        HandleText(e);
        break;
    case host::EventType::FocusGained:
        if (top)
            ActivateApp(top);
        break;
    case host::EventType::FocusLost:
        // Moving between our own windows is handled when the gain arrives.
        if (top && (GetActiveWindow() == top->handle || !GetActiveWindow()))
            DeactivateApp();
        break;
    case host::EventType::Resized:
        if (top)
            HandleResize(top, e.width, e.height);
        break;
    case host::EventType::Moved:
        if (top)
            HandleMoved(top, e.x, e.y);
        break;
    case host::EventType::CloseRequested:
        // A disabled top-level, such as the owner behind a modal dialog, ignores the request. The
        // message is posted, so the window closes only when the message loop reaches it.
        if (top && !(top->style & WS_DISABLED))
            PostMessage(top->handle, WM_CLOSE, 0, 0);
        break;
    case host::EventType::Exposed:
        // Marks the existing surface to be shown again; nothing is invalidated, so no paint
        // message follows from this.
        if (top && top->surface)
            MarkPresentDirty(top, RECT { 0, 0, top->surface->width, top->surface->height });
        break;
    case host::EventType::Quit:
        // The host asks the program to end (a signal, the session closing).
        PostQuitMessage(0);
        break;
    case host::EventType::None:
        break;
    }
}

// Releases are recorded but presses are not: a key first pressed during the busy time reads as up,
// and its next repeat afterwards looks like a first press. Modifier keys are the exception, as
// they follow every event's modifiers.
void NoteDroppedInput(const host::Event& e)
{
    InputState& s = I();
    SyncModifiers(e.modifiers);
    if (e.type == host::EventType::KeyUp && e.key > 0 && e.key < 256)
        s.keys[e.key] = false;
    if (e.type == host::EventType::MouseUp)
        s.buttons &= WPARAM(~ButtonBit(e.button));
    if (e.type == host::EventType::MouseMove) {
        if (Window* top = TopLevelOfHost(e.window)) {
            POINT content = ContentScreenOrigin(top);
            s.cursor = POINT { content.x + e.x, content.y + e.y };
        }
    }
}

void ClearInputState() { I() = InputState {}; }

} // namespace win

using namespace win;

namespace {
enum : int { VK_LBUTTON_KEY = 0x01, VK_RBUTTON_KEY = 0x02 };
}

// Gives the state as of the last host event handled or noted. A key that is down returns -32768,
// so callers such as the accelerator code can test for a negative value; without the int16_t step
// it would be +32768 and that test would fail. The low toggle bit is never set.
int GetKeyState(int vkey)
{
    bool down = false;
    if (vkey == VK_LBUTTON_KEY)
        down = I().buttons & MK_LBUTTON;
    else if (vkey == VK_RBUTTON_KEY)
        down = I().buttons & MK_RBUTTON;
    else if (vkey > 0 && vkey < 256)
        down = I().keys[vkey];
    return down ? int(int16_t(0x8000)) : 0;
}

short GetAsyncKeyState(int vkey) { return short(GetKeyState(vkey)); }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme)
{
    if (!tme)
        return FALSE;
    InputState& s = I();
    if (tme->dwFlags & TME_CANCEL) {
        // A window can cancel only its own request; another window's stays in place.
        if ((tme->dwFlags & TME_LEAVE) && s.leaveTracked == tme->hwndTrack)
            s.leaveTracked = HWND();
        return TRUE;
    }
    if (!(tme->dwFlags & TME_LEAVE))
        return TRUE;
    if (!IsWindow(tme->hwndTrack))
        return FALSE;
    // Another window's request ends: the pointer cannot be in both.
    if (s.leaveTracked && s.leaveTracked != tme->hwndTrack)
        PointerOver(tme->hwndTrack);
    // Must follow the PointerOver call, which empties this slot when it posts the leave message to
    // the previous window.
    s.leaveTracked = tme->hwndTrack;
    return TRUE;
}

// Answers from the stored position, without asking the host, so it is only as fresh as the last
// mouse event handled or noted.
BOOL GetCursorPos(POINT* p)
{
    if (!p)
        return FALSE;
    *p = I().cursor;
    return TRUE;
}

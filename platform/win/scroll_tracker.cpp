// Scroll bar tracking after a press.
#include "platform/win/scroll_tracker.h"

#include "platform/win/core.h"
#include "platform/win/nonclient.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/user.h"

namespace win {

namespace {

    constexpr LPCSTR TRACKER_CLASS = "ScrollTracking";
    constexpr UINT REPEAT_TIMER = 1;

    struct TrackState {
        bool active = false;
        HWND hwnd;
        int bar = SB_VERT;
        int part = -1;
        HWND tracker;
        int grabOffset = 0; // pointer offset inside the thumb
        int trackPos = 0;
        POINT last; // the pointer, window coordinates of hwnd
    };

    // The single tracking in progress, shared by everything here. Assigning a default TrackState
    // ends it, and the handles inside count only while active is set.
    TrackState state;

    int PartOf(int bar) { return bar == SB_VERT ? NC_VSCROLL : NC_HSCROLL; }

    UINT MessageOf(int bar) { return bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL; }

    bool RegisterTrackerClass()
    {
        // Looked up each time: the class table can be emptied under us.
        WNDCLASS existing;
        if (GetClassInfo(HINSTANCE(), TRACKER_CLASS, &existing))
            return true;
        WNDCLASS wc;
        wc.lpfnWndProc = &ScrollTracker::TrackerProc;
        wc.lpszClassName = TRACKER_CLASS;
        return RegisterClass(&wc) != FALSE;
    }

    // The bar's geometry as it stands now, with its area.
    ScrollGeometry Geometry(RECT* area)
    {
        *area = NonClientArea(state.hwnd, PartOf(state.bar));
        // Without bar state the geometry is all zero, and ScrollPartAt then answers -1 for any
        // offset.
        const ScrollInfo* info = FindScrollInfo(state.hwnd, state.bar);
        if (!info)
            return ScrollGeometry {};
        return ComputeScrollGeometry(*area, state.bar == SB_VERT, info->minPos, info->maxPos, info->pos);
    }

    // The part under the last pointer position, -1 when it left the bar.
    int PartUnderPointer()
    {
        RECT area;
        ScrollGeometry g = Geometry(&area);
        POINT p = state.last;
        if (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom)
            return -1;
        return ScrollPartAt(g, g.vertical ? p.y - area.top : p.x - area.left);
    }

    // Takes the window and bar as arguments instead of reading state, because Release sends after
    // state has been cleared. An earlier message may have destroyed the window, hence the check.
    void Send(HWND hwnd, int bar, WPARAM code, int pos)
    {
        if (IsWindow(hwnd))
            SendMessage(hwnd, MessageOf(bar), code, MAKELONG(pos, 0));
    }

    POINT TrackerToWindow(LPARAM lParam)
    {
        // The capture delivers points left of or above the tracker too, so each half is read as
        // signed: 0xFFFB is -5, not 65531.
        POINT p { int(int16_t(LOWORD(uint32_t(lParam)))), int(int16_t(HIWORD(uint32_t(lParam)))) };
        ClientToScreen(state.tracker, &p);
        ScreenToClient(state.hwnd, &p);
        // ScreenToClient gives client coordinates, while bar areas are in window coordinates;
        // adding the client origin converts between them.
        POINT origin = ClientOriginInWindow(state.hwnd);
        return POINT { p.x + origin.x, p.y + origin.y };
    }

    void Repaint()
    {
        if (IsWindow(state.hwnd))
            InvalidateNonClient(state.hwnd, PartOf(state.bar));
    }

    void MouseMove(POINT pt)
    {
        // Must be read before last is overwritten. Arrows and page areas repaint only when the
        // pointer crosses onto another part, as that is when their pressed look can change.
        int before = PartUnderPointer();
        state.last = pt;
        if (state.part != SB_THUMBTRACK) {
            if (PartUnderPointer() != before)
                Repaint();
            return;
        }
        RECT area;
        ScrollGeometry g = Geometry(&area);
        const ScrollInfo* info = FindScrollInfo(state.hwnd, state.bar);
        if (!info)
            return;
        int offset = g.vertical ? pt.y - area.top : pt.x - area.left;
        // Subtracting the grab offset keeps the same spot of the thumb under the pointer: grabbed
        // 5 pixels in, a pointer at offset 47 asks for a thumb starting at 42.
        int pos = ScrollPosFromThumb(g, offset - state.grabOffset, info->minPos, info->maxPos);
        if (pos == state.trackPos)
            return;
        // Stored before sending, since the handler can repaint the bar or end the tracking. The
        // bar's own position is left to the window, which may ignore the drag.
        state.trackPos = pos;
        Repaint();
        Send(state.hwnd, state.bar, SB_THUMBTRACK, pos);
    }

    void Repeat()
    {
        if (state.part == SB_THUMBTRACK)
            return;
        // Replaces the longer first delay with the repeat rate. It precedes the send because the
        // handler may end the tracking and so clear state.tracker.
        SetTimer(state.tracker, REPEAT_TIMER, SCROLL_REPEAT_RATE, nullptr);
        // Sliding off the part pauses the messages, but the timer runs on, so returning to it
        // resumes them.
        if (PartUnderPointer() == state.part)
            Send(state.hwnd, state.bar, WPARAM(state.part), 0);
    }

    void Release()
    {
        // Copied out because End clears state. The final messages go out after the tracker is
        // gone, so their handlers find no tracking active.
        HWND hwnd = state.hwnd;
        int bar = state.bar;
        bool thumb = state.part == SB_THUMBTRACK;
        int pos = state.trackPos;
        ScrollTracker::End();
        if (thumb)
            Send(hwnd, bar, SB_THUMBPOSITION, pos);
        Send(hwnd, bar, SB_ENDSCROLL, 0);
    }

} // namespace

void ScrollTracker::Begin(HWND hwnd, int bar, POINT windowPt)
{
    End();
    const ScrollInfo* info = FindScrollInfo(hwnd, bar);
    if (!info || !RegisterTrackerClass())
        return;
    RECT area = NonClientArea(hwnd, PartOf(bar));
    ScrollGeometry g = ComputeScrollGeometry(area, bar == SB_VERT, info->minPos, info->maxPos, info->pos);
    int offset = g.vertical ? windowPt.y - area.top : windowPt.x - area.left;
    int part = ScrollPartAt(g, offset);
    if (part < 0)
        return;
    HWND tracker
        = CreateWindow(TRACKER_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd, HMENU(), HINSTANCE(), nullptr);
    if (!tracker)
        return;
    // Filled in before the capture and the first message, because TrackerProc handles nothing
    // itself until active is set and the tracker handle matches.
    state = TrackState {};
    state.active = true;
    state.hwnd = hwnd;
    state.bar = bar;
    state.part = part;
    state.tracker = tracker;
    state.last = windowPt;
    state.trackPos = info->pos;
    // Used only when the thumb was grabbed.
    state.grabOffset = offset - g.thumbStart;
    SetCapture(tracker);
    // A quick click (a tap) can bring its release with the press; it was
    // queued for the bar's window before the capture and ends the tracking.
    RouteQueuedLeftRelease(tracker);
    Repaint();
    // Arrows and page areas act at once and then repeat; the thumb sends nothing until it moves.
    // The timer is set first, as the handler may destroy the tracker.
    if (part != SB_THUMBTRACK) {
        SetTimer(tracker, REPEAT_TIMER, SCROLL_REPEAT_DELAY, nullptr);
        Send(hwnd, bar, WPARAM(part), 0);
    }
}

bool ScrollTracker::Active() { return state.active; }

int ScrollTracker::PressedPart(HWND hwnd, int bar, int* pos)
{
    if (!state.active || hwnd != state.hwnd || bar != state.bar)
        return -1;
    if (state.part == SB_THUMBTRACK) {
        if (pos)
            *pos = state.trackPos;
        return SB_THUMBTRACK;
    }
    // An arrow or page area held down looks released while the pointer is elsewhere.
    return PartUnderPointer() == state.part ? state.part : -1;
}

void ScrollTracker::WindowDestroyed(HWND hwnd)
{
    // Losing either the scrolled window or the tracker ends the tracking.
    if (!state.active || (hwnd != state.hwnd && hwnd != state.tracker))
        return;
    // The windows are going away: forget them without sending anything.
    if (GetCapture() == state.tracker)
        ReleaseCapture();
    state = TrackState {};
}

void ScrollTracker::End()
{
    if (!state.active)
        return;
    // State is cleared before the tracker is torn down, so a nested call to End, WindowDestroyed
    // or TrackerProc finds nothing active and does not repeat the work.
    TrackState old = state;
    state = TrackState {};
    if (IsWindow(old.tracker)) {
        KillTimer(old.tracker, REPEAT_TIMER);
        if (GetCapture() == old.tracker)
            ReleaseCapture();
        DestroyWindow(old.tracker);
    }
    if (IsWindow(old.hwnd))
        InvalidateNonClient(old.hwnd, PartOf(old.bar));
}

LRESULT ScrollTracker::TrackerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Covers messages that arrive while the tracker is being created or destroyed, when state does
    // not name it.
    if (!state.active || hwnd != state.tracker)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_MOUSEMOVE:
        MouseMove(TrackerToWindow(lParam));
        return 0;
    case WM_LBUTTONUP:
        state.last = TrackerToWindow(lParam);
        Release();
        return 0;
    case WM_TIMER:
        if (wParam == REPEAT_TIMER)
            Repeat();
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace win

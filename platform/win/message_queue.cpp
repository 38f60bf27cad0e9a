// The one queue of posted messages, and the loop calls. A retrieval takes,
// in order: posted messages (host input is turned into posted messages
// first), WM_QUIT, WM_PAINT for a window with an update region, then
// WM_TIMER for a due timer. Only when nothing is left does the loop wait
// on the back end, at most until the next timer is due. Everything here
// runs on the window thread; a message posted from another thread waits
// in a mailbox of its own, under a lock, and wakes the back end.
#include "platform/win/core.h"
#include "platform/win/delivery_hook.h"
#include "platform/win/layout.h"
#include "platform/win/nonclient.h"
#include "platform/win/user.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace win {

namespace {

    struct QueueState {
        std::deque<MSG> posted;
        bool quitPending = false;
        int quitCode = 0;
        DWORD lastMessageTime = 0;
    };

    QueueState& Q()
    {
        static QueueState state;
        return state;
    }

    // The thread the program starts on, which runs every window.
    const std::thread::id windowThread = std::this_thread::get_id();

    // Posts from other threads; never destroyed, since such a thread may
    // still post while the program ends.
    struct Mailbox {
        std::mutex lock;
        std::vector<MSG> posted;
    };

    Mailbox& Mail()
    {
        static auto* mailbox = new Mailbox;
        return *mailbox;
    }

    // What other threads posted, into the queue in their order; a message
    // for a window that is gone by now is dropped.
    void TakeMail()
    {
        std::vector<MSG> mail;
        {
            Mailbox& box = Mail();
            std::lock_guard<std::mutex> hold(box.lock);
            if (box.posted.empty())
                return;
            mail.swap(box.posted);
        }
        for (MSG& m : mail) {
            if (m.hwnd && !Find(m.hwnd))
                continue;
            m.time = DWORD(Now());
            GetCursorPos(&m.pt);
            PostToQueue(m);
        }
    }

    DeliveryHook& Hook()
    {
        static DeliveryHook hook;
        return hook;
    }

    LRESULT Deliver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool posted)
    {
        Window* w = Find(hwnd);
        if (!w || !w->proc)
            return 0;
        if (Hook())
            Hook()(Delivery { hwnd, msg, wParam, lParam, posted });
        return w->proc(hwnd, msg, wParam, lParam);
    }

    // The button a press message is of, as WM_PARENTNOTIFY names it; 0 for
    // any other message.
    UINT PressedButton(UINT msg)
    {
        switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN:
            return WM_LBUTTONDOWN;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
            return WM_RBUTTONDOWN;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            return WM_MBUTTONDOWN;
        default:
            return 0;
        }
    }

    // A press on a child is told to its parent and to each ancestor above
    // it, with the point in that ancestor's client coordinates, before the
    // child hears it; a window on the way that is WS_EX_NOPARENTNOTIFY
    // keeps it from the windows above.
    void NotifyAncestorsOfPress(const MSG& msg)
    {
        UINT button = PressedButton(msg.message);
        Window* w = Find(msg.hwnd);
        if (!button || !w || !IsChildWindow(w))
            return;
        POINT screen { int16_t(LOWORD(msg.lParam)), int16_t(HIWORD(msg.lParam)) };
        bool nonClient = msg.message == WM_NCLBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN;
        if (!nonClient)
            ClientToScreen(msg.hwnd, &screen);
        while (w && IsChildWindow(w) && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
            HWND parent = w->parent;
            POINT p = screen;
            ScreenToClient(parent, &p);
            SendMessage(parent, WM_PARENTNOTIFY, WPARAM(button), MAKELPARAM(p.x, p.y));
            w = Find(parent); // looked up again: the note may have destroyed it
        }
    }

    bool InRange(UINT msg, UINT first, UINT last) { return (first == 0 && last == 0) || (msg >= first && msg <= last); }

    bool Matches(const MSG& m, HWND filter, UINT first, UINT last)
    {
        return (!filter || m.hwnd == filter) && InRange(m.message, first, last);
    }

    bool Retrieve(MSG* out, HWND filter, UINT first, UINT last, bool remove, bool wait)
    {
        QueueState& q = Q();
        int stalls = 0;
        for (;;) {
            DrainHostEvents();
            for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
                if (Matches(*it, filter, first, last)) {
                    *out = *it;
                    if (remove)
                        q.posted.erase(it);
                    q.lastMessageTime = out->time;
                    return true;
                }
            }
            if (q.quitPending && !filter) {
                *out = MSG {};
                out->message = WM_QUIT;
                out->wParam = WPARAM(q.quitCode);
                if (remove)
                    q.quitPending = false;
                return true;
            }
            if (InRange(WM_PAINT, first, last) && FindPaintMessage(out, filter)) {
                out->time = DWORD(Now());
                return true;
            }
            PresentChanged();
            if (InRange(WM_TIMER, first, last) && FindTimerMessage(out, filter, remove)) {
                q.lastMessageTime = out->time;
                return true;
            }
            if (!wait)
                return false;
            host::Backend* backend = host::Current();
            if (!backend)
                return false;
            host::Event e;
            uint64_t before = Now();
            int timeout = MsUntilNextTimer();
            if (backend->WaitEvent(&e, timeout)) {
                HandleHostEvent(e);
                stalls = 0;
            } else if (timeout != 0 && Now() == before && ++stalls >= 2) {
                // The clock stands still and nothing arrives (a headless back
                // end with nothing left to do): give up rather than spin.
                return false;
            }
        }
    }

    // The character of a key message, next in the queue; none for 0.
    BOOL PostCharFor(const MSG& key, UINT message, int ch)
    {
        if (!ch)
            return FALSE;
        MSG c = key;
        c.message = message;
        c.wParam = WPARAM(ch);
        PostToQueue(c, true);
        return TRUE;
    }

} // namespace

bool OnWindowThread() { return std::this_thread::get_id() == windowThread; }

void PostToQueue(const MSG& msg, bool front)
{
    QueueState& q = Q();
    // Movement reports to the same window are merged, as the latest wins.
    if (!front && msg.message == WM_MOUSEMOVE && !q.posted.empty() && q.posted.back().message == WM_MOUSEMOVE
        && q.posted.back().hwnd == msg.hwnd) {
        q.posted.back() = msg;
        return;
    }
    if (front)
        q.posted.push_front(msg);
    else
        q.posted.push_back(msg);
}

void DropQueuedFor(HWND hwnd)
{
    auto& posted = Q().posted;
    posted.erase(
        std::remove_if(posted.begin(), posted.end(), [&](const MSG& m) { return m.hwnd == hwnd; }), posted.end());
}

bool RouteQueuedLeftRelease(HWND capture)
{
    if (!Find(capture))
        return false;
    for (MSG& m : Q().posted) {
        if (m.message != WM_LBUTTONUP && m.message != WM_NCLBUTTONUP)
            continue;
        POINT p = m.pt; // the pointer when the release was queued
        ScreenToClient(capture, &p);
        m.hwnd = capture;
        m.message = WM_LBUTTONUP;
        m.wParam = 0;
        m.lParam = MAKELPARAM(p.x, p.y);
        return true;
    }
    return false;
}

void ClearQueue()
{
    {
        std::lock_guard<std::mutex> hold(Mail().lock);
        Mail().posted.clear();
    }
    Q().posted.clear();
    Q().quitPending = false;
    Q().quitCode = 0;
}

void DrainHostEvents()
{
    TakeMail();
    host::Backend* backend = host::Current();
    if (!backend)
        return;
    ApplyKeptBeforeDrain();
    host::Event e;
    while (backend->WaitEvent(&e, 0))
        HandleHostEvent(e);
}

} // namespace win

using namespace win;

void win::SetDeliveryHook(DeliveryHook hook) { Hook() = std::move(hook); }

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return Deliver(hwnd, msg, wParam, lParam, false);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!OnWindowThread()) {
        // Under the back end's lock: it is not replaced or destroyed before
        // the wake, and a post after it went is dropped (its windows went
        // with it).
        return host::OnCurrent([&](host::Backend& backend) {
            {
                Mailbox& box = Mail();
                std::lock_guard<std::mutex> hold(box.lock);
                MSG m {};
                m.hwnd = hwnd;
                m.message = msg;
                m.wParam = wParam;
                m.lParam = lParam;
                box.posted.push_back(m);
            }
            backend.Wake();
        })
            ? TRUE
            : FALSE;
    }
    if (hwnd && !Find(hwnd))
        return FALSE;
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = DWORD(Now());
    GetCursorPos(&m.pt);
    PostToQueue(m);
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    Q().quitPending = true;
    Q().quitCode = exitCode;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last)
{
    if (!msg)
        return FALSE;
    if (!Retrieve(msg, hwnd, first, last, true, true)) {
        // No back end to wait on: nothing can ever arrive.
        *msg = MSG {};
        msg->message = WM_QUIT;
    }
    return msg->message != WM_QUIT;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove)
{
    if (!msg)
        return FALSE;
    return Retrieve(msg, hwnd, first, last, (remove & PM_REMOVE) != 0, false) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg)
        return FALSE;
    // Characters with a control meaning come from the key; printable ones
    // arrive from the host as text (so none is produced twice).
    if (msg->message == WM_KEYDOWN) {
        int ch = 0;
        WPARAM vk = msg->wParam;
        bool ctrl = GetKeyState(VK_CONTROL) < 0;
        if (ctrl && vk >= 'A' && vk <= 'Z')
            ch = vk - 'A' + 1;
        else if (vk == VK_TAB)
            ch = 9;
        else if (vk == VK_RETURN)
            ch = 13;
        else if (vk == VK_ESCAPE)
            ch = 27;
        else if (vk == VK_BACK)
            ch = 8;
        return PostCharFor(*msg, WM_CHAR, ch);
    }
    if (msg->message == WM_SYSKEYDOWN) {
        WPARAM vk = msg->wParam;
        int ch = 0;
        if (vk >= 'A' && vk <= 'Z')
            ch = vk - 'A' + 'a';
        else if (vk >= '0' && vk <= '9')
            ch = vk;
        return PostCharFor(*msg, WM_SYSCHAR, ch);
    }
    return FALSE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER) {
        if (TIMERPROC proc = TimerProcOf(msg->hwnd, msg->wParam)) {
            proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
            return 0;
        }
    }
    NotifyAncestorsOfPress(*msg);
    Window* w = Find(msg->hwnd);
    if (!w)
        return 0;
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR: {
        Window* top = TopLevelOf(w);
        if (top && MenuKeyboard(top->handle, *msg))
            return 0;
        break;
    }
    case WM_PAINT: {
        HWND hwnd = msg->hwnd;
        w->beganPaint = false;
        LRESULT r = Deliver(hwnd, WM_PAINT, msg->wParam, msg->lParam, true);
        // A window that ignores its paint would be asked forever.
        if (Window* again = Find(hwnd); again && !again->beganPaint)
            ValidateRect(hwnd, nullptr);
        return r;
    }
    default:
        break;
    }
    return Deliver(msg->hwnd, msg->message, msg->wParam, msg->lParam, true);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

DWORD GetMessageTime() { return Q().lastMessageTime; }

DWORD GetTickCount() { return DWORD(Now()); }

BOOL InSendMessage() { return FALSE; }

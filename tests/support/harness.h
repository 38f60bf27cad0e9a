// The test harness: the whole window system on the headless back end.
// It knows no test framework: failures go to the reporter it is given
// (support::TestHarness in test_harness.h reports them to GoogleTest).
//
//     support::TestHarness h;             // a fresh window manager, clock at 1000 ms
//     HWND w = CreateWindow(...);         // windows as usual
//     h.Click(w, 10, 20);                 // input through the host-event path, then Pump()
//     EXPECT_EQ(h.Pixel(w, 0, 0), RGB(192, 192, 192));
//
// Input calls take points in the client coordinates of the window given
// (negative and outside points allowed), inject host events exactly as a
// real back end delivers them, and then pump until idle: every posted
// message, every paint and every due timer is dispatched and what changed
// is presented. Pixels are read from what was presented.
//
// Modal loops (dialogs, message boxes) run inside a pump. Queue what the
// next modal loop should do BEFORE the input that opens it:
//     h.QueuePress(IDOK);                  // the next modal loop gets WM_COMMAND IDOK
//     h.QueueTypeAndPress("NEWNAME", IDOK);// types into its focus window, then presses
//     h.QueueModal([&](HWND dlg) { ... }); // anything else
// Each action is used by one top-level modal loop, in order. A modal loop
// with nothing queued fails the current test, naming the window's caption
// and the texts of its children, and is ended with IDCANCEL. A loop that
// waits with nothing left to do also fails the test (queue an action with
// QueueIdle to act there instead).
//
// The harness owns the back end; its destructor drops every window without
// sending messages, so it may outlive the objects behind them.
#pragma once

#include "platform/host/headless/headless_backend.h"
#include "platform/win/user.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace support {

// What a pixel read gives outside any window: no real colour has these bits.
constexpr COLORREF CLR_OUTSIDE = 0xFF000000;

class Harness {
public:
    using ModalAction = std::function<void(HWND modalWindow)>;
    using Reporter = std::function<void(const std::string& failure)>;

    Harness(int screenWidth, int screenHeight, Reporter reporter);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    host::HeadlessBackend& Backend() { return *backend; }

    // The loop. Pump dispatches until nothing is left (returns the number of
    // messages dispatched). A translator sees each message first (for
    // instance TranslateAccelerator); true consumes it.
    int Pump();
    void SetTranslator(std::function<bool(MSG&)> translator);
    // WM_QUIT seen by a pump, and its code.
    bool QuitSeen() const { return quitSeen; }
    int QuitCode() const { return quitCode; }

    // The clock: advances, then pumps (one WM_TIMER per due timer).
    void Advance(uint64_t ms);
    uint64_t Now() { return backend->NowMs(); }

    // Mouse, in client coordinates of hwnd; button is kLeft, kRight or
    // kMiddle; mods a set of host::Modifier bits (kShift, kControl, kAlt).
    void MouseMove(HWND hwnd, int x, int y, uint16_t mods = 0);
    void MouseDown(HWND hwnd, int x, int y, int button = host::kLeft, uint16_t mods = 0);
    void MouseUp(HWND hwnd, int x, int y, int button = host::kLeft, uint16_t mods = 0);
    void Click(HWND hwnd, int x, int y, int button = host::kLeft, uint16_t mods = 0);
    void DoubleClick(HWND hwnd, int x, int y, int button = host::kLeft, uint16_t mods = 0);
    void Wheel(HWND hwnd, int x, int y, int steps);
    // The input that `input` gives arrives as one batch, pumped once at
    // the end, as a host delivers a quick tap's press and release.
    void Together(const std::function<void()>& input);

    // Keyboard: virtual keys to the focus window; text as host text events.
    void KeyDown(int vk, uint16_t mods = 0);
    void KeyUp(int vk, uint16_t mods = 0);
    void Key(int vk, uint16_t mods = 0); // down and up
    void TypeText(const std::string& text);

    // The application gains the host's focus on a top-level window, or
    // loses it.
    void Activate(HWND topLevel);
    void Deactivate();

    // Pixels as presented: a client point of any window, or a point of a
    // top-level window's content area (menu bar at the top).
    COLORREF Pixel(HWND hwnd, int x, int y);
    COLORREF ContentPixel(HWND topLevel, int x, int y);
    bool SavePng(HWND topLevel, const std::string& path);

    // A visible top-level window by its caption (exact), or null.
    HWND FindWindow(const std::string& caption);
    // The window's text followed by its children's, one a line.
    static std::string Describe(HWND hwnd);

    // Modal loops.
    void QueueModal(ModalAction action);
    void QueuePress(int id);
    void QueueTypeAndPress(const std::string& text, int id);
    // Posts WM_COMMAND id (as a click of the control with that id) to hwnd.
    static void Press(HWND dialog, int id);
    size_t PendingModalActions() const { return modalActions.size(); }
    // Captions of the modal windows seen so far, in order.
    const std::vector<std::string>& ModalCaptions() const { return modalCaptions; }

    // Runs when a loop would wait with nothing left (instead of failing).
    void QueueIdle(std::function<void()> action);

    void Fail(const std::string& message) { reporter(message); }

private:
    void Mouse(host::EventType type, HWND hwnd, int x, int y, int button, uint16_t mods, int wheel = 0);
    void KeyEvent(host::EventType type, int vk, uint16_t mods);
    void Push(host::Event e);
    void OnModal(HWND modal);
    void OnIdle();

    host::HeadlessBackend* backend = nullptr;
    Reporter reporter;
    std::function<bool(MSG&)> translator;
    std::deque<ModalAction> modalActions;
    std::deque<std::function<void()>> idleActions;
    std::vector<std::string> modalCaptions;
    bool quitSeen = false;
    bool batching = false;
    int quitCode = 0;
    int stalls = 0;
};

} // namespace support

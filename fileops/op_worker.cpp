#include "fileops/op_worker.h"

#include "fileops/op_message.h"
#include "platform/dos/dos.h"
#include "platform/kernel/blocked_call.h"
#include "platform/win/busy_pump.h"
#include "platform/win/user.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// Silence this long since the worker's last sign of life, and a host call
// is taking its time: Escape's question is asked by the window thread.
constexpr DWORD SILENT_MS = 2 * win::BUSY_PUMP_MS;

// What the worker is to look at between steps.
enum : unsigned {
    STOP = 1, // a stop was decided
    ASK = 2, // Escape heard during the work: the question is to be asked
    HOLD = 4, // the window thread asks it itself: the worker waits
};

struct State {
    std::mutex lock;
    std::condition_variable changed;
    // Under lock.
    bool alive = false; // a worker thread runs, given up or not
    bool givenUp = false; // the window thread no longer waits for it
    const std::function<int()>* request = nullptr; // a hand-off waiting
    bool answered = false;
    int answer = 0;
    pid_t thread = 0;
    HWND window = nullptr; // of the job, to wake when a given-up worker ends
    const OpWorker::Shown* shown = nullptr;
    bool catchUp = false; // a test's worker waits for the host to be read

    std::atomic<unsigned> attention { 0 };
    std::atomic<DWORD> lastBeat { 0 };
    std::atomic<const char*> stopCaption { nullptr };
    std::atomic<const char*> stopText { nullptr };

    // The window thread's own.
    int serving = 0; // hand-offs being run
    char drive = 0;
    std::string folders[26]; // the drives' host folders and types when the job began
    int types[26] = {};
    bool titled = false;
    std::string shownTitle;
};

// Never destroyed: a worker given up may come back to it after the program
// has begun to end.
State& S()
{
    static State* state = new State;
    return *state;
}

thread_local bool onWorker = false;

bool Pending(const State& s) { return s.request && !s.answered; }

// The drive whose folder holds path, the deepest when drives nest; 0: none.
char DriveOf(const State& s, const std::string& path)
{
    char best = 0;
    size_t bestLength = 0;
    for (int d = 0; d < 26 && !path.empty(); ++d) {
        const std::string& folder = s.folders[d];
        if (folder.empty() || folder.size() < bestLength || path.compare(0, folder.size(), folder) != 0)
            continue;
        if (path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/') {
            best = char('A' + d);
            bestLength = folder.size();
        }
    }
    return best;
}

// The drive the worker's call under way is on. A call between two files
// names the one on a removable or remote drive, else the one written: a
// disk that is slow to take data holds the copy there.
char StuckDrive()
{
    State& s = S();
    pid_t thread;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        thread = s.thread;
    }
    char best = 0;
    bool bestAway = false;
    for (const std::string& path : thread ? BlockedCallPaths(thread) : std::vector<std::string>()) {
        char drive = DriveOf(s, path);
        if (!drive)
            continue;
        int type = s.types[drive - 'A'] & ~DRIVE_READONLY;
        bool away = type == DRIVE_REMOVABLE || type == DRIVE_REMOTE;
        if (!bestAway || away) {
            best = drive;
            bestAway = away;
        }
    }
    return best ? best : s.drive;
}

void EndTitle(HWND window)
{
    if (S().titled)
        OpWorker::ShowTitle(window, nullptr);
}

// The window thread while the worker works: every BUSY_PUMP_MS it reads
// the host's events and shows the progress; after STALL_MS of silence it
// names the drive. Escape during a count, or with no question to ask, stops
// the job; during the work the worker asks the question at its next step,
// unless it has been silent for SILENT_MS: then the question is asked here
// while the worker, should it come back, waits. Serve is true when the
// worker is to be given up: a stop was decided and the worker is silent.
class Watch {
public:
    explicit Watch(HWND window)
        : window(window)
        , lastPump(GetTickCount())
    {
    }
    bool Serve(bool forced)
    {
        State& s = S();
        DWORD now = GetTickCount();
        bool due = DWORD(now - lastPump) >= DWORD(win::BUSY_PUMP_MS);
        if (!due && !forced)
            return false;
        DWORD quiet = DWORD(now - s.lastBeat.load());
        bool silent = quiet >= SILENT_MS;
        bool escape = win::PumpBusy(0) != FALSE;
        if (due) {
            lastPump = now;
            ShowProgress(silent && quiet >= DWORD(OpWorker::STALL_MS));
        }
        unsigned wanted = s.attention.load();
        if (wanted & STOP)
            return silent;
        if (win::QuitKept()) {
            s.attention.fetch_or(STOP);
            return silent;
        }
        if (!escape && !(silent && (wanted & ASK)))
            return false;
        const char* caption = s.stopCaption.load();
        const char* text = s.stopText.load();
        if (!caption) {
            // Nothing has changed yet (a count), or nothing to ask: a job
            // at work without a progress goes on.
            if (silent || Counting())
                s.attention.fetch_or(STOP);
            return silent;
        }
        if (!silent) {
            s.attention.fetch_or(ASK);
            return false;
        }
        // Taken by the worker meanwhile: it asks.
        if (!escape && !(s.attention.fetch_and(~unsigned(ASK)) & ASK))
            return false;
        s.attention.fetch_and(~unsigned(ASK));
        s.attention.fetch_or(HOLD);
        bool yes = OpMessage(window, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "%s", text) == IDYES;
        if (yes)
            s.attention.fetch_or(STOP);
        s.attention.fetch_and(~unsigned(HOLD));
        return yes;
    }

private:
    bool Counting()
    {
        State& s = S();
        std::lock_guard<std::mutex> hold(s.lock);
        return s.shown && s.shown->Counting();
    }
    void ShowProgress(bool stuck)
    {
        if (stuck) {
            if (!stalled)
                OpWorker::ShowTitle(window, OpWorker::WaitingTitle(window, StuckDrive()).c_str());
            stalled = true;
            return;
        }
        std::string title;
        {
            State& s = S();
            std::lock_guard<std::mutex> hold(s.lock);
            if (s.shown)
                title = s.shown->LiveTitle();
        }
        if (!title.empty())
            OpWorker::ShowTitle(window, title.c_str());
        else if (stalled)
            OpWorker::ShowTitle(window, nullptr);
        stalled = false;
    }

    HWND window;
    DWORD lastPump;
    bool stalled = false;
};

} // namespace

bool OpWorker::OnWorker() { return onWorker; }

bool OpWorker::Run(HWND window, char drive, std::function<void()> body)
{
    if (onWorker) {
        body();
        return true;
    }
    if (!WaitIdle(window))
        return false;
    State& s = S();
    // No worker lives: the view is the window thread's to ask.
    for (int d = 0; d < 26; ++d) {
        s.folders[d] = DosDriveFolder(d);
        s.types[d] = DosDriveType(d);
    }
    s.drive = drive;
    s.attention.store(0);
    s.lastBeat.store(GetTickCount());
    s.stopCaption.store(nullptr);
    s.stopText.store(nullptr);
    {
        std::lock_guard<std::mutex> hold(s.lock);
        s.alive = true;
        s.givenUp = false;
        s.request = nullptr;
        s.answered = false;
        s.thread = 0;
        s.window = window;
        s.shown = nullptr;
        s.catchUp = false;
    }
    win::BusyPumpScope busy;
    auto job = std::make_shared<std::function<void()>>(std::move(body));
    try {
        std::thread([job] {
            onWorker = true;
            State& s = S();
            {
                std::lock_guard<std::mutex> hold(s.lock);
                s.thread = CurrentThreadId();
            }
            try {
                (*job)();
            } catch (...) {
                // A job that cannot finish (no memory) has still ended.
            }
            // What the job holds goes here, before the view is the window's.
            *job = nullptr;
            HWND wake = nullptr;
            {
                std::lock_guard<std::mutex> hold(s.lock);
                s.alive = false;
                s.thread = 0;
                if (s.givenUp)
                    wake = s.window;
                s.changed.notify_all();
            }
            // The window thread takes up what waited for the view.
            if (wake)
                PostMessage(wake, WM_NULL, 0, 0);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the job runs here, as it always could.
        {
            std::lock_guard<std::mutex> hold(s.lock);
            s.alive = false;
        }
        (*job)();
        EndTitle(window);
        return true;
    }

    Watch watch(window);
    std::unique_lock<std::mutex> hold(s.lock);
    for (;;) {
        if (Pending(s)) {
            const std::function<int()>* fn = s.request;
            hold.unlock();
            ++s.serving;
            int answer = (*fn)();
            --s.serving;
            s.lastBeat.store(GetTickCount());
            hold.lock();
            s.answer = answer;
            s.answered = true;
            s.changed.notify_all();
            continue;
        }
        if (!s.alive)
            break;
        s.changed.wait_for(
            hold, std::chrono::milliseconds(win::BUSY_PUMP_MS), [&] { return Pending(s) || !s.alive || s.catchUp; });
        if (Pending(s) || !s.alive)
            continue;
        bool forced = s.catchUp;
        hold.unlock();
        bool giveUp = watch.Serve(forced);
        hold.lock();
        if (forced) {
            s.catchUp = false;
            s.changed.notify_all();
        }
        if (giveUp && s.alive && !Pending(s)) {
            s.givenUp = true;
            s.shown = nullptr;
            s.changed.notify_all();
            hold.unlock();
            EndTitle(window);
            return false;
        }
    }
    hold.unlock();
    EndTitle(window);
    return true;
}

int OpWorker::OnWindow(const std::function<int()>& fn, int fallback)
{
    if (!onWorker)
        return fn();
    State& s = S();
    std::unique_lock<std::mutex> hold(s.lock);
    if (s.givenUp)
        return fallback;
    s.request = &fn;
    s.answered = false;
    s.changed.notify_all();
    s.changed.wait(hold, [&] { return s.answered || s.givenUp; });
    bool answered = s.answered;
    int answer = s.answer;
    s.request = nullptr;
    s.answered = false;
    return answered ? answer : fallback;
}

void OpWorker::OnWindow(const std::function<void()>& fn)
{
    OnWindow(
        [&fn] {
            fn();
            return 0;
        },
        0);
}

bool OpWorker::ViewFree()
{
    if (onWorker)
        return true;
    State& s = S();
    std::lock_guard<std::mutex> hold(s.lock);
    return !s.alive || s.serving > 0;
}

bool OpWorker::Alive()
{
    State& s = S();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.alive;
}

bool OpWorker::WaitEnded(int ms)
{
    State& s = S();
    std::unique_lock<std::mutex> hold(s.lock);
    return s.changed.wait_for(hold, std::chrono::milliseconds(ms), [&] { return !s.alive; });
}

bool OpWorker::WaitIdle(HWND window)
{
    if (onWorker || !Alive())
        return true;
    State& s = S();
    win::BusyPumpScope busy;
    ShowTitle(window, WaitingTitle(window, StuckDrive()).c_str());
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(s.lock);
            if (s.changed.wait_for(hold, std::chrono::milliseconds(win::BUSY_PUMP_MS), [&] { return !s.alive; }))
                break;
        }
        if (win::PumpBusy(0) || win::QuitKept()) {
            EndTitle(window);
            return false;
        }
    }
    EndTitle(window);
    return true;
}

bool OpWorker::StopRequested() { return onWorker && (S().attention.load(std::memory_order_relaxed) & STOP); }

bool OpWorker::Stopping() { return S().attention.load() & STOP; }

void OpWorker::RequestStop()
{
    if (S().serving > 0)
        S().attention.fetch_or(STOP);
}

bool OpWorker::Beat()
{
    if (!onWorker)
        return false;
    State& s = S();
    s.lastBeat.store(GetTickCount(), std::memory_order_relaxed);
    return s.attention.load(std::memory_order_relaxed) != 0;
}

bool OpWorker::TakeEscape() { return S().attention.fetch_and(~unsigned(ASK)) & ASK; }

void OpWorker::Follow(const Shown* shown)
{
    if (!onWorker)
        return;
    State& s = S();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.givenUp)
        s.shown = shown;
}

void OpWorker::CatchUp()
{
    if (!onWorker)
        return;
    State& s = S();
    std::unique_lock<std::mutex> hold(s.lock);
    if (s.givenUp)
        return;
    s.catchUp = true;
    s.changed.notify_all();
    s.changed.wait_for(hold, std::chrono::seconds(5), [&] { return !s.catchUp || s.givenUp; });
}

void OpWorker::SetStopQuestion(const char* caption, const char* text)
{
    S().stopText.store(text);
    S().stopCaption.store(caption);
}

void OpWorker::ShowTitle(HWND window, const char* title)
{
    State& s = S();
    if (!title) {
        if (s.titled)
            win::SetHostTitle(window, nullptr);
        s.titled = false;
        return;
    }
    if (s.titled && s.shownTitle == title)
        return;
    win::SetHostTitle(window, title);
    s.shownTitle = title;
    s.titled = true;
}

std::string OpWorker::WaitingTitle(HWND window, char drive)
{
    char text[256] = "";
    GetWindowText(window, text, sizeof text);
    std::string title = std::string(text) + " - waiting for ";
    if (drive)
        return title + "drive " + drive + ": (Esc gives up)";
    return title + "the disk (Esc gives up)";
}

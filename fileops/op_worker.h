// The one worker thread of the commands that work on the disk: copy, move,
// delete, the counts (the space check's, Info's), New, Rename and Save
// Config. The window thread hands it a job and serves the window until the
// job ends: it reads the host's events as the busy pump does (nothing of
// the program runs meanwhile), and runs what the worker hands back to it
// (a box, a dialog, the title, a refresh) while the worker waits for the
// answer. So every box still comes from the window thread, in the order
// the job asks, and the window draws again however long a host call takes.
//
// The DOS view is not thread-safe, so it belongs to one thread at a time:
// while a worker lives, only the worker calls it, and the window thread
// touches nothing of it except inside a hand-off, while the worker waits.
// ViewFree() tells the window thread when it may.
//
// While the worker works, the window thread reads the host's events every
// BUSY_PUMP_MS on its own and shows the title from the figures the job's
// progress publishes; the worker only looks at a flag between steps and
// hands off when there is something to ask: a stop, or the stop question
// after Escape.
//
// A call that has not returned within STALL_MS: the title says "waiting
// for drive D: (Esc gives up)", D the drive the call is on. Escape asks
// the stop question (a count ends at once), and Yes gives the worker up:
// the window is the user's again at once. The worker goes on alone with
// that one call; every later checkpoint tells it to stop, so it ends the
// stop as a stop ends (a part-written file removed) and starts nothing
// else; every hand-off it asks for then gets its fallback, unshown. A
// quit (SIGTERM, SIGINT) stops a job as Escape and Yes would.
//
// While a worker given up lives, a new job waits for it (the same title;
// Escape drops the job), one job at a time.
#pragma once

#include "platform/base/types.h"

#include <functional>
#include <string>

class OpWorker {
public:
    static constexpr int STALL_MS = 2000;

    // Window thread: runs body on the worker and serves the window until it
    // has ended: true. False when the job never started (Escape while an
    // earlier worker still waited) or the user gave it up. drive: the
    // letter the title names when the stuck call tells none (0: none).
    static bool Run(HWND window, char drive, std::function<void()> body);

    // On the worker: fn on the window thread, which waits for the worker
    // meanwhile; its result. Once the job is given up, fallback, fn unrun.
    // Elsewhere fn runs at once.
    static int OnWindow(const std::function<int()>& fn, int fallback);
    static void OnWindow(const std::function<void()>& fn);
    static bool OnWorker();

    // Whether the window thread may call the DOS view now: no worker lives,
    // or the window thread is serving it.
    static bool ViewFree();
    // Window thread: waits until no worker lives, as a job does; false when
    // the user gave the wait up (Escape) or the program is to end.
    static bool WaitIdle(HWND window);
    // Tests and the program's end: whether a worker given up still runs,
    // and a wait of at most ms for it to end.
    static bool Alive();
    static bool WaitEnded(int ms);

    // On the worker: the user (or a quit) asked to stop.
    static bool StopRequested();
    // Window thread: the job is to stop (the user said so in a hand-off);
    // should the worker then fall silent, it is given up.
    static void RequestStop();
    // On the worker: what a stop asks once the work has begun, as the
    // message box's caption and text; null: a stop ends at once (a count).
    static void SetStopQuestion(const char* caption, const char* text);

    // A job's progress as the window thread shows it while the job works.
    // It is read on the window thread: what it reads is published
    // atomically.
    class Shown {
    public:
        virtual ~Shown() = default;
        // The title now; empty: none to show yet.
        virtual std::string LiveTitle() const = 0;
        // Still counting: Escape ends the job at once, unasked.
        virtual bool Counting() const = 0;
    };
    // On the worker: the progress the title follows from now on; null:
    // none (the title is then left as it is).
    static void Follow(const Shown* shown);
    // On the worker, between steps: a sign of life, which the window
    // thread's "waiting for" goes by; true when the window thread waits for
    // a hand-off (a stop, or Escape's question to ask).
    static bool Beat();
    // Window thread, inside a hand-off: Escape was heard during the work
    // and its question is still to be asked; true once.
    static bool TakeEscape();
    // Either thread: a stop was decided.
    static bool Stopping();
    // Tests, on the worker: the window thread reads the host's events now,
    // as it would while a step takes its time, and has when this returns.
    static void CatchUp();

    // Window thread: the progress title, shown when it changed; null shows
    // the window's own text again.
    static void ShowTitle(HWND window, const char* title);
    // "Tarvolin - waiting for drive D: (Esc gives up)".
    static std::string WaitingTitle(HWND window, char drive);
};

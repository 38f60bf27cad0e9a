#include "platform/dos/drive_worker.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace dos {

namespace {

    struct Work {
        std::mutex lock;
        std::condition_variable ended;
        bool done = false;
        bool late = false;
    };

    constexpr int KINDS = int(WorkKind::COUNT);

    std::mutex& SlotLock()
    {
        // Never destroyed: a thread stuck past exit may still come back to it.
        static std::mutex* lock = new std::mutex;
        return *lock;
    }

    // The step under way for each drive and kind; leaked on purpose.
    std::shared_ptr<Work>* Slots()
    {
        static auto* slots = new std::shared_ptr<Work>[26 * KINDS];
        return slots;
    }

    bool Wait(Work& work, int waitMs)
    {
        std::unique_lock<std::mutex> hold(work.lock);
        if (waitMs < 0)
            work.ended.wait(hold, [&] { return work.done; });
        else
            work.ended.wait_for(hold, std::chrono::milliseconds(waitMs), [&] { return work.done; });
        if (!work.done)
            work.late = true;
        return work.done;
    }

    // The step on a detached thread of its own; null when no thread is to
    // be had.
    std::shared_ptr<Work> Launch(std::function<void()> step)
    {
        auto work = std::make_shared<Work>();
        try {
            std::thread([work, step = std::move(step)] {
                try {
                    step();
                } catch (...) {
                    // A step that cannot finish (no memory) has still ended.
                }
                std::lock_guard<std::mutex> hold(work->lock);
                work->done = true;
                work->ended.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            return nullptr;
        }
        return work;
    }

    // What is left of waitMs since started (negative: no limit).
    int Left(std::chrono::steady_clock::time_point started, int waitMs)
    {
        if (waitMs < 0)
            return waitMs;
        auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        return spent.count() >= waitMs ? 0 : waitMs - int(spent.count());
    }

} // namespace

bool RunForDrive(int drive, WorkKind kind, std::function<void()> step, int waitMs, bool endedCounts)
{
    if (drive < 0 || drive >= 26)
        return false;
    auto started = std::chrono::steady_clock::now();
    std::shared_ptr<Work> pending;
    {
        std::lock_guard<std::mutex> hold(SlotLock());
        pending = Slots()[drive * KINDS + int(kind)];
    }
    if (pending) {
        {
            std::lock_guard<std::mutex> hold(pending->lock);
            if (!pending->done && pending->late)
                return false;
        }
        if (!Wait(*pending, waitMs))
            return false;
        if (endedCounts) {
            std::lock_guard<std::mutex> hold(SlotLock());
            Slots()[drive * KINDS + int(kind)].reset();
            return true;
        }
        waitMs = Left(started, waitMs);
    }
    // No thread to be had: the drive counts as not answering this time.
    std::shared_ptr<Work> work = Launch(std::move(step));
    {
        std::lock_guard<std::mutex> hold(SlotLock());
        Slots()[drive * KINDS + int(kind)] = work;
    }
    if (!work)
        return false;
    if (!Wait(*work, waitMs))
        return false; // stays under way, for the next call to find
    std::lock_guard<std::mutex> hold(SlotLock());
    if (Slots()[drive * KINDS + int(kind)] == work)
        Slots()[drive * KINDS + int(kind)].reset();
    return true;
}

std::vector<bool> RunTogether(std::vector<std::function<void()>> steps, int waitMs)
{
    auto started = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<Work>> works;
    for (auto& step : steps)
        works.push_back(Launch(std::move(step)));
    std::vector<bool> inTime;
    for (auto& work : works)
        inTime.push_back(work && Wait(*work, Left(started, waitMs)));
    return inTime;
}

void ForgetDriveWork(int drive)
{
    std::lock_guard<std::mutex> hold(SlotLock());
    for (int i = 0; i < 26; ++i)
        if (drive < 0 || drive == i)
            for (int k = 0; k < KINDS; ++k)
                Slots()[i * KINDS + k].reset();
}

} // namespace dos

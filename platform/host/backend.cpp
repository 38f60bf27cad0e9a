#include "platform/host/backend.h"

#include <mutex>

namespace host {

namespace {
    // The back end in use, and the lock other threads take to reach it.
    // Never destroyed: a thread may still post while the program ends.
    struct Slot {
        std::mutex lock;
        std::unique_ptr<Backend> backend;
    };

    Slot& TheSlot()
    {
        static auto* slot = new Slot;
        return *slot;
    }

    // The back end still in use when the program ends goes then, as a
    // static would, but under the lock.
    struct EndAtExit {
        ~EndAtExit() { SetCurrent(nullptr); }
    };
} // namespace

// Read on the window thread, which alone replaces the back end, so the
// read needs no lock.
Backend* Current() { return TheSlot().backend.get(); }

void SetCurrent(std::unique_ptr<Backend> backend)
{
    // Made with the first back end, so it ends where that static did.
    static EndAtExit endAtExit;
    Slot& slot = TheSlot();
    {
        std::lock_guard<std::mutex> hold(slot.lock);
        slot.backend.swap(backend);
    }
    // No other thread can hold the old one now: it is used only under the
    // lock. Its end may take a while, so it ends outside it.
    backend.reset();
}

bool OnCurrent(const std::function<void(Backend&)>& use)
{
    Slot& slot = TheSlot();
    std::lock_guard<std::mutex> hold(slot.lock);
    if (!slot.backend)
        return false;
    use(*slot.backend);
    return true;
}

} // namespace host

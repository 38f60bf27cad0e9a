// The busy pump: host events read without dispatching anything.
#include "platform/win/busy_pump.h"

#include "platform/win/core.h"

#include <algorithm>
#include <vector>

namespace win {

namespace {

    struct BusyState {
        int depth = 0;
        std::vector<host::Event> kept; // in arrival order
        std::vector<HWND> titled; // windows whose host title was changed
    };

    BusyState& B()
    {
        static BusyState state;
        return state;
    }

    bool Lasting(host::EventType t) { return t == host::EventType::CloseRequested || t == host::EventType::Quit; }

    // A later resize or move of the same window replaces the one kept; a
    // second close request or quit adds nothing.
    void Keep(const host::Event& e)
    {
        auto& kept = B().kept;
        bool replaces = e.type == host::EventType::Resized || e.type == host::EventType::Moved || Lasting(e.type);
        if (replaces) {
            auto same = std::find_if(kept.begin(), kept.end(),
                [&](const host::Event& k) { return k.type == e.type && k.window == e.window; });
            if (same != kept.end()) {
                if (!Lasting(e.type)) {
                    kept.erase(same);
                    kept.push_back(e);
                }
                return;
            }
        }
        kept.push_back(e);
    }

    // Applies what was kept; the close requests and the quit only when all
    // is applied.
    void ApplyKept(bool all)
    {
        auto& kept = B().kept;
        std::vector<host::Event> now;
        std::vector<host::Event> later;
        for (const host::Event& e : kept)
            (all || !Lasting(e.type) ? now : later).push_back(e);
        kept = std::move(later);
        for (const host::Event& e : now)
            HandleHostEvent(e);
    }

    void ShowTitle(HWND topLevel, const std::string* title)
    {
        Window* w = Find(topLevel);
        host::Backend* backend = host::Current();
        if (!w || IsChildWindow(w) || !w->hostId || !backend)
            return;
        backend->SetTitle(w->hostId, title ? *title : w->text);
    }

    // One host event while busy; true for Escape going down.
    bool Serve(const host::Event& e)
    {
        switch (e.type) {
        case host::EventType::Exposed:
            HandleHostEvent(e); // marks the last frame to be shown again
            return false;
        case host::EventType::Resized:
        case host::EventType::Moved:
        case host::EventType::FocusGained:
        case host::EventType::FocusLost:
        case host::EventType::CloseRequested:
        case host::EventType::Quit:
            Keep(e);
            return false;
        case host::EventType::KeyDown:
            NoteDroppedInput(e);
            return e.key == VK_ESCAPE;
        default:
            NoteDroppedInput(e);
            return false;
        }
    }

} // namespace

void ApplyKeptBeforeDrain()
{
    if (!B().kept.empty())
        ApplyKept(false);
}

void ForgetBusyState() { B() = BusyState {}; }

} // namespace win

using namespace win;

void win::BeginBusyPump() { ++B().depth; }

void win::EndBusyPump()
{
    BusyState& b = B();
    if (b.depth == 0 || --b.depth > 0)
        return;
    std::vector<HWND> titled = std::move(b.titled);
    b.titled.clear();
    for (HWND h : titled)
        ShowTitle(h, nullptr);
    ApplyKept(true);
}

BOOL win::IsBusyPumping() { return B().depth > 0; }

BOOL win::PumpBusy(int waitMs)
{
    host::Backend* backend = host::Current();
    if (!backend)
        return FALSE;
    bool escape = false;
    host::Event e;
    bool got = backend->WaitEvent(&e, std::max(waitMs, 0));
    while (got) {
        escape = Serve(e) || escape;
        got = backend->WaitEvent(&e, 0);
    }
    PresentChanged();
    // Outside a busy time nothing waits for an end to apply it.
    if (B().depth == 0)
        ApplyKept(true);
    return escape ? TRUE : FALSE;
}

BOOL win::QuitKept()
{
    const auto& kept = B().kept;
    bool quit
        = std::any_of(kept.begin(), kept.end(), [](const host::Event& e) { return e.type == host::EventType::Quit; });
    return quit ? TRUE : FALSE;
}

void win::SetHostTitle(HWND topLevel, LPCSTR title)
{
    auto& titled = B().titled;
    if (title) {
        if (std::find(titled.begin(), titled.end(), topLevel) == titled.end())
            titled.push_back(topLevel);
        std::string text = title;
        ShowTitle(topLevel, &text);
    } else {
        titled.erase(std::remove(titled.begin(), titled.end(), topLevel), titled.end());
        ShowTitle(topLevel, nullptr);
    }
}

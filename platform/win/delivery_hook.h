// A watch on every message a window procedure receives, and whether it was
// sent (SendMessage) or came from the queue (DispatchMessage): tests check
// whole message sequences with it. No hook is installed otherwise.
#pragma once

#include "platform/win/user.h"

#include <functional>

namespace win {

struct Delivery {
    HWND hwnd;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool posted = false; // from the queue, not SendMessage
};

// Called before the window procedure runs; an empty hook removes it.
using DeliveryHook = std::function<void(const Delivery&)>;
void SetDeliveryHook(DeliveryHook hook);

} // namespace win

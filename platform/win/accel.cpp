// Accelerator tables and their translation in the message loop.
#include "platform/win/menu_tracker.h"
#include "platform/win/user.h"

#include <unordered_map>
#include <vector>

namespace win {

namespace {

    struct AccelRegistry {
        std::unordered_map<uint32_t, std::vector<ACCEL>> tables;
        uint32_t next = 1;
    };

    AccelRegistry& Registry()
    {
        static AccelRegistry registry;
        return registry;
    }

    bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

    bool Matches(const ACCEL& entry, const MSG& msg)
    {
        if (entry.fVirt & FVIRTKEY) {
            if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
                return false;
            if (entry.key != msg.wParam)
                return false;
            return ((entry.fVirt & FSHIFT) != 0) == KeyDown(VK_SHIFT)
                && ((entry.fVirt & FCONTROL) != 0) == KeyDown(VK_CONTROL)
                && ((entry.fVirt & FALT) != 0) == KeyDown(VK_MENU);
        }
        // A character entry: the code already carries Shift and Control;
        // Alt turns the character into WM_SYSCHAR.
        UINT wanted = (entry.fVirt & FALT) ? WM_SYSCHAR : WM_CHAR;
        return msg.message == wanted && entry.key == msg.wParam;
    }

} // namespace

} // namespace win

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    if (count < 0 || (count > 0 && !entries))
        return HACCEL();
    auto& registry = win::Registry();
    uint32_t value = registry.next++;
    if (value == 0)
        value = registry.next++;
    registry.tables[value] = std::vector<ACCEL>(entries, entries + count);
    return HACCEL(value);
}

BOOL DestroyAcceleratorTable(HACCEL accel) { return win::Registry().tables.erase(accel.value) ? TRUE : FALSE; }

int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg)
{
    // An open menu takes every key first.
    if (!msg || !IsWindow(hwnd) || win::MenuTracker::Active())
        return 0;
    auto& tables = win::Registry().tables;
    auto it = tables.find(accel.value);
    if (it == tables.end())
        return 0;
    // The table may go away while the command runs: copy the id first.
    for (const ACCEL& entry : it->second) {
        if (win::Matches(entry, *msg)) {
            WORD cmd = entry.cmd;
            SendMessage(hwnd, WM_COMMAND, WPARAM(cmd), MAKELPARAM(0, 1));
            return 1;
        }
    }
    return 0;
}

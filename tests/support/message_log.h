// Every message the watched windows receive, whether sent or from the
// queue, checked as a whole sequence against a table:
//
//     support::MessageLog log({ main });
//     ...
//     EXPECT_EQ(log.Mismatch({ Sent(WM_CLEARSELECTION, 0, 2), Sent(WM_REFRESH, 1, 0),
//                   Optional(Sent(WM_UPDATEMENU)) }), "");
//
// Only the kinds of message the table names are compared (and those given
// besides it, to say that none of them comes), so painting, timers and the
// like do not get in the way unless listed.
// A wParam or lParam left out matches any value; an optional entry may be
// missing. On a mismatch both sequences are described.
#pragma once

#include "platform/win/delivery_hook.h"

#include <optional>
#include <string>
#include <vector>

namespace support {

enum class Via { ANY, SENT, POSTED };

struct Expected {
    UINT msg = 0;
    Via via = Via::ANY;
    std::optional<WPARAM> wParam;
    std::optional<LPARAM> lParam;
    bool optional = false;
};

inline Expected Sent(UINT msg, std::optional<WPARAM> wParam = {}, std::optional<LPARAM> lParam = {})
{
    return Expected { msg, Via::SENT, wParam, lParam };
}
inline Expected Posted(UINT msg, std::optional<WPARAM> wParam = {}, std::optional<LPARAM> lParam = {})
{
    return Expected { msg, Via::POSTED, wParam, lParam };
}
inline Expected Either(UINT msg, std::optional<WPARAM> wParam = {}, std::optional<LPARAM> lParam = {})
{
    return Expected { msg, Via::ANY, wParam, lParam };
}
inline Expected Optional(Expected e)
{
    e.optional = true;
    return e;
}

class MessageLog {
public:
    // Watches the given windows (every window when none is given) from now
    // until the log goes; one log at a time.
    explicit MessageLog(std::vector<HWND> windows = {});
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    void Clear() { entries.clear(); }
    // "" when the logged messages of the table's kinds, and of the kinds in
    // `alsoCompared` (which then must not come beyond the table's entries),
    // are the table's, in order; otherwise what was expected and what came.
    std::string Mismatch(const std::vector<Expected>& expected, const std::vector<UINT>& alsoCompared = {}) const;

    std::vector<win::Delivery> entries;

private:
    std::vector<HWND> windows;
};

} // namespace support

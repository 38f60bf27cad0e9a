/*
 * Records the deliveries reported through the window layer's hook and checks them against a table
 * of expected messages. The constructor installs a hook that appends to entries; Mismatch copies
 * out the kinds under comparison and lets Sequence match that copy against the whole table. The
 * Describe functions are needed only when that fails, to print both sides. The log must outlive
 * its hook, so the destructor takes the hook out.
 */
#include "tests/support/message_log.h"

#include "res/filer_messages.h"

#include <algorithm>
#include <sstream>

namespace support {

namespace {

    // An empty wParam or lParam in the table is a wildcard, while a given 0 is compared, since the
    // test is on the optional and not on its value.
    bool Matches(const win::Delivery& d, const Expected& e)
    {
        return d.msg == e.msg && (e.via == Via::ANY || (e.via == Via::POSTED) == d.posted)
            && (!e.wParam || *e.wParam == d.wParam) && (!e.lParam || *e.lParam == d.lParam);
    }

    // Whether got[i...] is expected[j...], optional entries taken or not.
    bool Sequence(const std::vector<win::Delivery>& got, size_t i, const std::vector<Expected>& expected, size_t j)
    {
        // Messages left over after the last table entry are a mismatch.
        if (j == expected.size())
            return i == got.size();
        // Skipping comes first and taking the entry is the fallback, because either choice may
        // turn out wrong later. With the table A optional, A: a log of one A matches by skipping,
        // a log of two only by taking.
        if (expected[j].optional && Sequence(got, i, expected, j + 1))
            return true;
        return i < got.size() && Matches(got[i], expected[j]) && Sequence(got, i + 1, expected, j + 1);
    }

    std::string Hex(long v)
    {
        std::ostringstream out;
        out << "0x" << std::hex << v;
        return out.str();
    }

    // The name of a message the tests meet often, else its number.
    std::string Name(UINT msg)
    {
        struct Known {
            UINT msg;
            const char* name;
        };
        static const Known known[] = {
            { WM_CREATE, "WM_CREATE" },
            { WM_DESTROY, "WM_DESTROY" },
            { WM_SIZE, "WM_SIZE" },
            { WM_ACTIVATE, "WM_ACTIVATE" },
            { WM_SETFOCUS, "WM_SETFOCUS" },
            { WM_KILLFOCUS, "WM_KILLFOCUS" },
            { WM_PAINT, "WM_PAINT" },
            { WM_CLOSE, "WM_CLOSE" },
            { WM_COMMAND, "WM_COMMAND" },
            { WM_TIMER, "WM_TIMER" },
            { WM_KEYDOWN, "WM_KEYDOWN" },
            { WM_CHAR, "WM_CHAR" },
            { WM_MOUSEMOVE, "WM_MOUSEMOVE" },
            { WM_LBUTTONDOWN, "WM_LBUTTONDOWN" },
            { WM_LBUTTONUP, "WM_LBUTTONUP" },
            { WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK" },
            { WM_RBUTTONDOWN, "WM_RBUTTONDOWN" },
            { WM_RBUTTONUP, "WM_RBUTTONUP" },
            { WM_REFRESH, "WM_REFRESH" },
            { WM_CLEARSELECTION, "WM_CLEARSELECTION" },
            { WM_UPDATEMENU, "WM_UPDATEMENU" },
            { WM_DROPCOPY, "WM_DROPCOPY" },
            { WM_DROPMOVE, "WM_DROPMOVE" },
        };
        for (const Known& k : known)
            if (k.msg == msg)
                return k.name;
        return Hex(msg);
    }

    std::string Describe(const Expected& e)
    {
        std::string s = e.via == Via::SENT ? "sent " : e.via == Via::POSTED ? "posted " : "";
        s += Name(e.msg) + " (" + (e.wParam ? std::to_string(*e.wParam) : "*") + ", "
            + (e.lParam ? std::to_string(*e.lParam) : "*") + ")";
        return e.optional ? s + " optional" : s;
    }

    std::string Describe(const win::Delivery& d)
    {
        return std::string(d.posted ? "posted " : "sent ") + Name(d.msg) + " (" + std::to_string(d.wParam) + ", "
            + std::to_string(d.lParam) + ") to window " + std::to_string(d.hwnd.value);
    }

}

MessageLog::MessageLog(std::vector<HWND> watched)
    : windows(std::move(watched))
{
    // The hook holds a pointer to this log, so it must not stay installed after the log is
    // destroyed.
    win::SetDeliveryHook([this](const win::Delivery& d) {
        if (windows.empty() || std::find(windows.begin(), windows.end(), d.hwnd) != windows.end())
            entries.push_back(d);
    });
}

MessageLog::~MessageLog() { win::SetDeliveryHook({}); }

std::string MessageLog::Mismatch(const std::vector<Expected>& expected, const std::vector<UINT>& alsoCompared) const
{
    // Entries are kept by message number alone, so one that was posted instead of sent, or has a
    // wrong parameter, stays in and fails the match. With both lists empty nothing is kept and the
    // result is "".
    std::vector<win::Delivery> got;
    for (const win::Delivery& d : entries)
        if (std::any_of(expected.begin(), expected.end(), [&](const Expected& e) { return e.msg == d.msg; })
            || std::find(alsoCompared.begin(), alsoCompared.end(), d.msg) != alsoCompared.end())
            got.push_back(d);
    if (Sequence(got, 0, expected, 0))
        return "";
    std::string out = "expected:\n";
    for (const Expected& e : expected)
        out += "  " + Describe(e) + "\n";
    out += "got:\n";
    for (const win::Delivery& d : got)
        out += "  " + Describe(d) + "\n";
    return out;
}

} // namespace support

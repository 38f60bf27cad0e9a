// A window class that logs every message it gets, for the window manager's
// tests. Handlers can be added per message.
#pragma once

#include "platform/win/user.h"
#include "tests/support/test_harness.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test {

struct Logged {
    HWND hwnd;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class Recorder {
public:
    using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

    Recorder();
    ~Recorder();

    // Registers a class with the given styles and background.
    void Register(const char* name, UINT style = 0, HBRUSH background = HBRUSH());
    HWND Top(const char* cls, DWORD style, int x, int y, int w, int h, const char* text = "Top", HWND owner = HWND());
    HWND Child(const char* cls, HWND parent, int x, int y, int w, int h, int id = 0, DWORD style = 0);

    void On(UINT msg, Handler h) { handlers[msg] = std::move(h); }
    // The logged messages of the given kinds (all when empty), in order.
    std::vector<Logged> Only(std::initializer_list<UINT> kinds) const;
    std::vector<UINT> Messages(std::initializer_list<UINT> kinds) const;
    void Clear() { log.clear(); }

    std::vector<Logged> log;

private:
    static LRESULT Proc(HWND, UINT, WPARAM, LPARAM);
    std::map<UINT, Handler> handlers;
};

} // namespace test

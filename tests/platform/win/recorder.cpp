/*
 * Gives all test window classes one window procedure, which logs a message and then passes it to
 * the handler set for it or to DefWindowProc. The procedure is static, so it reaches the log and
 * the handlers through a file-wide pointer that the recorder sets when built and resets when
 * destroyed. Only one recorder should therefore live at a time, and a class has to be registered
 * before windows are made from it.
 */
#include "recorder.h"

namespace test {

namespace {
    Recorder* current = nullptr;
}

Recorder::Recorder() { current = this; }

Recorder::~Recorder() { current = nullptr; }

LRESULT Recorder::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!current)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    // Logged before the handler runs, so messages sent from inside a handler come after the one
    // that caused them.
    current->log.push_back(Logged { hwnd, msg, wParam, lParam });
    auto it = current->handlers.find(msg);
    if (it != current->handlers.end())
        return it->second(hwnd, wParam, lParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void Recorder::Register(const char* name, UINT style, HBRUSH background)
{
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = &Recorder::Proc;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

HWND Recorder::Top(const char* cls, DWORD style, int x, int y, int w, int h, const char* text, HWND owner)
{
    return CreateWindow(cls, text, style, x, y, w, h, owner, HMENU(), HINSTANCE(), nullptr);
}

HWND Recorder::Child(const char* cls, HWND parent, int x, int y, int w, int h, int id, DWORD style)
{
    // For a child window the menu argument carries the control id.
    return CreateWindow(
        cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, HMENU(uint32_t(id)), HINSTANCE(), nullptr);
}

std::vector<Logged> Recorder::Only(std::initializer_list<UINT> kinds) const
{
    std::vector<Logged> out;
    for (const Logged& l : log) {
        bool keep = kinds.size() == 0;
        for (UINT k : kinds)
            keep = keep || l.msg == k;
        if (keep)
            out.push_back(l);
    }
    return out;
}

std::vector<UINT> Recorder::Messages(std::initializer_list<UINT> kinds) const
{
    std::vector<UINT> out;
    for (const Logged& l : Only(kinds))
        out.push_back(l.msg);
    return out;
}

} // namespace test

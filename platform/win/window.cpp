/*
 * Keeps the registries of windows and window classes that the window calls share, and walks the
 * window tree for them. The tables own the records; callers get bare pointers that last until the
 * record is removed, so code that sends a message has to look its handle up again. Tree walks go
 * from handle to handle through the same lookup. Windows point straight at their class record,
 * which is why a class is replaced or unregistered only while no window uses it.
 */
#include "platform/win/window.h"

#include "platform/win/user.h"

#include <algorithm>
#include <map>
#include <strings.h>
#include <unordered_map>

namespace win {

namespace {

    // Orders class names without regard to case, so "Edit" and "EDIT" are one key.
    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const
        {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        }
    };

    struct Tables {
        std::unordered_map<uint32_t, std::unique_ptr<Window>> windows;
        std::map<std::string, std::unique_ptr<WindowClass>, NoCase> classes;
        std::vector<HWND> topLevels;
        uint32_t nextHandle = 1;
    };

    Tables& T()
    {
        // Built on the first call, so static initialisers elsewhere can already register classes.
        static Tables tables;
        return tables;
    }

} // namespace

Window* Find(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    auto it = T().windows.find(hwnd.value);
    return it == T().windows.end() ? nullptr : it->second.get();
}

// Window handles stay within 16 bits, as messages carry them in one word
// (WM_COMMAND's LParam). Numbers are not reused until they wrap.
HWND NewWindowHandle()
{
    Tables& t = T();
    // 65536 tries visit every number from 1 to 65535, so falling out of the loop means all are
    // taken; the caller then gets a null handle.
    for (int tries = 0; tries < 0x10000; ++tries) {
        uint32_t v = t.nextHandle;
        t.nextHandle = t.nextHandle >= 0xFFFF ? 1 : t.nextHandle + 1;
        if (!t.windows.count(v))
            return HWND(v);
    }
    return HWND();
}

Window* AddWindow(std::unique_ptr<Window> w)
{
    // Taken before the assignment below empties the unique_ptr.
    Window* raw = w.get();
    T().windows[w->handle.value] = std::move(w);
    return raw;
}

// Frees the record, so pointers to it end here. A parent's list of children is not touched:
// DestroyTree unlinks the child first.
void RemoveWindow(HWND hwnd)
{
    auto& tops = T().topLevels;
    tops.erase(std::remove(tops.begin(), tops.end(), hwnd), tops.end());
    T().windows.erase(hwnd.value);
}

// A copy, sorted because the hash map has no fixed order; it stays valid while windows come and
// go.
std::vector<HWND> AllWindows()
{
    std::vector<HWND> out;
    for (auto& [value, w] : T().windows)
        out.push_back(HWND(value));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<HWND>& TopLevels() { return T().topLevels; }

WindowClass* FindWindowClass(const char* name)
{
    // Such a name is a number in pointer form and must not reach the string comparison.
    if (!name || IS_INTRESOURCE(name))
        return nullptr;
    auto it = T().classes.find(name);
    return it == T().classes.end() ? nullptr : it->second.get();
}

bool IsChildWindow(const Window* w) { return (w->style & WS_CHILD) != 0; }

// If a parent no longer resolves, the walk ends at the last window found, which is then still a
// child.
Window* TopLevelOf(Window* w)
{
    while (w && IsChildWindow(w)) {
        Window* parent = Find(w->parent);
        if (!parent)
            break;
        w = parent;
    }
    return w;
}

// A window counts as its own ancestor. Owner links are not followed, so a dialog is not below its
// owner.
bool IsAncestor(const Window* ancestor, const Window* w)
{
    while (w) {
        if (w == ancestor)
            return true;
        if (!IsChildWindow(w))
            return false;
        w = Find(w->parent);
    }
    return false;
}

// A parent that no longer resolves makes the answer false.
bool IsReallyVisible(const Window* w)
{
    while (w) {
        if (!(w->style & WS_VISIBLE))
            return false;
        if (!IsChildWindow(w))
            return true;
        w = Find(w->parent);
    }
    return false;
}

bool IsReallyEnabled(const Window* w)
{
    while (w) {
        if (w->style & WS_DISABLED)
            return false;
        if (!IsChildWindow(w))
            return true;
        w = Find(w->parent);
    }
    return false;
}

void ClearWindowTables()
{
    T().windows.clear();
    T().topLevels.clear();
    // Handle numbers go on, so a handle kept from before finds nothing.
}

} // namespace win

using namespace win;

BOOL RegisterClass(const WNDCLASS* wc)
{
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc)
        return FALSE;
    // A name in use fails; an unused class of that name gives way to the
    // new record (a test registers its classes afresh).
    if (WindowClass* old = FindWindowClass(wc->lpszClassName)) {
        for (auto& [value, w] : T().windows) {
            if (w->cls == old)
                return FALSE;
        }
        T().classes.erase(old->name);
    }
    auto cls = std::make_unique<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->wc = *wc;
    // The caller's string may go away; this one lives in the heap record, which stays put when the
    // unique_ptr moves.
    cls->wc.lpszClassName = cls->name.c_str();
    cls->wc.lpszMenuName = nullptr; // FIXME: class menus by name are not kept
    std::string key = cls->name;
    T().classes[key] = std::move(cls);
    return TRUE;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    WindowClass* cls = FindWindowClass(className);
    if (!cls)
        return FALSE;
    for (auto& [value, w] : T().windows) {
        if (w->cls == cls)
            return FALSE; // still in use
    }
    T().classes.erase(cls->name);
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* out)
{
    WindowClass* cls = FindWindowClass(className);
    if (!cls || !out)
        return FALSE;
    *out = cls->wc;
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buf, int size)
{
    Window* w = Find(hwnd);
    if (!w || !w->cls || !buf || size <= 0)
        return 0;
    // Leaves room for the end mark: "Button" with size 5 gives "Butt" and returns 4.
    int n = std::min<int>(int(w->cls->name.size()), size - 1);
    std::copy_n(w->cls->name.data(), n, buf);
    buf[n] = 0;
    return n;
}

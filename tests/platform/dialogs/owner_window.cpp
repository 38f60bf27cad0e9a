/*
 * Supplies the window that owns the dialogs under test and the builder for their templates.
 * OwnerWindow creates, activates and focuses a real window whose procedure records focus changes
 * in a log shared by all instances. TemplateBuilder collects texts and controls, and Get ties them
 * into one template just before use.
 */
#include "owner_window.h"

namespace test {

namespace {

    LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS)
            OwnerWindow::FocusLog().push_back(msg);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }

} // namespace

std::vector<UINT>& OwnerWindow::FocusLog()
{
    static std::vector<UINT> log;
    return log;
}

OwnerWindow::OwnerWindow(support::TestHarness& h, int x, int y, int w, int h2)
{
    WNDCLASS wc;
    wc.lpfnWndProc = OwnerProc;
    wc.hbrBackground = HBRUSH(uint32_t(COLOR_WINDOW + 1));
    wc.lpszClassName = "TestOwner";
    RegisterClass(&wc);
    hwnd = CreateWindow(
        "TestOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, w, h2, HWND(), HMENU(), HINSTANCE(), nullptr);
    h.Activate(hwnd);
    SetFocus(hwnd);
    h.Pump();
    // Drops the messages caused by the activation above, so a test sees just the focus changes it
    // brings about itself.
    FocusLog().clear();
}

TemplateBuilder::TemplateBuilder(const char* caption, int x, int y, int cx, int cy, const char* cls, DWORD style)
{
    texts.reserve(64);
    texts.push_back(caption);
    texts.push_back(cls);
    t.style = style;
    t.x = x;
    t.y = y;
    t.cx = cx;
    t.cy = cy;
}

TemplateBuilder& TemplateBuilder::Add(
    int id, const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy)
{
    resource::DialogControl c;
    c.id = id;
    c.className = cls;
    c.text = text;
    c.style = style | WS_CHILD | WS_VISIBLE;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    controls.push_back(c);
    return *this;
}

// The pointers are set here because Add can reallocate the controls and a copied builder has its
// own storage. The result holds until the builder is changed, copied over or destroyed.
const resource::DialogTemplate* TemplateBuilder::Get()
{
    t.caption = texts[0].c_str();
    t.className = texts[1].c_str();
    t.controls = controls.data();
    t.controlCount = int(controls.size());
    return &t;
}

} // namespace test

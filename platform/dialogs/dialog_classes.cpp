// The window classes of the dialog manager, and the backdrop classes: those
// whose windows are drawn behind the controls (group boxes and any class a
// program adds).
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialog_state.h"
#include "platform/win/user.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace dialogs {

namespace {

    LRESULT DialogClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        return DefDlgProc(hwnd, msg, wParam, lParam);
    }

    // A class already registered under this name is kept, which lets CreateFromTemplate run
    // RegisterStandardClasses before each dialog.
    void Register(const char* name, WNDPROC proc, UINT style, int background, LPCSTR cursor = IDC_ARROW)
    {
        WNDCLASS wc;
        if (GetClassInfo(HINSTANCE(), name, &wc))
            return;
        wc = WNDCLASS();
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.hCursor = LoadCursor(HINSTANCE(), cursor);
        // Class brushes are given as colour index plus one, so index 0 still differs from no
        // brush; a background of -1, as STATIC and BUTTON pass, leaves the class without one.
        wc.hbrBackground = background >= 0 ? HBRUSH(uint32_t(background + 1)) : HBRUSH();
        wc.lpszClassName = name;
        RegisterClass(&wc);
    }

} // namespace

void RegisterStandardClasses()
{
    Register(DIALOG_CLASS, DialogClassProc, 0, COLOR_WINDOW);
    Register("STATIC", StaticProc, 0, -1);
    Register("EDIT", EditProc, 0, COLOR_WINDOW, IDC_IBEAM);
    Register("BUTTON", ButtonProc, 0, -1);
}

namespace {

    // Held in a function so that the list is built on first use, whatever order the program's
    // static objects start in.
    std::vector<std::string>& Backdrops()
    {
        static std::vector<std::string> names;
        return names;
    }

    bool SameName(const std::string& a, const char* b)
    {
        size_t n = std::strlen(b);
        if (a.size() != n)
            return false;
        // The casts keep characters above 127 from reaching tolower as negative values, which it
        // does not accept.
        for (size_t i = 0; i < n; ++i)
            if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i]))
                return false;
        return true;
    }

} // namespace

void AddBackdropClass(const char* className)
{
    for (const std::string& n : Backdrops())
        if (SameName(n, className))
            return;
    Backdrops().push_back(className);
}

// BUTTON is settled by its type bits alone, before the added names are looked at: a style of 0x27
// masks to 0x07 and counts as a group box, while a push button never does.
bool IsBackdrop(HWND control)
{
    char name[64] = "";
    GetClassName(control, name, sizeof name);
    if (SameName("BUTTON", name))
        return (GetWindowLong(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    for (const std::string& n : Backdrops())
        if (SameName(n, name))
            return true;
    return false;
}

} // namespace dialogs

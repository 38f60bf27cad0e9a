// Entry 11 and the class registrations.
#include "platform/bwcc/bwcc.h"
#include "platform/bwcc/bwcc_look.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/win/user.h"

namespace bwcc {

namespace {

    // Registers the custom control classes, skipping a name that is already registered so that
    // repeated calls do no harm, and supplies the one face brush that the dialog class and
    // BWCCGetPattern share.
    void Register(const char* name, WNDPROC proc, HBRUSH background)
    {
        WNDCLASS wc;
        if (GetClassInfo(HINSTANCE(), name, &wc))
            return;
        wc = WNDCLASS();
        wc.lpfnWndProc = proc;
        wc.hCursor = LoadCursor(HINSTANCE(), IDC_ARROW);
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        RegisterClass(&wc);
    }

} // namespace

HBRUSH FaceBrush()
{
    // Created on the first call and kept from then on. Every caller gets the same handle, so
    // deleting it would spoil the dialog background too.
    static HBRUSH brush = CreateSolidBrush(win::LOOK_FACE);
    return brush;
}

void RegisterClasses()
{
    dialogs::RegisterStandardClasses();
    Register(BORDLGCLASS, DialogProc, FaceBrush());
    // The controls get no background brush because they fill their whole client area when
    // painting.
    Register(BUTTON_CLASS, ButtonProc, HBRUSH());
    Register(SHADE_CLASS, ShadeProc, HBRUSH());
    Register(CHECK_CLASS, CheckProc, HBRUSH());
    dialogs::AddBackdropClass(SHADE_CLASS);
}

} // namespace bwcc

UINT BWCCGetVersion()
{
    bwcc::RegisterClasses();
    return 0x0200;
}

BOOL BWCCInit()
{
    bwcc::RegisterClasses();
    return TRUE;
}

HBRUSH BWCCGetPattern() { return bwcc::FaceBrush(); }

// Message parameters that do not fit: LPARAM is 32 bits and WPARAM 16, so
// pointers (CREATESTRUCT, text buffers, DRAWITEMSTRUCT) and device-context
// handles travel as tokens looked up in side tables. A sender registers the
// value for the duration of its SendMessage (the Scoped forms); a receiver
// turns the token back. A stale or unknown token gives null.
//
// WM_NCCREATE and WM_CREATE: LParam is a pointer token for the CREATESTRUCT:
//     auto* cs = static_cast<CREATESTRUCT*>(win::PointerFromLParam(lParam));
// WM_SETTEXT: LParam a token for the const char* text; WM_GETTEXT: WParam the
// buffer size, LParam a token for the char* buffer. WM_ERASEBKGND and
// WM_CTLCOLOR: WParam a device-context word (win::DCFromWParam).
#pragma once

#include "platform/win/user.h"

namespace win {

LPARAM LParamFromPointer(const void* p);
void* PointerFromLParam(LPARAM token);
void ReleasePointerParam(LPARAM token);

WPARAM WParamFromDC(HDC dc);
HDC DCFromWParam(WPARAM word);
void ReleaseDCParam(WPARAM word);

class ScopedPointerParam {
public:
    explicit ScopedPointerParam(const void* p)
        : token(LParamFromPointer(p))
    {
    }
    ~ScopedPointerParam() { ReleasePointerParam(token); }
    ScopedPointerParam(const ScopedPointerParam&) = delete;
    ScopedPointerParam& operator=(const ScopedPointerParam&) = delete;
    LPARAM Get() const { return token; }

private:
    LPARAM token;
};

class ScopedDCParam {
public:
    explicit ScopedDCParam(HDC dc)
        : word(WParamFromDC(dc))
    {
    }
    ~ScopedDCParam() { ReleaseDCParam(word); }
    ScopedDCParam(const ScopedDCParam&) = delete;
    ScopedDCParam& operator=(const ScopedDCParam&) = delete;
    WPARAM Get() const { return word; }

private:
    WPARAM word;
};

} // namespace win

// Basic types, handles, points and rectangles, and the macros that pack and
// unpack them: the ground floor every platform service and the program
// share. Sizes follow the 16-bit system: WPARAM is 16 bits, LPARAM 32 bits,
// a mouse point packs x low and y high.
#pragma once

#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using UINT = uint16_t;
using BOOL = int;
using WPARAM = uint16_t;
using LPARAM = int32_t;
using LRESULT = int32_t;
using COLORREF = uint32_t;
using LPSTR = char*;
using LPCSTR = const char*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// A handle is an opaque number looked up in its service's registry; 0 is
// none. A stale handle finds nothing and the call fails cleanly.
template <typename Tag> struct Handle {
    uint32_t value = 0;
    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) { }
    constexpr explicit Handle(uint32_t v)
        : value(v)
    {
    }
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator!() const { return value == 0; }
    friend constexpr bool operator==(Handle a, Handle b) { return a.value == b.value; }
    friend constexpr bool operator!=(Handle a, Handle b) { return a.value != b.value; }
    friend constexpr bool operator<(Handle a, Handle b) { return a.value < b.value; }
};

using HWND = Handle<struct HwndTag>;
using HDC = Handle<struct HdcTag>;
// Pens, brushes, fonts, bitmaps and regions share one registry, as
// SelectObject and DeleteObject take any of them.
using HGDIOBJ = Handle<struct GdiObjTag>;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;
using HICON = Handle<struct HiconTag>;
using HCURSOR = HICON;
using HMENU = Handle<struct HmenuTag>;
using HACCEL = Handle<struct HaccelTag>;
using HINSTANCE = Handle<struct HinstanceTag>;

struct POINT {
    int x = 0;
    int y = 0;
};
struct SIZE {
    int cx = 0;
    int cy = 0;
};
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

constexpr WORD LOWORD(uint32_t l) { return WORD(l & 0xFFFF); }
constexpr WORD HIWORD(uint32_t l) { return WORD((l >> 16) & 0xFFFF); }
constexpr LPARAM MAKELPARAM(int lo, int hi)
{
    return LPARAM((uint32_t(uint16_t(lo))) | (uint32_t(uint16_t(hi)) << 16));
}
constexpr LPARAM MAKELONG(int lo, int hi) { return MAKELPARAM(lo, hi); }
constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(uint8_t(r)) | (COLORREF(uint8_t(g)) << 8) | (COLORREF(uint8_t(b)) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xFF); }

// A resource name is a string or a number (MAKEINTRESOURCE).
inline LPCSTR MAKEINTRESOURCE(int id) { return reinterpret_cast<LPCSTR>(uintptr_t(uint16_t(id))); }
inline bool IS_INTRESOURCE(LPCSTR p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }

// An accelerator table's entry, as the resource compiler writes it and the
// window manager reads it.
struct ACCEL {
    BYTE fVirt = 0; // FVIRTKEY for a virtual key; otherwise a character code
    WORD key = 0;
    WORD cmd = 0;
};

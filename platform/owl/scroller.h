// TScroller: scrolling of a window in units. Positions and ranges are kept
// in 32 bits; the range is clamped to 0 … MAX_RANGE and mapped onto the
// 16-bit scroll bar through a scale (1 while the range fits the bar), so
// nothing overflows on the way and the range can be widened later.
#pragma once

#include "platform/win/user.h"

class TWindow;

class TScroller {
public:
    static constexpr long MAX_RANGE = 32767;
    static constexpr long BAR_MAX = 32767;

    TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange);

    TWindow* Window; // back-pointer
    long XPos = 0;
    long YPos = 0;
    long XRange = 0;
    long YRange = 0;
    int XUnit = 1;
    int YUnit = 1;
    long XLine = 1;
    long YLine = 1;
    long XPage = 1;
    long YPage = 1;
    // The largest range SetRange keeps; a window with more rows than 16 bits
    // can count raises it, and the bar still maps through BarScale.
    long MaxRange = MAX_RANGE;
    bool TrackMode = true; // follow the thumb while it is dragged
    bool HasHScrollBar = false;
    bool HasVScrollBar = false;

    void SetUnits(int xUnit, int yUnit);
    // Clamps to 0 … MaxRange, updates the bars and keeps the position
    // inside.
    void SetRange(long xRange, long yRange);
    // Recomputes the pages from the client size (on WM_SIZE).
    void SetPageSize();
    void SetSBarRange();
    void ScrollTo(long x, long y);
    void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }
    // Scroll-bar requests (WM_HSCROLL / WM_VSCROLL code and thumb value).
    void HScroll(WPARAM code, int thumbPos);
    void VScroll(WPARAM code, int thumbPos);
    // Moves the origin of a paint by the position; restores it after.
    void BeginView(HDC dc, PAINTSTRUCT& ps);
    void EndView();

    // The scale between positions and the 16-bit bar for a range.
    static long BarScale(long range);

private:
    // The position a scroll-bar request asks for on one axis.
    long Target(WPARAM code, int thumbPos, long pos, long line, long page, long range) const;
    long Clamp(long v, long range) const { return v < 0 ? 0 : (v > range ? range : v); }
    long ClampRange(long r) const { return Clamp(r, MaxRange); }
    void UpdateBars();
};

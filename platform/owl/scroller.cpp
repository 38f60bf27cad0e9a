/*
 * Keeps a scroll position in units and turns it into scroll bar settings and a shifted drawing
 * origin. A scroll request passes through Target, which works out the wanted position, and
 * ScrollTo, which clamps it, invalidates the window and moves the thumbs. At the next paint
 * BeginView multiplies the position by the unit size to get pixels.
 */
#include "platform/owl/scroller.h"

#include "platform/gdi/gdi.h"
#include "platform/owl/window.h"
#include "platform/win/user.h"

TScroller::TScroller(TWindow* window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window)
    , XRange(xRange < 0 ? 0 : (xRange > MAX_RANGE ? MAX_RANGE : xRange))
    , YRange(yRange < 0 ? 0 : (yRange > MAX_RANGE ? MAX_RANGE : yRange))
    , XUnit(xUnit > 0 ? xUnit : 1)
    , YUnit(yUnit > 0 ? yUnit : 1)
{
    // The style is read only here, so it must include the scroll bar bits before the scroller is
    // constructed.
    if (Window) {
        HasHScrollBar = (Window->Attr.Style & WS_HSCROLL) != 0;
        HasVScrollBar = (Window->Attr.Style & WS_VSCROLL) != 0;
    }
}

// Rounds up so that range / scale fits the bar: a range of 100000 gives scale 4 and a bar end of
// 25000.
long TScroller::BarScale(long range) { return range <= BAR_MAX ? 1 : (range + BAR_MAX - 1) / BAR_MAX; }

void TScroller::SetUnits(int xUnit, int yUnit)
{
    XUnit = xUnit > 0 ? xUnit : 1;
    YUnit = yUnit > 0 ? yUnit : 1;
}

void TScroller::SetRange(long xRange, long yRange)
{
    XRange = ClampRange(xRange);
    YRange = ClampRange(yRange);
    SetSBarRange();
    // Scrolling to the present position clamps it to the new range: position 50 becomes 20 when
    // the range shrinks to 20.
    ScrollTo(XPos, YPos);
}

void TScroller::SetPageSize()
{
    if (!Window || !Window->HWindow)
        return;
    RECT rc;
    GetClientRect(Window->HWindow, &rc);
    long w = rc.right - rc.left, h = rc.bottom - rc.top;
    // A partly visible unit is not counted: 205 pixels at 20 per unit give a page of 10. The
    // minimum of 1 keeps page scrolling moving in a tiny window.
    XPage = w / XUnit > 1 ? w / XUnit : 1;
    YPage = h / YUnit > 1 ? h / YUnit : 1;
}

void TScroller::SetSBarRange()
{
    if (!Window || !Window->HWindow)
        return;
    HWND hwnd = Window->HWindow;
    if (HasHScrollBar)
        SetScrollRange(hwnd, SB_HORZ, 0, int(XRange / BarScale(XRange)), TRUE);
    if (HasVScrollBar)
        SetScrollRange(hwnd, SB_VERT, 0, int(YRange / BarScale(YRange)), TRUE);
    UpdateBars();
}

void TScroller::UpdateBars()
{
    if (!Window || !Window->HWindow)
        return;
    HWND hwnd = Window->HWindow;
    if (HasHScrollBar)
        SetScrollPos(hwnd, SB_HORZ, int(XPos / BarScale(XRange)), TRUE);
    if (HasVScrollBar)
        SetScrollPos(hwnd, SB_VERT, int(YPos / BarScale(YRange)), TRUE);
}

void TScroller::ScrollTo(long x, long y)
{
    long nx = Clamp(x, XRange), ny = Clamp(y, YRange);
    // A request at the end of the range changes nothing and causes no repaint.
    if (nx == XPos && ny == YPos)
        return;
    XPos = nx;
    YPos = ny;
    if (Window && Window->HWindow) {
        InvalidateRect(Window->HWindow, nullptr, TRUE);
        UpdateBars();
    }
}

// The result may lie outside the range, since ScrollTo clamps it. Codes not listed keep the
// position.
long TScroller::Target(WPARAM code, int thumbPos, long pos, long line, long page, long range) const
{
    // The codes are the same on both bars (SB_LINEUP is SB_LINELEFT ...).
    switch (code) {
    case SB_LINEUP:
        return pos - line;
    case SB_LINEDOWN:
        return pos + line;
    case SB_PAGEUP:
        return pos - page;
    case SB_PAGEDOWN:
        return pos + page;
    case SB_THUMBTRACK:
        if (!TrackMode)
            return pos;
        [[fallthrough]];
    case SB_THUMBPOSITION: {
        // The bar's end stands for the range's end, which a scaled bar
        // cannot reach exactly when the range is not a multiple of the scale.
        long scale = BarScale(range);
        // With range 100001 the scale is 4 and the bar ends at 25000: thumb 100 gives 400, and
        // thumb 25000 gives 100001 instead of 100000.
        return thumbPos >= range / scale ? range : long(thumbPos) * scale;
    }
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return range;
    default:
        return pos;
    }
}

void TScroller::HScroll(WPARAM code, int thumbPos)
{
    ScrollTo(Target(code, thumbPos, XPos, XLine, XPage, XRange), YPos);
}

void TScroller::VScroll(WPARAM code, int thumbPos)
{
    ScrollTo(XPos, Target(code, thumbPos, YPos, YLine, YPage, YRange));
}

void TScroller::BeginView(HDC dc, PAINTSTRUCT& ps)
{
    long ox = XPos * XUnit, oy = YPos * YUnit;
    SetWindowOrg(dc, int(ox), int(oy));
    // The paint rectangle moves with the origin, so Paint can compare it directly with unscrolled
    // drawing coordinates.
    ps.rcPaint.left += int(ox);
    ps.rcPaint.right += int(ox);
    ps.rcPaint.top += int(oy);
    ps.rcPaint.bottom += int(oy);
}

void TScroller::EndView() { }

// A device context: where drawing lands on a surface, with the objects and
// modes the calls use. Logical points map to the surface by
// surface = logical - windowOrg + viewportOrg + origin.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/object_table.h"
#include "platform/gdi/surface.h"

#include <vector>

namespace gdi {

struct DcState {
    HPEN pen;
    HBRUSH brush;
    HFONT font;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_TOP | TA_LEFT;
    POINT viewportOrg;
    POINT windowOrg;
    POINT position;
    bool hasUserClip = false;
    std::vector<RECT> userClip; // device coordinates, disjoint
};

class DeviceContext {
public:
    DeviceContext();

    // Rebinds the DC to a surface with its origin and clip (surface rects).
    void Bind(Surface* target, POINT org, const std::vector<RECT>& clip);
    Surface* Target() const { return surface; }
    POINT Origin() const { return origin; }

    // The clip in surface coordinates, disjoint, inside the surface.
    const std::vector<RECT>& Clip();
    const RECT& ClipBox();
    void ClipChanged() { clipValid = false; }

    int ToSurfaceX(int x) const { return x - state.windowOrg.x + state.viewportOrg.x + origin.x; }
    int ToSurfaceY(int y) const { return y - state.windowOrg.y + state.viewportOrg.y + origin.y; }
    int ToDeviceX(int x) const { return x - state.windowOrg.x + state.viewportOrg.x; }
    int ToDeviceY(int y) const { return y - state.windowOrg.y + state.viewportOrg.y; }
    RECT ToSurface(const RECT& logical) const;

    // The current objects, falling back to the defaults if one went stale.
    const PenData& Pen();
    const BrushData& Brush();
    const FontData& Font();

    DcState state;
    std::vector<DcState> saved;
    bool memory = false;
    HBITMAP bitmap; // memory DCs: the selected bitmap

private:
    void Recompute();

    Surface* surface = nullptr;
    POINT origin;
    std::vector<RECT> baseClip;
    std::vector<RECT> clip;
    RECT clipBox;
    bool clipValid = false;
    int clipWidth = 0;
    int clipHeight = 0;
};

} // namespace gdi

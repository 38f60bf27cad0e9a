/*
 * Holds a context's drawing state and works out its visible clip on demand. Bind and ClipChanged
 * only mark the cached clip stale, and the next Clip or ClipBox call rebuilds it from the base
 * clip, the surface bounds and the user clip.
 */
#include "platform/gdi/device_context.h"

#include "platform/gdi/clip.h"

namespace gdi {

DeviceContext::DeviceContext()
{
    ObjectTable& table = ObjectTable::Get();
    state.pen = table.Stock(BLACK_PEN);
    state.brush = table.Stock(WHITE_BRUSH);
    state.font = table.Stock(SYSTEM_FONT);
}

void DeviceContext::Bind(Surface* target, POINT org, const std::vector<RECT>& rects)
{
    surface = target;
    origin = org;
    baseClip = rects;
    clipValid = false;
}

const std::vector<RECT>& DeviceContext::Clip()
{
    // The size is compared too, so a surface resized after Bind still gets a fresh clip.
    if (!clipValid || !surface || surface->width != clipWidth || surface->height != clipHeight)
        Recompute();
    return clip;
}

const RECT& DeviceContext::ClipBox()
{
    // Called to refresh clipBox, not for its result.
    Clip();
    return clipBox;
}

void DeviceContext::Recompute()
{
    clip.clear();
    clipWidth = surface ? surface->width : 0;
    clipHeight = surface ? surface->height : 0;
    RECT bounds { 0, 0, clipWidth, clipHeight };
    // The bound rectangles may overlap; made disjoint, they keep an inverting operation from
    // hitting a pixel twice.
    std::vector<RECT> base = MakeDisjoint(IntersectList(baseClip, bounds));
    if (state.hasUserClip) {
        for (const RECT& user : state.userClip) {
            // The origin turns device into surface coordinates. Both lists are disjoint, so the
            // pieces are as well.
            std::vector<RECT> part = IntersectList(base, Offset(user, origin.x, origin.y));
            clip.insert(clip.end(), part.begin(), part.end());
        }
    } else {
        clip = std::move(base);
    }
    clipBox = BoundsOf(clip);
    clipValid = true;
}

RECT DeviceContext::ToSurface(const RECT& logical) const
{
    RECT r = Normalized(logical);
    return RECT { ToSurfaceX(r.left), ToSurfaceY(r.top), ToSurfaceX(r.right), ToSurfaceY(r.bottom) };
}

const PenData& DeviceContext::Pen()
{
    ObjectTable& table = ObjectTable::Get();
    GdiObject* object = table.Find(state.pen, ObjectKind::PEN);
    if (!object)
        object = table.Find(table.Stock(BLACK_PEN));
    return object->pen;
}

const BrushData& DeviceContext::Brush()
{
    ObjectTable& table = ObjectTable::Get();
    GdiObject* object = table.Find(state.brush, ObjectKind::BRUSH);
    if (!object)
        object = table.Find(table.Stock(WHITE_BRUSH));
    return object->brush;
}

const FontData& DeviceContext::Font()
{
    ObjectTable& table = ObjectTable::Get();
    GdiObject* object = table.Find(state.font, ObjectKind::FONT);
    if (!object)
        object = table.Find(table.Stock(SYSTEM_FONT));
    return object->font;
}

} // namespace gdi

// System cursors, drawn here as 32 x 32 images, and the current cursor.
// A system cursor reaches the host as its system shape; any other as its
// image.
#include "platform/gdi/surface.h"
#include "platform/host/backend.h"
#include "platform/win/core.h"
#include "platform/win/cursor.h"
#include "platform/win/user.h"

#include <map>

namespace win {

namespace {

    constexpr uint32_t BLACK = 0x000000, WHITE = 0xFFFFFF;

    // One state for the process: system caches the handles made so far by id, and the cursor shows
    // while showCount is 0 or more.
    struct CursorState {
        std::map<int, HCURSOR> system;
        HCURSOR current;
        int showCount = 0;
    };

    CursorState& C()
    {
        static CursorState state;
        return state;
    }

    gdi::IconImage BlankImage()
    {
        gdi::IconImage img;
        img.width = img.height = 32;
        img.color.assign(32 * 32, BLACK);
        // A mask of 1 is transparent, so the image starts out fully see-through.
        img.mask.assign(32 * 32, 1);
        return img;
    }

    // Draws one opaque pixel by clearing its mask; points outside the image are ignored, so the
    // shapes need no clipping of their own.
    void Put(gdi::IconImage& img, int x, int y, uint32_t color)
    {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height)
            return;
        img.color[size_t(y * img.width + x)] = color;
        img.mask[size_t(y * img.width + x)] = 0;
    }

    gdi::IconImage Arrow()
    {
        gdi::IconImage img = BlankImage();
        // A white arrow with a black outline, its tip at (0, 0).
        for (int y = 0; y < 17; ++y) {
            // The head widens by one pixel a row to 12 at y = 11, then narrows by two: 10 at y =
            // 12, down to 2 at y = 16.
            int width = y < 12 ? y + 1 : 12 - (y - 11) * 2;
            for (int x = 0; x < width && x <= y; ++x)
                Put(img, x, y, (x == 0 || x == width - 1 || y == 16) ? BLACK : WHITE);
        }
        for (int y = 11; y < 20; ++y) {
            // The tail moves right one pixel every two rows, from x = 4 at y = 11 to x = 8 at y =
            // 19. Drawn after the head, it overwrites the rows they share.
            int x = 4 + (y - 11) / 2;
            Put(img, x, y, BLACK);
            Put(img, x + 1, y, WHITE);
            Put(img, x + 2, y, WHITE);
            Put(img, x + 3, y, BLACK);
        }
        return img;
    }

    gdi::IconImage Hourglass()
    {
        gdi::IconImage img = BlankImage();
        for (int x = 6; x < 22; ++x) {
            Put(img, x, 2, BLACK);
            Put(img, x, 3, BLACK);
            Put(img, x, 25, BLACK);
            Put(img, x, 26, BLACK);
        }
        for (int y = 4; y < 25; ++y) {
            // d is the distance from the nearer end of the glass, greatest at the waist. At y = 4
            // the sides are at 7 and 20; at y = 14, d is 10 and they close to 13 and 14.
            int d = y < 14 ? y - 4 : 24 - y;
            int left = 7 + d * 6 / 10, right = 20 - d * 6 / 10;
            for (int x = left; x <= right; ++x)
                Put(img, x, y, (x == left || x == right) ? BLACK : WHITE);
        }
        img.hotX = 14;
        img.hotY = 14;
        return img;
    }

    gdi::IconImage IBeam()
    {
        gdi::IconImage img = BlankImage();
        for (int y = 4; y < 22; ++y)
            Put(img, 8, y, BLACK);
        for (int x = 5; x < 12; ++x) {
            // The column of the stem is left out, so both end strokes have a gap in the middle.
            if (x != 8) {
                Put(img, x, 3, BLACK);
                Put(img, x, 22, BLACK);
            }
        }
        img.hotX = 8;
        img.hotY = 12;
        return img;
    }

    gdi::IconImage Cross()
    {
        gdi::IconImage img = BlankImage();
        // Runs from 4 to 28, giving 12 pixels on either side of the hot spot at 16.
        for (int i = 4; i < 29; ++i) {
            Put(img, i, 16, BLACK);
            Put(img, 16, i, BLACK);
        }
        img.hotX = 16;
        img.hotY = 16;
        return img;
    }

    // Searches the cache backwards, from handle to id. 0 means the handle is not a cached system
    // cursor, and sends ApplyCursor on to the image.
    int SystemIdOf(HCURSOR cursor)
    {
        for (auto& [id, h] : C().system) {
            if (h == cursor)
                return id;
        }
        return 0;
    }

    void ApplyCursor()
    {
        host::Backend* b = host::Current();
        if (!b)
            return;
        CursorState& c = C();
        // A null cursor and a negative show count both hide the pointer; the current handle is
        // kept for when the count rises again.
        if (!c.current || c.showCount < 0) {
            b->SetCursor(nullptr);
            return;
        }
        switch (SystemIdOf(c.current)) {
        case IDC_ARROW_ID:
            b->SetSystemCursor(host::SystemCursor::Arrow);
            return;
        case IDC_WAIT_ID:
            b->SetSystemCursor(host::SystemCursor::Wait);
            return;
        case IDC_IBEAM_ID:
            b->SetSystemCursor(host::SystemCursor::IBeam);
            return;
        case IDC_CROSS_ID:
            b->SetSystemCursor(host::SystemCursor::Cross);
            return;
        default:
            break;
        }
        const gdi::IconImage* img = gdi::GetIconImage(c.current);
        // Without an image the host is not called and keeps the shape it had.
        if (!img)
            return;
        host::CursorImage shape;
        shape.width = img->width;
        shape.height = img->height;
        shape.hotX = img->hotX;
        shape.hotY = img->hotY;
        // The shape points into the icon's own pixel arrays and holds no copy of them.
        shape.color = img->color.data();
        shape.mask = img->mask.data();
        b->SetCursor(&shape);
    }

} // namespace

// Draws a cursor on first request and returns the cached handle afterwards. SystemIdOf compares
// handles, so a second handle for the same id would break its match.
HCURSOR SystemCursor(int idcId)
{
    CursorState& c = C();
    auto it = c.system.find(idcId);
    if (it != c.system.end())
        return it->second;
    gdi::IconImage img;
    switch (idcId) {
    case IDC_ARROW_ID:
        img = Arrow();
        break;
    case IDC_WAIT_ID:
        img = Hourglass();
        break;
    case IDC_IBEAM_ID:
        img = IBeam();
        break;
    case IDC_CROSS_ID:
        img = Cross();
        break;
    default:
        return HCURSOR();
    }
    HCURSOR h = gdi::CreateIconFromImage(img);
    // A failed creation is not cached, so the next call tries again.
    if (h)
        c.system[idcId] = h;
    return h;
}

void ShowClassCursor(HWND hwnd)
{
    Window* w = Find(hwnd);
    // With no window, class or class cursor, the current cursor stays as it is.
    if (w && w->cls && w->cls->wc.hCursor)
        SetCursor(w->cls->wc.hCursor);
}

} // namespace win

using namespace win;

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR prev = C().current;
    // Stored before ApplyCursor, which reads it from the shared state. With no host the choice is
    // still remembered.
    C().current = cursor;
    ApplyCursor();
    return prev;
}

HCURSOR GetCursor() { return C().current; }

int ShowCursor(BOOL show)
{
    // Calls add up: two hides take the count from 0 to -2, and one show brings it only to -1,
    // still hidden.
    C().showCount += show ? 1 : -1;
    ApplyCursor();
    return C().showCount;
}

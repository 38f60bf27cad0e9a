// The load calls: icons and cursors made once per picture and shared,
// bitmaps made anew for each caller, menus and accelerator tables built
// from their templates.
#include "platform/gdi/surface.h"
#include "platform/resource/resource.h"
#include "platform/win/cursor.h"
#include "platform/win/user.h"

#include <map>
#include <utility>
#include <vector>

namespace resource {

namespace {

    // Shared icons and cursors by picture. Never released: every holder
    // may keep its handle for the whole run.
    std::map<const Picture*, HICON>& SharedIcons()
    {
        // The map is a function-local static, built on first use, so a load call made during
        // start-up finds it ready.
        static std::map<const Picture*, HICON> icons;
        return icons;
    }

    // Returns the one icon for a picture, making it on first request. The key is the picture's
    // address, so two calls share a handle only when FindPicture gives them the same record. A
    // null picture gives a null handle.
    HICON SharedIcon(const Picture* picture)
    {
        if (!picture)
            return HICON();
        auto& icons = SharedIcons();
        auto it = icons.find(picture);
        // A remembered handle counts only while gdi still has an image for it; otherwise the icon
        // is made again below and the entry is overwritten.
        if (it != icons.end() && gdi::GetIconImage(it->second))
            return it->second;
        gdi::IconImage image;
        image.width = picture->width;
        image.height = picture->height;
        image.hotX = picture->hotX;
        image.hotY = picture->hotY;
        size_t n = size_t(picture->width) * size_t(picture->height);
        image.color.resize(n);
        image.mask.resize(n);
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x) {
                // Rows lie one after another from y = 0; in a picture 32 wide, x = 3 and y = 2
                // gives index 67.
                size_t i = size_t(y) * size_t(picture->width) + size_t(x);
                bool clear = PictureTransparent(*picture, x, y);
                // A mask of 1 marks a transparent pixel, whose color is set to 0 and not read from
                // the picture.
                image.mask[i] = clear ? 1 : 0;
                image.color[i] = clear ? 0 : PicturePixel(*picture, x, y);
            }
        HICON icon = gdi::CreateIconFromImage(image);
        icons[picture] = icon;
        return icon;
    }

    // Appends the run of template items at this depth to menu and leaves pos on the first item
    // that isn't part of it. With depths 0, 1, 1, 0 and a popup first, the inner call takes items
    // 1 and 2 and stops at 3, which the outer loop then appends. Returns menu, or null on failure,
    // when the caller must destroy the partly filled menu.
    HMENU BuildMenu(const MenuTemplate& t, int& pos, int depth, HMENU menu)
    {
        while (pos < t.itemCount && t.items[pos].depth == depth) {
            const MenuItem& item = t.items[pos++];
            if (item.flags & MF_POPUP) {
                HMENU popup = CreatePopupMenu();
                if (!popup)
                    return HMENU();
                if (!BuildMenu(t, pos, depth + 1, popup)
                    || !AppendMenu(menu, item.flags, UINT(popup.value), item.text)) {
                    // The popup isn't in its parent yet, so destroying the parent would miss it.
                    // Popups already appended to it go with it.
                    DestroyMenu(popup);
                    return HMENU();
                }
            } else if (item.flags & MF_SEPARATOR) {
                if (!AppendMenu(menu, item.flags, 0, nullptr))
                    return HMENU();
            } else if (!AppendMenu(menu, item.flags, item.id, item.text)) {
                return HMENU();
            }
        }
        return menu;
    }

} // namespace

} // namespace resource

HICON LoadIcon(HINSTANCE instance, LPCSTR name)
{
    return resource::SharedIcon(resource::FindPicture(instance, resource::PICTURE_ICON, name));
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    // With no instance, an integer name is first tried as a system cursor number; if there is
    // none, the picture lookup below gets its turn.
    if (!instance && IS_INTRESOURCE(name)) {
        HCURSOR system = win::SystemCursor(int(reinterpret_cast<uintptr_t>(name)));
        if (system)
            return system;
    }
    return resource::SharedIcon(resource::FindPicture(instance, resource::PICTURE_CURSOR, name));
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    const resource::Picture* p = resource::FindPicture(instance, resource::PICTURE_BITMAP, name);
    if (!p)
        return HBITMAP();
    std::vector<uint32_t> pixels(size_t(p->width) * size_t(p->height));
    for (int y = 0; y < p->height; ++y)
        for (int x = 0; x < p->width; ++x)
            pixels[size_t(y) * size_t(p->width) + size_t(x)] = resource::PicturePixel(*p, x, y);
    return gdi::CreateBitmapFromPixels(p->width, p->height, pixels.data());
}

HMENU LoadMenu(HINSTANCE instance, LPCSTR name)
{
    const resource::MenuTemplate* t = resource::FindMenu(instance, name);
    if (!t)
        return HMENU();
    HMENU bar = CreateMenu();
    if (!bar)
        return HMENU();
    int pos = 0;
    // On failure, destroying the bar also takes the popups that were already appended to it.
    if (!resource::BuildMenu(*t, pos, 0, bar)) {
        DestroyMenu(bar);
        return HMENU();
    }
    return bar;
}

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name)
{
    const resource::AccelTable* t = resource::FindAccelerators(instance, name);
    if (!t)
        return HACCEL();
    return CreateAcceleratorTable(t->entries, t->count);
}

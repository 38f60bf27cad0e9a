// The load calls: shared icons and cursors, fresh bitmaps, menus and
// accelerator tables built from the compiled templates, the system module.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/resource/resource.h"
#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/menu_layout.h"
#include "platform/win/user.h"
#include "res/program_instance.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The handle under which the compiled resources are found. A null instance asks for the system's
// own instead.
HINSTANCE Program() { return res::ProgramInstance(); }

TEST(LoadIcon, SharedByNameAndNullForUnknown)
{
    HICON a = LoadIcon(Program(), "FOLDER");
    ASSERT_TRUE(a);
    // Names are matched without regard to case, and a repeated load gives the same handle rather
    // than a copy.
    EXPECT_EQ(LoadIcon(Program(), "folder"), a);
    EXPECT_NE(LoadIcon(Program(), "HD1"), a);
    EXPECT_FALSE(LoadIcon(Program(), "NOSUCH"));
    // A handle that belongs to no module finds nothing, even for a name that exists in the
    // program.
    EXPECT_FALSE(LoadIcon(HINSTANCE(0x7777), "FOLDER"));
    EXPECT_FALSE(LoadIcon(Program(), "ZOB")); // a bitmap, not an icon
}

TEST(LoadIcon, ImageKeepsTheTransparency)
{
    // The picture in the resource is the reference, and the image behind the loaded handle is
    // compared with it pixel by pixel.
    const resource::Picture* p = resource::FindPicture(Program(), resource::PICTURE_ICON, "FOLDER");
    const gdi::IconImage* img = gdi::GetIconImage(LoadIcon(Program(), "FOLDER"));
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->width, 32);
    ASSERT_EQ(img->height, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Colour and mask are stored row by row from the top, so pixel (3, 2) stands at 2 * 32
            // + 3 = 67.
            size_t i = size_t(y * 32 + x);
            bool clear = resource::PictureTransparent(*p, x, y);
            ASSERT_EQ(img->mask[i], clear ? 1 : 0) << x << "," << y;
            // A transparent pixel has colour 0, because classic icon drawing combines the colour
            // by XOR after the mask, and anything else would invert the background.
            ASSERT_EQ(img->color[i], clear ? 0u : resource::PicturePixel(*p, x, y)) << x << "," << y;
        }
}

TEST(LoadIcon, SystemIconsForTheNullInstance)
{
    for (LPCSTR id : { IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK }) {
        HICON icon = LoadIcon(HINSTANCE(), id);
        ASSERT_TRUE(icon);
        EXPECT_EQ(LoadIcon(HINSTANCE(), id), icon);
        EXPECT_EQ(gdi::GetIconImage(icon)->width, 32);
    }
    // Two valid handles are not enough: different ids must also lead to different icons.
    EXPECT_NE(LoadIcon(HINSTANCE(), IDI_HAND), LoadIcon(HINSTANCE(), IDI_QUESTION));
}

TEST(LoadCursor, DragCursorsWithTheirHotSpot)
{
    for (const char* name : { "CUR_COPY", "CUR_MOVE" }) {
        HCURSOR c = LoadCursor(Program(), name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(LoadCursor(Program(), name), c);
        const gdi::IconImage* img = gdi::GetIconImage(c);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->hotX, 16);
        EXPECT_EQ(img->hotY, 16);
        // The corner lies outside the drawn shape, so its mask is set.
        EXPECT_EQ(img->mask[0], 1);
    }
    EXPECT_NE(LoadCursor(Program(), "CUR_COPY"), LoadCursor(Program(), "CUR_MOVE"));
    // The name exists, but as an icon. The kind of resource is part of the search.
    EXPECT_FALSE(LoadCursor(Program(), "FOLDER"));
}

TEST(LoadCursor, SystemCursorsForTheNullInstance)
{
    EXPECT_EQ(LoadCursor(HINSTANCE(), IDC_ARROW), win::SystemCursor(IDC_ARROW_ID));
    EXPECT_EQ(LoadCursor(HINSTANCE(), IDC_WAIT), win::SystemCursor(IDC_WAIT_ID));
    EXPECT_TRUE(LoadCursor(HINSTANCE(), IDC_WAIT));
    // An id that is not among the system cursors gives null and no fallback to the arrow.
    EXPECT_FALSE(LoadCursor(HINSTANCE(), MAKEINTRESOURCE(1)));
}

TEST(LoadBitmap, NewBitmapEachCallWithThePixels)
{
    HBITMAP a = LoadBitmap(Program(), "ZOB");
    HBITMAP b = LoadBitmap(Program(), "ZOB");
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    // Unlike icons and cursors, bitmaps are not shared. Each call gives the caller a bitmap to
    // delete, and deleting one leaves the other valid, as both deletions below must succeed.
    EXPECT_NE(a, b);
    BITMAP bm;
    ASSERT_TRUE(GetObject(a, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 16);
    const gdi::Surface* s = gdi::GetBitmapSurface(a);
    ASSERT_NE(s, nullptr);
    // Neighbouring samples differ, white at x = 0 and grey at x = 1, so rows or columns read with
    // a shift of one would show up.
    EXPECT_EQ(s->At(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s->At(1, 0), 0xC0C0C0u);
    EXPECT_EQ(s->At(2, 2), 0xFFFFFFu);
    EXPECT_EQ(s->At(3, 2), 0xC0C0C0u);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(b));

    // A resource may be known by a number instead of a name. The next number up is not there and
    // gives null.
    HBITMAP q = LoadBitmap(Program(), MAKEINTRESOURCE(1500));
    ASSERT_TRUE(q);
    ASSERT_TRUE(GetObject(q, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 48);
    EXPECT_EQ(bm.bmHeight, 64);
    DeleteObject(q);
    EXPECT_FALSE(LoadBitmap(Program(), MAKEINTRESOURCE(1501)));
    EXPECT_TRUE(LoadBitmap(HINSTANCE(), resource::FACE_OK));
}

// Text of the item at a position, counted from 0. The buffer starts zeroed, so an item for which
// nothing is written reads as an empty string, and a text longer than 63 characters would be cut.
std::string ItemText(HMENU menu, int pos)
{
    char buf[64] = {};
    GetMenuString(menu, UINT(pos), buf, sizeof buf, MF_BYPOSITION);
    return buf;
}

TEST(LoadMenu, BuildsTheBarAndItsPopups)
{
    HMENU bar = LoadMenu(Program(), "MENU_1");
    ASSERT_TRUE(bar);
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    const char* titles[] = { "&File", "&Sort", "&Options", "&Help" };
    // Separators count as items: the five of the File popup include the one at position 3.
    const int counts[] = { 5, 3, 4, 3 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ItemText(bar, i), titles[i]);
        EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, i)), counts[i]) << titles[i];
    }
    HMENU file = GetSubMenu(bar, 0);
    EXPECT_EQ(GetMenuItemID(file, 0), 101);
    EXPECT_EQ(ItemText(file, 0), "&Info\tCtrl+I");
    // Item 101 sits in the File popup but is asked for through the bar, since a search by command
    // also goes down into the popups.
    EXPECT_EQ(GetMenuState(bar, 101, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(file, 4), 24340);
    // GetMenuState returns all state bits together, so each check masks out the one it is about.
    EXPECT_EQ(GetMenuState(bar, 109, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, 110, MF_BYCOMMAND) & MF_CHECKED, 0);
    EXPECT_EQ(GetMenuState(bar, 112, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(bar, 113, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 3), 2), 120);
    HMENU again = LoadMenu(Program(), "MENU_1");
    EXPECT_NE(again, bar); // each load is a menu of its own
    EXPECT_TRUE(DestroyMenu(again));
    // Destroying a bar destroys its popups with it, so the submenu handles taken above are not
    // released one by one.
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(LoadMenu(Program(), "MENU_2"));
}

// The built menu holds exactly the template: every item of every popup
// with its text, command and state, and the help popup flagged.
TEST(LoadMenu, EveryItemAsTheTemplateHasIt)
{
    // The template is a flat list: an item of depth 0 opens a popup, and the deeper items after it
    // belong to that popup until the next item of depth 0.
    const resource::MenuTemplate* t = resource::FindMenu(Program(), "MENU_1");
    ASSERT_NE(t, nullptr);
    HMENU bar = LoadMenu(Program(), "MENU_1");
    ASSERT_TRUE(bar);
    HMENU popup;
    // The number of titles met so far, which is also the position of the next title in the bar,
    // and the position inside the current popup.
    int bars = 0, pos = 0;
    for (int i = 0; i < t->itemCount; ++i) {
        const resource::MenuItem& want = t->items[i];
        SCOPED_TRACE(std::to_string(i) + " " + want.text);
        if (want.depth == 0) {
            ASSERT_TRUE(want.flags & MF_POPUP);
            // The flags of a title are read from the menu's own data, because GetMenuState packs
            // the item count of a popup into the high byte for such an item.
            const win::MenuData* data = win::FindMenu(bar);
            ASSERT_NE(data, nullptr);
            ASSERT_LT(size_t(bars), data->items.size());
            EXPECT_EQ(data->items[size_t(bars)].flags, want.flags);
            EXPECT_EQ(ItemText(bar, bars), want.text);
            // The title's position is used first and then moved on, ready for the next item of
            // depth 0.
            popup = GetSubMenu(bar, bars++);
            ASSERT_TRUE(popup);
            pos = 0;
            continue;
        }
        UINT state = GetMenuState(popup, UINT(pos), MF_BYPOSITION);
        // The masked state is compared with the whole flag word, so a template item with a flag
        // outside these four would fail here too.
        EXPECT_EQ(state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR), want.flags);
        EXPECT_EQ(ItemText(popup, pos), want.text);
        // A separator has no command to compare.
        if (!(want.flags & MF_SEPARATOR)) {
            EXPECT_EQ(GetMenuItemID(popup, pos), want.id);
        }
        ++pos;
    }
    // The loop visits only the titles the template names, so a surplus title in the bar shows up
    // only in this count.
    EXPECT_EQ(bars, GetMenuItemCount(bar));
    DestroyMenu(bar);
}

// The help popup stands at the right end of the bar, the others at the left.
TEST(LoadMenu, HelpPopupAtTheRightOfTheBar)
{
    HMENU bar = LoadMenu(Program(), "MENU_1");
    ASSERT_TRUE(bar);
    const win::MenuData* data = win::FindMenu(bar);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->items.size(), 4u);
    EXPECT_EQ(data->items[3].flags & MF_HELP, UINT(MF_HELP));
    // With two widths the help title must follow the right edge, which a fixed position could not
    // do.
    for (int width : { 600, 900 }) {
        win::BarLayout layout = win::LayoutMenuBar(*data, width);
        ASSERT_EQ(layout.titles.size(), 4u);
        EXPECT_EQ(layout.rows, 1);
        EXPECT_EQ(layout.titles[3].right, width) << width;
        EXPECT_LT(layout.titles[0].left, 10);
        // The first three titles adjoin without a gap, each starting where the one before it ends.
        EXPECT_EQ(layout.titles[1].left, layout.titles[0].right);
        EXPECT_EQ(layout.titles[2].left, layout.titles[1].right);
        // The free space of the bar lies before the help title, more than 100 pixels even at the
        // smaller width.
        EXPECT_GT(layout.titles[3].left, layout.titles[2].right + 100);
    }
    DestroyMenu(bar);
}

TEST(LoadAccelerators, KnownTableAndUnknownName)
{
    HACCEL accel = LoadAccelerators(Program(), "ACCEL");
    EXPECT_TRUE(accel);
    EXPECT_FALSE(LoadAccelerators(Program(), "NOSUCH"));
    // The table belongs to the caller, who releases it here.
    EXPECT_TRUE(DestroyAcceleratorTable(accel));
}

} // namespace

// The pictures: sizes, hot spots, transparency, the exact pattern of "ZOB",
// the toolbar bevel, and the help icons drawn from the toolbar bitmaps.
#include "res/program_instance.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using resource::Picture;

// PicturePixel results are compared with these for exact equality, so a shade one step off counts
// as a different colour.
constexpr uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000, LIGHT_GREY = 0xC0C0C0;

// Looks only among the program's own pictures. The SystemPictures test calls FindPicture itself
// because it needs a null instance. The result is null when nothing matches, so callers assert on
// it before dereferencing.
const Picture* Find(int kind, LPCSTR name) { return resource::FindPicture(res::ProgramInstance(), kind, name); }

int CountTransparent(const Picture& p)
{
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            n += resource::PictureTransparent(p, x, y);
    return n;
}

// Transparent pixels are skipped, so a colour held only behind a see-through pixel does not count
// as present.
bool HasColor(const Picture& p, uint32_t rgb)
{
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!resource::PictureTransparent(p, x, y) && resource::PicturePixel(p, x, y) == rgb)
                return true;
    return false;
}

// Membership is exact: 0x800000 belongs to the set, 0x7F0000 does not.
const std::set<uint32_t> STANDARD = { 0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF };

TEST(Pictures, EntryIconsAreSeeThroughAroundTheirShape)
{
    for (const char* name : { "FOLDER", "FLOPPY1", "HD1", "NET", "INI", "DRIVER", "D386", "AMIPRO", "WRITE", "DB",
             "EXCEL", "DLL", "TEXT", "IMAGE", "SOUND", "MSDOS", "DEFAULT", "AICON_1" }) {
        SCOPED_TRACE(name);
        const Picture* p = Find(resource::PICTURE_ICON, name);
        // ASSERT leaves the whole test, so icons after a missing one go unchecked; carrying on
        // would dereference null.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, 32);
        EXPECT_EQ(p->height, 32);
        EXPECT_GT(CountTransparent(*p), 0);
        // 32 * 32 - 100 is 924, so at least 101 of the 1024 pixels must be opaque.
        EXPECT_LT(CountTransparent(*p), 32 * 32 - 100); // something is drawn
    }
}

// Compares both the transparency and the colour of each pixel, the colour even where both pictures
// are transparent. The size check comes first because the loops use a's dimensions to index b.
bool SamePixels(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (resource::PictureTransparent(a, x, y) != resource::PictureTransparent(b, x, y)
                || resource::PicturePixel(a, x, y) != resource::PicturePixel(b, x, y))
                return false;
    return true;
}

// Each icon is a picture of its own: no two alike.
TEST(Pictures, NoTwoIconsAlike)
{
    const resource::Module& m = res::tarvolinModule;
    // Starting j at i + 1 visits each pair once and never compares a picture with itself. Only
    // pictures of one kind are compared, so a bitmap may match an icon, and the rule also covers
    // cursors and bitmaps.
    for (int i = 0; i < m.pictureCount; ++i)
        for (int j = i + 1; j < m.pictureCount; ++j)
            if (m.pictures[i].kind == m.pictures[j].kind) {
                EXPECT_FALSE(SamePixels(m.pictures[i], m.pictures[j]))
                    << (m.pictures[i].name ? m.pictures[i].name : "#") << " and "
                    << (m.pictures[j].name ? m.pictures[j].name : "#");
            }
}

TEST(Pictures, EveryPictureUsesTheSixteenColours)
{
    for (const resource::Module* m : { &res::tarvolinModule, &resource::SystemModule() }) {
        for (int i = 0; i < m->pictureCount; ++i) {
            const Picture& p = m->pictures[i];
            SCOPED_TRACE(p.name ? p.name : std::to_string(p.id));
            // Walks the palette and not the pixels, so an entry that no pixel uses must be a
            // standard colour too.
            for (int c = 0; c < p.paletteSize; ++c) {
                // The transparent slot is exempt and may hold any colour. If transparent is not an
                // index into the palette, no slot is exempt.
                if (c != p.transparent) {
                    EXPECT_TRUE(STANDARD.count(p.palette[c])) << std::hex << p.palette[c];
                }
            }
        }
    }
}

TEST(Pictures, DragCursorsAreMonochromeWithTheHotSpotInTheMiddle)
{
    for (const char* name : { "CUR_COPY", "CUR_MOVE" }) {
        SCOPED_TRACE(name);
        const Picture* p = Find(resource::PICTURE_CURSOR, name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, 32);
        EXPECT_EQ(p->height, 32);
        EXPECT_EQ(p->hotX, 16);
        EXPECT_EQ(p->hotY, 16);
        EXPECT_TRUE(resource::PictureTransparent(*p, 0, 0));
        EXPECT_TRUE(resource::PictureTransparent(*p, 31, 0)); // the folded corner
        EXPECT_FALSE(resource::PictureTransparent(*p, 16, 16));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (!resource::PictureTransparent(*p, x, y)) {
                    uint32_t c = resource::PicturePixel(*p, x, y);
                    // ASSERT ends the test at the first bad pixel; EXPECT could print up to 1024
                    // failures for one cursor.
                    ASSERT_TRUE(c == BLACK || c == WHITE) << x << "," << y;
                }
    }
    // The sheet: its bounding box has three square corners and the folded
    // one at the top right, cut away.
    for (const char* name : { "CUR_COPY", "CUR_MOVE" }) {
        SCOPED_TRACE(name);
        const Picture* p = Find(resource::PICTURE_CURSOR, name);
        // The box starts inside out, so the first opaque pixel sets all four edges. The edges are
        // inclusive: columns 8 to 24 give right - left = 16 but are 17 pixels wide.
        int left = 32, top = 32, right = -1, bottom = -1;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (!resource::PictureTransparent(*p, x, y)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        // With inclusive edges, this asks for a sheet at least 17 pixels wide and 21 high.
        EXPECT_GE(right - left, 16);
        EXPECT_GE(bottom - top, 20);
        EXPECT_EQ(resource::PicturePixel(*p, left, top), BLACK);
        EXPECT_EQ(resource::PicturePixel(*p, left, bottom), BLACK);
        EXPECT_EQ(resource::PicturePixel(*p, right, bottom), BLACK);
        EXPECT_TRUE(resource::PictureTransparent(*p, right, top));
        // Two pixels in from the missing corner must be clear as well, so a single absent corner
        // pixel does not pass for a fold. The same step in from the top left must land on the
        // white inside of the sheet.
        EXPECT_TRUE(resource::PictureTransparent(*p, right - 2, top + 2));
        EXPECT_EQ(resource::PicturePixel(*p, left + 2, top + 2), WHITE);
    }
    // The words differ, in the lower half only.
    const Picture* copy = Find(resource::PICTURE_CURSOR, "CUR_COPY");
    // No null check is needed for these two: the loops above already asserted that both names
    // exist.
    const Picture* move = Find(resource::PICTURE_CURSOR, "CUR_MOVE");
    // The conditional picks which counter to increment: rows 0 to 15 go to upper, rows 16 to 31 to
    // lower. A change to the sheet's top half must therefore be made in both cursors.
    int upper = 0, lower = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (resource::PicturePixel(*copy, x, y) != resource::PicturePixel(*move, x, y))
                ++(y < 16 ? upper : lower);
    EXPECT_EQ(upper, 0);
    EXPECT_GT(lower, 10);
}

TEST(Pictures, ZobIsWhiteOnEvenRowsAndColumns)
{
    const Picture* p = Find(resource::PICTURE_BITMAP, "ZOB");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->width, 16);
    ASSERT_EQ(p->height, 16);
    // White needs both coordinates even: (0,0) and (2,4) are white, (1,0) and (1,1) are grey. That
    // makes 8 * 8 = 64 white pixels out of 256.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(resource::PicturePixel(*p, x, y), (x % 2 == 0 && y % 2 == 0) ? WHITE : LIGHT_GREY)
                << x << "," << y;
}

TEST(Pictures, ToolbarBitmapsAreRaisedButtonsWithTheirContent)
{
    // Each bitmap names two colours that must appear somewhere in it. BACK has one to check, so it
    // repeats it to fill the array.
    struct Row {
        const char* name;
        uint32_t mustHave[2];
    };
    const Row rows[] = {
        { "BACK", { 0xFF0000, 0xFF0000 } },
        { "NEW", { 0xFFFF00, 0xFF0000 } },
        { "REN", { 0xFF0000, 0x0000FF } },
        { "INFO", { 0x0000FF, 0xFFFFFF } },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Picture* p = Find(resource::PICTURE_BITMAP, r.name);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->width, 16);
        ASSERT_EQ(p->height, 16);
        EXPECT_EQ(CountTransparent(*p), 0);
        // Stops at 14 because the corners (15,0) and (0,15) belong to the black edges, which the
        // next loop checks over their full length.
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(resource::PicturePixel(*p, i, 0), WHITE) << "top " << i;
            EXPECT_EQ(resource::PicturePixel(*p, 0, i), WHITE) << "left " << i;
        }
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(resource::PicturePixel(*p, i, 15), BLACK) << "bottom " << i;
            EXPECT_EQ(resource::PicturePixel(*p, 15, i), BLACK) << "right " << i;
        }
        // Just inside the corner the face begins, so the white edge is one pixel thick there.
        EXPECT_EQ(resource::PicturePixel(*p, 1, 1), LIGHT_GREY);
        for (uint32_t c : r.mustHave)
            EXPECT_TRUE(HasColor(*p, c)) << std::hex << c;
    }
}

TEST(Pictures, HelpIconsShowTheToolbarPictures)
{
    const std::pair<const char*, const char*> pairs[]
        = { { "ICON_1", "BACK" }, { "ICON_2", "INFO" }, { "ICON_3", "NEW" }, { "ICON_4", "REN" } };
    for (auto [icon, bitmap] : pairs) {
        SCOPED_TRACE(icon);
        const Picture* i = Find(resource::PICTURE_ICON, icon);
        const Picture* b = Find(resource::PICTURE_BITMAP, bitmap);
        ASSERT_NE(i, nullptr);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(i->width, 32);
        ASSERT_EQ(i->height, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                ASSERT_FALSE(resource::PictureTransparent(*i, x, y));
                // Each bitmap pixel fills a 2 by 2 block of the icon: icon pixels (4,4) to (5,5)
                // all read bitmap pixel (2,2), and (31,31) reads (15,15). Redrawing a toolbar
                // bitmap means redrawing its help icon to match.
                ASSERT_EQ(resource::PicturePixel(*i, x, y), resource::PicturePixel(*b, x / 2, y / 2)) << x << "," << y;
            }
    }
}

TEST(Pictures, QuestionMarkBitmap)
{
    // This picture is known by number, which MAKEINTRESOURCE passes through the name argument.
    const Picture* p = Find(resource::PICTURE_BITMAP, MAKEINTRESOURCE(1500));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 48);
    EXPECT_EQ(p->height, 64);
    EXPECT_EQ(CountTransparent(*p), 0);
    EXPECT_EQ(resource::PicturePixel(*p, 0, 0), LIGHT_GREY);
    EXPECT_TRUE(HasColor(*p, 0x00FF00));
    EXPECT_TRUE(HasColor(*p, 0x808080)); // the shadow
    // The shadow falls to the lower right of the mark.
    long markX = 0, markY = 0, marks = 0, shadeX = 0, shadeY = 0, shades = 0;
    for (int y = 0; y < p->height; ++y)
        for (int x = 0; x < p->width; ++x) {
            uint32_t c = resource::PicturePixel(*p, x, y);
            // Sums the coordinates of the green and of the grey pixels separately, so that their
            // average positions can be compared below.
            if (c == 0x00FF00) {
                markX += x, markY += y, ++marks;
            } else if (c == 0x808080) {
                shadeX += x, shadeY += y, ++shades;
            }
        }
    // The counts must be positive before the comparison below, which multiplies by them. The
    // minimums also keep a few stray pixels from deciding it.
    ASSERT_GT(marks, 200);
    ASSERT_GT(shades, 50);
    // Compares the averages shadeX / shades and markX / marks by cross-multiplying, since integer
    // division would lose small offsets. With sums 2050 over 100 shades and 6000 over 300 marks,
    // the averages are 20.5 and 20: division gives 20 for both, while 2050 * 300 = 615000 exceeds
    // 6000 * 100 = 600000. In a 48 by 64 picture the products fit a 32-bit long.
    EXPECT_GT(shadeX * marks, markX * shades);
    EXPECT_GT(shadeY * marks, markY * shades);
}

TEST(Pictures, KindsKeepTheirOwnNames)
{
    // FOLDER exists as an icon and CUR_COPY as a cursor, so a null here shows that the kind takes
    // part in the lookup.
    EXPECT_EQ(Find(resource::PICTURE_BITMAP, "FOLDER"), nullptr);
    EXPECT_EQ(Find(resource::PICTURE_ICON, "CUR_COPY"), nullptr);
    EXPECT_EQ(Find(resource::PICTURE_ICON, "NOSUCH"), nullptr);
    // The lookup ignores case: FOLDER is found by its lower-case name.
    EXPECT_NE(Find(resource::PICTURE_ICON, "folder"), nullptr);
}

TEST(SystemPictures, IconsAndFaces)
{
    for (int id : { IDI_APPLICATION_ID, IDI_HAND_ID, IDI_QUESTION_ID, IDI_EXCLAMATION_ID, IDI_ASTERISK_ID }) {
        // The null instance asks for the system's pictures instead of the program's, here by
        // number.
        const Picture* p = resource::FindPicture(HINSTANCE(), resource::PICTURE_ICON, MAKEINTRESOURCE(id));
        ASSERT_NE(p, nullptr) << id;
        EXPECT_EQ(p->width, 32);
        EXPECT_EQ(p->height, 32);
        EXPECT_GT(CountTransparent(*p), 0);
    }
    // The button faces are bitmaps found by name, again with the null instance.
    for (const char* face :
        { resource::FACE_OK, resource::FACE_CANCEL, resource::FACE_YES, resource::FACE_NO, resource::FACE_RETRY }) {
        const Picture* p = resource::FindPicture(HINSTANCE(), resource::PICTURE_BITMAP, face);
        ASSERT_NE(p, nullptr) << face;
        EXPECT_EQ(resource::PicturePixel(*p, 0, 0), LIGHT_GREY) << face;
        EXPECT_TRUE(HasColor(*p, BLACK)) << face; // the word
    }
}

} // namespace

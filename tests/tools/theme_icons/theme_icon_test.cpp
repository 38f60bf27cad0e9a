/*
 * Checks that theme icons are made from the program's 32 x 32 icon by whole-pixel steps, with no
 * blended colours. Small pictures put together by Image pin down Halve and Enlarge first; the
 * tests of ThemeIcon then use the real icon and work out the expected pixels from it or from its
 * half. A pixel is an RGB value with OPAQUE set, and 0 is see-through.
 */
#include "res/program_instance.h"
#include "tools/theme_icons/theme_icon.h"

#include <gtest/gtest.h>

#include <set>

using theme_icons::OPAQUE;
using theme_icons::RgbaImage;

namespace {

RgbaImage Image(int width, int height, std::vector<uint32_t> pixels)
{
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return image;
}

RgbaImage ProgramIcon()
{
    const resource::Picture* p = resource::FindPicture(res::ProgramInstance(), resource::PICTURE_ICON, "AICON_1");
    // A missing icon gives an empty image, which the 32 x 32 assertions of the size test turn into
    // a failure.
    return p ? theme_icons::FromPicture(*p) : RgbaImage {};
}

constexpr uint32_t BLACK = OPAQUE | 0x000000;
constexpr uint32_t WHITE = OPAQUE | 0xFFFFFF;
constexpr uint32_t BLUE = OPAQUE | 0x000080; // darker than yellow and grey
constexpr uint32_t YELLOW = OPAQUE | 0xFFFF00;
constexpr uint32_t GREY = OPAQUE | 0x808080;
constexpr uint32_t CLEAR = 0;

} // namespace

TEST(ThemeIcon, HalvingKeepsTheDarkestOpaquePixelOfEachBlock)
{
    // The last case tells weighted brightness from a plain sum of the channels: 0x404000 adds up
    // to 128 and 0x0000FF to 255, yet the blue is the darker to the eye and must win.
    struct Case {
        uint32_t block[4]; // reading order
        uint32_t result;
    } cases[] = {
        { { WHITE, WHITE, WHITE, BLACK }, BLACK }, // a one-pixel outline survives
        { { YELLOW, BLUE, GREY, WHITE }, BLUE },
        { { CLEAR, CLEAR, CLEAR, WHITE }, WHITE }, // an opaque pixel beats see-through
        { { CLEAR, CLEAR, CLEAR, CLEAR }, CLEAR },
        { { GREY, OPAQUE | 0x7F7F7F, OPAQUE | 0x808080, GREY }, OPAQUE | 0x7F7F7F },
        { { OPAQUE | 0x404000, OPAQUE | 0x0000FF, CLEAR, CLEAR }, OPAQUE | 0x0000FF }, // as the eye weighs them
    };
    for (const Case& c : cases) {
        RgbaImage half = theme_icons::Halve(Image(2, 2, { c.block[0], c.block[1], c.block[2], c.block[3] }));
        ASSERT_EQ(half.width, 1);
        ASSERT_EQ(half.height, 1);
        EXPECT_EQ(half.pixels[0], c.result) << std::hex << c.block[0] << " " << c.block[1];
    }
    // Equally dark pixels: the first in reading order.
    RgbaImage tie = theme_icons::Halve(Image(2, 2, { CLEAR, OPAQUE | 0x0000FF, OPAQUE | 0x0000FF, BLACK }));
    EXPECT_EQ(tie.pixels[0], BLACK);
    // Blocks do not mix: a 4 x 2 picture gives two pixels, each of its own block.
    RgbaImage two = theme_icons::Halve(Image(4, 2, { WHITE, WHITE, YELLOW, CLEAR, WHITE, WHITE, CLEAR, CLEAR }));
    // The left block is four white pixels; the right one has yellow as its only opaque pixel.
    EXPECT_EQ(two.pixels, (std::vector<uint32_t> { WHITE, YELLOW }));
}

TEST(ThemeIcon, EnlargingMakesEachPixelASquare)
{
    RgbaImage big = theme_icons::Enlarge(Image(2, 1, { BLACK, CLEAR }), 3);
    ASSERT_EQ(big.width, 6);
    ASSERT_EQ(big.height, 3);
    // With factor 3, columns 0 to 2 come from the black pixel and columns 3 to 5 from the clear
    // one.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(big.At(x, y), x < 3 ? BLACK : CLEAR) << x << "," << y;
    // A factor of 0 gives an empty picture.
    EXPECT_EQ(theme_icons::Enlarge(Image(1, 1, { BLACK }), 0).width, 0);
}

TEST(ThemeIcon, EverySizeIsTheProgramIconWithoutNewColours)
{
    RgbaImage icon = ProgramIcon();
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    // Blending two neighbours would give a colour outside this set.
    std::set<uint32_t> colours(icon.pixels.begin(), icon.pixels.end());
    RgbaImage half = theme_icons::Halve(icon);
    for (int size : theme_icons::THEME_SIZES) {
        SCOPED_TRACE(size);
        RgbaImage image = theme_icons::ThemeIcon(icon, size);
        ASSERT_EQ(image.width, size);
        ASSERT_EQ(image.height, size);
        ASSERT_EQ(image.pixels.size(), size_t(size) * size_t(size));
        for (uint32_t p : image.pixels)
            ASSERT_TRUE(colours.count(p)) << std::hex << p;
        // Each pixel is the source pixel under it, at the size's own factor.
        const RgbaImage& source = size == 16 || size == 48 ? half : icon;
        // The half is 16 wide, so 16 has factor 1 and 48 has factor 3. 48 is no multiple of 32, so
        // the full icon could not be enlarged to it by whole pixels. Dividing by the factor leads
        // back to the source: at 48, columns 0 to 2 all read source column 0.
        int factor = size / source.width;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(image.At(x, y), source.At(x / factor, y / factor)) << x << "," << y;
    }
    // The 16's outline is whole: its outer ring is the icon's black frame.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(half.At(i, 0), BLACK) << i;
        EXPECT_EQ(half.At(i, 15), BLACK) << i;
        EXPECT_EQ(half.At(0, i), BLACK) << i;
        EXPECT_EQ(half.At(15, i), BLACK) << i;
    }
}

TEST(ThemeIcon, OnlyTheThemeSizesOfA32By32IconAreMade)
{
    RgbaImage icon = ProgramIcon();
    // 96 is refused although it is three times 32: the list of sizes decides, not whether the
    // factor is whole.
    for (int size : { 0, 24, 96, 512 })
        EXPECT_EQ(theme_icons::ThemeIcon(icon, size).width, 0) << size;
    // 32 is asked for here, but the source is 16 x 16, and that alone must give an empty picture.
    EXPECT_EQ(theme_icons::ThemeIcon(theme_icons::Halve(icon), 32).width, 0);
}

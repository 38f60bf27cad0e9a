// The icon as ExtractIcon makes it: fitted to 32 x 32, and the count of
// icon groups.
#include "platform/shell/icon_fit.h"
#include "platform/shell/shell.h"
#include "tests/platform/shell/icon_fixtures.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace fixtures;
using shell::IconResult;

namespace {

// Builds an image by asking both functions for each pixel, row by row from the top. Colour and
// mask grow in step, so they have the same length, and a mask value of 1 means transparent.
gdi::IconImage Image(int w, int h, const std::function<uint32_t(int, int)>& color, const MaskFn& mask)
{
    gdi::IconImage image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            image.color.push_back(color(x, y));
            image.mask.push_back(mask(x, y) ? 1 : 0);
        }
    return image;
}

} // namespace

TEST(IconFit, BringsEverySizeTo32x32)
{
    // A source image and what its fitted form must show. In the doubled case, result pixel (5, 7)
    // comes from source pixel (2, 3) and so has the value 2 + 16 * 3 = 50. In the 48 x 48 case,
    // result row 16 starts at source row 16 * 48 / 32 = 24, which is where the mask ends.
    struct Case {
        const char* name;
        gdi::IconImage image;
        // The fitted colour and mask at (x, y) of the 32 x 32 result.
        std::function<uint32_t(int, int)> color;
        MaskFn mask;
    } cases[] = {
        { "32 x 32 unchanged",
            Image(
                32, 32, [](int x, int y) { return uint32_t(x * 256 + y); }, [](int x, int) { return x == 3; }),
            [](int x, int y) { return uint32_t(x * 256 + y); }, [](int x, int) { return x == 3; } },
        // Each 2 x 2 box: two black masked pixels and two opaque grey ones of 0x10 and 0x30.
        { "64 x 64, ties opaque",
            Image(
                64, 64, [](int x, int) { return x % 2 ? 0u : 0x101010u * (1 + 2 * (x / 2 % 2)); },
                [](int x, int) { return x % 2 == 1; }),
            [](int x, int) { return 0x101010u * (1 + 2 * (x % 2)); }, [](int, int) { return false; } },
        // Three of each 2 x 2 box masked: transparent, and the masked pixels' colour (inverting) wins.
        { "64 x 64, mostly masked",
            Image(
                64, 64, [](int x, int y) { return (x % 2 && y % 2) ? 0xFF0000u : 0x0000FFu; },
                [](int x, int y) { return !(x % 2 && y % 2); }),
            [](int, int) { return 0x0000FFu; }, [](int, int) { return true; } },
        { "16 x 16 doubled",
            Image(
                16, 16, [](int x, int y) { return uint32_t(x + 16 * y); }, [](int x, int y) { return x == y; }),
            [](int x, int y) { return uint32_t(x / 2 + 16 * (y / 2)); }, [](int x, int y) { return x / 2 == y / 2; } },
        { "48 x 48 in boxes of one or two",
            Image(
                48, 48, [](int, int) { return 0x00FF00u; }, [](int, int y) { return y < 24; }),
            [](int, int) { return 0x00FF00u; }, [](int, int y) { return y < 16; } },
    };
    for (const Case& c : cases) {
        // Puts the name of the case into the message of a failing check, as the loop shares the
        // same lines among all cases.
        SCOPED_TRACE(c.name);
        gdi::IconImage fitted = shell::FitIconImage(c.image);
        ASSERT_EQ(fitted.width, 32);
        ASSERT_EQ(fitted.height, 32);
        // The sizes are asserted before the loops, which index both arrays up to 32 * 32 - 1.
        ASSERT_EQ(fitted.color.size(), 32u * 32u);
        ASSERT_EQ(fitted.mask.size(), 32u * 32u);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                ASSERT_EQ(fitted.color[size_t(y) * 32 + x], c.color(x, y)) << x << "," << y;
                ASSERT_EQ(fitted.mask[size_t(y) * 32 + x], c.mask(x, y) ? 1 : 0) << x << "," << y;
            }
    }
    // An inconsistent image is left as it is rather than read out of bounds.
    gdi::IconImage broken = Image(
        4, 4, [](int, int) { return 1u; }, [](int, int) { return false; });
    // Leaves 15 mask entries for 16 pixels.
    broken.mask.pop_back();
    EXPECT_EQ(shell::FitIconImage(broken).width, 4);
}

// Gives each test a directory of its own, filled through Write and removed with its contents
// afterwards.
class IconFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X characters.
        char tmpl[] = "/tmp/tarvolin-iconfit-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Returns the host path, ready to hand to the shell functions under test, which take such
    // paths here and not DOS ones. Writing the same name again replaces the file.
    std::string Write(const std::string& name, const Bytes& data)
    {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        return path;
    }
    std::string dir;
};

TEST_F(IconFileTest, ALargeOnlyIconComesAs32x32)
{
    // Only a 256 x 256 PNG and a 48 x 48 bitmap: the nearest is fitted, not drawn at its own size.
    Bytes png = IconPng(256, 256, [](int x, int) { return x < 128 ? 0xFF00FF00u : 0u; });
    // The upper half is opaque in colour 12 and the lower half masked. The colour differs from the
    // green of the PNG, so the result tells which image was chosen.
    Bytes bmp48 = IconBitmap(
        48, 48, 4, [](int, int) { return 12u; }, [](int, int y) { return y >= 24; });
    // The same resources go into both executable formats and must give the same icon.
    for (bool ne : { true, false }) {
        SCOPED_TRACE(ne ? "NE" : "PE");
        // Type 3 holds the images and type 14 the group. The last number of each group item is the
        // id of its image, so 1 leads to the PNG and 2 to the bitmap.
        std::vector<Resource> res = { { 3, 1, png }, { 3, 2, bmp48 },
            { 14, 1, IconGroup({ { 256, 256, 0, 32, uint32_t(png.size()), 1 }, ItemFor(bmp48, 48, 48, 4, 2) }) } };
        std::string path = Write("big.exe", ne ? MakeNe(res) : MakePe(res));
        gdi::IconImage image;
        ASSERT_EQ(shell::ExtractIconImage(path, 0, &image), IconResult::ICON);
        ASSERT_EQ(image.width, 32);
        ASSERT_EQ(image.height, 32);
        // Colour 12 proves that the 48 x 48 bitmap was taken, being nearer to 32 than the PNG
        // listed before it.
        EXPECT_EQ(image.color[0], Vga(12));
        EXPECT_EQ(image.mask[0], 0);
        // Row 31 comes from the bottom of the bitmap, below the mask's start at row 24.
        EXPECT_EQ(image.mask[32 * 31], 1);

        // With the bitmap gone, the PNG is the only choice and has to be shrunk by 8 in each
        // direction.
        res = { { 3, 1, png }, { 14, 1, IconGroup({ { 256, 256, 0, 32, uint32_t(png.size()), 1 } }) } };
        path = Write("png.exe", ne ? MakeNe(res) : MakePe(res));
        ASSERT_EQ(shell::ExtractIconImage(path, 0, &image), IconResult::ICON);
        ASSERT_EQ(image.width, 32);
        // The left half is fully opaque green. The alpha byte does not stay in the colour but
        // decides the mask.
        EXPECT_EQ(image.color[0], 0x00FF00u);
        EXPECT_EQ(image.mask[0], 0);
        // Column 31 covers source columns 248 to 255, all with alpha 0.
        EXPECT_EQ(image.mask[31], 1);
    }
    gdi::IconImage image;
    // A file that is no program and a program without icons are told apart, which ExtractIcon
    // needs for its answers 1 and 0.
    EXPECT_EQ(shell::ExtractIconImage(Write("text.exe", Bytes(100, 'x')), 0, &image), IconResult::NOT_PROGRAM);
    EXPECT_EQ(shell::ExtractIconImage(Write("bare.exe", MakePe({})), 0, &image), IconResult::NO_ICON);
}

TEST_F(IconFileTest, CountsTheIconGroups)
{
    Bytes a = IconBitmap(
        32, 32, 4, [](int, int) { return 1u; }, [](int, int) { return false; });
    Bytes group = IconGroup({ ItemFor(a, 32, 32, 4, 1) });
    // Three groups share one image and their ids have a gap, so counting images would give 1 and
    // taking the highest id would give 7.
    std::vector<Resource> three = { { 3, 1, a }, { 14, 1, group }, { 14, 2, group }, { 14, 7, group } };
    // Files with the number of groups expected. Images without a group count as 0, and the last
    // file begins with "MM", which is not the "MZ" of a program.
    struct Case {
        const char* name;
        Bytes file;
        unsigned want;
    } cases[] = {
        { "NE with three", MakeNe(three), 3 },
        { "PE with three", MakePe(three), 3 },
        { "PE32+ with one", SimplePe(true), 1 },
        { "NE without resources", MakeNe({}), 0 },
        { "PE with images only", MakePe({ { 3, 1, a } }), 0 },
        { "not a program", Bytes(300, 'M'), 0 },
    };
    for (const Case& c : cases) {
        // The count is taken from memory first and then from a file with the same bytes, so both
        // ways in must agree.
        EXPECT_EQ(shell::CountIcons(shell::MemoryReader(c.file.data(), c.file.size()), c.file.size()), c.want)
            << c.name;
        EXPECT_EQ(shell::CountIconsInFile(Write("count.exe", c.file)), c.want) << c.name;
    }
    EXPECT_EQ(shell::CountIconsInFile(dir + "/missing.exe"), 0u);
    // A directory can be named like a file but holds no program, so it counts as 0.
    EXPECT_EQ(shell::CountIconsInFile(dir), 0u);
}

#include "platform/gdi/png.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path TempDir()
{
    auto dir = std::filesystem::temp_directory_path()
        / ("gdi_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TEST(Png, RoundTripKeepsEveryPixel)
{
    auto dir = TempDir();
    gdi::Surface out;
    out.Resize(7, 5);
    for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = uint32_t(i * 0x030507) & 0xFFFFFF;
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(gdi::SavePng(out, path));
    gdi::Surface in;
    ASSERT_TRUE(gdi::LoadPng(path, &in));
    EXPECT_EQ(in.width, 7);
    EXPECT_EQ(in.height, 5);
    EXPECT_EQ(in.pixels, out.pixels);
    std::filesystem::remove_all(dir);
}

TEST(Png, BadInputFails)
{
    auto dir = TempDir();
    gdi::Surface s;
    EXPECT_FALSE(gdi::SavePng(s, (dir / "empty.png").string()));
    EXPECT_FALSE(gdi::LoadPng((dir / "missing.png").string(), &s));
    std::ofstream((dir / "junk.png").string()) << "not a picture";
    EXPECT_FALSE(gdi::LoadPng((dir / "junk.png").string(), &s));
    s.Resize(1, 1);
    EXPECT_FALSE(gdi::SavePng(s, (dir / "no" / "such" / "folder.png").string()));
    std::filesystem::remove_all(dir);
}

/*
 * Writes pictures to temporary PNG files and reads them back, through the gdi functions or through
 * libpng directly, to check that pixels and alpha survive and that bad input is reported as false.
 * Each test gets its own directory from TempDir and removes it at the end. The last test forges a
 * file header with the two helpers above it, Crc32 and PutBig32, so that only the claimed size is
 * out of the ordinary.
 */
#include "platform/gdi/png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The directory name joins the run's random seed with the name of the running test, which keeps
// the tests here apart. It has to be called from inside a test, since there is no current test
// info elsewhere.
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
    // Pixels run from 0 to 34 * 0x030507 = 0x66AAEE, all different and with unequal channels, so
    // swapped colours or misplaced rows would show.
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

TEST(Png, AlphaIsWrittenAsGiven)
{
    auto dir = TempDir();
    // Includes colour under zero alpha and a half-transparent pixel, which would come back changed
    // if colour were multiplied by alpha.
    const uint32_t argb[] = { 0x00000000, 0xFF123456, 0x80ABCDEF, 0xFFFFFFFF, 0x00FF0000, 0xFF000000 };
    std::string path = (dir / "icon.png").string();
    ASSERT_TRUE(gdi::SavePngWithAlpha(3, 2, argb, path));
    png_image image;
    // libpng's simplified reader needs the structure zeroed and the version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_ALPHA);
    // Until here the format described the file; from here it asks for the output layout, so the
    // alpha check has to come first.
    image.format = PNG_FORMAT_BGRA; // one 0xAARRGGBB word a pixel on little-endian hosts
    std::vector<uint32_t> back(6);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(back, std::vector<uint32_t>(std::begin(argb), std::end(argb)));
    EXPECT_FALSE(gdi::SavePngWithAlpha(0, 2, argb, (dir / "empty.png").string()));
    EXPECT_FALSE(gdi::SavePngWithAlpha(3, 2, argb, (dir / "no" / "such" / "folder.png").string()));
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
    // With a valid size, the failure below can only come from the missing folder.
    s.Resize(1, 1);
    EXPECT_FALSE(gdi::SavePng(s, (dir / "no" / "such" / "folder.png").string()));
    std::filesystem::remove_all(dir);
}

namespace {

// Bitwise CRC-32 as PNG chunks use it. The term 0u - (crc & 1) is all ones when the low bit is set
// and zero otherwise, so the polynomial is applied without a branch. Empty input gives 0.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// Stores the high byte first on any host: 40000 = 0x9C40 becomes 00 00 9C 40.
void PutBig32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (24 - 8 * i));
}

} // namespace

TEST(Png, HeaderAskingForAHugePictureIsRefused)
{
    auto dir = TempDir();
    gdi::Surface small;
    small.Resize(2, 2);
    std::string path = (dir / "huge.png").string();
    ASSERT_TRUE(gdi::SavePng(small, path));
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 33u);
    // IHDR: its data starts at 16 and its CRC, over type and data, at 29.
    auto* data = reinterpret_cast<uint8_t*>(bytes.data());
    ASSERT_EQ(bytes.substr(12, 4), "IHDR");
    PutBig32(data + 16, 40000);
    PutBig32(data + 20, 40000);
    // The checksum covers 4 type bytes and 13 data bytes. Were it left stale, the file could be
    // refused for that instead of for its 1.6 billion pixels.
    PutBig32(data + 29, Crc32(data + 12, 17));
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    gdi::Surface s;
    EXPECT_FALSE(gdi::LoadPng(path, &s));
    EXPECT_EQ(s.width, 0);
    std::filesystem::remove_all(dir);
}

/*
 * Checks ExtractIcon from the DOS path down to the pixels of the icon it returns. Each test writes
 * small program files built by the fixtures into a temporary drive C: and then asks for them by
 * upper-case DOS paths. The handle carries three kinds of answer: a real icon, 0 for a program
 * without the wanted icon, and 1 for something that is no readable program. With index -1 the same
 * value is a count instead.
 */
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"
#include "tests/platform/shell/icon_fixtures.h"
#include "tests/support/temp_drives.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class ExtractIconTest : public ::testing::Test {
protected:
    // Writes a file into the root of drive C:. The stream is a temporary that closes at the end of
    // the statement, so the data is on disk before ExtractIcon opens the file.
    void Write(const std::string& name, const fixtures::Bytes& data)
    {
        std::ofstream(root + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
    // Declared before root, which is initialised from it.
    support::TempDrives drives;
    std::string root = drives.Root(); // drive C:
};

} // namespace

TEST_F(ExtractIconTest, GivesTheIconZeroOrOne)
{
    Write("prog.exe", fixtures::SimplePe());
    Write("bare.exe", fixtures::MakeNe({}));
    Write("text.exe", fixtures::Bytes(100, 'x'));
    // A FIFO without a writer would hold up a plain open for reading.
    ASSERT_EQ(mkfifo((root + "/pipe.exe").c_str(), 0600), 0);

    HICON icon = ExtractIcon(HINSTANCE(), "C:\\PROG.EXE", 0);
    // The values 0 and 1 are answers of their own, so a test for non-null alone would let 1 pass
    // as an icon.
    ASSERT_TRUE(icon.value > 1);
    const gdi::IconImage* image = gdi::GetIconImage(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    // At (9, 5) the pattern gives 9 / 4 + 5 / 4 = 3, the fourth VGA colour. The pixel is opaque,
    // while (0, 0) lies in the masked left edge.
    EXPECT_EQ(image->color[32 * 5 + 9], fixtures::Vga(fixtures::SimpleIndex(9, 5)));
    EXPECT_EQ(image->mask[0], 1);
    EXPECT_EQ(image->mask[32 * 5 + 9], 0);
    EXPECT_TRUE(DestroyIcon(icon));
    // The caller owns the icon, and its image is gone once it is destroyed.
    EXPECT_EQ(gdi::GetIconImage(icon), nullptr);

    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\BARE.EXE", 0), HICON());
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\TEXT.EXE", 0), HICON(1));
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\PIPE.EXE", 0), HICON(1)); // never blocks on a FIFO
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\MISSING.EXE", 0), HICON(1));
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "Q:\\PROG.EXE", 0), HICON(1));
    EXPECT_EQ(ExtractIcon(HINSTANCE(), nullptr, 0), HICON(1));
}

TEST_F(ExtractIconTest, IndexMinusOneCountsTheIcons)
{
    Write("prog.exe", fixtures::SimplePe());
    Write("bare.exe", fixtures::MakeNe({}));
    Write("text.exe", fixtures::Bytes(100, 'x'));
    struct Case {
        const char* path;
        uint32_t want;
    } cases[] = { { "C:\\PROG.EXE", 1 }, { "C:\\BARE.EXE", 0 }, { "C:\\TEXT.EXE", 0 }, { "C:\\MISSING.EXE", 0 },
        { "Q:\\PROG.EXE", 0 } };
    // When counting, a file that is missing or no program gives 0, not the 1 that a request for an
    // icon gives.
    for (const Case& c : cases)
        EXPECT_EQ(ExtractIcon(HINSTANCE(), c.path, UINT(-1)).value, c.want) << c.path;
    // The second icon of a file with one is none.
    EXPECT_EQ(ExtractIcon(HINSTANCE(), "C:\\PROG.EXE", 1), HICON());
}

TEST_F(ExtractIconTest, ALargeIconBecomes32x32)
{
    // One colour all over, with the right half masked from x = 32. Halved, that edge lands on x =
    // 16.
    fixtures::Bytes img = fixtures::IconBitmap(
        64, 64, 4, [](int, int) { return 9u; }, [](int x, int) { return x >= 32; });
    Write("big.exe",
        fixtures::MakePe({ { 3, 1, img }, { 14, 1, fixtures::IconGroup({ fixtures::ItemFor(img, 64, 64, 4, 1) }) } }));
    HICON icon = ExtractIcon(HINSTANCE(), "C:\\BIG.EXE", 0);
    const gdi::IconImage* image = gdi::GetIconImage(icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->color[0], fixtures::Vga(9));
    EXPECT_EQ(image->mask[0], 0);
    EXPECT_EQ(image->mask[16], 1);
    EXPECT_TRUE(DestroyIcon(icon));
}

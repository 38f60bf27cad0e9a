#include "app/filer_config.h"
#include "platform/dos/dos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FilerConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("tarvolin-config-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "config" / "tarvolin");
        fs::create_directories(root / "c");
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        DosClearDrives();
        DosMapDrive('C', (root / "c").string(), DRIVE_FIXED);
        file = root / "config" / "tarvolin" / "tarvolin.ini";
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<uint8_t> Read()
    {
        std::ifstream in(file, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }

    fs::path root;
    fs::path file;
};

} // namespace

TEST_F(FilerConfigTest, MissingFileKeepsDefaults)
{
    FilerConfig config;
    LoadConfig(&config);
    EXPECT_EQ(config.confirmDelete, 1);
    EXPECT_EQ(config.confirmCopy, 1);
    EXPECT_EQ(config.sortOrder, 0);
    EXPECT_STREQ(config.path1, "C:\\*.*");
    EXPECT_STREQ(config.path2, "C:\\*.*");
}

TEST_F(FilerConfigTest, ShortFileReplacesLeadingBytes)
{
    Write({ 0, 0, 0, 0, 2, 0 });
    FilerConfig config;
    LoadConfig(&config);
    EXPECT_EQ(config.confirmDelete, 0);
    EXPECT_EQ(config.confirmCopy, 0);
    EXPECT_EQ(config.sortOrder, 2);
    EXPECT_STREQ(config.path1, "C:\\*.*");
    EXPECT_STREQ(config.path2, "C:\\*.*");
}

TEST_F(FilerConfigTest, SaveWrites606BytesThatLoadReadsBack)
{
    FilerConfig config;
    config.confirmDelete = 2;
    config.sortOrder = 1;
    std::strcpy(config.path1, "C:\\WINDOWS\\*.*");
    config.path2[0] = 0;
    SaveConfig(config);
    std::vector<uint8_t> bytes = Read();
    ASSERT_EQ(bytes.size(), 606u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[4], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[6])), "C:\\WINDOWS\\*.*");
    EXPECT_EQ(bytes[306], 0);

    FilerConfig again;
    LoadConfig(&again);
    EXPECT_EQ(again.confirmDelete, 2);
    EXPECT_EQ(again.sortOrder, 1);
    EXPECT_STREQ(again.path1, "C:\\WINDOWS\\*.*");
    EXPECT_STREQ(again.path2, "");
    uint8_t a[606], b[606];
    config.ToBytes(a);
    again.ToBytes(b);
    EXPECT_EQ(std::memcmp(a, b, 606), 0);
}

TEST_F(FilerConfigTest, LongerFileReadsOnlyTheRecord)
{
    FilerConfig config;
    config.sortOrder = 5;
    uint8_t image[606];
    config.ToBytes(image);
    std::vector<uint8_t> bytes(image, image + 606);
    bytes.resize(1000, 'x');
    Write(bytes);
    FilerConfig loaded;
    LoadConfig(&loaded);
    EXPECT_EQ(loaded.sortOrder, 5);
    EXPECT_STREQ(loaded.path2, "C:\\*.*");
}

TEST_F(FilerConfigTest, DamagedPathsAreMadeSafe)
{
    struct Case {
        std::string stored;
        const char* loaded;
    };
    const Case cases[] = {
        { std::string(300, 'A'), "C:\\*.*" }, // no NUL in its 300 bytes
        { "C:\\DOS", "C:\\*.*" }, // no wildcard
        { "d:\\games\\*.*", "D:\\games\\*.*" }, // drive letter upper-cased
        { "C:\\A*B\\*.*", "C:\\*.*" }, // a wildcard before the end
        { "\\*.*", "C:\\*.*" }, { "", "" }, // the drives view
    };
    for (const Case& c : cases) {
        FilerConfig config;
        uint8_t image[606];
        config.ToBytes(image);
        std::memset(image + 6, 0, 300);
        std::memcpy(image + 6, c.stored.data(), std::min<size_t>(c.stored.size(), 300));
        Write(std::vector<uint8_t>(image, image + 606));
        FilerConfig loaded;
        LoadConfig(&loaded);
        EXPECT_STREQ(loaded.path1, c.loaded) << c.stored;
    }
}

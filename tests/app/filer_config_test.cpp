/*
 * Checks how the settings record is read from and written to its 606-byte file. The record holds
 * three 16-bit values at offsets 0, 2 and 4, low byte first, and two path fields of 300 bytes at 6
 * and 306. Most tests write chosen bytes, load them and compare the fields; the last two feed in
 * random bytes and check only the rules that must hold for any input. Whatever the file holds, a
 * loaded path has to be terminated and either empty or a drive path ending in its only wildcard.
 */
#include "app/filer_config.h"
#include "platform/dos/dos.h"
#include "tests/support/pane_path_of.h"
#include "tests/support/temp_drives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FilerConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opening a file for writing does not create its folder, so without this Write would store
        // nothing and the tests would load the defaults.
        fs::create_directories(drives.ConfigFolder());
        file = fs::path(drives.ConfigFolder()) / "tarvolin.ini";
    }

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

    support::TempDrives drives;
    fs::path file;
};

} // namespace

TEST_F(FilerConfigTest, MissingFileKeepsDefaults)
{
    FilerConfig config;
    LoadConfig(&config);
    EXPECT_EQ(config.confirmDelete, 1);
    EXPECT_EQ(config.confirmCopy, 1);
    EXPECT_EQ(config.sortOrder, SortOrder::ByName);
    EXPECT_EQ(config.path1.Text(), "C:\\*.*");
    EXPECT_EQ(config.path2.Text(), "C:\\*.*");
}

// Six bytes cover just the three values: 0, 0 and 2, the last being BySize. The file ends before
// the paths, so they keep their defaults instead of becoming empty.
TEST_F(FilerConfigTest, ShortFileReplacesLeadingBytes)
{
    Write({ 0, 0, 0, 0, 2, 0 });
    FilerConfig config;
    LoadConfig(&config);
    EXPECT_EQ(config.confirmDelete, 0);
    EXPECT_EQ(config.confirmCopy, 0);
    EXPECT_EQ(config.sortOrder, SortOrder::BySize);
    EXPECT_EQ(config.path1.Text(), "C:\\*.*");
    EXPECT_EQ(config.path2.Text(), "C:\\*.*");
}

// confirmDelete is set to 2 to show that a value other than 0 and 1 survives the round trip. Byte
// 4 is the low byte of the sort order, and a zero at 306, where the second path begins, is the
// empty path of the drives view.
TEST_F(FilerConfigTest, SaveWrites606BytesThatLoadReadsBack)
{
    FilerConfig config;
    config.confirmDelete = 2;
    config.sortOrder = SortOrder::ByType;
    config.path1 = support::PanePathOf("C:\\WINDOWS\\*.*");
    config.path2 = PanePath();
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
    EXPECT_EQ(again.sortOrder, SortOrder::ByType);
    EXPECT_EQ(again.path1.Text(), "C:\\WINDOWS\\*.*");
    EXPECT_EQ(again.path2.Text(), "");
    // Comparing the two images covers the whole record, including confirmCopy and the bytes after
    // each path's end.
    uint8_t a[606], b[606];
    config.ToBytes(a);
    again.ToBytes(b);
    EXPECT_EQ(std::memcmp(a, b, 606), 0);
}

TEST_F(FilerConfigTest, LongerFileReadsOnlyTheRecord)
{
    FilerConfig config;
    config.sortOrder = SortOrder(5); // outside the three: kept as it is
    uint8_t image[606];
    config.ToBytes(image);
    std::vector<uint8_t> bytes(image, image + 606);
    // Adds 394 bytes after the record, which must be ignored.
    bytes.resize(1000, 'x');
    Write(bytes);
    FilerConfig loaded;
    LoadConfig(&loaded);
    EXPECT_EQ(loaded.sortOrder, SortOrder(5));
    EXPECT_EQ(loaded.path2.Text(), "C:\\*.*");
}

// A path that breaks the form is replaced by the default as a whole: C:\DOS becomes C:\*.* and not
// C:\DOS\*.*. Only the case of the drive letter is mended, and an empty path is valid.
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
        // The field is cleared first, so a shorter text ends in a NUL. The copy stops at 300 bytes
        // to stay out of the second path at 306.
        std::memset(image + 6, 0, 300);
        std::memcpy(image + 6, c.stored.data(), std::min<size_t>(c.stored.size(), 300));
        Write(std::vector<uint8_t>(image, image + 606));
        FilerConfig loaded;
        LoadConfig(&loaded);
        EXPECT_EQ(loaded.path1.Text(), c.loaded) << c.stored;
    }
}

namespace {

// A pane path as the panes rely on it: terminated within its field, and
// empty or "X:\...\*.*" with its only wildcard at the end.
void ExpectPanePathSafe(const char* path, const std::string& what)
{
    // The search is limited to the field, so a path without a NUL is reported and not read past
    // its end.
    const char* nul = static_cast<const char*>(std::memchr(path, 0, PANE_PATH_SIZE));
    ASSERT_NE(nul, nullptr) << what;
    std::string p(path, size_t(nul - path));
    if (p.empty())
        return;
    // The shortest valid path is C:\*.* with 6 characters, where the backslash belongs both to the
    // drive and to the ending. This check also keeps the size() - 4 below from wrapping around.
    ASSERT_GE(p.size(), 6u) << what;
    EXPECT_TRUE(p[0] >= 'A' && p[0] <= 'Z') << what;
    EXPECT_EQ(p.substr(1, 2), ":\\") << what;
    EXPECT_EQ(p.substr(p.size() - 4), "\\*.*") << what;
    EXPECT_EQ(p.find('*'), p.size() - 3) << what;
    EXPECT_EQ(p.find('?'), std::string::npos) << what;
}

// Random images, most of them shaped like the file so the checks past the
// first are reached: a drive, a colon, a backslash, odd bytes, a tail that
// may or may not be the wildcard, a NUL or none.
void FillImage(std::mt19937& rng, uint8_t* image, size_t size)
{
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t i = 0; i < size; ++i)
        image[i] = uint8_t(byte(rng));
    for (size_t field : { size_t(6), size_t(306) }) {
        // A field that does not fit completely in a short image keeps its plain random bytes, as
        // does about one in four of the others.
        if (field + PANE_PATH_SIZE > size || rng() % 4 == 0)
            continue;
        static const char ODD[] = "\\.:/\x01\x7f\x80\xe9\xff aZ*?";
        // Taking 1 off the size drops the string's NUL; taking 3 off drops the two wildcards at
        // its end as well.
        size_t odd = sizeof ODD - (rng() % 3 ? 3 : 1); // wildcards in a third of them
        size_t len = rng() % PANE_PATH_SIZE;
        char* p = reinterpret_cast<char*>(image + field);
        p[0] = char("Ca1\\\xe9"[rng() % 5]);
        p[1] = rng() % 8 ? ':' : '\\';
        p[2] = '\\';
        for (size_t i = 3; i < len; ++i)
            p[i] = ODD[rng() % odd];
        // With at least 7 characters the ending starts at index 3 or later, so it leaves the
        // drive, colon and backslash intact.
        if (len >= 7 && rng() % 2)
            std::memcpy(p + len - 4, "\\*.*", 4);
        if (len < PANE_PATH_SIZE && rng() % 8)
            p[len] = 0;
    }
}

} // namespace

// Works on the record in memory, without a file. The seed is fixed, so the round named in a
// failure can be run again.
TEST_F(FilerConfigTest, AnyImageGivesASafeRecord)
{
    std::mt19937 rng(606);
    uint8_t image[CONFIG_FILE_SIZE];
    int kept = 0; // paths that passed as they were, so the checks past the first were reached
    for (int round = 0; round < 3000; ++round) {
        FillImage(rng, image, sizeof image);
        FilerConfig config;
        config.FromBytes(image);
        uint8_t written[CONFIG_FILE_SIZE];
        config.ToBytes(written);
        std::string what = "image " + std::to_string(round);
        // The written bytes are checked and not Text(), because the NUL within the field is part
        // of the rule.
        ExpectPanePathSafe(reinterpret_cast<const char*>(written + 6), what);
        ExpectPanePathSafe(reinterpret_cast<const char*>(written + 306), what);
        kept += config.path1.Text() != "C:\\*.*" && !config.path1.IsDrives();
        // What was made safe stays as it is.
        FilerConfig again;
        // Reading the result again must change nothing; otherwise settings would alter with each
        // save and start.
        again.FromBytes(written);
        EXPECT_EQ(again, config) << what;
    }
    // If nearly every random path fell back to the default, the checks above would prove little,
    // so more than 100 must have come through as something else.
    EXPECT_GT(kept, 100);
}

TEST_F(FilerConfigTest, AnyShortOrLongFileGivesASafeRecord)
{
    std::mt19937 rng(300);
    for (int round = 0; round < 60; ++round) {
        // Gives lengths from 0 to 805, so empty files, files that end inside a field and files
        // longer than the record all occur.
        std::vector<uint8_t> bytes(rng() % (CONFIG_FILE_SIZE + 200));
        FillImage(rng, bytes.data(), bytes.size());
        Write(bytes);
        FilerConfig config;
        LoadConfig(&config);
        std::string what = "file of " + std::to_string(bytes.size()) + " bytes, round " + std::to_string(round);
        uint8_t written[CONFIG_FILE_SIZE];
        config.ToBytes(written);
        ExpectPanePathSafe(reinterpret_cast<const char*>(written + 6), what);
        ExpectPanePathSafe(reinterpret_cast<const char*>(written + 306), what);
        // The sort order needs both of its bytes, 4 and 5. With 2 and 1 there it must load as 258,
        // unchanged although no such order exists.
        if (bytes.size() >= 6) {
            EXPECT_EQ(uint16_t(config.sortOrder), bytes[4] | (bytes[5] << 8)) << what;
        }
    }
}

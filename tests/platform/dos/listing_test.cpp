// A folder listed whole: what each entry shows, the two passes of one
// reading, and file systems without extended attributes.
#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/name_cache.h"
#include "tests/platform/dos/dos_test_support.h"

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using dostest::TempDrive;

namespace {

// What a search record shows of one entry. The defaults describe an entry with no attribute bits
// and no bytes, so the dangling link needs only its date and time set.
struct Shown {
    BYTE attrib = 0;
    int64_t size = 0;
    WORD date = 0, time = 0;
    bool operator==(const Shown&) const = default;
};

// One search's records by host name.
std::map<std::string, Shown> ListByHost(const char* pattern, int mask)
{
    // Keyed by host name and not by alias, so the expected table can be written without working
    // out a single short name.
    std::map<std::string, Shown> out;
    FindData rec;
    for (int rc = FindFirst(pattern, &rec, mask); rc == 0; rc = FindNext(&rec)) {
        std::string host;
        // Asked while the search still stands on this record; once the search has ended the call
        // fails, as HostNamesOfASearch checks.
        EXPECT_TRUE(FindHostName(&rec, &host)) << rec.name;
        out[host] = { rec.attrib, rec.size, rec.date, rec.time };
    }
    return out;
}

void Pack(time_t t, WORD* date, WORD* time)
{
    // Worked out here from localtime_r, apart from the code under test. The year counts from 1980,
    // the month from 1, and seconds are halved: 2024-03-31 13:45:59 local time gives the date (44
    // << 9) | (3 << 5) | 31 = 22655 and the time (13 << 11) | (45 << 5) | 29 = 28093.
    struct tm tm { };
    localtime_r(&t, &tm);
    *date = WORD(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    *time = WORD((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

} // namespace

// Small and large folders (the large one is read by several threads) show
// every entry as the host has it, and the second pass shows the same.
TEST(DosListing, EveryEntryShowsAsTheHostHasIt)
{
    for (int count : { 40, 3000 }) {
        TempDrive drive;
        drive.MakeFolder("big");
        // Stored bits are set and expected only where the host folder can hold them, so the test
        // also runs without them.
        bool xattrs = dostest::HasUserXattr(drive.Host("big"));
        std::map<std::string, Shown> expected;
        for (int i = 0; i < count; ++i) {
            std::string name = (i % 19 == 5 ? ".f " : "file number ") + std::to_string(i) + ".data";
            std::string host = drive.Host("big/" + name);
            Shown want;
            // Folders come before links: 221 divides by both 13 and 17 and becomes a folder. Both
            // kinds replace the name, so a dot name stays only on plain files such as ".f 5.data".
            bool link = i % 13 != 0 && i % 17 == 0;
            // Steps of a little over two hours give each entry its own time, spread over about 250
            // days for the large folder. The odd step makes every other time end in an odd second,
            // which the packed form rounds down.
            time_t mtime = 1600000000 + time_t(i) * 7207;
            Pack(mtime, &want.date, &want.time);
            if (i % 13 == 0) {
                name = "Folder " + std::to_string(i);
                host = drive.Host("big/" + name);
                mkdir(host.c_str(), 0755);
                want.attrib = FA_DIREC;
            } else if (link) {
                // A link shows as the file it points to.
                name = "link " + std::to_string(i);
                host = drive.Host("big/" + name);
                // The target does not exist yet, which symlink allows; it is made after the loop,
                // with the size and time expected here.
                ASSERT_EQ(symlink("../target.bin", host.c_str()), 0);
                mtime = 1500000000;
                Pack(mtime, &want.date, &want.time);
                want.size = 321;
            } else {
                int fd = open(host.c_str(), O_WRONLY | O_CREAT, 0644);
                ASSERT_GE(fd, 0);
                // Sets the length without writing data. Each size differs, so a record given to
                // the wrong entry shows up.
                ASSERT_EQ(ftruncate(fd, i * 3), 0);
                close(fd);
                want.size = i * 3;
            }
            // Links are left out because chmod acts on what they point to. A folder can be
            // read-only too: 52 leaves 3 when divided by 7 and 0 when divided by 13.
            if (i % 7 == 3 && !link) {
                chmod(host.c_str(), i % 13 == 0 ? 0555 : 0444);
                want.attrib |= FA_RDONLY;
            }
            if (name[0] == '.')
                want.attrib |= FA_HIDDEN;
            if (xattrs && i % 11 == 4 && !link) {
                // The length of 4 takes in the closing NUL. The value 6 is hidden (2) plus system
                // (4), and these bits add to those from the mode and the name.
                ASSERT_EQ(setxattr(host.c_str(), "user.DOSATTRIB", "0x6", 4, 0), 0);
                want.attrib |= FA_HIDDEN | FA_SYSTEM;
            }
            if (!link) {
                // Set after ftruncate, which would otherwise leave the current time on the file.
                timespec times[2] = { { mtime, 0 }, { mtime, 0 } };
                utimensat(AT_FDCWD, host.c_str(), times, AT_SYMLINK_NOFOLLOW);
            }
            expected[name] = want;
        }
        drive.MakeFile("target.bin", std::string(321, 'x'));
        timespec times[2] = { { 1500000000, 0 }, { 1500000000, 0 } };
        utimensat(AT_FDCWD, drive.Host("target.bin").c_str(), times, 0);
        // A FIFO and a dangling link among them: the one not listed, the
        // other an empty file.
        ASSERT_EQ(mkfifo(drive.Host("big/pipe").c_str(), 0644), 0);
        ASSERT_EQ(symlink("nowhere", drive.Host("big/dangling").c_str()), 0);
        struct stat st;
        lstat(drive.Host("big/dangling").c_str(), &st);
        // Expected with the link's own time, hence lstat above: stat would fail, having no target
        // to reach.
        Shown dangling;
        Pack(st.st_mtim.tv_sec, &dangling.date, &dangling.time);
        expected["dangling"] = dangling;

        std::map<std::string, Shown> first = ListByHost("C:\\BIG\\*.*", 0x37);
        ASSERT_EQ(first.count("."), 1u);
        ASSERT_EQ(first.count(".."), 1u);
        // The dot entries are no part of the expected table, so they go before the counts are
        // compared.
        first.erase(".");
        first.erase("..");
        // Catches extra entries, which the loop below would miss: the small folder must give 41,
        // its 40 entries and the dangling link, and a listed FIFO would make it 42.
        EXPECT_EQ(first.size(), expected.size()) << count;
        for (const auto& [name, want] : expected) {
            auto it = first.find(name);
            ASSERT_NE(it, first.end()) << name;
            // Cast to int so that a failure prints a number and not a character.
            EXPECT_EQ(int(it->second.attrib), int(want.attrib)) << name;
            EXPECT_EQ(it->second.size, want.size) << name;
            EXPECT_EQ(it->second.date, want.date) << name;
            EXPECT_EQ(it->second.time, want.time) << name;
        }
        std::map<std::string, Shown> second = ListByHost("C:\\BIG\\*.*", 0x37 | FIND_SAME_LISTING);
        second.erase(".");
        second.erase("..");
        EXPECT_TRUE(second == first) << count;
    }
}

// The second pass of a reading asks the host nothing: it shows what the
// first pass found, even of an entry changed since. A search of its own
// begins a new listing.
TEST(DosListing, TheSecondPassShowsWhatTheFirstFound)
{
    for (int count : { 10, 2000 }) {
        TempDrive drive;
        for (int i = 0; i < count; ++i)
            drive.MakeFile("f" + std::to_string(i) + ".txt", "abc");
        std::map<std::string, Shown> first = ListByHost("C:\\*.*", 0x37);
        // The count is exact because the root of a drive lists neither "." nor "..".
        ASSERT_EQ(first.size(), size_t(count));
        // The size goes from 3 to 99 on the host, so a second pass that looked again would differ
        // from the first.
        ASSERT_EQ(truncate(drive.Host("f1.txt").c_str(), 99), 0);
        // A running count, so it is taken just before the pass and compared just after it.
        uint64_t reads = dos::StoredBitsReads();
        std::map<std::string, Shown> second = ListByHost("C:\\*.*", 0x37 | FIND_SAME_LISTING);
        EXPECT_EQ(dos::StoredBitsReads(), reads) << count;
        EXPECT_TRUE(second == first) << count;
        // With the kept information dropped, the same flag has to go back to the host and finds
        // the new size.
        dos::NameCache::Instance().DropInfo();
        EXPECT_EQ(ListByHost("C:\\*.*", 0x37 | FIND_SAME_LISTING)["f1.txt"].size, 99) << count;
    }
}

TEST(DosListing, HostNamesOfASearch)
{
    TempDrive drive;
    drive.MakeFolder("sub");
    drive.MakeFile("sub/A rather long host name.text");
    drive.MakeFile("sub/b.txt");
    std::vector<std::pair<std::string, std::string>> seen;
    FindData rec;
    for (int rc = FindFirst("C:\\SUB\\*.*", &rec, 0x37); rc == 0; rc = FindNext(&rec)) {
        std::string host;
        ASSERT_TRUE(FindHostName(&rec, &host));
        seen.emplace_back(rec.name, host);
    }
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Pairs come in the order of the walk. The long name loses its spaces, is cut to six
    // characters to make room for "~1", and its extension is cut to three.
    EXPECT_EQ(seen,
        (Pairs {
            { ".", "." }, { "..", ".." }, { "ARATHE~1.TEX", "A rather long host name.text" }, { "B.TXT", "b.txt" } }));
    std::string host;
    EXPECT_FALSE(FindHostName(&rec, &host)); // the search has ended
}

// Where the host keeps no extended attributes, a listing asks once.
TEST(DosListing, AFileSystemWithoutExtendedAttributesIsAskedOnce)
{
    TempDrive drive;
    std::string mnt = drive.Host("plain");
    mkdir(mnt.c_str(), 0755);
    // Mounting may not be permitted, and the mounted system may turn out to keep extended
    // attributes; either way there is nothing to test.
    if (!dostest::PrivateMount(mnt, "ramfs", "") || dostest::HasUserXattr(mnt))
        GTEST_SKIP() << "no file system without extended attributes to mount here";
    for (int i = 0; i < 50; ++i)
        drive.MakeFile("plain/f" + std::to_string(i) + ".txt", "x");
    drive.MakeFile("plain/.hidden");
    chmod((mnt + "/f7.txt").c_str(), 0444);
    uint64_t reads = dos::StoredBitsReads();
    std::map<std::string, Shown> listed = ListByHost("C:\\PLAIN\\*.*", 0x37);
    // One question for the whole folder: the first refusal must settle it for the other entries.
    EXPECT_EQ(dos::StoredBitsReads() - reads, 1u);
    // 50 files, ".hidden", "." and "..".
    EXPECT_EQ(listed.size(), 53u);
    // Without stored bits the attributes still come from the mode and from the leading dot.
    EXPECT_EQ(int(listed["f7.txt"].attrib), FA_RDONLY);
    EXPECT_EQ(int(listed[".hidden"].attrib), FA_HIDDEN);
    EXPECT_EQ(int(listed["f8.txt"].attrib), 0);
    dostest::Unmount(mnt);
}

// Where the host has no getxattrat, the stored bits are read through the
// entry opened in the held folder: the folder renamed and a link to
// another put at its path, the bits are still the held folder's entry's.
TEST(DosListing, StoredBitsWithoutGetxattratComeFromTheHeldFolder)
{
    TempDrive drive;
    drive.MakeFile("held/a.txt", "a");
    drive.MakeFile("other/a.txt", "a");
    if (!dostest::HasUserXattr(drive.Host("held")))
        GTEST_SKIP() << "no user extended attributes here";
    ASSERT_EQ(setxattr(drive.Host("held/a.txt").c_str(), "user.DOSATTRIB", "0x2", 3, 0), 0); // hidden
    ASSERT_EQ(setxattr(drive.Host("other/a.txt").c_str(), "user.DOSATTRIB", "0x4", 3, 0), 0); // system
    int dirFd = open(drive.Host("held").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dirFd, 0);
    ASSERT_EQ(rename(drive.Host("held").c_str(), drive.Host("moved").c_str()), 0);
    ASSERT_EQ(symlink("other", drive.Host("held").c_str()), 0);
    EXPECT_EQ(int(dos::ReadStoredBitsIn(dirFd, "a.txt")), FA_HIDDEN);
    EXPECT_EQ(int(dos::ReadStoredBitsIn(dirFd, "none.txt")), 0);
    close(dirFd);
}

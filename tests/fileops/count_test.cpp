/*
 * Builds small trees, links and entry lists below host folders that stand for drives, and compares
 * what CountTree, CountChosen and FolderWalker report with totals worked out by hand. The later
 * tests query free space, feed totals and free bytes to CheckCopySpace and CheckMoveSpace, and
 * compare the message boxes these show. CountIn wraps CountTree, so a test that uses it also
 * proves that the pane path came back unchanged. A box waits for its answer, so a test has to
 * queue the answer before the call that opens the box.
 */
#include "fileops/count_tree.h"
#include "fileops/folder_walker.h"
#include "fileops/op_message.h"
#include "fileops/selection_totals.h"
#include "tests/fileops/drive_fixture.h"
#include "tests/support/entries.h"
#include "tests/support/pane_path_of.h"

#include <cstring>
#include <fcntl.h>
#include <sys/statvfs.h>

namespace {

// The expected values below are written in member order: bytes, files, folders, largest. Changing
// the order here would silently change what each of them means.
struct Count {
    int64_t bytes = 0, files = 0, folders = 0, largest = 0;
    bool operator==(const Count&) const = default;
};

// Lets a failed EXPECT_EQ print the four numbers instead of raw bytes. It stays in the unnamed
// namespace with Count so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Count& c)
{
    return out << c.bytes << " bytes, " << c.files << " files, " << c.folders << " folders, largest " << c.largest;
}

class CountTest : public DriveTest {
protected:
    // CountTree on name in the pane path, checking the path comes back as it was.
    Count CountIn(const char* panePath, const char* name)
    {
        char path[DOS_MAXPATH] = {};
        // panePath has to fit in DOS_MAXPATH with its terminator, as nothing here checks the
        // length.
        std::strcpy(path, panePath);
        // Bytes past the text must stay too.
        std::memset(path + std::strlen(path) + 1, 'Z', sizeof path - std::strlen(path) - 1);
        char before[DOS_MAXPATH];
        // The whole buffer is copied, not just the text, so that the memcmp below also sees a
        // write past the terminator that was not undone.
        std::memcpy(before, path, sizeof path);
        Count c;
        // Bytes are the return value, while files, folders and largest are updated in place, so c
        // has to start at zero.
        c.bytes = CountTree(name, c.files, c.folders, path, c.largest);
        EXPECT_EQ(std::memcmp(before, path, sizeof path), 0) << panePath << " came back as " << path;
        return c;
    }
};

} // namespace

TEST_F(CountTest, TreesCountTheirFilesFoldersAndBytes)
{
    Folder("c/EMPTY");
    File("c/TWO/A/ONE.TXT", std::string(10, 'a'));
    File("c/TWO/B/ONE.TXT", std::string(10, 'b'));
    // Hidden (a leading dot on the host) and read-only files count too.
    File("c/MIXED/.hidden", "123");
    File("c/MIXED/RO.TXT", "12345");
    // Set after the content is written, since the mode leaves no write permission.
    fs::permissions(Host("c/MIXED/RO.TXT"), fs::perms::owner_read);
    File("c/MIXED/DEEP/ER/X.BIN", std::string(700, 'x'));
    File("c/ROOTFILE.TXT", "12");

    // The folder that is named is not counted itself, only what is below it, so an empty one gives
    // zero folders.
    EXPECT_EQ(CountIn("C:\\*.*", "EMPTY"), (Count { 0, 0, 0, 0 }));
    EXPECT_EQ(CountIn("C:\\*.*", "TWO"), (Count { 20, 2, 2, 10 }));
    // Bytes are 3 + 5 + 700 = 708. The two folders are DEEP and ER.
    EXPECT_EQ(CountIn("C:\\*.*", "MIXED"), (Count { 708, 3, 2, 700 }));
    EXPECT_EQ(CountIn("C:\\MIXED\\*.*", "DEEP"), (Count { 700, 1, 1, 700 }));
    // A drive from the drives view: its whole root, nothing skipped.
    EXPECT_EQ(CountIn("", "C"), (Count { 730, 6, 7, 700 }));
}

TEST_F(CountTest, CountsAddToTheCountersAndOnlyRaiseTheLargest)
{
    File("c/DIR/A.TXT", "1234");
    // Starts from counters that are already in use, as when several entries are summed. One file
    // makes 5 into 6, the folders stay at 7, and a size of 4 does not replace the largest of 100.
    Count c { 0, 5, 7, 100 };
    char path[DOS_MAXPATH] = "C:\\*.*";
    c.bytes = CountTree("DIR", c.files, c.folders, path, c.largest);
    EXPECT_EQ(c, (Count { 4, 6, 7, 100 }));
}

TEST_F(CountTest, LinksCountAsOneFileAndAreNeverFollowed)
{
    File("outside/BIG.BIN", std::string(5000, 'o'));
    File("c/TREE/REAL.TXT", "abc");
    fs::create_symlink(Host("outside/BIG.BIN"), Host("c/TREE/TOFILE"));
    fs::create_directory_symlink(Host("outside"), Host("c/TREE/OUT"));
    // This link leads back to the folder that holds it, so a walk that followed it would go round
    // in circles.
    fs::create_directory_symlink(Host("c/TREE"), Host("c/TREE/LOOP"));
    fs::create_symlink(Host("c/TREE/GONE"), Host("c/TREE/DANGLE"));
    Count c = CountIn("C:\\*.*", "TREE");
    // REAL.TXT and the four links TOFILE, OUT, LOOP and DANGLE, the last of which has no target at
    // all.
    EXPECT_EQ(c.files, 5);
    EXPECT_EQ(c.folders, 0);
    // The link to a file reports its target's size; folder links add nothing.
    EXPECT_LE(c.bytes, 3 + 5000);

    // A link named itself is not walked, counted or chosen as a folder.
    EXPECT_EQ(CountIn("C:\\TREE\\*.*", "OUT"), Count {});
    EXPECT_EQ(CountIn("C:\\TREE\\*.*", "LOOP"), Count {});
    EntryList list;
    // The entry claims to be a folder although the host has a link there, so CountChosen has to
    // find that out from the host. At is one-based, so At(1) is this entry.
    list.Append(MakeTestEntry("OUT", 0, KIND_FOLDER));
    list.Select(list.At(1), 1);
    char path[DOS_MAXPATH] = "C:\\TREE\\*.*";
    SelectionTotals t;
    CountChosen(&list, support::PanePathOf(path), SelectedOnly, &t);
    // CountTree gives nothing for a link named directly, but CountChosen still counts the chosen
    // entry as one file.
    EXPECT_EQ(t.fileCount, 1);
    EXPECT_EQ(t.folderCount, 0);
    EXPECT_EQ(t.totalBytes, 0);
    EXPECT_STREQ(path, "C:\\TREE\\*.*");
}

TEST_F(CountTest, TheWalkerSkipsTheDotEntriesAndFlagsLinks)
{
    File("c/W/F.TXT");
    Folder("c/W/SUB");
    fs::create_directory_symlink(Host("c/W/SUB"), Host("c/W/LNK"));
    FolderWalker walker("C:\\W\\*.*");
    std::vector<std::string> names;
    while (walker.Next()) {
        std::string n = walker.Name();
        names.push_back(n);
        EXPECT_EQ(walker.IsLink(), n == "LNK") << n;
        // LNK points to a folder and still must not be reported as one, or a caller would descend
        // into it.
        EXPECT_EQ(walker.IsFolder(), n == "SUB") << n;
    }
    // The host lists names in no fixed order, so they are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "F.TXT", "LNK", "SUB" }));
    // A folder that is not there yields nothing.
    FolderWalker none("C:\\NOPE\\*.*");
    EXPECT_FALSE(none.Next());
}

TEST_F(CountTest, AFolderTooDeepForThePathCountsAsUnreadable)
{
    // Each level adds nine characters ("ABCDEFGH\"); 40 levels pass 300.
    std::string rel = "c/TOP";
    for (int i = 0; i < 40; ++i)
        rel += "/ABCDEFGH";
    File(rel + "/LAST.TXT", "1234567");
    File("c/TOP/NEAR.TXT", "12");
    Count c = CountIn("C:\\*.*", "TOP");
    // Only NEAR.TXT is reached. LAST.TXT lies below the level where the path is full, and its 7
    // bytes are left out without an error.
    EXPECT_EQ(c.files, 1);
    EXPECT_EQ(c.bytes, 2);
    // The folders found are all counted, down to the first that does not fit.
    EXPECT_GT(c.folders, 25);
    EXPECT_LT(c.folders, 40);

    // A pane path that leaves no room for the name contributes nothing.
    std::string longPath = "C:\\" + std::string(290, 'A') + "\\*.*";
    // Keeps the text short enough for the strcpy in CountIn, terminator included.
    longPath.resize(DOS_MAXPATH - 1);
    Count none = CountIn(longPath.c_str(), "TOP");
    EXPECT_EQ(none, Count {});
}

TEST_F(CountTest, ASparseFileOfThreeGigabytesCountsWhole)
{
    Folder("c/BIG");
    int fd = ::open(Host("c/BIG/HUGE.BIN").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Extends the file without writing data, so the size is 3221225472 while hardly any disk space
    // is used. That is above 2147483647, the limit of a signed 32-bit number. The shift needs the
    // int64_t for the same reason.
    ASSERT_EQ(::ftruncate(fd, int64_t(3) << 30), 0);
    ::close(fd);
    File("c/BIG/SMALL.TXT", "1");
    EXPECT_EQ(CountIn("C:\\*.*", "BIG"), (Count { (int64_t(3) << 30) + 1, 2, 0, int64_t(3) << 30 }));
}

TEST_F(CountTest, ChosenEntriesAreCountedByKindAndFlag)
{
    File("c/DIR/IN.TXT", "12345");
    File("c/DIR/SUB/IN2.TXT", "123");
    EntryList list;
    struct Row {
        const char* name;
        int64_t size;
        int16_t kind;
        int16_t selected, grabbed;
    };
    // Only DIR exists on the host. The sizes of the plain files come from their entries, so A.TXT
    // and C.TXT count 40 and 60 bytes without being there.
    const Row rows[] = {
        { "DIR", 0, KIND_FOLDER, 1, 0 },
        { "A.TXT", 40, KIND_FILE, 0, 1 },
        { "B.TXT", 900, KIND_FILE, 0, 0 }, // not chosen
        { "N", 0, KIND_NETWORK, 1, 1 }, // never takes part
        { "C.TXT", 60, KIND_FILE, 1, 0 },
    };
    for (const Row& r : rows) {
        FileEntry* e = MakeTestEntry(r.name, r.size, r.kind);
        list.Append(e);
        list.Select(e, r.selected);
        list.Grab(e, r.grabbed);
    }
    char path[DOS_MAXPATH] = "C:\\*.*";
    SelectionTotals copy;
    CountChosen(&list, support::PanePathOf(path), SelectedOrGrabbed, &copy);
    EXPECT_EQ(copy.totalBytes, 5 + 3 + 40 + 60);
    EXPECT_EQ(copy.fileCount, 4);
    // DIR itself and SUB. Unlike CountTree, CountChosen also counts the chosen folder.
    EXPECT_EQ(copy.folderCount, 2);
    EXPECT_EQ(copy.largestFile, 60);
    EXPECT_STREQ(path, "C:\\*.*");

    SelectionTotals erase;
    CountChosen(&list, support::PanePathOf(path), SelectedOnly, &erase);
    // A.TXT is only grabbed, so its 40 bytes and its file drop out here.
    EXPECT_EQ(erase.totalBytes, 5 + 3 + 60);
    EXPECT_EQ(erase.fileCount, 3);

    // A drive from the drives view counts as one folder with its root.
    EntryList drives;
    drives.Append(MakeTestEntry("C", 0, KIND_FIXED));
    drives.Select(drives.At(1), 1);
    char empty[DOS_MAXPATH] = "";
    SelectionTotals drive;
    CountChosen(&drives, support::PanePathOf(empty), SelectedOnly, &drive);
    // The drive itself, DIR and SUB.
    EXPECT_EQ(drive.folderCount, 3);
    EXPECT_EQ(drive.fileCount, 2);
    EXPECT_EQ(drive.totalBytes, 8);
    EXPECT_STREQ(empty, "");
}

TEST_F(CountTest, FreeSpaceIsTheDrivesWholeFreeBytes)
{
    struct statvfs vfs;
    ASSERT_EQ(statvfs(Host("c").c_str(), &vfs), 0);
    // f_bavail is what an ordinary user may still use, counted in units of f_frsize. Both are
    // widened first so that the product cannot overflow a narrower type.
    int64_t host = int64_t(vfs.f_bavail) * int64_t(vfs.f_frsize);
    // Lower case and a folder this test does not create must give the same number, as only the
    // drive counts.
    for (const char* path : { "C:\\", "c:\\DIR\\" }) {
        int64_t free = QueryFreeBytes(path);
        // Other writers may change it a little between the two queries.
        EXPECT_NEAR(double(free), double(host), 64.0 * 1024 * 1024) << path;
        EXPECT_GT(free, 0) << path;
    }
    // No such drive, and the drives view: free 0.
    EXPECT_EQ(QueryFreeBytes("Q:\\"), 0);
    EXPECT_EQ(QueryFreeBytes(""), 0);
    EXPECT_EQ(QueryFreeBytes("?:\\"), 0);
}

TEST_F(CountTest, SpaceChecksShowTheirTextsAndPassOnlyWithMoreFree)
{
    const int64_t big = int64_t(3) << 30;
    struct Row {
        bool move;
        // Selects the wording only: in these rows the same numbers pass or fail alike for 1 and 2.
        // The texts are compared character by character, spacing and line breaks included.
        int pane;
        const char* sourceDir;
        const char* destDir;
        int64_t total, largest, free;
        const char* caption; // null: the check passes
        const char* text;
    };
    const Row rows[] = {
        { false, 1, "C:\\", "D:\\DST\\", 100, 0, 101, nullptr, nullptr },
        { false, 1, "C:\\", "D:\\DST\\", 100, 0, 100, "Copy Error",
            "Cannot copy specified files ( 100 bytes) to D:\\DST\\ available space on drive D : 100 bytes" },
        { false, 2, "C:\\", "D:\\DST\\", big, 0, 5000, "Copy Error",
            "Cannot copy specified files ( 3221225472 bytes)to D:\\DST\\ available space on drive D : 5000 bytes" },
        { true, 1, "C:\\A\\", "D:\\", 100, 10, 100, "Move Error",
            "Cannot move specified files ( 100 bytes)to D:\\ available space on drive D : 100 bytes" },
        { true, 2, "C:\\A\\", "D:\\", 100, 10, 50, "Move Error",
            "Cannot move specified files ( 100 bytes)\nto D:\\\n\navailable space on drive D : 50 bytes" },
        // The same drive needs room for the largest file only, strictly.
        { true, 1, "D:\\A\\", "D:\\", 100, 10, 11, nullptr, nullptr },
        { true, 1, "D:\\A\\", "D:\\", 100, 10, 10, "Move Error",
            "Cannot move specified files to D:\\ need 10 bytes for largest file to move available space on drive D : "
            "10 bytes" },
        { true, 2, "D:\\A\\", "D:\\", 100, big, 10, "Move Error",
            "Cannot move specified files\nto D:\\\nneed 3221225472 bytes for largest file to move\navailable space "
            "on drive D : 10 bytes" },
        // From the drives view the source is always another drive.
        { true, 1, "", "D:\\", 100, 10, 50, "Move Error",
            "Cannot move specified files ( 100 bytes)to D:\\ available space on drive D : 50 bytes" },
    };
    for (const Row& r : rows) {
        SelectionTotals t;
        t.totalBytes = r.total;
        t.largestFile = r.largest;
        shown.clear();
        // A passing check shows no box, so an answer queued for it would be left over for a later
        // row.
        if (r.caption)
            Answer(IDOK);
        bool passed = r.move ? CheckMoveSpace(owner, r.pane, r.sourceDir, r.destDir, t, r.free)
                             : CheckCopySpace(owner, r.pane, r.destDir, t, r.free);
        EXPECT_EQ(passed, r.caption == nullptr) << r.total << " " << r.free;
        if (r.caption) {
            EXPECT_EQ(shown, (std::vector<ShownBox> { { r.caption, r.text, 1u << IDOK } }));
        }
    }
}

TEST_F(CountTest, AQuestionLeftWithoutAnAnswerIsNo)
{
    // The box goes away unanswered, as when the program ends under it.
    harness->QueueModal([](HWND box) { DestroyWindow(box); });
    // A box with Yes and No has no Cancel to fall back on. Taking the missing answer as No means
    // that nothing is overwritten without consent.
    EXPECT_EQ(
        OpMessage(owner, "Copy Warning", MB_YESNO | MB_ICONQUESTION, "File %s already exist ! Overwrite ?", "A.TXT"),
        IDNO);
    Answer(IDYES);
    EXPECT_EQ(
        OpMessage(owner, "Copy Warning", MB_YESNO | MB_ICONQUESTION, "File %s already exist ! Overwrite ?", "A.TXT"),
        IDYES);
    EXPECT_EQ(
        shown.at(0), (ShownBox { "Copy Warning", "File A.TXT already exist ! Overwrite ?", 1u << IDYES | 1u << IDNO }));
}

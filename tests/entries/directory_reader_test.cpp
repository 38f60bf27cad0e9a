/*
 * Builds small folders on temporary drives, reads them through ReadDirectory and compares the
 * names in list order. The fixture's Read does the whole trip from path and sort order to names,
 * and leaves the entries in the shared list so that a test can look at their other fields or read
 * over them again. A separate table test checks the choice of icon names, which needs no drives.
 */
#include "entries/directory_reader.h"
#include "entries/icon_choice.h"
#include "platform/dos/dos.h"
#include "tests/support/entries.h"
#include "tests/support/pane_path_of.h"
#include "tests/support/temp_drives.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class DirectoryReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A: and N: share one host folder and differ only in drive type, so the kinds seen in the
        // drives view come from the mapping and not from what the folder holds.
        drives.Map('A', DRIVE_REMOVABLE);
        DosMapDrive('N', drives.Root('A'), DRIVE_REMOTE);
    }

    void File(const std::string& rel, size_t size = 0) { drives.MakeFile(rel, std::string(size, 'x')); }
    void Folder(const std::string& rel) { drives.MakeFolder(rel); }

    // An empty path gives the drives view. The list is reused from call to call, so a second Read
    // in one test also checks that the earlier entries are dropped.
    Strings Read(const char* path, int16_t order)
    {
        ReadContext context;
        context.sortOrder = SortOrder(order); // as the settings record stores it
        ReadDirectory(context, &list, support::PanePathOf(path));
        return Names(list);
    }

    support::TempDrives drives;
    EntryList list;
};

} // namespace

TEST_F(DirectoryReaderTest, DrivesViewListsEachDriveInLetterOrder)
{
    EXPECT_EQ(Read("", 0), (Strings { "A", "C", "N" }));
    // Taking the names has walked the list, so the cursor must go back before the entries are read
    // again.
    list.Rewind();
    EXPECT_EQ(list.Next()->kind, KIND_FLOPPY);
    EXPECT_EQ(list.Next()->kind, KIND_FIXED);
    FileEntry* net = list.Next();
    EXPECT_EQ(net->kind, KIND_NETWORK);
    EXPECT_EQ(net->size, 0);
    EXPECT_EQ(net->date, 0);
}

TEST_F(DirectoryReaderTest, FoldersFirstWithoutDotsHiddenIncluded)
{
    Folder("SUB/INNER");
    File("SUB/B.TXT");
    File(".hidden");
    Folder("ZED");
    File("A.TXT");
    // A sub-folder starts with its first real entry: no "." or "..".
    EXPECT_EQ(Read("C:\\SUB\\*.*", 0), (Strings { "INNER", "B.TXT" }));
    Strings root = Read("C:\\*.*", 0);
    // Stops the test here on a wrong count, since the indexing below needs four names.
    ASSERT_EQ(root.size(), 4u);
    EXPECT_EQ(root[0], "SUB");
    EXPECT_EQ(root[1], "ZED");
    EXPECT_EQ(root[2], "A.TXT");
    // Only the start of the name is checked: the host name .hidden has no plain DOS form, and the
    // rest of its short name is left open.
    EXPECT_EQ(root[3].rfind("HIDDEN", 0), 0u) << root[3];
}

TEST_F(DirectoryReaderTest, SortOrders)
{
    Folder("B.DIR");
    Folder("A.ZZZ");
    File("A.EXE", 10);
    File("B.BAT", 30);
    File("README", 20);
    File("C.TXT", 30);
    struct Case {
        int16_t order;
        Strings expected;
    };
    // Order 0 sorts by name and order 1 by extension, where README has none and leads, then BAT,
    // EXE, TXT. Order 2 puts the largest first: 30, 30, 20, 10. Folders stay ahead of files in
    // each.
    const Case cases[] = {
        { 0, { "A.ZZZ", "B.DIR", "A.EXE", "B.BAT", "C.TXT", "README" } },
        { 1, { "B.DIR", "A.ZZZ", "README", "B.BAT", "A.EXE", "C.TXT" } },
        // Folders by name; equal sizes keep the search's order (host byte order).
        { 2, { "A.ZZZ", "B.DIR", "B.BAT", "C.TXT", "README", "A.EXE" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read("C:\\*.*", c.order), c.expected) << "order " << c.order;
    // Any other order leaves the search's order.
    EXPECT_EQ(Read("C:\\*.*", 7), (Strings { "A.ZZZ", "B.DIR", "A.EXE", "B.BAT", "C.TXT", "README" }));
}

TEST_F(DirectoryReaderTest, MissingFolderGivesEmptyList)
{
    File("A.TXT");
    // Fills the list first; otherwise an empty result would not show that a failed read clears old
    // entries.
    Read("C:\\*.*", 0);
    EXPECT_EQ(Read("C:\\NOWHERE\\*.*", 0), Strings {});
    EXPECT_EQ(list.Count(), 0);
}

TEST(IconChoice, ResourceNames)
{
    struct Case {
        int16_t kind;
        const char* name;
        const char* icon;
    };
    // Names are matched on their last three characters, so X.DB and .DB both match through ".DB",
    // dot included.
    const Case cases[] = {
        { KIND_FOLDER, "NOTES.TXT", "FOLDER" }, // the kind decides first
        { KIND_FLOPPY, "A", "FLOPPY1" },
        { KIND_FIXED, "C", "HD1" },
        { KIND_NETWORK, "N", "NET" },
        { KIND_FILE, "WIN.INI", "INI" },
        { KIND_FILE, "VGA.DRV", "DRIVER" },
        { KIND_FILE, "WIN.386", "D386" },
        { KIND_FILE, "X.SAM", "AMIPRO" },
        { KIND_FILE, "X.WRI", "WRITE" },
        { KIND_FILE, "X.DB", "DB" },
        { KIND_FILE, ".DB", "DB" },
        { KIND_FILE, "X.XLS", "EXCEL" },
        { KIND_FILE, "X.DLL", "DLL" },
        { KIND_FILE, "X.TXT", "TEXT" },
        { KIND_FILE, "X.DOC", "TEXT" },
        { KIND_FILE, "FILETXT", "TEXT" }, // the last three characters, not the extension
        { KIND_FILE, "X.GIF", "IMAGE" },
        { KIND_FILE, "X.PCX", "IMAGE" },
        { KIND_FILE, "X.BMP", "IMAGE" },
        { KIND_FILE, "X.TGA", "IMAGE" },
        { KIND_FILE, "X.SND", "SOUND" },
        { KIND_FILE, "X.VOC", "SOUND" },
        { KIND_FILE, "X.WAV", "SOUND" },
        { KIND_FILE, "X.MOD", "SOUND" },
        { KIND_FILE, "X.EXE", "MSDOS" },
        { KIND_FILE, "X.COM", "MSDOS" },
        { KIND_FILE, "X.BAT", "MSDOS" },
        { KIND_FILE, "x.txt", "DEFAULT" }, // no case folding
        { KIND_FILE, "README", "DEFAULT" },
        { KIND_FILE, "AB", "DEFAULT" }, // shorter than three
        { KIND_FILE, "", "DEFAULT" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(IconResourceName(c.kind, c.name), c.icon) << c.name;
}

// What the file operations ask of the DOS view: one host entry behind two
// paths, a folder inside another, links in listings, the names of entries
// made for a copy, writes refused onto their own source, and deletes that
// never reach through a link.
#include "platform/dos/dos.h"
#include "tests/platform/dos/dos_test_support.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using dostest::Exists;
using dostest::Read;
using dostest::TempDrive;

namespace {

// C: on the drive folder with src/, src/sub/deep/, other/ and links; D: on
// src/ itself, Z: on the folder above C:'s.
struct LinkedTree : TempDrive {
    LinkedTree()
    {
        MakeFolder("src");
        MakeFolder("src/sub");
        MakeFolder("src/sub/deep");
        MakeFolder("other");
        MakeFile("src/a.txt", "alpha");
        MakeFile("src/b.txt", "beta");
        MakeFile("other/c.txt", "gamma");
        link(Host("src/a.txt").c_str(), Host("other/hard.txt").c_str());
        symlink("../src/a.txt", Host("other/soft.txt").c_str());
        symlink("src/sub", Host("tosub").c_str());
        symlink("src", Host("tosrc").c_str());
        symlink("nowhere", Host("dangling").c_str());
        symlink("loop2", Host("loop1").c_str());
        symlink("loop1", Host("loop2").c_str());
        DosMapDrive('D', Host("src"), DRIVE_FIXED);
        DosMapDrive('Z', Base(), DRIVE_FIXED);
    }
};

TEST(DosEntries, SameEntryByDeviceAndInode)
{
    LinkedTree tree;
    struct Case {
        const char* a;
        const char* b;
        BOOL same;
    } cases[] = {
        { "C:\\SRC\\A.TXT", "c:\\src\\a.txt", TRUE },
        { "C:\\SRC\\A.TXT", "C:\\SRC\\.\\SUB\\..\\A.TXT", TRUE },
        { "C:\\SRC\\A.TXT", "C:\\OTHER\\HARD.TXT", TRUE }, // a hard link
        { "C:\\SRC\\A.TXT", "D:\\A.TXT", TRUE }, // two drives on one folder
        { "C:\\SRC\\A.TXT", "Z:\\C\\SRC\\A.TXT", TRUE },
        { "C:\\SRC", "D:\\", TRUE },
        { "C:\\TOSUB\\DEEP", "D:\\SUB\\DEEP", TRUE }, // a link on the way is followed
        { "C:\\SRC\\A.TXT", "C:\\OTHER\\SOFT.TXT", FALSE }, // the last part's link is itself
        { "C:\\TOSRC", "C:\\SRC", FALSE },
        { "C:\\SRC\\A.TXT", "C:\\SRC\\B.TXT", FALSE },
        { "C:\\SRC\\A.TXT", "C:\\SRC\\NONE.TXT", FALSE },
        { "C:\\LOOP1", "C:\\LOOP1", TRUE },
        { "C:\\LOOP1", "C:\\LOOP2", FALSE },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DosSameEntry(c.a, c.b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(DosSameEntry(c.b, c.a), c.same) << c.b << " " << c.a;
    }
    EXPECT_FALSE(DosSameEntry("C:\\SRC\\NONE.TXT", "C:\\SRC\\NONE.TXT"));
    EXPECT_EQ(DosErrno(), DOSERR_FILE_NOT_FOUND);
    EXPECT_FALSE(DosSameEntry("C:\\NOPE\\X", "C:\\SRC"));
    EXPECT_EQ(DosErrno(), DOSERR_PATH_NOT_FOUND);
    EXPECT_FALSE(DosSameEntry("Q:\\", "C:\\"));
    EXPECT_EQ(DosErrno(), DOSERR_INVALID_DRIVE);
}

TEST(DosEntries, InsideByTheHostsParents)
{
    LinkedTree tree;
    struct Case {
        const char* inner;
        const char* outer;
        BOOL inside;
    } cases[] = {
        { "C:\\SRC", "C:\\SRC", TRUE },
        { "C:\\SRC\\SUB", "C:\\SRC", TRUE },
        { "C:\\SRC\\SUB\\DEEP", "C:\\SRC", TRUE },
        { "C:\\SRC", "C:\\SRC\\SUB", FALSE },
        { "C:\\OTHER", "C:\\SRC", FALSE },
        { "C:\\SRCX", "C:\\SRC", FALSE }, // absent, in a folder outside
        { "D:\\", "C:\\SRC", TRUE }, // another drive on the same folder
        { "D:\\SUB\\DEEP", "C:\\SRC", TRUE },
        { "C:\\SRC\\SUB", "D:\\", TRUE },
        { "C:\\OTHER", "D:\\", FALSE },
        { "C:\\SRC", "C:\\", TRUE }, // a drive's root into its own folder
        { "C:\\", "C:\\SRC", FALSE },
        { "C:\\", "Z:\\C", TRUE },
        { "Z:\\", "C:\\", FALSE },
        { "C:\\TOSUB", "C:\\SRC", TRUE }, // inner is followed
        { "C:\\TOSUB\\DEEP", "C:\\SRC\\SUB", TRUE },
        { "C:\\SRC\\SUB", "C:\\TOSRC", FALSE }, // outer's link is not walked
        { "C:\\SRC\\NEW", "C:\\SRC", TRUE }, // absent: the folder it would be made in
        { "C:\\SRC\\SUB\\NEW", "D:\\SUB", TRUE },
        { "C:\\SRC\\A.TXT", "C:\\SRC", TRUE }, // a file: the folder holding it
        { "C:\\SRC\\A.TXT", "C:\\SRC\\SUB", FALSE },
        { "C:\\SRC", "C:\\SRC\\A.TXT", FALSE }, // a file holds no folder
        { "C:\\SRC", "C:\\NONE", FALSE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DosIsInside(c.inner, c.outer), c.inside) << c.inner << " in " << c.outer;
    // What cannot be followed or resolved answers FALSE, with the reason.
    EXPECT_FALSE(DosIsInside("C:\\NOPE\\X\\Y", "C:\\"));
    EXPECT_EQ(DosErrno(), DOSERR_PATH_NOT_FOUND);
    EXPECT_FALSE(DosIsInside("C:\\DANGLING", "C:\\"));
    EXPECT_EQ(DosErrno(), DOSERR_FILE_NOT_FOUND);
    EXPECT_FALSE(DosIsInside("C:\\LOOP1", "C:\\"));
    EXPECT_NE(DosErrno(), DOSERR_NONE);
    EXPECT_TRUE(DosIsInside("C:\\SRC\\SUB", "C:\\SRC"));
    EXPECT_EQ(DosErrno(), DOSERR_NONE);
}

TEST(DosEntries, ListingsMarkLinks)
{
    LinkedTree tree;
    std::map<std::string, std::pair<int, BYTE>> seen;
    FindData rec;
    for (int rc = FindFirst("C:\\OTHER\\*.*", &rec, 0x37); rc == 0; rc = FindNext(&rec))
        seen[rec.name] = { rec.isLink, rec.attrib };
    for (int rc = FindFirst("C:\\*.*", &rec, 0x37); rc == 0; rc = FindNext(&rec))
        seen[rec.name] = { rec.isLink, rec.attrib };
    std::map<std::string, std::pair<int, BYTE>> expected = {
        { ".", { 0, FA_DIREC } },
        { "..", { 0, FA_DIREC } },
        { "C.TXT", { 0, 0 } },
        { "HARD.TXT", { 0, 0 } },
        { "SOFT.TXT", { 1, 0 } },
        { "SRC", { 0, FA_DIREC } },
        { "OTHER", { 0, FA_DIREC } },
        { "TOSUB", { 1, FA_DIREC } },
        { "TOSRC", { 1, FA_DIREC } },
        { "DANGLING", { 1, 0 } },
        { "LOOP1", { 1, 0 } },
        { "LOOP2", { 1, 0 } },
    };
    for (auto& [name, flags] : seen)
        flags.second &= FA_DIREC;
    EXPECT_EQ(seen, expected);
    // A search by name gives the flag too.
    ASSERT_EQ(FindFirst("C:\\TOSUB", &rec, 0x37), 0);
    EXPECT_EQ(rec.isLink, 1);
    ASSERT_EQ(FindFirst("C:\\SRC", &rec, 0x37), 0);
    EXPECT_EQ(rec.isLink, 0);
}

TEST(DosEntries, CreatesFromReportTheNameTheyMade)
{
    TempDrive drive;
    drive.MakeFolder("src");
    drive.MakeFolder("dst");
    drive.MakeFile("src/My Thesis.odt", "thesis");
    drive.MakeFolder("src/Holiday Photos");
    drive.MakeFile("dst/MYTHES~1.ODT", "unrelated"); // takes the alias the source has
    drive.MakeFolder("dst/HOLIDA~1");

    char made[DOS_MAXNAME];
    std::memset(made, 'x', sizeof made);
    int fd = DosCreateNewFrom("C:\\DST\\MYTHES~1.ODT", "C:\\SRC\\MYTHES~1.ODT", 0, made);
    ASSERT_GE(fd, 0);
    DosClose(fd);
    EXPECT_STREQ(made, "MYTHES~2.ODT");
    // Attributes through the reported name land on the copy, not on the
    // unrelated file that holds the source's alias here.
    ASSERT_EQ(DosSetAttributes((std::string("C:\\DST\\") + made).c_str(), FA_RDONLY), 0);
    struct stat st;
    ASSERT_EQ(stat(drive.Host("dst/My Thesis.odt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0200, 0u);
    ASSERT_EQ(stat(drive.Host("dst/MYTHES~1.ODT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0200, 0200u);
    ASSERT_EQ(DosSetAttributes("C:\\DST\\MYTHES~2.ODT", 0), 0);

    // An overwrite reports the existing entry's name.
    fd = DosCreateFrom("C:\\DST\\ANYTHING", "C:\\SRC\\MYTHES~1.ODT", 0, made);
    ASSERT_GE(fd, 0);
    DosClose(fd);
    EXPECT_STREQ(made, "MYTHES~2.ODT");
    EXPECT_EQ(Read(drive.Host("dst/MYTHES~1.ODT")), "unrelated");

    EXPECT_EQ(DosMkDirFrom("C:\\DST\\HOLIDA~1", "C:\\SRC\\HOLIDA~1", made), 0);
    EXPECT_STREQ(made, "HOLIDA~2");
    EXPECT_TRUE(Exists(drive.Host("dst/Holiday Photos")));
    // A drive's root is made as the folder destPath names.
    EXPECT_EQ(DosMkDirFrom("C:\\DST\\ROOTCOPY", "C:\\", made), 0);
    EXPECT_STREQ(made, "ROOTCOPY");
    EXPECT_TRUE(Exists(drive.Host("dst/ROOTCOPY")));

    // A failure reports no name.
    EXPECT_EQ(DosMkDirFrom("C:\\DST\\X", "C:\\SRC\\HOLIDA~1", made), -1);
    EXPECT_STREQ(made, "");
    std::strcpy(made, "junk");
    EXPECT_EQ(DosCreateNewFrom("C:\\DST\\X", "C:\\SRC\\MYTHES~1.ODT", 0, made), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_EXISTS);
    EXPECT_STREQ(made, "");
}

TEST(DosEntries, WritesOntoTheirOwnSourceAreRefusedAsSuch)
{
    LinkedTree tree;
    tree.MakeFile("src/ro.txt", "read only");
    chmod(tree.Host("src/ro.txt").c_str(), 0444);
    tree.MakeFolder("twin");
    link(tree.Host("src/a.txt").c_str(), tree.Host("twin/a.txt").c_str());
    tree.MakeFolder("pointer");
    symlink("../src/a.txt", tree.Host("pointer/a.txt").c_str());
    struct Case {
        const char* dest;
        const char* source;
        int error;
    } cases[] = {
        { "C:\\SRC\\A.TXT", "C:\\SRC\\A.TXT", DOSERR_SAME_FILE }, // one folder
        { "C:\\TWIN\\A.TXT", "C:\\SRC\\A.TXT", DOSERR_SAME_FILE }, // a hard link of it there
        { "C:\\POINTER\\A.TXT", "C:\\SRC\\A.TXT", DOSERR_SAME_FILE }, // a link to it there
        { "C:\\SRC\\A.TXT", "D:\\A.TXT", DOSERR_SAME_FILE }, // two drives
        { "Z:\\C\\SRC\\X", "C:\\SRC\\A.TXT", DOSERR_SAME_FILE }, { "C:\\SRC\\RO.TXT", "D:\\RO.TXT", DOSERR_SAME_FILE },
        { "C:\\OTHER\\RO.TXT", "D:\\RO.TXT", -1 }, // absent there: made
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dest) + " from " + c.source);
        int fd = DosCreateFrom(c.dest, c.source, 0);
        if (c.error < 0) {
            EXPECT_GE(fd, 0);
            DosClose(fd);
            continue;
        }
        EXPECT_EQ(fd, -1);
        EXPECT_EQ(DosErrno(), c.error);
    }
    EXPECT_EQ(Read(tree.Host("src/a.txt")), "alpha");
    EXPECT_EQ(Read(tree.Host("src/ro.txt")), "read only");
    EXPECT_EQ(Read(tree.Host("other/ro.txt")), "");
    // A read-only destination that is another file is access denied.
    EXPECT_EQ(DosCreateFrom("C:\\SRC\\RO.TXT", "C:\\OTHER\\RO.TXT", 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);

    // A file a handle holds open is not truncated through another path.
    int in = DosOpen("C:\\SRC\\B.TXT", DOS_O_RDONLY, 0);
    ASSERT_GE(in, 0);
    EXPECT_EQ(DosCreate("D:\\B.TXT", 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_SAME_FILE);
    EXPECT_EQ(DosOpen("Z:\\C\\SRC\\B.TXT", DOS_O_WRONLY | DOS_O_TRUNC, 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_SAME_FILE);
    EXPECT_EQ(DosCreateFrom("C:\\SRC\\X", "C:\\SRC\\B.TXT", 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_SAME_FILE);
    char buf[8];
    EXPECT_EQ(DosRead(in, buf, sizeof buf), 4);
    DosClose(in);
    EXPECT_EQ(Read(tree.Host("src/b.txt")), "beta");
    // Once closed, the same create truncates.
    int fd = DosCreate("D:\\B.TXT", 0);
    ASSERT_GE(fd, 0);
    DosClose(fd);
    EXPECT_EQ(Read(tree.Host("src/b.txt")), "");
}

TEST(DosEntries, DeletesRemoveLinksNeverTheirTargets)
{
    LinkedTree tree;
    tree.MakeFolder("empty");
    symlink("empty", tree.Host("toempty").c_str());
    // A link to a folder, empty or not, is no folder to DosRmDir.
    for (const char* path : { "C:\\TOSUB", "C:\\TOEMPTY" }) {
        EXPECT_EQ(DosRmDir(path), -1) << path;
        EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED) << path;
    }
    EXPECT_EQ(DosRmDir("C:\\SRC"), -1); // not empty
    EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
    for (const char* path :
        { "C:\\TOSUB", "C:\\TOEMPTY", "C:\\TOSRC", "C:\\OTHER\\SOFT.TXT", "C:\\DANGLING", "C:\\LOOP1", "C:\\LOOP2" })
        EXPECT_EQ(DosUnlink(path), 0) << path;
    for (const char* name : { "tosub", "toempty", "tosrc", "other/soft.txt", "dangling", "loop1", "loop2" })
        EXPECT_FALSE(Exists(tree.Host(name))) << name;
    EXPECT_EQ(Read(tree.Host("src/a.txt")), "alpha");
    EXPECT_TRUE(Exists(tree.Host("src/sub/deep")));
    EXPECT_TRUE(Exists(tree.Host("empty")));
    // A hard link goes alone; the other name keeps the data.
    EXPECT_EQ(DosUnlink("C:\\OTHER\\HARD.TXT"), 0);
    EXPECT_EQ(Read(tree.Host("src/a.txt")), "alpha");
    // A read-only file is refused, a read-only link to it is no obstacle.
    chmod(tree.Host("src/b.txt").c_str(), 0444);
    symlink("src/b.txt", tree.Host("tob").c_str());
    EXPECT_EQ(DosUnlink("C:\\SRC\\B.TXT"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
    EXPECT_EQ(DosUnlink("C:\\TOB"), 0);
    EXPECT_EQ(Read(tree.Host("src/b.txt")), "beta");
    EXPECT_EQ(DosRmDir("C:\\EMPTY"), 0);
}

TEST(DosEntries, PathsTooLongAreReadNoFurther)
{
    LinkedTree tree;
    // A full buffer without its NUL: nothing reads past it (the sanitizer
    // build would say so).
    std::vector<char> full(DOS_MAXPATH, 'A');
    std::memcpy(full.data(), "C:\\SRC\\", 7);
    const char* p = full.data();
    std::string longPath = "C:\\SRC\\" + std::string(400, 'B');
    for (const char* path : { p, longPath.c_str() }) {
        char made[DOS_MAXNAME] = "junk";
        EXPECT_EQ(DosUnlink(path), -1);
        EXPECT_EQ(DosErrno(), DOSERR_PATH_TOO_LONG);
        EXPECT_EQ(DosRmDir(path), -1);
        EXPECT_EQ(DosErrno(), DOSERR_PATH_TOO_LONG);
        EXPECT_EQ(DosCreateNewFrom(path, "C:\\SRC\\A.TXT", 0, made), -1);
        EXPECT_EQ(DosErrno(), DOSERR_PATH_TOO_LONG);
        EXPECT_STREQ(made, "");
        EXPECT_EQ(DosCreateFrom("C:\\OTHER\\X", path, 0, made), -1);
        EXPECT_EQ(DosErrno(), DOSERR_PATH_TOO_LONG);
        EXPECT_EQ(DosMkDirFrom(path, "C:\\SRC\\SUB", made), -1);
        EXPECT_EQ(DosErrno(), DOSERR_PATH_TOO_LONG);
        EXPECT_FALSE(DosSameEntry(path, "C:\\SRC"));
        EXPECT_EQ(DosErrno(), DOSERR_PATH_TOO_LONG);
        EXPECT_FALSE(DosIsInside(path, "C:\\"));
        EXPECT_EQ(DosErrno(), DOSERR_PATH_TOO_LONG);
        EXPECT_FALSE(DosIsInside("C:\\SRC", path));
        EXPECT_EQ(DosErrno(), DOSERR_PATH_TOO_LONG);
        EXPECT_FALSE(DosIsLink(path));
    }
}

} // namespace

namespace {

// A path passes through folders the view checked a moment ago without
// checking them again; a change made there outside the view is still seen
// at once, as the path is then resolved again with each folder checked.
TEST(DosEntries, PathsThroughFoldersChangedOutsideResolveAtOnce)
{
    TempDrive drive;
    drive.MakeFolder("a");
    drive.MakeFolder("a/b");
    drive.MakeFile("a/b/f.txt", "f");
    auto opens = [](const char* path) {
        int fd = DosOpen(path, DOS_O_RDONLY, 0);
        if (fd >= 0)
            DosClose(fd);
        return fd >= 0;
    };
    ASSERT_TRUE(opens("C:\\A\\B\\F.TXT"));
    // Renamed: the new name works and the old one is gone.
    ASSERT_EQ(rename(drive.Host("a").c_str(), drive.Host("moved").c_str()), 0);
    EXPECT_TRUE(opens("C:\\MOVED\\B\\F.TXT"));
    EXPECT_FALSE(opens("C:\\A\\B\\F.TXT"));
    EXPECT_EQ(DosErrno(), DOSERR_PATH_NOT_FOUND);
    // Made: a new folder on the way is found.
    drive.MakeFolder("moved/new");
    drive.MakeFile("moved/new/g.txt", "g");
    EXPECT_TRUE(opens("C:\\MOVED\\NEW\\G.TXT"));
    // Replaced by another folder of the same name: its own entries count.
    ASSERT_TRUE(opens("C:\\MOVED\\B\\F.TXT"));
    ASSERT_EQ(rename(drive.Host("moved/b").c_str(), drive.Host("old-b").c_str()), 0);
    drive.MakeFolder("moved/b");
    drive.MakeFile("moved/b/h.txt", "h");
    EXPECT_FALSE(opens("C:\\MOVED\\B\\F.TXT"));
    EXPECT_TRUE(opens("C:\\MOVED\\B\\H.TXT"));
    WORD attrib;
    EXPECT_EQ(DosGetAttributes("C:\\OLD-B\\F.TXT", &attrib), 0);
}

// A link is copied as a link only where the view lets writes happen:
// never on a write-protected drive.
TEST(DosEntries, LinkCopiesHoldToWriteProtection)
{
    LinkedTree tree;
    tree.MakeFile("other/target.txt", "keep");
    DosMapDrive('R', tree.Host("other"), DRIVE_FIXED | DRIVE_READONLY);
    EXPECT_EQ(DosCopyLink("C:\\OTHER\\SOFT.TXT", "R:\\TARGET.TXT"), -1);
    EXPECT_EQ(Read(tree.Host("other/target.txt")), "keep");
    struct stat st;
    ASSERT_EQ(lstat(tree.Host("other/target.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // Where writes are allowed, the same call does its work.
    EXPECT_EQ(DosCopyLink("C:\\OTHER\\SOFT.TXT", "C:\\OTHER\\TARGET.TXT"), 0);
    ASSERT_EQ(lstat(tree.Host("other/target.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Read(tree.Host("other/target.txt")), "alpha");
}

} // namespace

// What a tree walk does through its search: the entry reported opened and
// deleted without its path, and a copy made after a handle's source.
#include "platform/dos/dos.h"
#include "tests/platform/dos/dos_test_support.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using dostest::Exists;
using dostest::Read;
using dostest::TempDrive;

namespace {

// C:\DIR with two files, a read-only one, a folder and a link to a file
// outside it.
struct WalkedFolder : TempDrive {
    WalkedFolder()
    {
        MakeFile("dir/a.txt", "alpha");
        MakeFile("dir/b.txt", "beta");
        MakeFile("dir/ro.txt", "read only");
        chmod(Host("dir/ro.txt").c_str(), 0444);
        MakeFolder("dir/sub");
        MakeFile("keep.txt", "kept");
        symlink("../keep.txt", Host("dir/lnk").c_str());
    }
};

// Calls fn with each record of a walk of C:\DIR, dots left out, by name.
template <typename Fn> void Walk(const char* pattern, Fn fn)
{
    FindData rec;
    for (int rc = FindFirst(pattern, &rec, 0x37); rc == 0; rc = FindNext(&rec))
        if (rec.name[0] != '.')
            fn(rec);
}

std::string ReadHandle(int handle)
{
    char buf[64];
    long n = DosRead(handle, buf, sizeof buf);
    return n < 0 ? "<error>" : std::string(buf, size_t(n));
}

TEST(DosFound, OpensTheEntryTheSearchStandsOnAndNothingElse)
{
    WalkedFolder drive;
    std::map<std::string, std::string> seen;
    FindData first {};
    Walk("C:\\DIR\\*.*", [&](FindData& rec) {
        if (!first.name[0])
            first = rec;
        else // an older copy of the record names an entry the search has left
            EXPECT_EQ(DosOpenFound(&first), -1) << rec.name;
        int handle = DosOpenFound(&rec);
        if (handle < 0) {
            seen[rec.name] = "error " + std::to_string(DosErrno());
            return;
        }
        seen[rec.name] = ReadHandle(handle);
        DosClose(handle);
    });
    std::string denied = "error " + std::to_string(DOSERR_ACCESS_DENIED);
    EXPECT_EQ(seen,
        (std::map<std::string, std::string> { { "A.TXT", "alpha" }, { "B.TXT", "beta" }, { "RO.TXT", "read only" },
            { "SUB", denied }, { "LNK", denied } }));
    // A record of a search that ended.
    EXPECT_EQ(DosOpenFound(&first), -1);
    EXPECT_EQ(DosErrno(), DOSERR_INVALID_HANDLE);
    FindData rec;
    ASSERT_EQ(FindFirst("C:\\DIR\\A.TXT", &rec, 0x37), 0);
    FindData copy = rec;
    ASSERT_NE(FindNext(&rec), 0);
    EXPECT_EQ(DosOpenFound(&copy), -1);
    EXPECT_EQ(DosErrno(), DOSERR_INVALID_HANDLE);
}

TEST(DosFound, AnEntryChangedSinceTheSearchIsNeitherFollowedNorWaitedFor)
{
    WalkedFolder drive;
    FindData rec;
    ASSERT_EQ(FindFirst("C:\\DIR\\A.TXT", &rec, 0x37), 0);
    // A link planted in the file's place is refused, not read through.
    unlink(drive.Host("dir/a.txt").c_str());
    symlink("../keep.txt", drive.Host("dir/a.txt").c_str());
    EXPECT_EQ(DosOpenFound(&rec), -1);
    EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
    // A FIFO in its place fails at once.
    ASSERT_EQ(FindFirst("C:\\DIR\\B.TXT", &rec, 0x37), 0);
    unlink(drive.Host("dir/b.txt").c_str());
    ASSERT_EQ(mkfifo(drive.Host("dir/b.txt").c_str(), 0644), 0);
    EXPECT_EQ(DosOpenFound(&rec), -1);
    EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
    // Gone: not found.
    ASSERT_EQ(FindFirst("C:\\DIR\\RO.TXT", &rec, 0x37), 0);
    unlink(drive.Host("dir/ro.txt").c_str());
    EXPECT_EQ(DosOpenFound(&rec), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_NOT_FOUND);
}

TEST(DosFound, DeletesFilesAndLinksNeverFoldersReadOnlyFilesOrTargets)
{
    WalkedFolder drive;
    ASSERT_TRUE(DosMapDrive('R', drive.Root(), DRIVE_FIXED | DRIVE_READONLY));
    Walk("R:\\DIR\\*.*", [&](FindData& rec) {
        EXPECT_EQ(DosUnlinkFound(&rec), -1) << rec.name;
        EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED) << rec.name;
    });
    std::map<std::string, int> result;
    Walk("C:\\DIR\\*.*", [&](FindData& rec) { result[rec.name] = DosUnlinkFound(&rec) == 0 ? 0 : DosErrno(); });
    EXPECT_EQ(result,
        (std::map<std::string, int> { { "A.TXT", 0 }, { "B.TXT", 0 }, { "LNK", 0 }, { "RO.TXT", DOSERR_ACCESS_DENIED },
            { "SUB", DOSERR_ACCESS_DENIED } }));
    EXPECT_FALSE(Exists(drive.Host("dir/a.txt")));
    EXPECT_FALSE(Exists(drive.Host("dir/b.txt")));
    EXPECT_FALSE(Exists(drive.Host("dir/lnk")));
    EXPECT_EQ(Read(drive.Host("keep.txt")), "kept");
    EXPECT_EQ(Read(drive.Host("dir/ro.txt")), "read only");
    EXPECT_TRUE(Exists(drive.Host("dir/sub")));
    // The view shows at once what is left.
    std::vector<std::string> left;
    Walk("C:\\DIR\\*.*", [&](FindData& rec) { left.push_back(rec.name); });
    EXPECT_EQ(left.size(), 2u);
    for (const std::string& name : left)
        EXPECT_TRUE(name == "RO.TXT" || name == "SUB") << name;
    // Another program's change right after a delete shows too: the delete
    // never takes the folder's new time as its own.
    drive.MakeFile("dir/c.txt", "gamma");
    FindData rec;
    ASSERT_EQ(FindFirst("C:\\DIR\\C.TXT", &rec, 0x37), 0);
    ASSERT_EQ(DosUnlinkFound(&rec), 0);
    drive.MakeFile("dir/new.txt", "new");
    left.clear();
    Walk("C:\\DIR\\*.*", [&](FindData& rec) { left.push_back(rec.name); });
    EXPECT_EQ(left, (std::vector<std::string> { "NEW.TXT", "RO.TXT", "SUB" }));
}

TEST(DosFound, CopiesMadeAfterAHandleTakeItsNameAndBits)
{
    TempDrive drive;
    drive.MakeFile("src/My Thesis.odt", "thesis");
    drive.MakeFile("src/run.sh", "#!/bin/sh");
    drive.MakeFile("dst/MYTHES~1.ODT", "unrelated"); // takes the alias the source has
    chmod(drive.Host("src/My Thesis.odt").c_str(), 0600);
    chmod(drive.Host("src/run.sh").c_str(), 0755);

    int in = DosOpen("C:\\SRC\\MYTHES~1.ODT", DOS_O_RDONLY, 0);
    ASSERT_GE(in, 0);
    char made[DOS_MAXNAME];
    int out = DosCreateNewLike("C:\\DST\\ANY", in, 0, made);
    ASSERT_GE(out, 0);
    EXPECT_STREQ(made, "MYTHES~2.ODT");
    struct stat st;
    ASSERT_EQ(stat(drive.Host("dst/My Thesis.odt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "a private source's copy is private while it is filled";
    DosKeepFileLike(in, out);
    DosClose(out);
    EXPECT_EQ(DosCreateNewLike("C:\\DST\\ANY", in, 0, made), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_EXISTS);
    EXPECT_STREQ(made, "");
    DosClose(in);
    EXPECT_EQ(DosCreateNewLike("C:\\DST\\ANY", in, 0, made), -1);
    EXPECT_EQ(DosErrno(), DOSERR_INVALID_HANDLE);
    EXPECT_EQ(Read(drive.Host("dst/MYTHES~1.ODT")), "unrelated");

    in = DosOpen("C:\\SRC\\RUN.SH", DOS_O_RDONLY, 0);
    out = DosCreateNewLike("C:\\DST\\RUN.SH", in, 0, made);
    ASSERT_GE(out, 0);
    DosKeepFileLike(in, out);
    DosClose(out);
    DosClose(in);
    ASSERT_EQ(stat(drive.Host("dst/run.sh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);
}

TEST(DosFound, AHeldFolderTakesCopiesWhereverItsPathLeadsLater)
{
    TempDrive drive;
    drive.MakeFile("src/My Thesis.odt", "thesis");
    drive.MakeFile("src/b.txt", "beta");
    drive.MakeFile("dst/MYTHES~1.ODT", "unrelated");
    drive.MakeFile("plain.txt", "plain");
    EXPECT_EQ(DosOpenFolder("C:\\NONE\\"), -1);
    EXPECT_EQ(DosOpenFolder("C:\\PLAIN.TXT"), -1);
    int dst = DosOpenFolder("C:\\DST\\");
    ASSERT_GE(dst, 0);

    int in = DosOpen("C:\\SRC\\MYTHES~1.ODT", DOS_O_RDONLY, 0);
    ASSERT_GE(in, 0);
    char made[DOS_MAXNAME];
    int out = DosCreateNewLikeIn(dst, in, 0, made);
    ASSERT_GE(out, 0);
    EXPECT_STREQ(made, "MYTHES~2.ODT");
    DosClose(out);
    // Taken names are refused, the file there kept.
    EXPECT_EQ(DosCreateNewLikeIn(dst, in, 0, made), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_EXISTS);
    EXPECT_EQ(Read(drive.Host("dst/My Thesis.odt")), "");
    // Another program's file made meanwhile shows beside the copies.
    drive.MakeFile("dst/other.txt", "other");
    int b = DosOpen("C:\\SRC\\B.TXT", DOS_O_RDONLY, 0);
    out = DosCreateNewLikeIn(dst, b, 0, made);
    ASSERT_GE(out, 0);
    DosClose(out);
    std::vector<std::string> names;
    Walk("C:\\DST\\*.*", [&](FindData& rec) { names.push_back(rec.name); });
    EXPECT_EQ(names, (std::vector<std::string> { "MYTHES~1.ODT", "MYTHES~2.ODT", "B.TXT", "OTHER.TXT" }));

    // The folder renamed and another, or a link, put at its path: the copy
    // still goes into the folder held, never where the path leads now.
    ASSERT_EQ(rename(drive.Host("dst").c_str(), drive.Host("old").c_str()), 0);
    drive.MakeFolder("elsewhere");
    ASSERT_EQ(symlink("elsewhere", drive.Host("dst").c_str()), 0);
    unlink(drive.Host("old/b.txt").c_str());
    out = DosCreateNewLikeIn(dst, b, 0, made);
    ASSERT_GE(out, 0);
    DosClose(out);
    EXPECT_TRUE(Exists(drive.Host("old/b.txt")));
    EXPECT_FALSE(Exists(drive.Host("elsewhere/b.txt")));
    DosCloseFolder(dst);
    EXPECT_EQ(DosCreateNewLikeIn(dst, b, 0, made), -1);
    EXPECT_EQ(DosErrno(), DOSERR_INVALID_HANDLE);
    DosClose(b);
    DosClose(in);
}

// The program's end while a copy is written: the file made goes, by its
// held folder; one that took its name since, a closed copy and one with
// its folder moved away stay.
TEST(DosFound, TheEndRemovesOnlyTheCopyStillBeingWritten)
{
    TempDrive drive;
    drive.MakeFile("src/a.txt", "alpha");
    drive.MakeFolder("dst");
    int dst = DosOpenFolder("C:\\DST\\");
    int in = DosOpen("C:\\SRC\\A.TXT", DOS_O_RDONLY, 0);
    ASSERT_GE(dst, 0);
    ASSERT_GE(in, 0);
    enum class Then { Nothing, Replaced, Closed, FolderMoved };
    const struct {
        Then then;
        bool removed;
    } cases[] = { { Then::Nothing, true }, { Then::Replaced, false }, { Then::Closed, false },
        { Then::FolderMoved, true } }; // the last: the folder held stays moved
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.then));
        int out = DosCreateNewLikeIn(dst, in, 0, nullptr);
        ASSERT_GE(out, 0);
        DosWrite(out, "al", 2);
        std::string at = "dst/a.txt";
        if (c.then == Then::Replaced) {
            ASSERT_EQ(unlink(drive.Host(at).c_str()), 0);
            drive.MakeFile(at, "someone's");
        } else if (c.then == Then::Closed) {
            DosClose(out);
        } else if (c.then == Then::FolderMoved) {
            ASSERT_EQ(rename(drive.Host("dst").c_str(), drive.Host("moved").c_str()), 0);
            drive.MakeFolder("dst");
            at = "moved/a.txt";
        }
        EXPECT_TRUE(DosRemoveUnfinished(1000));
        EXPECT_EQ(Exists(drive.Host(at)), !c.removed);
        EXPECT_TRUE(Exists(drive.Host("src/a.txt")));
        if (c.then != Then::Closed)
            DosClose(out);
        unlink(drive.Host(at).c_str());
    }
    DosCloseFolder(dst);
    DosClose(in);
}
} // namespace

namespace {

// A walk in host order of a held folder: every entry once, FIFOs too,
// links unfollowed, no 8.3 names made until one is asked for, and a record
// that outlives its folder acts on nothing.
TEST(DosFound, AWalkInHostOrderSeesEachEntryOnceAndEndsWithItsFolder)
{
    WalkedFolder drive;
    ASSERT_EQ(mkfifo(drive.Host("dir/Long Pipe Name").c_str(), 0644), 0);
    int folder = DosOpenFolder("C:\\DIR");
    ASSERT_GE(folder, 0);
    std::map<std::string, std::string> seen; // 8.3 name: what it is
    FindData rec;
    FindData kept {};
    for (int rc = FindFirstIn(folder, "*.*", &rec, 0x37 | FIND_SPECIAL | FIND_HOST_ORDER); rc == 0;
         rc = FindNext(&rec)) {
        EXPECT_EQ(rec.name[0], 0); // no names made for the walk
        char name[DOS_MAXNAME];
        ASSERT_EQ(DosFoundName(&rec, name), 0);
        std::string what = rec.isLink ? "link"
            : rec.special             ? std::string(1, char(rec.special))
            : (rec.attrib & FA_DIREC) ? "folder"
                                      : "file " + std::to_string(rec.size);
        EXPECT_TRUE(seen.emplace(name, what).second) << name;
        if (std::string(name) == "A.TXT")
            kept = rec;
    }
    EXPECT_EQ(seen,
        (std::map<std::string, std::string> { { "A.TXT", "file 5" }, { "B.TXT", "file 4" }, { "RO.TXT", "file 9" },
            { "SUB", "folder" }, { "LNK", "link" }, { "LONGPI~1", "p" } }));
    DosCloseFolder(folder);
    EXPECT_EQ(DosUnlinkFound(&kept), -1);
    EXPECT_TRUE(Exists(drive.Host("dir/a.txt")));
}

} // namespace

/*
 * Checks the DOS-style file calls against a real host folder: each test builds a temporary drive,
 * acts through DOS paths, host calls or both, and compares the returned value, the DOS error and
 * what the host then holds. The error is read right after the failing call, since later calls may
 * change it. Attributes are checked both where the file system keeps user extended attributes and
 * where it does not, and tests needing a mount, another user or those attributes skip themselves
 * when the machine offers none.
 */
#include "platform/dos/dos.h"
#include "platform/dos/host_step_hook.h"
#include "tests/platform/dos/dos_test_support.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

using dostest::Exists;
using dostest::Read;
using dostest::TempDrive;

namespace {

// Takes the length from getxattr, not from a terminator, so NUL bytes inside or at the end of the
// value survive. A missing attribute, another error or a value over 64 bytes gives an empty
// string.
std::string StoredAttrib(const std::string& hostPath)
{
    char value[64];
    ssize_t n = getxattr(hostPath.c_str(), "user.DOSATTRIB", value, sizeof value);
    return n < 0 ? std::string() : std::string(value, size_t(n));
}

TEST(DosFiles, OpenReadWriteClose)
{
    TempDrive drive;
    int fd
        = DosOpen("C:\\NOTES.TXT", DOS_O_RDWR | DOS_O_CREAT | DOS_O_TRUNC | DOS_O_BINARY, DOS_S_IREAD | DOS_S_IWRITE);
    // DOS keeps handles 0 to 4 for the standard devices, so a program's own handles start at 5.
    ASSERT_GE(fd, 5);
    // Six bytes with CR LF and a NUL in the middle: binary mode must neither translate line ends
    // nor stop at the NUL.
    EXPECT_EQ(DosWrite(fd, "a\r\nb\0c", 6), 6);
    EXPECT_EQ(DosClose(fd), 0);
    // No open comes between the two closes, as a new file could take the same number and make the
    // second close succeed.
    EXPECT_EQ(DosClose(fd), -1);
    EXPECT_EQ(DosErrno(), DOSERR_INVALID_HANDLE);
    EXPECT_EQ(Read(drive.Host("NOTES.TXT")), std::string("a\r\nb\0c", 6));
    // DOS names ignore case, so this finds the file created in capitals.
    fd = DosOpen("c:\\notes.txt", DOS_O_RDONLY | DOS_O_BINARY, 0);
    ASSERT_GE(fd, 0);
    char buf[16];
    // The buffer holds 16 bytes and the file 6: a short read returns what there is, and the next
    // returns 0 for end of file, which is no error.
    EXPECT_EQ(DosRead(fd, buf, sizeof buf), 6);
    EXPECT_EQ(DosRead(fd, buf, sizeof buf), 0);
    EXPECT_EQ(DosWrite(fd, "x", 1), -1);
    DosClose(fd);
    EXPECT_EQ(DosOpen("C:\\ABSENT.TXT", DOS_O_RDONLY, 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_NOT_FOUND);
    EXPECT_EQ(DosRead(99, buf, 1), -1);
}

TEST(DosFiles, NewFilesGetArchiveAndProgramNamesAreChecked)
{
    TempDrive drive;
    int fd = DosCreateNew("C:\\longfilename.text", 0);
    ASSERT_GE(fd, 0);
    DosClose(fd);
    // The name is cut to 8.3, not refused: "longfilename" keeps its first eight letters and "text"
    // its first three. The host file keeps the case that was typed.
    EXPECT_TRUE(Exists(drive.Host("longfile.tex")));
    WORD attrib = 0;
    ASSERT_EQ(DosGetAttributes("C:\\LONGFILE.TEX", &attrib), 0);
    // The archive bit lives only in the extended attribute, so without support for those there is
    // nothing to compare.
    if (dostest::HasUserXattr(drive.Root())) {
        EXPECT_EQ(attrib, FA_ARCH);
    }
    // In turn: two dots, a space, a plus sign, a wildcard, and a root with no name after it.
    const char* bad[] = { "C:\\A.B.C", "C:\\BAD NAME", "C:\\X+Y.TXT", "C:\\Q?.TXT", "C:\\" };
    for (const char* path : bad) {
        EXPECT_EQ(DosCreateNew(path, 0), -1) << path;
        EXPECT_EQ(DosMkDir(path), -1) << path;
    }
    // Asked again because the loop ended with a call on the bare root, so the error left over
    // would belong to another path.
    EXPECT_EQ(DosCreateNew("C:\\A.B.C", 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_INVALID_NAME);
}

TEST(DosFiles, ExclusiveCreateTellsExistsFromAccessDenied)
{
    TempDrive drive;
    drive.MakeFolder("open");
    drive.MakeFile("open/taken.txt", "keep");
    drive.MakeFile("open/My Long Name.txt", "long");
    drive.MakeFolder("locked");
    drive.MakeFile("locked/taken.txt", "keep");
    drive.MakeFolder("theirs"); // root's own when the tests run as root
    // The modes change only after the files are made, since an ordinary user could not put
    // taken.txt into a folder with mode 0555.
    chmod(drive.Host("locked").c_str(), 0555);
    // Open to everyone, so that a refusal for the unprivileged user in here can only come from the
    // name being taken.
    chmod(drive.Host("open").c_str(), 0777);
    // An ordinary user owns "theirs" and would be let in, so the folder loses its write permission
    // instead. Root needs no such step, because the folder already belongs to someone other than
    // the unprivileged user.
    if (geteuid() != 0)
        chmod(drive.Host("theirs").c_str(), 0500);

    EXPECT_EQ(DosCreateNew("C:\\OPEN\\TAKEN.TXT", 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_EXISTS);
    // The taken name is recognised through its short alias too: "My Long Name.txt" loses its
    // spaces, is cut to six letters and gets ~1.
    EXPECT_EQ(DosCreateNew("C:\\OPEN\\MYLONG~1.TXT", 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_EXISTS);
    EXPECT_EQ(Read(drive.Host("open/taken.txt")), "keep");

    // A read-only folder and a folder of another owner, as an ordinary user.
    int rc = dostest::AsNobody([] {
        int denied = DosCreateNew("C:\\LOCKED\\NEW.TXT", 0) == -1 && DosErrno() == DOSERR_ACCESS_DENIED;
        // The name exists, yet the answer is access denied: in a folder that cannot be written,
        // the refusal outranks "file exists".
        int deniedToo = DosCreateNew("C:\\LOCKED\\TAKEN.TXT", 0) == -1 && DosErrno() == DOSERR_ACCESS_DENIED;
        int notOwner = DosCreateNew("C:\\THEIRS\\NEW.TXT", 0) == -1 && DosErrno() == DOSERR_ACCESS_DENIED;
        int exists = DosCreateNew("C:\\OPEN\\TAKEN.TXT", 0) == -1 && DosErrno() == DOSERR_FILE_EXISTS;
        // One bit for each check, so that a failure shows which one went wrong: 1 + 2 + 4 + 8 is
        // the 0xF expected below, and 0xD would mean that only the second failed.
        return denied | deniedToo << 1 | notOwner << 2 | exists << 3;
    });
    if (rc == -100)
        GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_EQ(rc, 0xF);
    EXPECT_FALSE(Exists(drive.Host("locked/NEW.TXT")));
}

TEST(DosFiles, ReadOnlyDrivesAndMountsAreWriteProtected)
{
    TempDrive drive;
    drive.MakeFile("old.txt", "old");
    // R: shows the same host folder as C:, which stays writable, so the refusals below come from
    // the drive's flag alone.
    ASSERT_TRUE(DosMapDrive('R', drive.Root(), DRIVE_FIXED | DRIVE_READONLY));
    // Drive numbers count from 0 for A here, which makes R 17. The type comes back without the
    // read-only flag.
    EXPECT_EQ(DosDriveType(17), DRIVE_FIXED);
    // Runs on any drive letter whose root holds old.txt. Taken and free names must both give
    // access denied, so that "file exists" never suggests that another name would work.
    auto checkProtected = [](const char* letter) {
        std::string d(letter);
        EXPECT_EQ(DosCreateNew((d + ":\\NEW.TXT").c_str(), 0), -1);
        EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
        EXPECT_EQ(DosCreateNew((d + ":\\OLD.TXT").c_str(), 0), -1);
        EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
        EXPECT_EQ(DosCreate((d + ":\\OLD.TXT").c_str(), 0), -1);
        EXPECT_EQ(DosUnlink((d + ":\\OLD.TXT").c_str()), -1);
        EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
        EXPECT_EQ(DosMkDir((d + ":\\NEWDIR").c_str()), -1);
        EXPECT_EQ(DosRename((d + ":\\OLD.TXT").c_str(), (d + ":\\NEW.TXT").c_str()), -1);
        EXPECT_EQ(DosSetAttributes((d + ":\\OLD.TXT").c_str(), FA_RDONLY), -1);
        int fd = DosOpen((d + ":\\OLD.TXT").c_str(), DOS_O_RDONLY | DOS_O_BINARY, 0);
        EXPECT_GE(fd, 0) << "reading stays possible";
        DosClose(fd);
    };
    checkProtected("R");
    EXPECT_EQ(Read(drive.Host("old.txt")), "old");

    // A real read-only mount, where this machine allows one.
    std::string mnt = drive.Base() + "/ro";
    mkdir(mnt.c_str(), 0755);
    if (!dostest::PrivateMount(mnt, "tmpfs", "size=1m"))
        GTEST_SKIP() << "cannot mount here";
    // The stream is a temporary and closes at the end of this statement. A file still open for
    // writing would make the read-only remount below fail as busy.
    std::ofstream(mnt + "/old.txt") << "old";
    ASSERT_EQ(mount(nullptr, mnt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    // Mapped without the read-only flag, so this time the refusal has to come from the host and
    // still reach the caller as the same DOS error.
    ASSERT_TRUE(DosMapDrive('M', mnt, DRIVE_FIXED));
    checkProtected("M");
    dostest::Unmount(mnt);
}

TEST(DosFiles, CreateOrTruncateAndDeleteRefuseReadOnly)
{
    TempDrive drive;
    drive.MakeFile("ro.txt", "precious");
    drive.MakeFile("rw.txt", "old");
    ASSERT_EQ(DosSetAttributes("C:\\RO.TXT", FA_RDONLY), 0);
    struct stat st;
    stat(drive.Host("ro.txt").c_str(), &st);
    // The read-only attribute is also kept in the host mode: write permission is gone for owner,
    // group and others alike.
    EXPECT_EQ(st.st_mode & 0222, 0u);
    // Both this call and the truncating open below would empty the file, so the refusal must come
    // before any truncation. The contents are read back further down to prove it.
    EXPECT_EQ(DosCreate("C:\\RO.TXT", 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
    EXPECT_EQ(DosOpen("C:\\RO.TXT", DOS_O_RDWR | DOS_O_CREAT | DOS_O_TRUNC, DOS_S_IWRITE), -1);
    EXPECT_EQ(DosUnlink("C:\\RO.TXT"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
    EXPECT_EQ(Read(drive.Host("ro.txt")), "precious");
    WORD attrib;
    ASSERT_EQ(DosGetAttributes("C:\\RO.TXT", &attrib), 0);
    // Masked, because other bits such as archive may be set as well, depending on the file system.
    EXPECT_EQ(attrib & FA_RDONLY, FA_RDONLY);
    // Cleared, it goes.
    ASSERT_EQ(DosSetAttributes("C:\\RO.TXT", 0), 0);
    EXPECT_EQ(DosUnlink("C:\\RO.TXT"), 0);
    EXPECT_FALSE(Exists(drive.Host("ro.txt")));
    int fd = DosCreate("C:\\RW.TXT", 0);
    ASSERT_GE(fd, 0);
    DosClose(fd);
    // Creating over an existing file empties it and keeps the host's spelling, here in small
    // letters.
    EXPECT_EQ(Read(drive.Host("rw.txt")), "");
    EXPECT_EQ(DosUnlink("C:\\RW.TXT"), 0);
    EXPECT_EQ(DosUnlink("C:\\RW.TXT"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_NOT_FOUND);
}

TEST(DosFiles, FoldersMakeAndRemove)
{
    TempDrive drive;
    EXPECT_EQ(DosMkDir("C:\\NEWDIR"), 0);
    EXPECT_EQ(DosMkDir("C:\\NEWDIR"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_EXISTS);
    EXPECT_EQ(DosMkDir("C:\\NOPE\\SUB"), -1);
    // A missing parent folder is "path not found", distinct from the "file not found" given for a
    // missing last name.
    EXPECT_EQ(DosErrno(), DOSERR_PATH_NOT_FOUND);
    drive.MakeFile("NEWDIR/f.txt");
    // A folder that still holds a file is refused with access denied, and DosUnlink does not take
    // folders at all. Once the file is gone the removal works, even with a trailing backslash.
    EXPECT_EQ(DosRmDir("C:\\NEWDIR"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
    EXPECT_EQ(DosUnlink("C:\\NEWDIR"), -1);
    EXPECT_EQ(DosUnlink("C:\\NEWDIR\\F.TXT"), 0);
    EXPECT_EQ(DosRmDir("C:\\NEWDIR\\"), 0);
    EXPECT_FALSE(Exists(drive.Host("NEWDIR")));
    EXPECT_EQ(DosRmDir("C:\\"), -1);
}

TEST(DosFiles, RenameNeverReplaces)
{
    TempDrive drive;
    drive.MakeFile("a.txt", "A");
    drive.MakeFile("b.txt", "B");
    drive.MakeFolder("dir");
    drive.MakeFile("readme.txt", "R");
    EXPECT_EQ(DosRename("C:\\A.TXT", "C:\\B.TXT"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_EXISTS);
    EXPECT_EQ(Read(drive.Host("b.txt")), "B");
    EXPECT_EQ(DosRename("C:\\A.TXT", "C:\\C.TXT"), 0);
    // No entry of that name existed, so the host file takes the spelling of the new DOS path.
    EXPECT_EQ(Read(drive.Host("C.TXT")), "A");
    EXPECT_EQ(DosRename("C:\\C.TXT", "C:\\DIR\\D.TXT"), 0);
    EXPECT_EQ(Read(drive.Host("dir/D.TXT")), "A");
    // A folder cannot move into itself.
    EXPECT_EQ(DosRename("C:\\DIR", "C:\\DIR\\INNER"), -1);
    EXPECT_EQ(DosRename("C:\\README.TXT", "C:\\README.TXT"), 0); // itself
    // The new name finds the very file being renamed, which must not count as a name already
    // taken, or a change of case would be impossible.
    EXPECT_EQ(DosRename("C:\\README.TXT", "C:\\ReadMe.Txt"), 0); // case only
    EXPECT_EQ(Read(drive.Host("ReadMe.Txt")), "R");
    EXPECT_EQ(DosRename("C:\\B.TXT", "C:\\BAD NAME"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_INVALID_NAME);
    EXPECT_EQ(DosRename("C:\\NONE.TXT", "C:\\X.TXT"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_NOT_FOUND);
    DosMapDrive('D', drive.Base() + "/home", DRIVE_FIXED);
    // A rename across drive letters is refused with its own error and does not turn into a copy.
    EXPECT_EQ(DosRename("C:\\B.TXT", "D:\\B.TXT"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_NOT_SAME_DEVICE);
}

TEST(DosFiles, DateSetThroughAHandleStaysAfterTheClose)
{
    TempDrive drive;
    // The packed DOS forms: years since 1980, month and day make 14 July 1999; hours, minutes and
    // two-second units make 15:30:20.
    const WORD date = (19 << 9) | (7 << 5) | 14, time = (15 << 11) | (30 << 5) | 10;
    int fd = DosCreateNew("C:\\DATED.BIN", 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(DosWrite(fd, "first", 5), 5);
    ASSERT_EQ(DosSetFileTime(fd, date, time), 0);
    // A host write moves the modification time, so the date set before it has to be in force again
    // once the handle is closed.
    EXPECT_EQ(DosWrite(fd, "more", 4), 4); // even a late write does not move it
    WORD d = 0, t = 0;
    ASSERT_EQ(DosClose(fd), 0);
    fd = DosOpen("C:\\DATED.BIN", DOS_O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(DosGetFileTime(fd, &d, &t), 0);
    DosClose(fd);
    EXPECT_EQ(d, date);
    EXPECT_EQ(t, time);
    FindData rec;
    // 0x37 admits read-only, hidden, system, folder and archive entries, everything but volume
    // labels.
    ASSERT_EQ(FindFirst("C:\\DATED.BIN", &rec, 0x37), 0);
    EXPECT_EQ(rec.date, date);
    EXPECT_EQ(rec.time, time);
    EXPECT_EQ(rec.size, 9);
    // A reading handle tells the date its open saw; a writing one the host's.
    fd = DosOpen("C:\\DATED.BIN", DOS_O_RDONLY, 0);
    int rw = DosOpen("C:\\DATED.BIN", DOS_O_RDWR, 0);
    ASSERT_GE(rw, 0);
    // One more unit is two seconds: 15:30:22. The cast is needed because the sum is an int. The
    // older reading handle must go on reporting 15:30:20.
    ASSERT_EQ(DosSetFileTime(rw, date, WORD(time + 1)), 0);
    ASSERT_EQ(DosGetFileTime(fd, &d, &t), 0);
    EXPECT_EQ(t, time);
    ASSERT_EQ(DosGetFileTime(rw, &d, &t), 0);
    EXPECT_EQ(t, time + 1);
    DosClose(rw);
    DosClose(fd);
}

TEST(DosFiles, AttributesWithExtendedAttributes)
{
    TempDrive drive;
    if (!dostest::HasUserXattr(drive.Root()))
        GTEST_SKIP() << "no user extended attributes on this file system";
    drive.MakeFile("f.txt");
    drive.MakeFolder("d");
    drive.MakeFile(".dot");
    ASSERT_EQ(DosSetAttributes("C:\\F.TXT", FA_HIDDEN | FA_SYSTEM | FA_ARCH), 0);
    // Stored as text with its closing NUL, hence a length of 5. The value is hidden 0x02, system
    // 0x04 and archive 0x20 added up.
    EXPECT_EQ(StoredAttrib(drive.Host("f.txt")), std::string("0x26\0", 5));
    WORD attrib = 0;
    ASSERT_EQ(DosGetAttributes("C:\\F.TXT", &attrib), 0);
    EXPECT_EQ(attrib, FA_HIDDEN | FA_SYSTEM | FA_ARCH);
    // The folder bit may be passed for something that is a folder, and is stored with the rest:
    // 0x10 + 0x04 = 0x14. On a plain file the same bit is refused below.
    ASSERT_EQ(DosSetAttributes("C:\\D", FA_DIREC | FA_SYSTEM), 0);
    ASSERT_EQ(DosGetAttributes("C:\\D", &attrib), 0);
    EXPECT_EQ(attrib, FA_DIREC | FA_SYSTEM);
    EXPECT_EQ(StoredAttrib(drive.Host("d")), std::string("0x14\0", 5));
    // Nothing was stored for this file: the leading dot of its host name alone makes it hidden.
    ASSERT_EQ(DosGetAttributes("C:\\DOT~1", &attrib), 0);
    EXPECT_EQ(attrib, FA_HIDDEN);
    EXPECT_EQ(DosSetAttributes("C:\\F.TXT", FA_LABEL), -1);
    EXPECT_EQ(DosSetAttributes("C:\\F.TXT", FA_DIREC), -1);

    // Samba's binary form: patched in place, its creation time kept.
    const unsigned char blob[] = { 0, 0, 5, 0, 5, 0, 0, 0, 0x11, 0, 0, 0, 0x20, 0, 0, 0, 9, 8, 7, 6, 5, 4, 3, 2 };
    // Replaces the text value with 24 bytes. The attribute is read from offset 12, here 0x20 for
    // archive, and the last eight bytes from offset 16 are the creation time.
    ASSERT_EQ(setxattr(drive.Host("f.txt").c_str(), "user.DOSATTRIB", blob, sizeof blob, 0), 0);
    ASSERT_EQ(DosGetAttributes("C:\\F.TXT", &attrib), 0);
    EXPECT_EQ(attrib, FA_ARCH);
    ASSERT_EQ(DosSetAttributes("C:\\F.TXT", FA_RDONLY | FA_HIDDEN), 0);
    std::string stored = StoredAttrib(drive.Host("f.txt"));
    // An unchanged size shows that the value was not rewritten as text, and makes the indexing
    // below valid.
    ASSERT_EQ(stored.size(), sizeof blob);
    EXPECT_EQ(uint8_t(stored[12]), FA_RDONLY | FA_HIDDEN);
    EXPECT_EQ(stored.substr(16), std::string(reinterpret_cast<const char*>(blob) + 16, 8));
    ASSERT_EQ(DosGetAttributes("C:\\F.TXT", &attrib), 0);
    EXPECT_EQ(attrib, FA_RDONLY | FA_HIDDEN);
    // The listing agrees.
    FindData rec;
    ASSERT_EQ(FindFirst("C:\\F.TXT", &rec, 0x37), 0);
    EXPECT_EQ(rec.attrib, FA_RDONLY | FA_HIDDEN);
    EXPECT_EQ(FindFirst("C:\\F.TXT", &rec, 0), -1); // hidden needs the mask
    DosSetAttributes("C:\\F.TXT", 0);
}

// A search told it needs no stored bits leaves them out, but never lets a
// narrower mask admit an entry hidden by them, and a full search right
// after it (the listing's info reused) still sees every bit.
TEST(DosFiles, SearchesWithoutStoredBitsLeaveNoneWrongLater)
{
    TempDrive drive;
    if (!dostest::HasUserXattr(drive.Root()))
        GTEST_SKIP() << "no user extended attributes here";
    std::ofstream(drive.Host("h.txt")) << "hidden";
    std::ofstream(drive.Host("p.txt")) << "plain";
    ASSERT_EQ(DosSetAttributes("C:\\H.TXT", FA_HIDDEN | FA_SYSTEM | FA_ARCH), 0);

    FindData rec;
    ASSERT_EQ(FindFirst("C:\\H.TXT", &rec, 0x37 | FIND_NO_STORED_BITS), 0);
    // The entry has 0x26 stored, but the search was told to leave stored bits out, so it reports
    // none.
    EXPECT_EQ(rec.attrib, 0);
    EXPECT_EQ(rec.size, 6);
    // With no hidden bit in the mask the entry is still left out, although its reported attributes
    // would be 0.
    EXPECT_EQ(FindFirst("C:\\H.TXT", &rec, FIND_NO_STORED_BITS), -1);
    // Must directly follow the searches without stored bits: it would show if their incomplete
    // information were kept and used again.
    ASSERT_EQ(FindFirst("C:\\H.TXT", &rec, 0x37), 0);
    EXPECT_EQ(rec.attrib, FA_HIDDEN | FA_SYSTEM | FA_ARCH);
    EXPECT_EQ(FindFirst("C:\\H.TXT", &rec, 0), -1);
    ASSERT_EQ(FindFirst("C:\\P.TXT", &rec, 0), 0);
    // This file was written by the host, not created through a DOS call, so it has no archive bit.
    EXPECT_EQ(rec.attrib, 0);
}

TEST(DosFiles, AttributesWithoutExtendedAttributes)
{
    TempDrive drive;
    std::string mnt = drive.Host("plain");
    mkdir(mnt.c_str(), 0755);
    if (!dostest::PrivateMount(mnt, "ramfs", "") || dostest::HasUserXattr(mnt))
        GTEST_SKIP() << "no file system without extended attributes to mount here";
    std::ofstream(mnt + "/f.txt") << "x";
    // Starts as something other than 0, so the 0 expected below must have been written by the
    // call.
    WORD attrib = 0xFF;
    ASSERT_EQ(DosGetAttributes("C:\\PLAIN\\F.TXT", &attrib), 0);
    EXPECT_EQ(attrib, 0);
    // Succeeds although only read-only can be kept, in the host mode; hidden, system and archive
    // are dropped without an error.
    EXPECT_EQ(DosSetAttributes("C:\\PLAIN\\F.TXT", FA_HIDDEN | FA_SYSTEM | FA_ARCH | FA_RDONLY), 0);
    ASSERT_EQ(DosGetAttributes("C:\\PLAIN\\F.TXT", &attrib), 0);
    EXPECT_EQ(attrib, FA_RDONLY);
    // The same holds for creating: the hidden bit is lost, but the file is still made.
    int fd = DosCreateNew("C:\\PLAIN\\NEW.TXT", FA_HIDDEN);
    EXPECT_GE(fd, 0);
    DosClose(fd);
    ASSERT_EQ(DosGetAttributes("C:\\PLAIN\\NEW.TXT", &attrib), 0);
    EXPECT_EQ(attrib, 0);
    dostest::Unmount(mnt);
}

TEST(DosFiles, CopiesKeepTheSourcesHostNames)
{
    TempDrive drive;
    drive.MakeFolder("src");
    drive.MakeFolder("dst");
    drive.MakeFile("src/My Thesis.odt", "thesis");
    drive.MakeFile("src/readme.txt", "r");
    drive.MakeFolder("src/Holiday Photos 2024");
    // A real host name that looks just like the short alias of the source file.
    drive.MakeFile("dst/MYTHES~1.ODT", "unrelated");

    // The first path supplies only the destination folder; the new file's name is the source's
    // long host name. The file that holds the alias in DST is therefore neither a clash nor
    // touched.
    int fd = DosCreateNewFrom("C:\\DST\\MYTHES~1.ODT", "C:\\SRC\\MYTHES~1.ODT", 0);
    ASSERT_GE(fd, 0) << "the alias taken in the destination is no obstacle";
    DosWrite(fd, "copy", 4);
    DosClose(fd);
    EXPECT_EQ(Read(drive.Host("dst/My Thesis.odt")), "copy");
    EXPECT_EQ(Read(drive.Host("dst/MYTHES~1.ODT")), "unrelated");
    // WHATEVER.ODT is free, but the name that counts is "My Thesis.odt", which the copy above has
    // already taken.
    EXPECT_EQ(DosCreateNewFrom("C:\\DST\\WHATEVER.ODT", "C:\\SRC\\MYTHES~1.ODT", 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_EXISTS);
    // The variant that may overwrite: it empties the earlier copy and makes no file called X.
    fd = DosCreateFrom("C:\\DST\\X", "C:\\SRC\\MYTHES~1.ODT", 0);
    ASSERT_GE(fd, 0);
    DosClose(fd);
    EXPECT_EQ(Read(drive.Host("dst/My Thesis.odt")), "");

    fd = DosCreateNewFrom("C:\\DST\\README.TXT", "C:\\SRC\\README.TXT", 0);
    ASSERT_GE(fd, 0);
    DosClose(fd);
    EXPECT_TRUE(Exists(drive.Host("dst/readme.txt")));
    EXPECT_FALSE(Exists(drive.Host("dst/README.TXT")));

    EXPECT_EQ(DosMkDirFrom("C:\\DST\\HOLIDA~1", "C:\\SRC\\HOLIDA~1"), 0);
    EXPECT_TRUE(Exists(drive.Host("dst/Holiday Photos 2024")));
    EXPECT_EQ(DosMkDirFrom("C:\\DST\\HOLIDA~1", "C:\\SRC\\HOLIDA~1"), -1);

    // The source never truncated through the copy of itself.
    EXPECT_EQ(DosCreateFrom("C:\\SRC\\README.TXT", "C:\\SRC\\README.TXT", 0), -1);
    EXPECT_EQ(Read(drive.Host("src/readme.txt")), "r");

    // A move keeps the host name too, and never replaces.
    drive.MakeFolder("moved");
    EXPECT_EQ(DosRenameFrom("C:\\MOVED\\MYTHES~1.ODT", "C:\\SRC\\MYTHES~1.ODT"), 0);
    EXPECT_EQ(Read(drive.Host("moved/My Thesis.odt")), "thesis");
    EXPECT_FALSE(Exists(drive.Host("src/My Thesis.odt")));
    // The emptied "My Thesis.odt" still stands in DST, so the move is refused and the source stays
    // where it is.
    EXPECT_EQ(DosRenameFrom("C:\\DST\\ANY", "C:\\MOVED\\MYTHES~1.ODT"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_EXISTS);
    EXPECT_TRUE(Exists(drive.Host("moved/My Thesis.odt")));
}

TEST(DosFiles, ManyCreatesInOneFolder)
{
    TempDrive drive;
    drive.MakeFolder("many");
    for (int i = 0; i < 300; ++i) {
        std::string name = "C:\\MANY\\F" + std::to_string(i) + ".TXT";
        int fd = DosCreateNew(name.c_str(), 0);
        ASSERT_GE(fd, 0) << name;
        DosClose(fd);
        // The second create must see the file made a moment ago, so any remembered folder contents
        // have to keep up with each new name.
        EXPECT_EQ(DosCreateNew(name.c_str(), 0), -1);
    }
    FindData rec;
    int count = 0;
    for (int rc = FindFirst("C:\\MANY\\*.*", &rec, 0); rc == 0; rc = FindNext(&rec))
        ++count;
    // Mask 0 leaves folders out, so "." and ".." do not add to the count.
    EXPECT_EQ(count, 300);
}

} // namespace

TEST(DosFiles, CopiesOfOddHostNamesStayInTheDestination)
{
    TempDrive drive;
    drive.MakeFolder("src");
    drive.MakeFolder("dst");
    drive.MakeFolder("moved");
    // Host names a DOS path could never hold: backslashes and dots that would
    // climb, a leading "-", control and high bytes, a drive-like prefix.
    const std::string names[] = { "a\\..\\..\\x", "...", "..\\", " ..", "-rf", "\x1b[2J\x01", "\xe9t\xe9", "D:x" };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        drive.MakeFile("src/" + name, "f");
        drive.MakeFolder("src/" + name + "_dir");
        std::string file, folder;
        // Such names cannot be typed as DOS paths, so the call supplies one that leads back to the
        // host file.
        ASSERT_TRUE(DosPathFromHost(drive.Host("src/" + name), &file));
        ASSERT_TRUE(DosPathFromHost(drive.Host("src/" + name + "_dir"), &folder));

        int fd = DosCreateNewFrom("C:\\DST\\X", file.c_str(), 0);
        ASSERT_GE(fd, 0);
        DosClose(fd);
        EXPECT_TRUE(Exists(drive.Host("dst/" + name)));
        // Finds the copy made just above and empties it, where the exclusive create would now
        // fail.
        fd = DosCreateFrom("C:\\DST\\X", file.c_str(), 0);
        ASSERT_GE(fd, 0);
        DosClose(fd);
        EXPECT_EQ(DosMkDirFrom("C:\\DST\\X", folder.c_str()), 0);
        EXPECT_TRUE(Exists(drive.Host("dst/" + name + "_dir")));
        EXPECT_EQ(DosRenameFrom("C:\\MOVED\\X", file.c_str()), 0);
        // The copies only created empty files in DST, so the source still has its "f" when it is
        // moved.
        EXPECT_EQ(Read(drive.Host("moved/" + name)), "f");
    }
    // Nothing appeared anywhere but in the two folders named.
    int outside = 0;
    // A name whose ".." parts were followed would land in one of these two folders. The first name
    // would climb and come out as plain "x", which is why that is looked for separately below.
    for (const std::string& dir : { drive.Base(), drive.Root() }) {
        for (const std::string& name : names) {
            outside += Exists(dir + "/" + name);
            outside += Exists(dir + "/" + name + "_dir");
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_FALSE(Exists(drive.Root() + "/x"));
    EXPECT_FALSE(Exists(drive.Base() + "/x"));
}

TEST(DosFiles, TheStepHookSeesEachHostStepInOrder)
{
    TempDrive drive;
    drive.MakeFile("IN.TXT", "abc");
    std::vector<std::string> seen;
    // The table is indexed by the step's number, so its order must match HostStep. A step that
    // passes no path is recorded as the bare word. The hook holds a reference to seen and must be
    // taken off before that goes away.
    dos::SetHostStepHook([&](dos::HostStep step, LPCSTR what) {
        static const char* const names[] = { "open", "create", "read", "write", "close", "find", "remove", "free" };
        seen.push_back(std::string(names[int(step)]) + (what ? std::string(" ") + what : ""));
    });
    int in = DosOpen("C:\\IN.TXT", DOS_O_RDONLY, 0);
    int out = DosCreateNewFrom("C:\\OUT.TXT", "C:\\IN.TXT", 0);
    char buf[8];
    long got = DosRead(in, buf, sizeof buf);
    DosWrite(out, buf, static_cast<unsigned long>(got));
    DosClose(out);
    DosClose(in);
    FindData rec;
    FindFirst("C:\\*.*", &rec, 0x37);
    // Continuing a search is a host step of its own, recorded as "find" without a path.
    FindNext(&rec);
    DosUnlink("C:\\OUT.TXT");
    DiskFree df;
    // Here drives count from 1 for A, so 3 is C, unlike in DosDriveType.
    DosGetDiskFree(3, &df);
    dos::SetHostStepHook(nullptr);
    DosUnlink("C:\\IN.TXT"); // no hook now
    const std::vector<std::string> expected = { "open C:\\IN.TXT", "create C:\\OUT.TXT", "read", "write", "close",
        "close", "find C:\\*.*", "find", "remove C:\\OUT.TXT", "free C:\\" };
    // Also proves that the last removal went unrecorded, since IN.TXT has no "remove" entry.
    EXPECT_EQ(seen, expected);
}

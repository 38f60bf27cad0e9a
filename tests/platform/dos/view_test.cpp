/*
 * Checks the DOS view of host folders from both sides: entries are made with plain host calls in a
 * temporary folder behind C:, then looked at through DOS paths, and names, sizes, attributes and
 * error codes are compared. List and Names turn a whole search into values, while HostName goes
 * the other way, from a DOS path to the host entry behind it. The later cases feed text and files
 * to the drive table. Drives, name cache and its counters are shared by the whole process, so
 * cases compare differences in the counters and clear the table or cache before they load anew.
 * Every case but SplitPath begins with a TempDrive.
 */
#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/name_cache.h"
#include "tests/platform/dos/dos_test_support.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using dostest::TempDrive;

namespace {

// Holds what is kept of one search record, copied out because FindNext writes the next match into
// the same record.
struct Listed {
    std::string name;
    BYTE attrib;
    int64_t size;
};

// Walks a search to its end. A search that fails and one that matches nothing both give an empty
// vector, so cases that care about the reason call FindFirst themselves and read DosErrno. The
// default mask lets folders and hidden entries through; mask 0 leaves both out.
std::vector<Listed> List(const std::string& pattern, int mask = 0x37)
{
    std::vector<Listed> out;
    FindData rec;
    for (int rc = FindFirst(pattern.c_str(), &rec, mask); rc == 0; rc = FindNext(&rec))
        out.push_back({ rec.name, rec.attrib, rec.size });
    return out;
}

// Keeps the order of the search, so a comparison with its result checks the sorting as well as the
// names.
std::vector<std::string> Names(const std::vector<Listed>& listed)
{
    std::vector<std::string> out;
    for (auto& l : listed)
        out.push_back(l.name);
    return out;
}

// Gives only the last part of the host path, which is enough to tell which entry a short name
// stands for. A failed lookup gives a text that none of the entries made here bears, so it shows
// up as a mismatch.
std::string HostName(const std::string& dosPath)
{
    std::string host;
    if (!DosHostPath(dosPath.c_str(), &host))
        return "<none>";
    return host.substr(host.rfind('/') + 1);
}

// Ties the listing to the lookup: every listed alias must be unique and lead to a host entry of
// its own. Each file holds its own name as content, so the size from the listing can be held
// against the name from the lookup.
TEST(DosView, EveryShortNameLeadsBackToItsHostEntry)
{
    TempDrive drive;
    // The hard cases for a short name: three names that differ only in case, a long name beside a
    // file that already bears the alias it would get, leading dots, several dots, UTF-8, bytes
    // that are no valid UTF-8, and nothing but dots.
    const char* hosts[] = { "readme.txt", "README.TXT", "ReadMe.Txt", "My Document.txt", "MYDOCU~1.TXT", ".hidden",
        "x.y.z", "caf\xc3\xa9.txt", "\xff\xfe.bin", "...", "a b c d e f g h.longext" };
    for (const char* h : hosts) {
        drive.MakeFile(h, h);
        // Which of several rival names gets the plain alias depends on which entry was made first,
        // so the order of the births matters to the README.TXT check below.
        dostest::AfterBirthOf(drive.Host(h));
    }
    auto listed = List("C:\\*.*");
    ASSERT_EQ(listed.size(), std::size(hosts));
    std::set<std::string> seenHosts, seenAliases;
    for (const auto& l : listed) {
        EXPECT_TRUE(seenAliases.insert(l.name).second) << l.name;
        std::string host = HostName("C:\\" + l.name);
        EXPECT_TRUE(seenHosts.insert(host).second) << l.name << " -> " << host;
        // For "readme.txt" both sides are 10. The three spellings of that name share this size, so
        // only the set of seen hosts tells them apart.
        EXPECT_EQ(l.size, int64_t(host.size())) << l.name << " maps to a file of another size";
        std::string lower = l.name;
        // The cast matters for bytes above 0x7F: tolower is undefined for a negative char other
        // than EOF.
        for (char& c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(HostName("C:\\" + lower), host) << "lookup ignores case";
    }
    EXPECT_EQ(HostName("C:\\README.TXT"), "readme.txt"); // made first of the three
    EXPECT_EQ(HostName("C:\\MYDOCU~1.TXT"), "MYDOCU~1.TXT");
    // This file was made before the one named MYDOCU~1.TXT, yet it gets tail 2: a host name that
    // is already a valid short name keeps it, and the long name has to step aside.
    EXPECT_EQ(HostName("C:\\MYDOCU~2.TXT"), "My Document.txt");
}

TEST(DosView, ListingOrderDotsMaskAndWildcards)
{
    TempDrive drive;
    drive.MakeFolder("sub");
    drive.MakeFile("sub/b.txt");
    drive.MakeFile("sub/a.txt");
    drive.MakeFile("sub/B.doc");
    drive.MakeFolder("sub/inner");
    drive.MakeFile("sub/.secret");
    // Host byte order: ".secret" "B.doc" "a.txt" "b.txt" "inner".
    EXPECT_EQ(Names(List("C:\\SUB\\*.*")),
        (std::vector<std::string> { ".", "..", "SECRET~1", "B.DOC", "A.TXT", "B.TXT", "INNER" }));
    // Without attribute bits in the mask the folders (".", ".." and INNER) and the hidden SECRET~1
    // drop out, and only plain files remain.
    EXPECT_EQ(Names(List("C:\\SUB\\*.*", 0)), (std::vector<std::string> { "B.DOC", "A.TXT", "B.TXT" }));
    EXPECT_EQ(Names(List("C:\\SUB\\*.TXT")), (std::vector<std::string> { "A.TXT", "B.TXT" }));
    // The mask admits folders here, but "?" stands for a single character, so INNER is too long to
    // match. The dot entries do not match either.
    EXPECT_EQ(Names(List("C:\\SUB\\?.*", 0x10)), (std::vector<std::string> { "B.DOC", "A.TXT", "B.TXT" }));
    EXPECT_EQ(Names(List("C:\\SUB\\B.TXT")), (std::vector<std::string> { "B.TXT" }));
    // Asking for a volume label finds nothing, though the folder has entries.
    EXPECT_TRUE(List("C:\\SUB\\*.*", FA_LABEL).empty());
    // A root has no "." and "..".
    EXPECT_EQ(Names(List("C:\\*.*")), (std::vector<std::string> { "SUB" }));
    auto dots = List("C:\\SUB\\*.*");
    // The indexes rest on the order checked above: 0 is "." and 2 is SECRET~1, hidden because its
    // host name begins with a dot.
    EXPECT_EQ(dots[0].attrib & FA_DIREC, FA_DIREC);
    EXPECT_EQ(dots[2].attrib & FA_HIDDEN, FA_HIDDEN);
    FindData rec;
    // A missing folder and a folder without a match both return -1; only the error code tells a
    // caller which of the two it was.
    EXPECT_EQ(FindFirst("C:\\NOSUCH\\*.*", &rec, 0x37), -1);
    EXPECT_EQ(DosErrno(), DOSERR_PATH_NOT_FOUND);
    EXPECT_EQ(FindFirst("C:\\SUB\\*.XYZ", &rec, 0x37), -1);
    EXPECT_EQ(DosErrno(), DOSERR_FILE_NOT_FOUND);
}

// A pattern without wildcards must obey the same rules as a full search: case is ignored, the mask
// still applies, and a name without its extension is not a match.
TEST(DosView, NamesWithoutWildcardsFindTheirEntryAlone)
{
    TempDrive drive;
    drive.MakeFile("old name.txt", "old");
    drive.MakeFile(".hidden");
    EXPECT_EQ(List("C:\\*.*").size(), 2u);
    for (int i = 0; i < 150; ++i) { // some still waiting to join the order
        int fd = DosCreateNew(("C:\\N" + std::to_string(i) + ".TXT").c_str(), 0);
        ASSERT_GE(fd, 0);
        DosClose(fd);
    }
    // The loop made N0 to N149, so N149 is the last that exists and N150 the first that does not.
    // A null third value means that nothing may be found.
    const std::tuple<const char*, int, const char*> cases[] = {
        { "C:\\N7.TXT", 0, "N7.TXT" },
        { "C:\\n149.txt", 0, "N149.TXT" },
        { "C:\\OLDNAM~1.TXT", 0, "OLDNAM~1.TXT" },
        { "C:\\HIDDEN~1", 0x37, "HIDDEN~1" },
        { "C:\\HIDDEN~1", 0, nullptr }, // hidden needs the mask
        { "C:\\N150.TXT", 0x37, nullptr },
        { "C:\\N7", 0x37, nullptr },
    };
    for (auto [pattern, mask, found] : cases) {
        auto listed = Names(List(pattern, mask));
        EXPECT_EQ(listed, found ? std::vector<std::string> { found } : std::vector<std::string> {}) << pattern;
    }
    FindData rec;
    // An exact name still opens a real search: one match, and then the normal end of a search, not
    // some other error.
    ASSERT_EQ(FindFirst("C:\\N7.TXT", &rec, 0), 0);
    EXPECT_EQ(FindNext(&rec), -1);
    EXPECT_EQ(DosErrno(), DOSERR_NO_MORE_FILES);
}

TEST(DosView, DotDotAndNamesNeverLeaveTheDrive)
{
    TempDrive drive;
    drive.MakeFolder("sub");
    drive.MakeFile("inside.txt", "in");
    // This file lies outside the drive's root, so any path below that reached it would have
    // climbed out of the drive.
    std::ofstream(drive.Base() + "/outside.txt") << "out";
    const char* paths[] = { "C:\\..\\OUTSIDE.TXT", "C:\\..\\..\\..\\OUTSIDE.TXT", "C:\\SUB\\..\\..\\OUTSIDE.TXT",
        "C:/../OUTSIDE.TXT", "C:..\\OUTSIDE.TXT" };
    for (const char* p : paths) {
        std::string host;
        // The lookup itself may succeed, since ".." at the root stays at the root and the path
        // then names an entry there that does not exist yet. Only arriving at the outside file is
        // wrong. The open must fail either way, because the root has no OUTSIDE.TXT.
        EXPECT_FALSE(DosHostPath(p, &host) && host == drive.Base() + "/outside.txt") << p;
        EXPECT_EQ(DosOpen(p, DOS_O_RDONLY | DOS_O_BINARY, 0), -1) << p;
    }
    // However many ".." are given, the walk ends at the root and lists it.
    EXPECT_EQ(Names(List("C:\\..\\..\\*.*")), (std::vector<std::string> { "INSIDE.TXT", "SUB" }));
    EXPECT_EQ(HostName("C:\\SUB\\..\\..\\INSIDE.TXT"), "inside.txt");
    // A name holding a separator or ".." is refused, never followed.
    EXPECT_EQ(DosMkDir("C:\\SUB\\..\\..\\ESCAPE"), 0);
    struct stat st;
    // The surplus ".." was dropped, so the new folder stands in the drive's root and not beside
    // it.
    EXPECT_EQ(stat(drive.Host("ESCAPE").c_str(), &st), 0);
    EXPECT_NE(stat((drive.Base() + "/ESCAPE").c_str(), &st), 0);
    // Whether the create succeeds is left open; what counts is that no "x" appears above the root.
    int fd = DosCreateNew("C:\\a/..\\..\\x", 0);
    if (fd >= 0)
        DosClose(fd);
    EXPECT_NE(stat((drive.Base() + "/x").c_str(), &st), 0);
    EXPECT_EQ(DosMkDir("C:\\SUB\\a/b"), -1); // "/" separates as "\\" does: no folder A
    EXPECT_EQ(DosErrno(), DOSERR_PATH_NOT_FOUND);
    // A colon inside a name is an error in the name itself, so it gives another code than the
    // missing folder above.
    EXPECT_EQ(DosMkDir("C:\\SUB\\a:b"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_INVALID_NAME);
}

TEST(DosView, SpecialFilesAreNotListedAndNeverBlock)
{
    TempDrive drive;
    ASSERT_EQ(mkfifo(drive.Host("pipe").c_str(), 0644), 0);
    drive.MakeFile("plain.txt");
    EXPECT_EQ(Names(List("C:\\*.*")), (std::vector<std::string> { "PLAIN.TXT" }));
    // Nobody writes to the FIFO: an open that waited would hang the test.
    EXPECT_EQ(DosOpen("C:\\PIPE", DOS_O_RDONLY | DOS_O_BINARY, 0), -1);
    // The FIFO is absent from listings, but opening it by name says access denied, not file not
    // found: the entry exists and its kind is refused.
    EXPECT_EQ(DosErrno(), DOSERR_ACCESS_DENIED);
    // Linux lets a FIFO be opened for reading and writing at once without waiting, so here the
    // refusal has to come from the kind of the file and not from a host error.
    EXPECT_EQ(DosOpen("C:\\PIPE", DOS_O_RDWR | DOS_O_BINARY, 0), -1);
}

// With read but no search permission the host gives out the names in a folder but nothing about
// the entries. Such a folder must give the same error as one that is fully closed, for a wildcard
// and for an exact name alike.
TEST(DosView, AFolderThatCannotBeEnteredIsUnreadable)
{
    TempDrive drive;
    for (const char* folder : { "noenter", "closed" }) {
        drive.MakeFolder(folder);
        drive.MakeFile(std::string(folder) + "/a.txt", "a");
    }
    chmod(drive.Host("noenter").c_str(), 0744); // read, no search
    chmod(drive.Host("closed").c_str(), 0700);
    // As an ordinary user both fail the same way; one is not an empty folder.
    int rc = dostest::AsNobody([] {
        FindData rec;
        int closed = FindFirst("C:\\CLOSED\\*.*", &rec, 0x37) == 0 ? 0 : DosErrno();
        int noEnter = FindFirst("C:\\NOENTER\\*.*", &rec, 0x37) == 0 ? 0 : DosErrno();
        int one = FindFirst("C:\\NOENTER\\A.TXT", &rec, 0x37) == 0 ? 0 : DosErrno();
        // The three outcomes are folded into one number: 1 means all failed with the same code, 2
        // that they differed or one succeeded, and 3 the same when NOENTER also claimed that no
        // file was found.
        return (closed != 0 && closed == noEnter && closed == one) ? 1 : 2 + (noEnter == DOSERR_FILE_NOT_FOUND);
    });
    // This value means that the change of user did not work, so there is no result to judge.
    if (rc == -100)
        GTEST_SKIP() << "cannot run as an unprivileged user";
    EXPECT_EQ(rc, 1);
    chmod(drive.Host("noenter").c_str(), 0755);
    chmod(drive.Host("closed").c_str(), 0755);
}

// Attributes and sizes come from the target of a link, while deletion and DosIsLink deal with the
// link itself. A link without a target is still listed, as an empty file.
TEST(DosView, LinksShowAsWhatTheyPointTo)
{
    TempDrive drive;
    drive.MakeFolder("real");
    drive.MakeFile("real/inner.txt", "12345");
    drive.MakeFile("data.bin", "abc");
    // The targets are relative, so the host resolves them from the folder that holds the link.
    ASSERT_EQ(symlink("real", drive.Host("folderlink").c_str()), 0);
    ASSERT_EQ(symlink("data.bin", drive.Host("filelink").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", drive.Host("dangling").c_str()), 0);
    auto listed = List("C:\\*.*");
    std::map<std::string, Listed> byName;
    for (auto& l : listed)
        byName[l.name] = l;
    // "folderlink" has ten letters, more than the eight a short name can hold, so it is listed
    // with a tail. "filelink" just fits.
    ASSERT_EQ(byName.count("FOLDER~1"), 1u);
    EXPECT_EQ(byName["FOLDER~1"].attrib & FA_DIREC, FA_DIREC);
    EXPECT_EQ(byName["FILELINK"].attrib & FA_DIREC, 0);
    // 3 is the length of "abc" in the target; the link's own size would be 8, the length of the
    // text "data.bin".
    EXPECT_EQ(byName["FILELINK"].size, 3);
    EXPECT_EQ(byName["DANGLING"].attrib & FA_DIREC, 0);
    EXPECT_EQ(byName["DANGLING"].size, 0);
    // Browsable through the link, and told apart as a link.
    EXPECT_EQ(Names(List("C:\\FOLDER~1\\*.*")), (std::vector<std::string> { ".", "..", "INNER.TXT" }));
    EXPECT_TRUE(DosIsLink("C:\\FOLDER~1"));
    EXPECT_TRUE(DosIsLink("C:\\FILELINK"));
    EXPECT_TRUE(DosIsLink("C:\\DANGLING"));
    EXPECT_FALSE(DosIsLink("C:\\REAL"));
    EXPECT_FALSE(DosIsLink("C:\\DATA.BIN"));
    // Deleting a link removes the link, never what it points to.
    EXPECT_EQ(DosRmDir("C:\\FOLDER~1"), -1);
    // Though it lists as a folder, the link is removed as a file: DosRmDir has just refused it.
    EXPECT_EQ(DosUnlink("C:\\FOLDER~1"), 0);
    struct stat st;
    EXPECT_EQ(stat(drive.Host("real/inner.txt").c_str(), &st), 0);
}

TEST(DosView, ShortNamesStayWhileOthersComeAndGo)
{
    TempDrive drive;
    drive.MakeFile("project notes one.txt");
    drive.MakeFile("project notes two.txt");
    // This lookup has to come before the deletion: it makes the view read the folder and hand out
    // ~1 and ~2. Read for the first time afterwards, the remaining file would have no rival for
    // ~1.
    EXPECT_EQ(HostName("C:\\PROJEC~2.TXT"), "project notes two.txt");
    unlink(drive.Host("project notes one.txt").c_str());
    drive.MakeFile("project notes aaa.txt"); // sorts first, but comes later
    // Lets the folder's last change grow old enough that its time can be relied on to show whether
    // anything changed.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    auto names = Names(List("C:\\*.*"));
    EXPECT_EQ(HostName("C:\\PROJEC~2.TXT"), "project notes two.txt");
    EXPECT_EQ(HostName("C:\\PROJEC~1.TXT"), "project notes aaa.txt"); // the first free tail
    EXPECT_EQ(names.size(), 2u);
}

// A new start reads the folder afresh: the tails follow the order the
// entries were made, so an entry keeps the name an earlier start showed.
TEST(DosView, ANewStartGivesTailsInTheOrderTheEntriesWereMade)
{
    TempDrive drive;
    // Sorted by bytes these names come out in exactly the opposite order, because a space sorts
    // before "." and "." before "s". Tails given by name order instead of birth order would
    // therefore fail.
    std::vector<std::string> made = { "My Documents.txt", "My Document.txt", "My Document (copy).txt" };
    for (const auto& host : made) {
        drive.MakeFile(host);
        dostest::AfterBirthOf(drive.Host(host));
        std::this_thread::sleep_for(std::chrono::milliseconds(60)); // past the racy window
        // Stops at the entry just made and checks only the earlier ones: none in the first round,
        // one in the second, two in the third. The lookups also make the view take in the folder
        // while it grows.
        for (size_t i = 0; i < made.size() && made[i] != host; ++i)
            EXPECT_EQ(HostName("C:\\MYDOCU~" + std::to_string(i + 1) + ".TXT"), made[i]);
    }
    // Clearing the cache forgets the names given so far, so each round has to work them out from
    // the host alone and must arrive at the same tails.
    for (int start = 0; start < 2; ++start) {
        dos::NameCache::Instance().Clear();
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(HostName("C:\\MYDOCU~" + std::to_string(i + 1) + ".TXT"), made[i]) << "start " << start;
    }
}

// A folder whose names the cache let go, once among too many others and
// once at a change of media, is read again with the names it showed; so
// is the folder through a link to it.
TEST(DosView, ShortNamesStayWhenTheFolderIsReadAgain)
{
    TempDrive drive;
    drive.MakeFolder("docs");
    for (const char* host : { "project a.txt", "project b.txt", "project c.txt", "project d.txt" }) {
        drive.MakeFile(std::string("docs/") + host);
        dostest::AfterBirthOf(drive.Host(std::string("docs/") + host));
    }
    ASSERT_EQ(symlink("docs", drive.Host("link").c_str()), 0);
    EXPECT_EQ(HostName("C:\\DOCS\\PROJEC~1.TXT"), "project a.txt");
    // Leaves a gap at ~1. If the names were worked out anew, "project b.txt" would move up into
    // it, so finding it at ~2 later proves that the names were remembered.
    ASSERT_EQ(DosUnlink("C:\\DOCS\\PROJEC~1.TXT"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(60)); // past the racy window
    std::map<std::string, std::string> shown = { { "PROJEC~2.TXT", "project b.txt" },
        { "PROJEC~3.TXT", "project c.txt" }, { "PROJEC~4.TXT", "project d.txt" } };
    // Captures the map by reference, so an alias erased from it further down is no longer expected
    // in later calls.
    auto expectShown = [&](const std::string& folder, const char* when) {
        for (const auto& [alias, host] : shown)
            EXPECT_EQ(HostName("C:\\" + folder + "\\" + alias), host) << when;
    };
    expectShown("LINK", "through a link");

    const auto& cache = dos::NameCache::Instance();
    // More folders than the cache may hold, so that reading them all pushes DOCS out.
    for (size_t i = 0; i < dos::NameCache::MAX_FOLDERS + 100; ++i)
        drive.MakeFolder("D" + std::to_string(i));
    // No X exists in these folders. The lookup succeeds because only the folder before the last
    // name has to exist, and it makes the view read that folder. The null pointer says that the
    // host path is not wanted.
    for (size_t i = 0; i < dos::NameCache::MAX_FOLDERS + 100; ++i)
        ASSERT_TRUE(DosHostPath(("C:\\D" + std::to_string(i) + "\\X").c_str(), nullptr)) << i;
    // The folders themselves were let go, but the names they had shown are still held.
    EXPECT_GT(cache.NamesKept(), 0u);
    unlink(drive.Host("docs/project d.txt").c_str()); // while the folder was let go
    shown.erase("PROJEC~4.TXT");
    // Both ~1 and ~4 are free now, from the two deleted files; the newcomer must get the lower
    // one.
    drive.MakeFile("docs/project 0.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    expectShown("DOCS", "after the cache let the folder go");
    EXPECT_EQ(HostName("C:\\DOCS\\PROJEC~1.TXT"), "project 0.txt"); // the first free tail

    // Nothing of it is written to the host: no entry nor the folder changes.
    auto changed = [&] {
        std::vector<int64_t> times;
        for (const char* host : { "docs", "docs/project b.txt", "docs/project c.txt", "docs/project 0.txt" }) {
            struct stat st;
            EXPECT_EQ(lstat(drive.Host(host).c_str(), &st), 0) << host;
            times.push_back(st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec);
        }
        return times;
    };
    auto before = changed();
    // Unlike Clear, Drop keeps the names already shown, which is why the same aliases are expected
    // right after it.
    dos::NameCache::Instance().Drop();
    expectShown("DOCS", "after a change of media");
    EXPECT_EQ(changed(), before);
}

// There is no pause between the host changes and the listings, so the view has to notice a change
// even when it follows a reading at once and the folder's time may look the same.
TEST(DosView, SeesChangesMadeOutsideTheView)
{
    TempDrive drive;
    drive.MakeFile("one.txt");
    EXPECT_EQ(List("C:\\*.*").size(), 1u);
    drive.MakeFile("two.txt", "22");
    auto listed = List("C:\\*.*");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].name, "TWO.TXT");
    unlink(drive.Host("one.txt").c_str());
    EXPECT_EQ(Names(List("C:\\*.*")), (std::vector<std::string> { "TWO.TXT" }));
}

TEST(DosView, OwnChangesDoNotReadTheFolderAgain)
{
    TempDrive drive;
    ASSERT_EQ(DosMkDir("C:\\FRESH"), 0);
    drive.MakeFile("FRESH/outside0.txt"); // changed just now, so its time is racy
    const auto& cache = dos::NameCache::Instance();
    // The counter belongs to the whole process and runs on across cases, so only the difference
    // counts.
    uint64_t before = cache.FolderReads();
    for (int i = 0; i < 200; ++i) {
        int fd = DosCreateNew(("C:\\FRESH\\F" + std::to_string(i) + ".TXT").c_str(), 0);
        ASSERT_GE(fd, 0) << i;
        DosClose(fd);
        if (i == 100)
            drive.MakeFile("FRESH/outside1.txt"); // perhaps within the tick of a create
    }
    // The 200 files made here and outside0.txt are certain, which gives 201. outside1.txt may
    // share its clock tick with a create and be missed for now, so the count is a lower bound.
    EXPECT_GE(List("C:\\FRESH\\*.*", 0).size(), 201u);
    // One reading per create would give about 200; the bound leaves room for the few readings that
    // outside changes call for.
    EXPECT_LT(cache.FolderReads() - before, 50u) << "the folder is not read again per file";
    // Once the racy window has passed, one more read sees all others did.
    drive.MakeFile("FRESH/outside2.txt");
    // Waits twice the racy window; the division turns nanoseconds into milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(2 * dos::NameCache::RACY_NS / 1'000'000));
    // 200 created files and three from outside; mask 0 leaves out the dot entries.
    EXPECT_EQ(List("C:\\FRESH\\*.*", 0).size(), 203u);
}

TEST(DosView, ManyFoldersStayWithinTheCacheBounds)
{
    TempDrive drive;
    const size_t count = dos::NameCache::MAX_FOLDERS + 100;
    for (size_t i = 0; i < count; ++i) {
        std::string name = "D" + std::to_string(i);
        drive.MakeFolder(name);
        if (i == 0)
            drive.MakeFile(name + "/first.txt");
    }
    const auto& cache = dos::NameCache::Instance();
    // Each search is left unfinished after its first match, and still the number of folders kept
    // may not pass the limit.
    for (size_t i = 0; i < count; ++i) {
        FindData rec;
        ASSERT_EQ(FindFirst(("C:\\D" + std::to_string(i) + "\\*.*").c_str(), &rec, 0x37), 0) << i;
        EXPECT_LE(cache.FoldersKept(), dos::NameCache::MAX_FOLDERS);
    }
    // D0 was the first folder visited and more than MAX_FOLDERS came after it, so this also shows
    // that a folder comes back complete after being pushed out.
    EXPECT_EQ(Names(List("C:\\D0\\*.*")), (std::vector<std::string> { ".", "..", "FIRST.TXT" }));
}

// A folder that a search still walks stays however many others are read
// meanwhile: the walk goes on without reading it again.
TEST(DosView, AFolderBeingListedIsNeverEvicted)
{
    TempDrive drive;
    drive.MakeFolder("walked");
    drive.MakeFile("walked/a.txt");
    drive.MakeFile("walked/b.txt");
    const size_t count = dos::NameCache::MAX_FOLDERS + 100;
    for (size_t i = 0; i < count; ++i)
        drive.MakeFolder("D" + std::to_string(i));
    // An old time, so the drive's root is not read again as a racy folder.
    timespec old[2] = { { 1500000000, 0 }, { 1500000000, 0 } };
    utimensat(AT_FDCWD, drive.Root().c_str(), old, 0);
    const auto& cache = dos::NameCache::Instance();
    FindData walk;
    // The first match, ".", is taken here, so the rest of the walk begins with "..".
    ASSERT_EQ(FindFirst("C:\\WALKED\\*.*", &walk, 0x37), 0);
    uint64_t reads = cache.FolderReads();
    for (size_t i = 0; i < count; ++i)
        ASSERT_TRUE(DosHostPath(("C:\\D" + std::to_string(i) + "\\X").c_str(), nullptr)) << i;
    // Exactly one reading per folder: neither the root nor WALKED may add to the count.
    EXPECT_EQ(cache.FolderReads() - reads, count);
    EXPECT_LE(cache.FoldersKept(), dos::NameCache::MAX_FOLDERS);
    std::vector<std::string> rest;
    while (FindNext(&walk) == 0)
        rest.push_back(walk.name);
    EXPECT_EQ(rest, (std::vector<std::string> { "..", "A.TXT", "B.TXT" }));
    ASSERT_TRUE(DosHostPath("C:\\WALKED\\A.TXT", nullptr));
    EXPECT_EQ(cache.FolderReads() - reads, count); // WALKED was never read again
}

TEST(DosView, TooLongPathsFailCleanly)
{
    TempDrive drive;
    std::string path = "C:\\";
    // Each round adds nine characters to the first three, so the loop stops at 327 and the file
    // name makes it 332.
    while (path.size() < 320)
        path += "ABCDEFGH\\";
    path += "X.TXT";
    EXPECT_EQ(DosOpen(path.c_str(), DOS_O_RDONLY, 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_PATH_TOO_LONG);
    EXPECT_EQ(DosCreateNew(path.c_str(), 0), -1);
    EXPECT_EQ(DosMkDir(path.c_str()), -1);
    FindData rec;
    EXPECT_EQ(FindFirst(path.c_str(), &rec, 0x37), -1);
    std::string host;
    EXPECT_FALSE(DosHostPath(path.c_str(), &host));
    // A short DOS path whose host path the host refuses: long names nested
    // past PATH_MAX.
    std::string name(250, 'n');
    int fd = open(drive.Root().c_str(), O_RDONLY | O_DIRECTORY);
    std::string dos = "C:";
    // Goes down one level at a time with mkdirat and openat, since the host would refuse the full
    // path. 18 levels of 251 characters make over 4500, past the 4096 of PATH_MAX on Linux, while
    // the DOS path is only 2 + 18 * 9 = 164 long. A failed step leaves fd at -1 and ends the loop.
    for (int depth = 0; depth < 18 && fd >= 0; ++depth) {
        mkdirat(fd, name.c_str(), 0755);
        int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
        dos += "\\NNNNNN~1";
    }
    ASSERT_GE(fd, 0);
    close(fd);
    ASSERT_LT(dos.size(), 299u);
    EXPECT_EQ(DosOpen((dos + "\\X.TXT").c_str(), DOS_O_RDONLY, 0), -1);
    EXPECT_EQ(DosErrno(), DOSERR_PATH_TOO_LONG);
    EXPECT_EQ(DosMkDir((dos + "\\X").c_str()), -1);
    EXPECT_EQ(FindFirst((dos + "\\*.*").c_str(), &rec, 0x37), -1);
    // The three are ".", ".." and the next folder down.
    EXPECT_EQ(Names(List("C:\\NNNNNN~1\\*.*")).size(), 3u); // a shallow one still works
}

TEST(DosView, AbandonedSearchesDoNotPileUp)
{
    TempDrive drive;
    drive.MakeFile("a.txt");
    drive.MakeFile("b.txt");
    for (int i = 0; i < 5000; ++i) {
        FindData rec;
        ASSERT_EQ(FindFirst("C:\\*.*", &rec, 0x37), 0);
    }
    std::vector<int> fds;
    // F_GETFD fails for a number that is not open, so this gathers the descriptors in use. If
    // every abandoned search kept one, there would be thousands.
    for (int fd = 0; fd < 4096; ++fd)
        if (fcntl(fd, F_GETFD) != -1)
            fds.push_back(fd);
    EXPECT_LT(fds.size(), 400u);
    // A fresh search works, and a stale record fails cleanly.
    FindData stale, fresh;
    ASSERT_EQ(FindFirst("C:\\*.*", &stale, 0x37), 0);
    // So many newer searches push out the one behind the stale record, which must then report an
    // error instead of giving entries of another search. The fresh record belongs to the last
    // search and still has B.TXT to give.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(FindFirst("C:\\*.*", &fresh, 0x37), 0);
    EXPECT_EQ(FindNext(&stale), -1);
    EXPECT_EQ(FindNext(&fresh), 0);
    EXPECT_EQ(FindNext(&fresh), -1);
    EXPECT_EQ(DosErrno(), DOSERR_NO_MORE_FILES);
}

TEST(DosView, CurrentFolderPerDriveAndChDir)
{
    TempDrive drive;
    drive.MakeFolder("dos");
    drive.MakeFolder("dos/sub");
    char buf[DOS_MAXPATH];
    // Drives count from 1 here, so C is 3, and DosGetCurDir takes 0 for the current drive.
    // DosDriveType and DosDriveFolder count from 0, where C is 2.
    EXPECT_EQ(DosGetDrive(), 3);
    EXPECT_EQ(DosChDir("C:\\DOS\\SUB"), 0);
    ASSERT_EQ(DosGetCurDir(3, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "C:\\DOS\\SUB");
    // A drive letter alone leads to the root of that drive.
    EXPECT_EQ(DosChDir("C:"), 0);
    ASSERT_EQ(DosGetCurDir(0, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "C:\\");
    EXPECT_EQ(DosChDir("dos"), 0);
    ASSERT_EQ(DosGetCurDir(0, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "C:\\DOS");
    // A name without drive and folder is looked up in the current folder, now C:\DOS.
    EXPECT_EQ(HostName("SUB"), "sub");
    EXPECT_EQ(DosChDir("C:\\NOPE"), -1);
    EXPECT_EQ(DosErrno(), DOSERR_PATH_NOT_FOUND);
    char tiny[4];
    // Four bytes cannot hold "C:\DOS" and its end, so the call fails instead of cutting the path
    // short.
    EXPECT_EQ(DosGetCurDir(3, tiny, sizeof tiny), -1);
    EXPECT_EQ(DosSetDrive(17), -1);
}

TEST(DosView, SplitPath)
{
    char drive[DOS_MAXPATH], dir[DOS_MAXPATH], name[DOS_MAXPATH], ext[DOS_MAXPATH];
    // The parts joined give the path again: the folder keeps its backslashes and the extension its
    // dot. A dot in a folder name starts no extension, and ".." is a name without one.
    const std::tuple<const char*, const char*, const char*, const char*, const char*> cases[] = {
        { "C:\\DOS\\EDIT.COM", "C:", "\\DOS\\", "EDIT", ".COM" },
        { "README", "", "", "README", "" },
        { "A:NAME.TX", "A:", "", "NAME", ".TX" },
        { "C:\\DIR.X\\FILE", "C:", "\\DIR.X\\", "FILE", "" },
        { "C:\\..", "C:", "\\", "..", "" },
    };
    for (auto [path, d, p, n, e] : cases) {
        DosSplitPath(path, drive, dir, name, ext);
        EXPECT_STREQ(drive, d) << path;
        EXPECT_STREQ(dir, p) << path;
        EXPECT_STREQ(name, n) << path;
        EXPECT_STREQ(ext, e) << path;
    }
    // A part that is not wanted may be passed as null.
    DosSplitPath("C:\\X.Y", nullptr, nullptr, name, nullptr);
    EXPECT_STREQ(name, "X");
}

TEST(DosView, DiskFree)
{
    TempDrive drive;
    DiskFree free;
    ASSERT_EQ(DosGetDiskFree(3, &free), 0);
    EXPECT_GT(free.totalClusters, 0u);
    EXPECT_GE(free.totalClusters, free.availClusters);
    EXPECT_GT(uint64_t(free.bytesPerSector) * free.sectorsPerCluster, 0u);
    // 17 is Q, which has no folder here, and 27 lies past Z. Both fail and also set the sectors
    // per cluster to 0xFFFF, for callers that look only at the record.
    EXPECT_EQ(DosGetDiskFree(17, &free), -1);
    EXPECT_EQ(free.sectorsPerCluster, 0xFFFFu);
    EXPECT_EQ(DosGetDiskFree(27, &free), -1);
    EXPECT_EQ(free.sectorsPerCluster, 0xFFFFu);
    // A small write shows in the count on a disk of its own.
    std::string mnt = drive.Host("small");
    mkdir(mnt.c_str(), 0755);
    // On a file system of its own no other program can change the free space between the two
    // counts.
    if (!dostest::PrivateMount(mnt, "tmpfs", "size=8m"))
        GTEST_SKIP() << "cannot mount a private tmpfs here";
    ASSERT_TRUE(DosMapDrive('S', mnt, DRIVE_FIXED));
    DiskFree before, after;
    ASSERT_EQ(DosGetDiskFree(19, &before), 0);
    int fd = DosCreateNew("S:\\BLOCK.BIN", 0);
    ASSERT_GE(fd, 0);
    char block[4096] = { 1 };
    EXPECT_EQ(DosWrite(fd, block, sizeof block), 4096);
    DosClose(fd);
    ASSERT_EQ(DosGetDiskFree(19, &after), 0);
    EXPECT_LT(after.availClusters, before.availClusters);
    dostest::Unmount(mnt);
}

TEST(DriveTable, ReadsDrivesIniAndSkipsBadLines)
{
    TempDrive drive;
    drive.MakeFolder("usb");
    std::string text = "; comment\n[other]\nC = /nonexistent-not-read\n[drives]\n"
                       "C = ~\n"
                       "a = "
        + drive.Host("usb")
        + ", removable\n"
          "N = "
        + drive.Root()
        + ", remote\n"
          "R = "
        + drive.Root()
        + ", fixed, readonly\n"
          "1 = /\n"
          "Q = /no/such/folder\n"
          "T = /, tape\n"
          "U = relative/path\n"
          "noequals\n";
    std::ostringstream err;
    // The TempDrive has already mapped a drive, so the table is emptied first and holds only what
    // the text gives.
    dos::DriveTable::Instance().Clear();
    dos::DriveTable::Instance().LoadText(text, err);
    // The index counts from 0 for A: 2 is C, 13 is N, 17 is R. The "~" stands for the home folder,
    // and the C line under [other] has no effect.
    EXPECT_EQ(DosDriveType(2), DRIVE_FIXED);
    EXPECT_EQ(DosDriveFolder(2), drive.Base() + "/home");
    EXPECT_EQ(DosDriveType(0), DRIVE_REMOVABLE);
    EXPECT_EQ(DosDriveType(13), DRIVE_REMOTE);
    EXPECT_EQ(DosDriveType(17), DRIVE_FIXED);
    EXPECT_EQ(DosDriveType(16), DRIVE_NONE);
    EXPECT_EQ(DosDriveType(19), DRIVE_NONE);
    EXPECT_EQ(DosDriveType(20), DRIVE_NONE);
    std::string lines = err.str();
    // The five reports are for "1", "Q", "T", "U" and the line without "=". Comments and foreign
    // sections are passed over in silence.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 5) << lines;
    // The Windows directory is on a letter of its own that is no drive.
    std::string windows = DosWindowsDirectory();
    ASSERT_EQ(windows, "W:\\");
    EXPECT_EQ(DosDriveType(22), DRIVE_NONE);
    std::string host;
    mkdir((drive.Base() + "/config/tarvolin").c_str(), 0700);
    // The doubled backslash is what a caller gets by joining "W:\" and "\tarvolin.ini"; it counts
    // as one separator.
    ASSERT_TRUE(DosHostPath("W:\\\\tarvolin.ini", &host));
    EXPECT_EQ(host, DosConfigFolder() + "/tarvolin.ini");
    EXPECT_EQ(DosConfigFolder(), drive.Base() + "/config/tarvolin");
}

TEST(DriveTable, EveryDroppedLineIsReportedWithItsNumber)
{
    TempDrive drive;
    drive.MakeFolder("usb");
    const std::string root = drive.Root();
    const std::string lines[] = {
        "[drives]",
        "[ = /srv", // 2: no section name, so a bad drive line
        "D = " + root,
        "d = " + drive.Host("usb"), // 4: D again
        "E = " + root + ", removable, remote", // 5: two types
        "F = " + root + ", remote, readonly",
        "[odd", // 7: still in the section
        "G = " + root,
    };
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    std::ostringstream err;
    dos::DriveTable::Instance().Clear();
    dos::DriveTable::Instance().LoadText(text, err);
    // The first line for a letter stands: D keeps the root, and the later line that gives it the
    // usb folder is dropped.
    EXPECT_EQ(DosDriveFolder(3), root);
    EXPECT_EQ(DosDriveType(4), DRIVE_NONE);
    EXPECT_EQ(DosDriveType(5), DRIVE_REMOTE);
    EXPECT_EQ(DosDriveFolder(6), root);
    std::istringstream said(err.str());
    std::vector<std::string> reported;
    for (std::string line; std::getline(said, line);)
        reported.push_back(line);
    ASSERT_EQ(reported.size(), 4u) << err.str();
    const char* numbers[] = { "line 2:", "line 4:", "line 5:", "line 7:" };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NE(reported[i].find(numbers[i]), std::string::npos) << reported[i];
    EXPECT_NE(reported[1].find("line 3"), std::string::npos) << reported[1];
}

TEST(DriveTable, TheWindowsDirectoryTakesTheLastLetterWhenAllAreGiven)
{
    TempDrive drive;
    std::string text = "[drives]\n";
    // Gives all 26 letters, so none is left over for the Windows directory. Z then loses its
    // folder, which is the one thing reported, and Y keeps its own.
    for (char c = 'A'; c <= 'Z'; ++c)
        text += std::string(1, c) + " = " + drive.Root() + "\n";
    std::ostringstream err;
    dos::DriveTable::Instance().Clear();
    dos::DriveTable::Instance().LoadText(text, err);
    EXPECT_EQ(DosWindowsDirectory(), "Z:\\");
    EXPECT_EQ(DosDriveType(25), DRIVE_NONE);
    EXPECT_EQ(DosDriveFolder(24), drive.Root());
    const std::string said = err.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("Z:"), std::string::npos) << said;
    std::string host;
    mkdir(DosConfigFolder().c_str(), 0700);
    ASSERT_TRUE(DosHostPath("Z:\\tarvolin.ini", &host));
    EXPECT_EQ(host, DosConfigFolder() + "/tarvolin.ini");

    // Mapped one by one, the letter mapped last gives way too.
    DosClearDrives();
    // Mapping backwards makes A the last, which shows that here the order of mapping decides and
    // not the place in the alphabet.
    for (char c : std::string("ZYXWVUTSRQPONMLKJIHGFEDCBA"))
        DosMapDrive(c, drive.Root(), DRIVE_FIXED);
    EXPECT_EQ(DosWindowsDirectory(), "A:\\");
    EXPECT_EQ(DosDriveFolder(1), drive.Root());
    DosClearDrives();
}

TEST(DriveTable, DefaultsWithoutAFile)
{
    TempDrive drive;
    ASSERT_TRUE(DosLoadDriveTable());
    // Without a drives.ini there are just two drives to expect: C on the home folder and Z on the
    // host's root.
    EXPECT_EQ(DosDriveFolder(2), drive.Base() + "/home");
    EXPECT_EQ(DosDriveFolder(25), "/");
    EXPECT_EQ(DosDriveType(2), DRIVE_FIXED);
    EXPECT_EQ(DosDriveType(25), DRIVE_FIXED);
    EXPECT_EQ(DosDriveType(3), DRIVE_NONE);
    std::string dos;
    // Z covers the whole host, so this folder lies on both drives; the answer must be the closer
    // one, C.
    ASSERT_TRUE(DosPathFromHost(drive.Base() + "/home", &dos));
    EXPECT_EQ(dos, "C:\\");
    // A configured drive on the configuration folder is the Windows directory.
    mkdir(DosConfigFolder().c_str(), 0755);
    ASSERT_TRUE(DosMapDrive('K', DosConfigFolder(), DRIVE_FIXED));
    EXPECT_EQ(DosWindowsDirectory(), "K:\\");
    // K stays an ordinary drive as well, whereas a letter set aside for the Windows directory
    // alone reports DRIVE_NONE.
    EXPECT_EQ(DosDriveType(10), DRIVE_FIXED);
}

} // namespace

TEST(DriveTable, DrivesIniIsReadWithinBoundsAndNeverWaitedFor)
{
    TempDrive drive;
    std::string config = drive.Base() + "/config/tarvolin";
    mkdir((drive.Base() + "/config").c_str(), 0700);
    mkdir(config.c_str(), 0700);
    std::string ini = config + "/drives.ini";
    // Removes the old file first, so each text goes into a new one; on the first call there is
    // nothing to remove and the failure does not matter.
    auto write = [&](const std::string& text) {
        unlink(ini.c_str());
        std::ofstream(ini, std::ios::binary) << text;
    };

    // A UTF-8 mark before the section is no obstacle.
    write("\xEF\xBB\xBF[drives]\nD = " + drive.Root() + "\n");
    ASSERT_TRUE(DosLoadDriveTable());
    EXPECT_EQ(DosDriveFolder(3), drive.Root());

    // A line without end far past any sane size: what stands before it
    // counts, nothing from it or after it does.
    write("[drives]\nD = " + drive.Root() + "\n" + std::string(200 * 1024, 'x') + "\nE = " + drive.Root() + "\n");
    ASSERT_TRUE(DosLoadDriveTable());
    EXPECT_EQ(DosDriveFolder(3), drive.Root());
    // E stands after the overlong line and is not taken up, though its own line is well formed.
    EXPECT_EQ(DosDriveType(4), DRIVE_NONE);

    // A FIFO nobody writes to and an endless device in the file's place:
    // the default drives, at once.
    unlink(ini.c_str());
    ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
    ASSERT_TRUE(DosLoadDriveTable());
    EXPECT_EQ(DosDriveFolder(2), drive.Base() + "/home");
    // D came from the file loaded before, so its absence shows that a load replaces the table
    // instead of adding to it.
    EXPECT_EQ(DosDriveType(3), DRIVE_NONE);
    unlink(ini.c_str());
    // This device never reports an end, so a reader that waited for one would never return.
    ASSERT_EQ(symlink("/dev/zero", ini.c_str()), 0);
    ASSERT_TRUE(DosLoadDriveTable());
    EXPECT_EQ(DosDriveFolder(25), "/");
    DosClearDrives();
}

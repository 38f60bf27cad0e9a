/*
 * Runs CopyOneFile, CopyTree and CopyDrive on real host folders mapped as DOS drives, and checks
 * the result, the boxes shown and what lies on the host afterwards. Answers are queued before the
 * step that will ask for them; the fixture records each box, and Expect then compares the whole
 * record and empties it for the next step. A result of 0 lets a longer job go on, even when a file
 * was left alone, while -1 stops it; the copied flag tells whether the file was really written.
 */
#include "fileops/copy_steps.h"
#include "tests/fileops/drive_fixture.h"
#include "tests/support/fake_mounts.h"
#include "tests/support/saved_env.h"

#include <csignal>
#include <cstring>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utime.h>

namespace {

// The one text for several refusals: a folder that exists, a copy into itself and a path too long
// for the buffers.
const char* const FOLDER_TEXT = "Destination directory already exist No copy performed";
const char* const OVERWRITE_Q = "File %s already exist ! Overwrite ?";

// Buttons are a set of bits by id, so their order does not matter: OK (1) gives 2, and Yes (6)
// with No (7) gives 64 + 128 = 192.
ShownBox Box(const char* caption, const std::string& text, std::initializer_list<int> ids = { IDOK })
{
    ShownBox b { caption, text, 0 };
    for (int id : ids)
        b.buttons |= 1u << id;
    return b;
}
ShownBox CopyError(const std::string& text) { return Box("Copy Error", text); }
ShownBox Question(const std::string& name)
{
    char text[128];
    std::snprintf(text, sizeof text, OVERWRITE_Q, name.c_str());
    return Box("Copy Warning", text, { IDYES, IDNO });
}

// Every host entry below a folder with its kind, for checking that nothing
// else changed.
std::set<std::string> Listing(const fs::path& top)
{
    // A sorted set, so two folders compare equal whatever order the host lists them in. It holds
    // names and kinds, not content.
    std::set<std::string> out;
    std::error_code ec;
    // The error code keeps this from throwing; a folder that is missing gives an empty set. Links
    // to folders are not entered.
    for (auto it = fs::recursive_directory_iterator(top, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The link test must come first, because is_directory follows a link and would call one to
        // a folder a folder.
        std::string kind = it->is_symlink() ? "@" : it->is_directory() ? "/" : "";
        out.insert(fs::relative(it->path(), top).string() + kind);
    }
    return out;
}

class CopyTest : public DriveTest {
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        ctx.owner = owner;
    }
    // The steps with their own buffers, checked to come back unchanged.
    int OneFile(const char* name, const char* from, const char* to, bool* copied = nullptr)
    {
        // The steps take writable path buffers, and a caller that copies many names uses the same
        // pair again. A step that left a name on the end would send the next copy to the wrong
        // place.
        char s[DOS_MAXPATH], d[DOS_MAXPATH];
        std::strcpy(s, from);
        std::strcpy(d, to);
        int rc = CopyOneFile(name, s, d, ctx, copied);
        EXPECT_STREQ(s, from);
        EXPECT_STREQ(d, to);
        return rc;
    }
    int Tree(const char* name, const char* from, const char* to)
    {
        char s[DOS_MAXPATH], d[DOS_MAXPATH];
        std::strcpy(s, from);
        std::strcpy(d, to);
        int rc = CopyTree(name, s, d, ctx);
        EXPECT_STREQ(s, from);
        EXPECT_STREQ(d, to);
        return rc;
    }
    // Takes a drive letter in place of a name, so there is no source path to pass or check.
    int Drive(const char* name, const char* to)
    {
        char d[DOS_MAXPATH];
        std::strcpy(d, to);
        int rc = CopyDrive(name, d, ctx);
        EXPECT_STREQ(d, to);
        return rc;
    }
    // Wants exactly these boxes in this order and no queued answer left over. Clearing the record
    // lets each call speak for the steps since the last one, and Expect({}) means nothing was
    // asked or said.
    void Expect(std::vector<ShownBox> boxes)
    {
        EXPECT_EQ(shown, boxes);
        EXPECT_EQ(harness->PendingModalActions(), 0u);
        shown.clear();
    }
    // Gives a link's own bits, not its target's, with the file type masked off.
    mode_t Mode(const std::string& rel)
    {
        struct stat st;
        EXPECT_EQ(lstat(Host(rel).c_str(), &st), 0) << rel;
        return st.st_mode & 07777;
    }
    time_t MTime(const std::string& rel)
    {
        struct stat st;
        EXPECT_EQ(stat(Host(rel).c_str(), &st), 0) << rel;
        return st.st_mtime;
    }
    void SetMTime(const std::string& rel, time_t t)
    {
        utimbuf times { t, t };
        ASSERT_EQ(utime(Host(rel).c_str(), &times), 0);
    }

    FileOpContext ctx;
};

// Bytes run 7, 138, 18 and so on, repeating after 251. As 65534 is no multiple of 251, a block of
// that size written twice or out of place would not match.
std::string Bytes(size_t n)
{
    std::string s(n, 0);
    for (size_t i = 0; i < n; ++i)
        s[i] = char((i * 131 + 7) % 251);
    return s;
}

} // namespace

TEST_F(CopyTest, FilesKeepContentDateAttributesModeAndHostName)
{
    Folder("c/DST");
    // DOS times go in steps of two seconds, so an odd second could not survive a trip through
    // them.
    const time_t when = 981173106; // 2001-02-03 04:05:06 UTC, an even second
    struct Row {
        std::string host; // in c/SRC
        size_t size;
        mode_t mode;
    };
    // The sizes try the edges of a copy made in blocks: nothing at all, 65534, one byte more, and
    // 300001, which is four times 65534 and 37865 over.
    const Row rows[] = {
        { "EMPTY.TXT", 0, 0644 },
        { "ONEBUF.BIN", 65534, 0644 },
        { "TWOBUF.BIN", 65535, 0644 },
        { "big file.dat", 300001, 0644 },
        { "MixedCase.Txt", 10, 0644 },
        { "Ünïcödé файл.txt", 10, 0644 },
        { "run.sh", 20, 0755 },
        { "readonly.txt", 5, 0444 },
        { ".hidden", 3, 0600 },
    };
    for (const Row& r : rows) {
        File("c/SRC/" + r.host, Bytes(r.size));
        // Content first, since a file of mode 0444 could no longer be written, and the time last,
        // since writing would move it.
        fs::permissions(Host("c/SRC/" + r.host), fs::perms(r.mode));
        SetMTime("c/SRC/" + r.host, when);
    }
    FindData rec;
    std::vector<std::string> names;
    // The names come from the DOS side, so long and non-ASCII host names are copied by their
    // aliases. Only "." and ".." should be skipped here; the count below shows that .hidden has an
    // alias without a leading dot.
    for (int rc = FindFirst("C:\\SRC\\*.*", &rec, 0x37); rc == 0; rc = FindNext(&rec))
        if (rec.name[0] != '.')
            names.push_back(rec.name);
    ASSERT_EQ(names.size(), std::size(rows));
    for (const std::string& n : names) {
        bool copied = false;
        EXPECT_EQ(OneFile(n.c_str(), "C:\\SRC\\", "C:\\DST\\", &copied), 0) << n;
        EXPECT_TRUE(copied) << n;
    }
    Expect({});
    for (const Row& r : rows) {
        // Asked for by alias, the copy must still carry the host name.
        std::string to = "c/DST/" + r.host;
        ASSERT_TRUE(fs::exists(Host(to))) << r.host;
        EXPECT_EQ(Read(to), Bytes(r.size)) << r.host;
        EXPECT_EQ(MTime(to), when) << r.host;
        // No row has group or other write set, so each mode is expected to arrive unchanged.
        EXPECT_EQ(Mode(to), r.mode & ~mode_t(022)) << r.host;
        EXPECT_EQ(Read("c/SRC/" + r.host), Bytes(r.size)) << r.host;
    }
    // The DOS view sees the same attributes on both sides.
    for (const Row& r : rows) {
        std::string from, to;
        // Each side is asked for its own DOS path, as one host name may have different aliases in
        // two folders.
        ASSERT_TRUE(DosPathFromHost(Host("c/SRC/" + r.host).string(), &from)) << r.host;
        ASSERT_TRUE(DosPathFromHost(Host("c/DST/" + r.host).string(), &to)) << r.host;
        WORD a = 0, b = 0;
        EXPECT_EQ(DosGetAttributes(from.c_str(), &a), 0);
        EXPECT_EQ(DosGetAttributes(to.c_str(), &b), 0);
        EXPECT_EQ(a, b) << r.host;
        // Read-only is the owner's missing write bit: set for 0444, clear for 0600.
        EXPECT_EQ((b & FA_RDONLY) != 0, (r.mode & 0200) == 0) << r.host;
    }
}

// A tree's files take their source's stored bits whichever they are, the
// archive bit off too, through the create or after the copy (read-only).
TEST_F(CopyTest, TreeFilesKeepEveryStoredBit)
{
    Folder("c/DST");
    const WORD cases[]
        = { 0, FA_ARCH, FA_HIDDEN | FA_SYSTEM, FA_HIDDEN | FA_ARCH, FA_RDONLY | FA_SYSTEM | FA_ARCH, FA_RDONLY };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string name = "F" + std::to_string(i) + ".TXT";
        File("c/SRC/" + name, "data");
        ASSERT_EQ(DosSetAttributes(("C:\\SRC\\" + name).c_str(), cases[i]), 0);
    }
    EXPECT_EQ(Tree("SRC", "C:\\", "C:\\DST\\"), 0);
    Expect({});
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string name = "F" + std::to_string(i) + ".TXT";
        // Starts at a value none of the cases has, so a call that filled in nothing would show.
        WORD attrib = 0xFF;
        ASSERT_EQ(DosGetAttributes(("C:\\DST\\SRC\\" + name).c_str(), &attrib), 0) << name;
        EXPECT_EQ(attrib, cases[i]) << name;
        EXPECT_EQ(Read("c/DST/SRC/" + name), "data") << name;
    }
    // Written over after Yes, a file takes the source's bits, not its own.
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string name = "F" + std::to_string(i) + ".TXT";
        // This also takes read-only off F4 and F5; a read-only destination is refused even after
        // Yes.
        ASSERT_EQ(DosSetAttributes(("C:\\DST\\SRC\\" + name).c_str(), FA_HIDDEN | FA_SYSTEM), 0);
        Answer(IDYES);
        bool copied = false;
        EXPECT_EQ(OneFile(name.c_str(), "C:\\SRC\\", "C:\\DST\\SRC\\", &copied), 0);
        EXPECT_TRUE(copied) << name;
        Expect({ Question(name) });
        WORD attrib = 0xFF;
        ASSERT_EQ(DosGetAttributes(("C:\\DST\\SRC\\" + name).c_str(), &attrib), 0) << name;
        EXPECT_EQ(attrib, cases[i]) << name;
    }
}

TEST_F(CopyTest, AttributesGoToTheEntryMadeNotToAnotherOfTheSameShortName)
{
    // In the destination an unrelated file takes the alias the source has
    // in its own folder.
    File("c/DST/My Thesis draft.odt", "unrelated");
    fs::permissions(Host("c/DST/My Thesis draft.odt"), fs::perms(0644));
    File("c/SRC/My Thesis final.odt", "mine");
    fs::permissions(Host("c/SRC/My Thesis final.odt"), fs::perms(0444));
    FindData rec;
    // Searched for with a pattern, so the test does not depend on how the alias ends.
    ASSERT_EQ(FindFirst("C:\\SRC\\MYTHES*.*", &rec, 0x37), 0);
    std::string alias = rec.name;
    bool copied = false;
    EXPECT_EQ(OneFile(alias.c_str(), "C:\\SRC\\", "C:\\DST\\", &copied), 0);
    EXPECT_TRUE(copied);
    Expect({});
    EXPECT_EQ(Read("c/DST/My Thesis final.odt"), "mine");
    // The source's read-only state has to reach the new file.
    EXPECT_EQ(Mode("c/DST/My Thesis final.odt") & 0222, 0u);
    EXPECT_EQ(Read("c/DST/My Thesis draft.odt"), "unrelated");
    // Setting attributes by the source's alias in the destination folder would have hit this file
    // and taken its write bit.
    EXPECT_EQ(Mode("c/DST/My Thesis draft.odt"), 0644u);
}

TEST_F(CopyTest, AnExistingFileIsReplacedOnlyAfterYes)
{
    File("c/SRC/A.TXT", "new");
    File("c/DST/A.TXT", "old content");
    // Starts true, so the step has to clear it when No is chosen.
    bool copied = true;
    Answer(IDNO);
    // No is a choice and not a failure: the result is 0, so a longer job would go on.
    EXPECT_EQ(OneFile("A.TXT", "C:\\SRC\\", "C:\\DST\\", &copied), 0);
    EXPECT_FALSE(copied);
    Expect({ Question("A.TXT") });
    EXPECT_EQ(Read("c/DST/A.TXT"), "old content");

    Answer(IDYES);
    EXPECT_EQ(OneFile("A.TXT", "C:\\SRC\\", "C:\\DST\\", &copied), 0);
    EXPECT_TRUE(copied);
    Expect({ Question("A.TXT") });
    EXPECT_EQ(Read("c/DST/A.TXT"), "new");

    // Read-only: the question, then the refusal, and the file stays.
    File("c/DST/B.TXT", "keep");
    File("c/SRC/B.TXT", "other");
    fs::permissions(Host("c/DST/B.TXT"), fs::perms(0444));
    for (int answer : { IDYES, IDNO }) {
        Answer(answer);
        // After Yes the refusal brings a second box that needs its own answer; after No there is
        // none.
        if (answer == IDYES)
            Answer(IDOK);
        // The refusal also gives 0, so one protected file does not stop the rest.
        EXPECT_EQ(OneFile("B.TXT", "C:\\SRC\\", "C:\\DST\\", &copied), 0);
        EXPECT_FALSE(copied);
        if (answer == IDYES)
            Expect({ Question("B.TXT"), CopyError("The existing destination file cannot be overwritten ") });
        else
            Expect({ Question("B.TXT") });
        EXPECT_EQ(Read("c/DST/B.TXT"), "keep");
    }
}

TEST_F(CopyTest, AFileCopiedOntoItselfIsNeverHarmed)
{
    File("c/SRC/SELF.TXT", "precious");
    Folder("c/LINKED");
    // One file under two paths: comparing paths would miss it, and opening the destination for
    // writing would empty the source too.
    fs::create_hard_link(Host("c/SRC/SELF.TXT"), Host("c/LINKED/SELF.TXT"));
    MapDrive('D', "c/SRC");
    struct Row {
        const char* from;
        const char* to;
    };
    const Row rows[] = {
        { "C:\\SRC\\", "C:\\SRC\\" }, // one folder in both panes
        { "C:\\SRC\\", "C:\\LINKED\\" }, // a hard link of the same name
        { "C:\\SRC\\", "D:\\" }, // two drives on one folder
        { "D:\\", "C:\\SRC\\" },
    };
    for (const Row& r : rows) {
        // The question comes first as for any existing file, and the refusal only after Yes.
        Answer(IDYES);
        Answer(IDOK);
        bool copied = true;
        EXPECT_EQ(OneFile("SELF.TXT", r.from, r.to, &copied), 0) << r.to;
        EXPECT_FALSE(copied) << r.to;
        Expect({ Question("SELF.TXT"), CopyError("The existing destination file cannot be overwritten ") });
        // Checked after each row, so the row that did the harm is the one named.
        EXPECT_EQ(Read("c/SRC/SELF.TXT"), "precious") << r.to;
    }
}

TEST_F(CopyTest, AFolderOrDriveIsNeverCopiedIntoItself)
{
    File("c/SRC/A/B/F.TXT", "f");
    File("c/ROOT.TXT", "r");
    MapDrive('D', "c/SRC");
    MapDrive('E', "c/SRC/A");
    // Taken once for all rows, as none of them may change anything.
    std::set<std::string> before = Listing(Host("c"));
    struct Row {
        bool drive;
        const char* name;
        const char* from;
        const char* to;
    };
    // Some rows reach the same folder through another drive, where the paths have nothing in
    // common: E:\B is C:\SRC\A\B. The rows for a drive have no source path.
    const Row rows[] = {
        { false, "SRC", "C:\\", "C:\\SRC\\" }, // into itself
        { false, "SRC", "C:\\", "C:\\SRC\\A\\" }, // a child
        { false, "SRC", "C:\\", "C:\\SRC\\A\\B\\" }, // a grandchild
        { false, "SRC", "C:\\", "D:\\" }, // a drive on the folder itself
        { false, "SRC", "C:\\", "E:\\B\\" }, // a drive on a child
        { false, "A", "D:\\", "C:\\SRC\\A\\" },
        { true, "C", nullptr, "C:\\SRC\\" }, // a drive's root into its own folder
        { true, "C", nullptr, "C:\\" },
        { true, "D", nullptr, "C:\\SRC\\A\\" },
    };
    for (const Row& r : rows) {
        Answer(IDOK);
        int rc = r.drive ? Drive(r.name, r.to) : Tree(r.name, r.from, r.to);
        EXPECT_EQ(rc, -1) << r.name << " to " << r.to;
        Expect({ CopyError(FOLDER_TEXT) });
        // The refusal must come before the first folder is made. A late one would leave something
        // like SRC/A/SRC behind.
        EXPECT_EQ(Listing(Host("c")), before) << r.name << " to " << r.to;
    }
}

TEST_F(CopyTest, TreesAreCopiedWholeAndAnExistingFolderStopsTheCopy)
{
    File("c/SRC/TOP/A.TXT", "a");
    File("c/SRC/TOP/.hidden", "h");
    File("c/SRC/TOP/Sub Folder/Deep/long name.txt", "deep");
    Folder("c/SRC/TOP/EMPTY");
    // A mode other than the usual one, so a folder made with default bits would show.
    fs::permissions(Host("c/SRC/TOP/Sub Folder"), fs::perms(0750));
    Folder("c/DST");
    EXPECT_EQ(Tree("TOP", "C:\\SRC\\", "C:\\DST\\"), 0);
    Expect({});
    EXPECT_EQ(Listing(Host("c/DST/TOP")), Listing(Host("c/SRC/TOP")));
    EXPECT_EQ(Read("c/DST/TOP/Sub Folder/Deep/long name.txt"), "deep");
    EXPECT_EQ(Mode("c/DST/TOP/Sub Folder"), 0750u);

    // Again: the folder exists, nothing of it is copied.
    File("c/SRC/TOP/NEW.TXT", "n");
    Answer(IDOK);
    EXPECT_EQ(Tree("TOP", "C:\\SRC\\", "C:\\DST\\"), -1);
    Expect({ CopyError(FOLDER_TEXT) });
    EXPECT_FALSE(fs::exists(Host("c/DST/TOP/NEW.TXT")));

    // A drive's root lands straight in the destination.
    MapDrive('D', "d");
    File("d/ONE.TXT", "1");
    File("d/SUB/TWO.TXT", "2");
    // DST exists and still holds TOP, yet this is no refusal: a drive's root makes no folder of
    // its own, so there is nothing to collide with.
    EXPECT_EQ(Drive("D", "C:\\DST\\"), 0);
    Expect({});
    EXPECT_EQ(Read("c/DST/ONE.TXT"), "1");
    EXPECT_EQ(Read("c/DST/SUB/TWO.TXT"), "2");
}

TEST_F(CopyTest, AFolderMadeUnderAnotherAliasIsTheOneFilled)
{
    // "Holiday Plans" takes HOLIDA~1 in the destination; the source's own
    // "Holiday Photos" is HOLIDA~1 in its folder.
    File("c/DST/Holiday Plans/plan.txt", "plan");
    // Both folders want the same alias, each in its own parent.
    File("c/SRC/Holiday Photos/pic.jpg", "pic");
    FindData rec;
    ASSERT_EQ(FindFirst("C:\\SRC\\HOLIDA*.*", &rec, 0x37), 0);
    EXPECT_EQ(Tree(rec.name, "C:\\SRC\\", "C:\\DST\\"), 0);
    Expect({});
    EXPECT_EQ(Read("c/DST/Holiday Photos/pic.jpg"), "pic");
    // Filling the new folder through the source's alias would have put pic.jpg in here.
    EXPECT_EQ(Listing(Host("c/DST/Holiday Plans")), (std::set<std::string> { "plan.txt" }));
}

TEST_F(CopyTest, LinksAreCopiedAsLinksAndNeverWalked)
{
    File("outside/SECRET.TXT", "outside");
    File("c/SRC/T/REAL.TXT", "real");
    Folder("c/SRC/T/SUB");
    struct Link {
        std::string name;
        std::string target;
    };
    // Following "loop" would never end, and following "out" would copy things from outside the
    // tree. The last name has 251 of the 255 bytes Linux allows, so a working name with more than
    // four characters added to it would not fit.
    const Link links[] = {
        { "tofile", "REAL.TXT" },
        { "tofolder", "SUB" },
        { "dangling", "GONE.TXT" },
        { "loop", "." },
        { "out", Host("outside").string() },
        { "outfile", Host("outside/SECRET.TXT").string() },
        { "a link whose host name is as long as a name may be " + std::string(200, 'l'), "REAL.TXT" },
    };
    for (const Link& l : links)
        fs::create_symlink(l.target, Host("c/SRC/T") / l.name);
    Folder("c/DST");
    EXPECT_EQ(Tree("T", "C:\\SRC\\", "C:\\DST\\"), 0);
    Expect({});
    for (const Link& l : links) {
        fs::path made = Host("c/DST/T") / l.name;
        EXPECT_TRUE(fs::is_symlink(made)) << l.name;
        // The target text must be the same to the letter, relative or absolute, even where it
        // points at nothing.
        EXPECT_EQ(fs::read_symlink(made).string(), l.target) << l.name;
    }
    EXPECT_EQ(Listing(Host("outside")), (std::set<std::string> { "SECRET.TXT" }));
    EXPECT_EQ(Read("outside/SECRET.TXT"), "outside");

    // A link chosen as a file or a folder of its own is copied as a link too;
    // onto itself it is left alone.
    Folder("c/DST2");
    FindData rec;
    ASSERT_EQ(FindFirst("C:\\SRC\\T\\TOFOLDER", &rec, 0x37), 0);
    // A link to a folder goes through the tree copy, which must make a link and not a folder.
    EXPECT_EQ(Tree(rec.name, "C:\\SRC\\T\\", "C:\\DST2\\"), 0);
    ASSERT_EQ(FindFirst("C:\\SRC\\T\\OUTFILE", &rec, 0x37), 0);
    bool copied = false;
    EXPECT_EQ(OneFile(rec.name, "C:\\SRC\\T\\", "C:\\DST2\\", &copied), 0);
    EXPECT_TRUE(copied);
    Expect({});
    EXPECT_TRUE(fs::is_symlink(Host("c/DST2/tofolder")));
    EXPECT_TRUE(fs::is_symlink(Host("c/DST2/outfile")));
    // The queued pair matches a file copied onto itself: Yes, then the refusal.
    Answer(IDYES);
    Answer(IDOK);
    EXPECT_EQ(OneFile(rec.name, "C:\\SRC\\T\\", "C:\\SRC\\T\\", &copied), 0);
    EXPECT_FALSE(copied);
    Expect({ Question(rec.name), CopyError("The existing destination file cannot be overwritten ") });
    EXPECT_EQ(fs::read_symlink(Host("c/SRC/T/outfile")), Host("outside/SECRET.TXT"));
    EXPECT_EQ(Read("outside/SECRET.TXT"), "outside");

    // Onto another file of its name: that file is replaced by the link
    // after Yes, and stays after No.
    File("c/DST3/outfile", "old");
    // No goes first, because Yes replaces the old file.
    for (int answer : { IDNO, IDYES }) {
        Answer(answer);
        EXPECT_EQ(OneFile(rec.name, "C:\\SRC\\T\\", "C:\\DST3\\", &copied), 0);
        EXPECT_EQ(copied, answer == IDYES);
        Expect({ Question(rec.name) });
        EXPECT_EQ(fs::is_symlink(Host("c/DST3/outfile")), answer == IDYES);
    }
    EXPECT_EQ(fs::read_symlink(Host("c/DST3/outfile")), Host("outside/SECRET.TXT"));
    // Writing through the new link instead of replacing the file would have changed this one.
    EXPECT_EQ(Read("outside/SECRET.TXT"), "outside");
}

TEST_F(CopyTest, ATreeDeeperThanThePathBuffersStopsCleanly)
{
    std::string rel = "c/SRC/TOP";
    // Forty levels of nine characters add 360 to the path.
    for (int i = 0; i < 40; ++i)
        rel += "/ABCDEFGH";
    File(rel + "/LAST.TXT", "x");
    Folder("c/DST");
    Answer(IDOK);
    // The failure comes up through all the folders already entered, and only one box may be shown
    // for it.
    EXPECT_EQ(Tree("TOP", "C:\\SRC\\", "C:\\DST\\"), -1);
    Expect({ CopyError(FOLDER_TEXT) });
    // What fitted was made; the source is untouched.
    EXPECT_TRUE(fs::exists(Host("c/DST/TOP/ABCDEFGH")));
    EXPECT_EQ(Read(rel + "/LAST.TXT"), "x");
}

TEST_F(CopyTest, RefusedDestinationsStopWithTheirTexts)
{
    File("c/SRC/A.TXT", "a");
    // Both drives refuse writing, but just the removable one gets the hint about a write-protected
    // disk.
    MapDrive('A', "floppy", DRIVE_REMOVABLE | DRIVE_READONLY);
    MapDrive('R', "ro", DRIVE_FIXED | DRIVE_READONLY);
    struct Row {
        const char* to;
        const char* text;
    };
    const Row rows[] = {
        { "A:\\", "The destination path cannot be accessed Check if the disk is not write protected" },
        { "R:\\", "The destination path cannot be accessed " },
        { "C:\\NOWHERE\\", "The destination path cannot be accessed " },
    };
    for (const Row& r : rows) {
        Answer(IDOK);
        // Starts true, so a refusal has to clear it.
        bool copied = true;
        EXPECT_EQ(OneFile("A.TXT", "C:\\SRC\\", r.to, &copied), -1) << r.to;
        EXPECT_FALSE(copied);
        Expect({ CopyError(r.text) });
    }
    // A link is refused there as a file is.
    fs::create_symlink("A.TXT", Host("c/SRC/lnk"));
    Answer(IDOK);
    EXPECT_EQ(OneFile("LNK", "C:\\SRC\\", "R:\\"), -1);
    Expect({ CopyError("The destination path cannot be accessed ") });
    // The refusals must not leave an empty file or a link behind.
    EXPECT_TRUE(Listing(Host("floppy")).empty());
    EXPECT_TRUE(Listing(Host("ro")).empty());

    // A source that cannot be opened.
    Answer(IDOK);
    // The copied flag may be null for a caller that does not need it.
    EXPECT_EQ(OneFile("GONE.TXT", "C:\\SRC\\", "C:\\", nullptr), -1);
    Expect({ Box("Copy Error", "Cannot open source file : GONE.TXT") });
}

TEST_F(CopyTest, AReadOnlyMediumRefusesAsAWriteProtectedDiskWhateverItsLetter)
{
    File("c/SRC/A.TXT", "a");
    support::SavedEnv media("TARVOLIN_MEDIA_DIR");
    setenv("TARVOLIN_MEDIA_DIR", Host("media").c_str(), 1);
    support::FakeMounts mounts;
    // Of the two media, this one is read-only and the other can be written.
    mounts.Mount(Host("media/CDROM").string(), "", "CDROM", true, true);
    mounts.Mount(Host("media/STICK").string(), "1", "STICK", false, true);
    fs::create_directories(root / "config" / "tarvolin");
    // The table names only C, so the media take the letters after it: D for CDROM and E for STICK.
    std::ofstream(root / "config" / "tarvolin" / "drives.ini") << "[drives]\nC = " << Host("c").string() << "\n";
    // Loaded after the folder, the mounts and the settings are in place, since the table is built
    // from them.
    ASSERT_TRUE(DosLoadDriveTable());
    // Drives count from 0 here, so 3 is D; PanePath counts from 1, where 3 is C.
    ASSERT_EQ(DosDriveLabel(3), "CDROM");

    Answer(IDOK);
    EXPECT_EQ(OneFile("A.TXT", "C:\\SRC\\", "D:\\"), -1);
    // The same text as for A: above, now for a letter that is no floppy's.
    Expect({ CopyError("The destination path cannot be accessed Check if the disk is not write protected") });
    EXPECT_TRUE(Listing(Host("media/CDROM")).empty());
    bool copied = false;
    // The second medium shows that being on removable media is not itself a reason to refuse.
    EXPECT_EQ(OneFile("A.TXT", "C:\\SRC\\", "E:\\", &copied), 0);
    EXPECT_TRUE(copied);
    EXPECT_EQ(Read("media/STICK/A.TXT"), "a");
}

TEST_F(CopyTest, AShortWriteIsAFailedCopyAndStops)
{
    File("c/SRC/BIG.BIN", Bytes(200000));
    Folder("c/DST");
    // Queued before the fork so that the child inherits it. The child uses up only its own copy.
    Answer(IDOK);
    // The file-size limit cuts the write short; a child process takes it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Going over the limit raises this signal, which would kill the child; ignored, it leaves
        // the write to fail.
        signal(SIGXFSZ, SIG_IGN);
        // Half the file's size. The hard limit goes down as well, and an ordinary process could
        // not raise it again, hence the child.
        rlimit limit { 100000, 100000 };
        setrlimit(RLIMIT_FSIZE, &limit);
        bool copied = true;
        char s[DOS_MAXPATH] = "C:\\SRC\\", d[DOS_MAXPATH] = "C:\\DST\\";
        int rc = CopyOneFile("BIG.BIN", s, d, ctx, &copied);
        // The record of boxes is in the child's memory, so it is checked here and only the verdict
        // goes back.
        bool told = shown.size() == 1 && shown[0] == CopyError("Cannot write in destination file");
        // Leaves without the exit handlers and output buffers inherited from the parent. The code
        // is 0 only when all three conditions hold.
        _exit(rc == -1 && !copied && told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    shown.clear();
    EXPECT_EQ(Read("c/SRC/BIG.BIN"), Bytes(200000));
    // A failed write leaves its part of the file behind; file_size would throw if there were none.
    EXPECT_LE(fs::file_size(Host("c/DST/BIG.BIN")), 100000u);

    // What a stopped copy leaves of a private folder and file is as
    // private as they are: made so from the start, not at the end.
    File("c/SRC/PRIVATE/KEY", Bytes(200000));
    fs::permissions(Host("c/SRC/PRIVATE/KEY"), fs::perms(0600));
    fs::permissions(Host("c/SRC/PRIVATE"), fs::perms(0700));
    // No new answer is queued: the parent still holds the one from above, and this child inherits
    // it.
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit { 100000, 100000 };
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(Tree("PRIVATE", "C:\\SRC\\", "C:\\DST\\") == -1 ? 0 : 1);
    }
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The copy stopped before its end, so bits set only when a folder is finished would be missing
    // here.
    EXPECT_EQ(Mode("c/DST/PRIVATE") & 077, 0u);
    // The part written so far must not be open to group or others either.
    EXPECT_EQ(Mode("c/DST/PRIVATE/KEY") & 077, 0u);
}

TEST_F(CopyTest, AFailedReadIsAFailedCopyAndStops)
{
    // The process's own memory reads as an error from its first byte.
    DosMapDrive('P', "/proc/self", DRIVE_FIXED);
    Folder("c/DST");
    Answer(IDOK);
    // Starts true, so the failure has to clear it.
    bool copied = true;
    EXPECT_EQ(OneFile("MEM", "P:\\", "C:\\DST\\", &copied), -1);
    EXPECT_FALSE(copied);
    // Said as a source that cannot be read, and the part written is gone.
    Expect({ CopyError("Cannot open source file : MEM") });
    // The host name is in lower case, as the source has it. Unlike the short write above, a failed
    // read leaves no file.
    EXPECT_FALSE(fs::exists(Host("c/DST/mem")));
}

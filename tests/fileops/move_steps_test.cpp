// The move steps on real temporary trees, checking the host files after
// each: a source is deleted only after a complete copy of it, nothing is
// moved into itself, links move as links, long host names are kept.
#include "box_recorder.h"

#include "fileops/move_steps.h"

#include <csignal>
#include <cstring>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Boxes are compared whole: caption, text and a mask with one bit per button id. IDOK is 1, so a
// lone OK button gives 1u << 1 = 2. The tests below expect this box when a folder lands on itself,
// inside itself, on a protected drive or too deep.
const ShownBox FOLDER_NOT_MADE { "Copy Error", "Destination directory already exist No copy performed", 1u << IDOK };
const ShownBox CANNOT_OVERWRITE { "Copy Error", "The existing destination file cannot be overwritten ", 1u << IDOK };
ShownBox Overwrite(const std::string& name)
{
    // IDYES is 6 and IDNO is 7, so the mask is 64 + 128 = 192.
    return { "Copy Warning", "File " + name + " already exist ! Overwrite ?", (1u << IDYES) | (1u << IDNO) };
}

// Every regular file below a folder with its content, and every link with
// what it reads.
std::map<std::string, std::string> Contents(const fs::path& top)
{
    // Folders get no entry of their own, so an empty folder leaves no trace here and a test that
    // cares must check it separately.
    std::map<std::string, std::string> out;
    std::error_code ec;
    // With an error code the iterator doesn't throw: a missing top gives the end iterator at once
    // and so an empty map, which lets callers ask about a source that has already gone. By default
    // it doesn't descend into linked folders.
    for (auto it = fs::recursive_directory_iterator(top, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string rel = it->path().lexically_relative(top).string();
        // The link test must come first, because is_regular_file follows links and would record a
        // link to a file as that file's content.
        if (it->is_symlink())
            out[rel] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file()) {
            std::ifstream in(it->path(), std::ios::binary);
            out[rel] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return out;
}

// Gives the steps writable path buffers and a context. Folder paths carry their closing backslash
// and the entry's name travels separately, so "A.TXT" with "C:\SRC\" means C:\SRC\A.TXT.
class MoveTest : public RecordingDriveTest {
protected:
    void SetUp() override
    {
        RecordingDriveTest::SetUp();
        ctx.owner = owner;
    }
    // The steps with their own buffers, checked to come back unchanged.
    int OneFile(const char* name, const char* from, const char* to)
    {
        // A path too long for the buffer would be cut by snprintf, not overflow, and the
        // comparison after the call would then fail.
        std::snprintf(source, sizeof source, "%s", from);
        std::snprintf(dest, sizeof dest, "%s", to);
        int rc = MoveOneFile(name, source, dest, ctx);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and can't be used
        // in a function that returns int.
        EXPECT_STREQ(source, from);
        EXPECT_STREQ(dest, to);
        return rc;
    }
    int Tree(const char* name, const char* from, const char* to)
    {
        std::snprintf(source, sizeof source, "%s", from);
        std::snprintf(dest, sizeof dest, "%s", to);
        int rc = MoveTree(name, source, dest, ctx);
        EXPECT_STREQ(source, from);
        EXPECT_STREQ(dest, to);
        return rc;
    }
    // Every file of before is, with its content, either still at its
    // source or at its place below the destination.
    void ExpectNothingLost(
        const std::map<std::string, std::string>& before, const std::string& sourceRel, const std::string& destRel)
    {
        // After a stopped move a file may be at the source, at the destination or in both places;
        // any of these passes. Content is compared too, so a copy cut short doesn't count as
        // there.
        auto after = Contents(Host(sourceRel));
        auto moved = Contents(Host(destRel));
        for (const auto& [rel, content] : before) {
            bool kept = after.count(rel) && after[rel] == content;
            bool there = moved.count(rel) && moved[rel] == content;
            EXPECT_TRUE(kept || there) << rel << " is lost";
        }
    }

    FileOpContext ctx;
    char source[DOS_MAXPATH] = {};
    char dest[DOS_MAXPATH] = {};
};

} // namespace

TEST_F(MoveTest, AFileMovesAndItsSourceGoesOnlyAfterTheCopy)
{
    File("c/SRC/A.TXT", "alpha");
    Folder("c/DST");
    EXPECT_EQ(OneFile("A.TXT", "C:\\SRC\\", "C:\\DST\\"), 0);
    EXPECT_EQ(Read("c/DST/A.TXT"), "alpha");
    EXPECT_FALSE(fs::exists(Host("c/SRC/A.TXT")));
    EXPECT_TRUE(shown.empty());
}

TEST_F(MoveTest, AMoveOntoItselfKeepsTheFileWithItsContent)
{
    struct Case {
        const char* what;
        const char* from;
        const char* to;
    };
    File("c/X/F.TXT", "precious");
    Folder("c/X/SUB");
    File("c/X/SUB/G.TXT", "inner");
    Folder("c/Y");
    // Two names of one inode: C:\Y\F.TXT has another path than the source but the same bytes, so
    // opening it for writing with truncation would empty the source.
    fs::create_hard_link(Host("c/X/F.TXT"), Host("c/Y/F.TXT"));
    // D:\F.TXT and C:\X\F.TXT are now the same host file, which comparing the DOS paths as text
    // would not show.
    MapDrive('D', "c/X");
    const Case cases[] = {
        { "one folder in both panes", "C:\\X\\", "C:\\X\\" },
        { "a hard link", "C:\\X\\", "C:\\Y\\" },
        { "an aliasing drive", "C:\\X\\", "D:\\" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        // Answers are queued before the call, because the boxes come up inside it: Yes goes to the
        // overwrite question, OK to the refusal that follows.
        Answer(IDYES);
        Answer(IDOK);
        // A refused overwrite gives 0, not -1: the file is passed over and the step doesn't count
        // as stopped.
        EXPECT_EQ(OneFile("F.TXT", c.from, c.to), 0);
        EXPECT_EQ(shown, (std::vector<ShownBox> { Overwrite("F.TXT"), CANNOT_OVERWRITE }));
        EXPECT_EQ(Read("c/X/F.TXT"), "precious");
    }
    // The folder onto itself is refused when its folder cannot be made.
    shown.clear();
    Answer(IDOK);
    // The target is D:\SUB, which is C:\X\SUB itself, so it already exists and the move stops with
    // -1 before touching the file inside.
    EXPECT_EQ(Tree("SUB", "C:\\X\\", "D:\\"), -1);
    EXPECT_EQ(shown, std::vector<ShownBox> { FOLDER_NOT_MADE });
    EXPECT_EQ(Read("c/X/SUB/G.TXT"), "inner");
}

TEST_F(MoveTest, AFolderIsNeverMovedIntoItself)
{
    File("c/A/B/F.TXT", "f");
    File("c/A/G.TXT", "g");
    MapDrive('D', "c/A/B");
    // Taken over the whole drive, so a stray copy of a file anywhere on C: would show as a
    // difference.
    auto before = Contents(Host("c"));
    for (const char* to : { "C:\\A\\", "C:\\A\\B\\", "D:\\" }) {
        SCOPED_TRACE(to);
        shown.clear();
        Answer(IDOK);
        EXPECT_EQ(Tree("A", "C:\\", to), -1);
        EXPECT_EQ(shown, std::vector<ShownBox> { FOLDER_NOT_MADE });
        EXPECT_EQ(Contents(Host("c")), before);
    }
}

TEST_F(MoveTest, AShortCopyLeavesEverySourceNotFullyCopied)
{
    File("c/SRC/A.TXT", "small a");
    // Twice the 100000-byte limit set in the child, while the two small files fit. The order of a
    // folder listing isn't fixed, so either small file may or may not have moved before the stop.
    File("c/SRC/BIG.BIN", std::string(200000, 'b'));
    File("c/SRC/Z.TXT", "small z");
    Folder("c/DST");
    auto before = Contents(Host("c/SRC"));
    Answer(IDOK);
    // The file-size limit cuts the write short; a child process takes it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills the process when a write passes the limit. Ignored, it lets the
        // write fail with an error that the step can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit { 100000, 100000 };
        // This lowers the hard limit as well, which an unprivileged process can't raise again, so
        // it must happen in the child and not in the test process.
        setrlimit(RLIMIT_FSIZE, &limit);
        int rc = Tree("SRC", "C:\\", "C:\\DST\\");
        bool told = shown.size() == 1 && shown[0].text == "Cannot write in destination file";
        // The child's memory is its own, so its verdict travels in the exit status: 0 when the
        // move returned -1 and showed the one expected box. _exit skips destructors and exit
        // handlers, leaving the temporary tree for the parent to check.
        _exit(rc == -1 && told ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    shown.clear();
    EXPECT_EQ(Read("c/SRC/BIG.BIN"), std::string(200000, 'b'));
    ExpectNothingLost(before, "c/SRC", "c/DST/SRC");
}

TEST_F(MoveTest, AWriteProtectedDestinationMovesNothing)
{
    File("c/SRC/A.TXT", "a");
    File("c/SRC/SUB/B.TXT", "b");
    // Made on the host, where the drive's protection doesn't apply. R:\SRC therefore exists, and
    // the first move fails on the protection and not on a missing folder.
    Folder("ro/SRC");
    MapDrive('R', "ro", DRIVE_FIXED | DRIVE_READONLY);
    auto before = Contents(Host("c"));
    Answer(IDOK);
    EXPECT_EQ(OneFile("A.TXT", "C:\\SRC\\", "R:\\SRC\\"), -1);
    EXPECT_EQ(
        shown, (std::vector<ShownBox> { { "Copy Error", "The destination path cannot be accessed ", 1u << IDOK } }));
    shown.clear();
    Answer(IDOK);
    EXPECT_EQ(Tree("SUB", "C:\\SRC\\", "R:\\"), -1);
    EXPECT_EQ(shown, std::vector<ShownBox> { FOLDER_NOT_MADE });
    EXPECT_EQ(Contents(Host("c")), before);
    EXPECT_TRUE(fs::is_empty(Host("ro/SRC")));
}

TEST_F(MoveTest, ATreeMovesToAnotherHostFileSystem)
{
    // Another file system than the temporary folder's: /dev/shm is a tmpfs
    // on most systems.
    struct stat here, shm;
    // On one device a plain rename could do the whole move, and the case would prove nothing about
    // crossing file systems. The device numbers are read only once both stat calls have succeeded.
    if (stat(root.c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev
        || access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable host file system (/dev/shm) beside " << root;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path other = fs::path("/dev/shm") / ("tarvolin-move-" + std::to_string(getpid()));
    fs::remove_all(other);
    fs::create_directories(other);
    File("c/TREE/A.TXT", "a");
    File("c/TREE/SUB/B.TXT", std::string(70000, 'b'));
    Folder("c/TREE/EMPTY");
    auto before = Contents(Host("c/TREE"));
    DosMapDrive('T', other.string(), DRIVE_FIXED);
    EXPECT_EQ(Tree("TREE", "C:\\", "T:\\"), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Contents(other / "TREE"), before);
    // Contents leaves out empty folders, so the comparison above would pass without this one.
    EXPECT_TRUE(fs::is_directory(other / "TREE/EMPTY"));
    EXPECT_FALSE(fs::exists(Host("c/TREE")));
    fs::remove_all(other);
}

TEST_F(MoveTest, LinksMoveAsLinksAndWhatTheyPointToStays)
{
    File("c/IN.TXT", "inside");
    File("outside/KEEP.TXT", "outside");
    fs::create_directories(Host("c/TREE"));
    // The link targets are absolute host paths, so a link moved to another folder still reads the
    // same and the maps can be compared directly.
    fs::create_symlink(Host("c/IN.TXT"), Host("c/TREE/TOFILE"));
    fs::create_symlink(Host("outside"), Host("c/TREE/TOFOLDER"));
    fs::create_symlink(Host("nowhere"), Host("c/TREE/DANGLING"));
    fs::create_symlink(Host("outside"), Host("c/LINKED"));
    Folder("c/DST");
    auto before = Contents(Host("c/TREE"));

    EXPECT_EQ(Tree("TREE", "C:\\", "C:\\DST\\"), 0);
    EXPECT_EQ(Tree("LINKED", "C:\\", "C:\\DST\\"), 0); // a folder entry that is a link
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Contents(Host("c/DST/TREE")), before);
    EXPECT_EQ(fs::read_symlink(Host("c/DST/LINKED")), Host("outside"));
    // symlink_status looks at the entry itself. Asking fs::exists about the path would follow a
    // link, and a dangling one left behind would seem gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Host("c/TREE"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Host("c/LINKED"))));
    EXPECT_EQ(Read("c/IN.TXT"), "inside");
    EXPECT_EQ(Read("outside/KEEP.TXT"), "outside");
}

TEST_F(MoveTest, LongHostNamesAreKept)
{
    File("c/SRC/My Thesis draft.odt", "thesis");
    File("c/SRC/Holiday Plans/notes for trip.txt", "notes");
    // These take the 8.3 names the sources have at home.
    File("c/DST/My Thesis notes.odt", "unrelated");
    File("c/DST/Holiday Photos/keep.jpg", "photo");
    char name[DOS_MAXNAME], folder[DOS_MAXNAME];
    std::string dos;
    ASSERT_TRUE(DosPathFromHost(Host("c/SRC/My Thesis draft.odt").string(), &dos));
    // Takes what follows the last backslash: in C:\SRC\X that one is at index 6, so the name
    // starts at 7. The short name is asked for and not written out, as the test doesn't fix how it
    // is formed.
    std::snprintf(name, sizeof name, "%s", dos.substr(dos.rfind('\\') + 1).c_str());
    ASSERT_TRUE(DosPathFromHost(Host("c/SRC/Holiday Plans").string(), &dos));
    std::snprintf(folder, sizeof folder, "%s", dos.substr(dos.rfind('\\') + 1).c_str());

    EXPECT_EQ(OneFile(name, "C:\\SRC\\", "C:\\DST\\"), 0);
    EXPECT_EQ(Tree(folder, "C:\\SRC\\", "C:\\DST\\"), 0);
    EXPECT_TRUE(shown.empty());
    // The steps were given short names, yet the long ones must arrive, and the two unrelated
    // entries must be neither replaced nor merged into.
    EXPECT_EQ(Contents(Host("c/DST")),
        (std::map<std::string, std::string> { { "My Thesis draft.odt", "thesis" },
            { "My Thesis notes.odt", "unrelated" }, { "Holiday Plans/notes for trip.txt", "notes" },
            { "Holiday Photos/keep.jpg", "photo" } }));
    EXPECT_TRUE(fs::is_empty(Host("c/SRC")));
}

TEST_F(MoveTest, AReadOnlySourceKeptAtTheQuestionStaysInBothPlaces)
{
    File("c/RO.TXT", "ro");
    File("c/TREE/RO.TXT", "tree ro");
    File("c/TREE/OTHER.TXT", "other");
    Folder("c/DST");
    ASSERT_EQ(DosSetAttributes("C:\\RO.TXT", FA_RDONLY), 0);
    ASSERT_EQ(DosSetAttributes("C:\\TREE\\RO.TXT", FA_RDONLY), 0);
    // The question names the file without its folder, so this one value fits all three moves
    // below.
    const ShownBox question { "Delete Warning", "file : RO.TXT is read only Do you really want to delete it ?",
        (1u << IDYES) | (1u << IDNO) };

    Answer(IDNO);
    // No keeps the source after the copy is made, and a single file then still counts as done.
    EXPECT_EQ(OneFile("RO.TXT", "C:\\", "C:\\DST\\"), 0);
    EXPECT_EQ(Read("c/RO.TXT"), "ro");
    EXPECT_EQ(Read("c/DST/RO.TXT"), "ro");

    Answer(IDNO);
    Answer(IDOK);
    // Within a tree the same No leaves RO.TXT in its folder, so the folder can't be deleted: a
    // second box follows and the result is -1.
    EXPECT_EQ(Tree("TREE", "C:\\", "C:\\DST\\"), -1);
    // The list wasn't cleared after the single file, so the first question is from that move and
    // the second from the tree.
    EXPECT_EQ(shown,
        (std::vector<ShownBox> { question, question, { "Delete Error", "Directory cannot be deleted", 1u << IDOK } }));
    EXPECT_EQ(Read("c/TREE/RO.TXT"), "tree ro");
    EXPECT_EQ(Read("c/DST/TREE/RO.TXT"), "tree ro");
    EXPECT_EQ(Read("c/DST/TREE/OTHER.TXT"), "other");
    EXPECT_FALSE(fs::exists(Host("c/TREE/OTHER.TXT")));

    // On a disk that tells refusals as write protection, the file inside a
    // tree is still asked about as read-only, not as a protected disk.
    File("a/TREE/RO.TXT", "floppy ro");
    // C:\DST\TREE is still there from the move above and would stop this one, so it gets a folder
    // of its own.
    Folder("c/DST/FLOPPY");
    MapDrive('A', "a", DRIVE_REMOVABLE);
    ASSERT_EQ(DosSetAttributes("A:\\TREE\\RO.TXT", FA_RDONLY), 0);
    shown.clear();
    Answer(IDNO);
    Answer(IDOK);
    EXPECT_EQ(Tree("TREE", "A:\\", "C:\\DST\\FLOPPY\\"), -1);
    EXPECT_EQ(
        shown, (std::vector<ShownBox> { question, { "Delete Error", "Directory cannot be deleted", 1u << IDOK } }));
    EXPECT_EQ(Read("a/TREE/RO.TXT"), "floppy ro");
}

TEST_F(MoveTest, ATreeTooDeepStopsAndLosesNothing)
{
    std::string rel = "DEEP";
    // The path grows to 4 + 40 * 9 = 364 characters, made through the host and not through DOS
    // paths.
    for (int i = 0; i < 40; ++i)
        rel += "/ABCDEFGH";
    File("c/" + rel + "/BOTTOM.TXT", "bottom");
    File("c/DEEP/TOP.TXT", "top");
    Folder("c/DST");
    auto before = Contents(Host("c/DEEP"));
    Answer(IDOK);
    EXPECT_EQ(Tree("DEEP", "C:\\", "C:\\DST\\"), -1);
    EXPECT_EQ(shown, std::vector<ShownBox> { FOLDER_NOT_MADE });
    EXPECT_EQ(Read("c/" + rel + "/BOTTOM.TXT"), "bottom");
    // TOP.TXT may have moved or not, depending on when the walk met it, so both places are
    // accepted.
    ExpectNothingLost(before, "c/DEEP", "c/DST/DEEP");
}

TEST_F(MoveTest, ADriveGivesUpItsContentOnlyWhenItIsRemovable)
{
    File("usb/A.TXT", "a");
    File("usb/SUB/B.TXT", "b");
    MapDrive('A', "usb", DRIVE_REMOVABLE);
    File("fixed/F.TXT", "f");
    MapDrive('D', "fixed", DRIVE_FIXED);
    Folder("c/DST");
    // Filled by hand, because MoveDrive takes a drive letter and a destination and has no wrapper
    // in the fixture.
    std::snprintf(dest, sizeof dest, "C:\\DST\\");

    Answer(IDOK);
    EXPECT_EQ(MoveDrive("D", dest, ctx), -1);
    EXPECT_EQ(shown,
        (std::vector<ShownBox> {
            { "Move Error", "Drive D : is not a removable disk Its content cannot be moved", 1u << IDOK } }));
    EXPECT_EQ(Read("fixed/F.TXT"), "f");

    shown.clear();
    // No answer is queued: a removable drive is emptied without a box.
    EXPECT_EQ(MoveDrive("A", dest, ctx), 0);
    EXPECT_STREQ(dest, "C:\\DST\\");
    EXPECT_TRUE(shown.empty());
    // The content lands directly in C:\DST, with no folder standing for the drive.
    EXPECT_EQ(Contents(Host("c/DST")), (std::map<std::string, std::string> { { "A.TXT", "a" }, { "SUB/B.TXT", "b" } }));
    // The drive's own folder is left in place, empty, so the letter still has something to show.
    EXPECT_TRUE(fs::is_directory(Host("usb")));
    EXPECT_TRUE(fs::is_empty(Host("usb")));
}

TEST_F(MoveTest, ALinkAtTheDestinationIsNeverWrittenThrough)
{
    // The destination's entry of the source's name is a link: Yes must not
    // put the source's bytes into what it points to, and the source stays.
    File("outside/KEEP.TXT", "outside precious");
    File("c/SRC/A.TXT", "alpha");
    File("c/SRC/B.TXT", "beta");
    Folder("c/DST");
    struct Case {
        const char* name;
        fs::path target;
    };
    const Case cases[] = {
        { "A.TXT", Host("c/SRC/B.TXT") }, // another file of the same move
        { "B.TXT", Host("outside/KEEP.TXT") }, // outside the drive
    };
    // Taken before any link is made. Each pass removes its link again, or the comparison after the
    // loop would differ.
    auto before = Contents(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_symlink(c.target, Host("c/DST") / c.name);
        shown.clear();
        Answer(IDYES);
        Answer(IDOK);
        EXPECT_EQ(OneFile(c.name, "C:\\SRC\\", "C:\\DST\\"), 0);
        EXPECT_EQ(shown, (std::vector<ShownBox> { Overwrite(c.name), CANNOT_OVERWRITE }));
        EXPECT_EQ(fs::read_symlink(Host("c/DST") / c.name), c.target);
        fs::remove(Host("c/DST") / c.name);
    }
    EXPECT_EQ(Contents(root), before);

    // A hard link there is another name of a file as well: of B.TXT here.
    fs::create_hard_link(Host("c/SRC/B.TXT"), Host("c/DST/A.TXT"));
    shown.clear();
    Answer(IDYES);
    Answer(IDOK);
    EXPECT_EQ(OneFile("A.TXT", "C:\\SRC\\", "C:\\DST\\"), 0);
    EXPECT_EQ(shown, (std::vector<ShownBox> { Overwrite("A.TXT"), CANNOT_OVERWRITE }));
    EXPECT_EQ(Read("c/SRC/A.TXT"), "alpha");
    EXPECT_EQ(Read("c/SRC/B.TXT"), "beta");
}

// The walks of copy, move, delete and count against a hostile tree: a
// folder swapped for a link while they run, entries changed while a
// question is up, faults the host rarely shows, special files, and the
// folders a delete must never enter. Each case runs on a real temporary
// tree, and the host files are checked afterwards.
#include "box_recorder.h"

#include "fileops/copy_steps.h"
#include "fileops/count_tree.h"
#include "fileops/delete_steps.h"
#include "fileops/move_steps.h"
#include "fileops/selection_totals.h"
#include "fileops/walk_roots.h"
#include "platform/dos/host_step_hook.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>

namespace {

constexpr UINT OK_ONLY = 1u << IDOK;
constexpr UINT YES_NO = (1u << IDYES) | (1u << IDNO);

const ShownBox CANNOT_DELETE_FOLDER { "Delete Error", "Directory cannot be deleted", OK_ONLY };
const ShownBox CANNOT_OVERWRITE { "Copy Error", "The existing destination file cannot be overwritten ", OK_ONLY };
ShownBox CannotOpen(const std::string& name) { return { "Copy Error", "Cannot open source file : " + name, OK_ONLY }; }
ShownBox ReadOnlyQuestion(const std::string& name)
{
    return { "Delete Warning", "file : " + name + " is read only Do you really want to delete it ?", YES_NO };
}
ShownBox Overwrite(const std::string& name)
{
    return { "Copy Warning", "File " + name + " already exist ! Overwrite ?", YES_NO };
}

class WalkGuardTest : public RecordingDriveTest {
protected:
    void SetUp() override
    {
        RecordingDriveTest::SetUp();
        ctx.owner = owner;
        ctx.busy = &busy;
        MapDrive('D', "d");
        const char* home = getenv("HOME");
        savedHome = home ? home : "";
    }
    void TearDown() override
    {
        dos::SetHostFaultHook({});
        dos::SetHostStepHook({});
        setenv("HOME", savedHome.c_str(), 1);
        RecordingDriveTest::TearDown();
    }
    // The steps with buffers as the commands keep them.
    int Delete(const char* name, const char* folder)
    {
        char f[DOS_MAXPATH];
        std::snprintf(f, sizeof f, "%s", folder);
        return DeleteTree(name, f, ctx);
    }
    // A two-folder step with buffers as the commands keep them.
    using TwoFolderStep = int (*)(LPCSTR, LPSTR, LPSTR, const FileOpContext&);
    int Step(TwoFolderStep step, const char* name, const char* from, const char* to)
    {
        char s[DOS_MAXPATH], d[DOS_MAXPATH];
        std::snprintf(s, sizeof s, "%s", from);
        std::snprintf(d, sizeof d, "%s", to);
        return step(name, s, d, ctx);
    }
    int Move(const char* name, const char* from, const char* to) { return Step(MoveTree, name, from, to); }
    int Copy(const char* name, const char* from, const char* to) { return Step(CopyTree, name, from, to); }
    int MoveFile(const char* name, const char* from, const char* to) { return Step(MoveOneFile, name, from, to); }
    int CopyFile(const char* name, const char* from, const char* to)
    {
        return Step(
            [](LPCSTR n, LPSTR s, LPSTR d, const FileOpContext& c) { return CopyOneFile(n, s, d, c); }, name, from, to);
    }
    // Every file below a host folder with its content, links as "-> target".
    std::map<std::string, std::string> Contents(const std::string& rel)
    {
        std::map<std::string, std::string> out;
        for (auto it = fs::recursive_directory_iterator(Host(rel)); it != fs::recursive_directory_iterator(); ++it) {
            std::string name = fs::relative(it->path(), Host(rel)).string();
            if (it->is_symlink())
                out[name] = "-> " + fs::read_symlink(it->path()).string();
            else if (it->is_regular_file())
                out[name] = Read(rel + "/" + name);
            else
                out[name] = it->is_directory() ? "<dir>" : "<special>";
        }
        return out;
    }
    // A fault for the host steps whose path ends with suffix.
    void FailStep(dos::HostStep step, const std::string& suffix, int err)
    {
        dos::SetHostFaultHook([step, suffix, err](dos::HostStep at, const std::string& path) {
            bool match = at == step && path.size() >= suffix.size()
                && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
            return match ? err : 0;
        });
    }

    // Runs fn in a child of its own, in a mount namespace (and a user
    // namespace without root), and gives what it returns; SKIPPED where
    // the host refuses the namespace.
    static constexpr int SKIPPED = 77;
    static int InMountNamespace(const std::function<int()>& fn)
    {
        pid_t pid = fork();
        if (pid < 0)
            return SKIPPED;
        if (pid == 0) {
            uid_t uid = geteuid();
            gid_t gid = getegid();
            bool ok = uid == 0 ? unshare(CLONE_NEWNS) == 0 : unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
            if (ok && uid != 0) {
                std::ofstream("/proc/self/setgroups") << "deny";
                std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
                std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
            }
            ok = ok && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
            _exit(ok ? fn() : SKIPPED);
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }
    // The descriptors the process holds: a walk leaves none open behind it.
    static size_t OpenFds()
    {
        return size_t(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
    }

    FileOpContext ctx;
    int16_t busy = 0;
    std::string savedHome;
};

} // namespace

// A thread swaps TREE\SUB and a link to a folder outside the drive as fast
// as it can while the tree is deleted or moved: whatever the walk meets,
// nothing outside is touched, nor carried into the destination.
TEST_F(WalkGuardTest, AFolderSwappedForALinkNeverLeadsAWalkOutOfItsTree)
{
    const int RUNS = 100; // of each, 200 in all
    File("outside/KEEP.TXT", "outside");
    File("outside/DEEP/KEEP2.TXT", "outside too");
    auto outside = Contents("outside");
    const std::string tree = Host("c/TREE").string();
    int failures = 0;
    for (int run = 0; run < 2 * RUNS; ++run) {
        bool moving = run % 2 == 1;
        // 50 folders: SUB with 48 below it, and OTHER.
        for (int i = 0; i < 48; ++i)
            File("c/TREE/SUB/D" + std::to_string(i) + "/F.TXT", "in the tree");
        File("c/TREE/OTHER/G.TXT", "other");
        fs::create_directory_symlink(Host("outside"), Host("c/TREE/LNK"));
        std::atomic<bool> stop { false };
        std::thread swapper([&] {
            std::string a = tree + "/SUB", b = tree + "/LNK";
            while (!stop.load(std::memory_order_relaxed))
                renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
        });
        if (harness->PendingModalActions() == 0)
            Answer(IDOK); // a walk that meets the link where a folder was stops, saying so
        size_t before = shown.size();
        int rc = moving ? Move("TREE", "C:\\", "D:\\") : Delete("TREE", "C:\\");
        stop = true;
        swapper.join();
        failures += rc != 0;
        ASSERT_EQ(Contents("outside"), outside) << (moving ? "move" : "delete") << " run " << run;
        if (moving && fs::exists(Host("d/TREE"))) {
            for (const auto& [name, content] : Contents("d/TREE"))
                ASSERT_NE(content.rfind("outside", 0), 0u) << name;
        }
        for (size_t i = before; i < shown.size(); ++i)
            ASSERT_TRUE(
                shown[i] == CANNOT_DELETE_FOLDER || shown[i] == CannotOpen("SUB") || shown[i] == CannotOpen("LNK"))
                << shown[i];
        fs::remove_all(Host("c/TREE"));
        fs::remove_all(Host("d/TREE"));
    }
    // Most runs race the swap; some get through whole.
    EXPECT_LT(failures, 2 * RUNS);
}

// While the read-only or the overwrite question is up, the folder or the
// file asked about is replaced by a link to a file outside the drive; Yes
// then changes only what was asked about, never the file outside.
TEST_F(WalkGuardTest, AfterAQuestionOnlyTheEntryAskedAboutIsChanged)
{
    const std::string outsideFile = Host("outside/RO.TXT").string();
    struct Case {
        const char* what;
        bool folder; // the folder swapped, else the file itself
        bool deleting; // the read-only question, else the overwrite question
    };
    for (Case c : { Case { "delete, folder swapped", true, true }, Case { "delete, file swapped", false, true },
             Case { "copy, folder swapped", true, false }, Case { "copy, file swapped", false, false } }) {
        SCOPED_TRACE(c.what);
        // The drives' own folders stay: the view knows them by their inodes.
        for (const char* rel : { "c/TREE", "c/SUB", "c/ASKED", "d/SUB", "d/ASKED", "outside" })
            fs::remove_all(Host(rel));
        File("outside/RO.TXT", "outside");
        fs::permissions(outsideFile, fs::perms::owner_read);
        // The delete's tree, or the copy's source and its destination.
        File("c/TREE/SUB/RO.TXT", "inside");
        fs::permissions(Host("c/TREE/SUB/RO.TXT"), fs::perms::owner_read);
        File("d/SUB/RO.TXT", "old copy");
        File("c/SUB/RO.TXT", "new");
        const std::string swapped
            = c.deleting ? (c.folder ? "c/TREE/SUB" : "c/TREE/SUB/RO.TXT") : (c.folder ? "d/SUB" : "d/SUB/RO.TXT");
        // Moved away out of the walk's sight: what was asked about.
        const std::string asked = c.deleting ? "c/ASKED" : "d/ASKED";
        shown.clear();
        harness->QueueModal([&](HWND box) {
            shown.push_back(RecordBox(box));
            fs::rename(Host(swapped), Host(asked));
            fs::create_symlink(c.folder ? Host("outside") : fs::path(outsideFile), Host(swapped));
            support::Harness::Press(box, IDYES);
        });
        if (c.deleting) {
            Answer(IDOK);
            EXPECT_EQ(Delete("TREE", "C:\\"), -1);
            EXPECT_EQ(shown[0], ReadOnlyQuestion("RO.TXT"));
            // The folder held is the one asked about: its file went with Yes.
            // A file replaced meanwhile stays, and so does its folder.
            if (c.folder)
                EXPECT_FALSE(fs::exists(Host("c/ASKED/RO.TXT")));
            else
                EXPECT_EQ(Read("c/ASKED"), "inside");
            EXPECT_EQ(shown.back(), CANNOT_DELETE_FOLDER);
        } else {
            if (!c.folder)
                Answer(IDOK);
            EXPECT_EQ(CopyFile("RO.TXT", "C:\\SUB\\", "D:\\SUB\\"), 0);
            EXPECT_EQ(shown[0], Overwrite("RO.TXT"));
            if (c.folder) {
                EXPECT_EQ(Read("d/ASKED/RO.TXT"), "new"); // the folder held took the copy
                EXPECT_EQ(shown.size(), 1u);
            } else {
                EXPECT_EQ(shown.back(), CANNOT_OVERWRITE);
                EXPECT_EQ(Read("d/ASKED"), "old copy");
            }
        }
        EXPECT_EQ(Read("outside/RO.TXT"), "outside");
        EXPECT_EQ(fs::status(outsideFile).permissions() & fs::perms::owner_write, fs::perms::none);
        EXPECT_EQ(harness->PendingModalActions(), 0u);
    }
}

// Faults injected into the host's answers: each is said, stops the step,
// removes what it left half made, and a move keeps its source.
TEST_F(WalkGuardTest, FaultsAreSaidAndLoseNothing)
{
    struct Case {
        const char* what;
        dos::HostStep step;
        const char* suffix;
        int err;
        ShownBox said;
    };
    const Case cases[] = {
        { "an unreadable folder", dos::HostStep::Open, "/TREE/SUB", EACCES, CannotOpen("SUB") },
        { "a failing getdents", dos::HostStep::ReadFolder, "/TREE/SUB", EIO, CannotOpen("SUB") },
        { "a read error", dos::HostStep::Read, "/TREE/SUB/F.TXT", EIO, CannotOpen("F.TXT") },
        { "a close interrupted", dos::HostStep::Close, "d/TREE/SUB/F.TXT", EINTR,
            { "Copy Error", "Cannot write in destination file", OK_ONLY } },
    };
    for (const Case& c : cases) {
        for (bool moving : { false, true }) {
            SCOPED_TRACE(std::string(c.what) + (moving ? ", move" : ", copy"));
            fs::remove_all(Host("c/TREE"));
            fs::remove_all(Host("d/TREE"));
            File("c/TREE/A.TXT", "a");
            File("c/TREE/SUB/F.TXT", std::string(100000, 'f'));
            auto source = Contents("c/TREE");
            size_t fds = OpenFds();
            FailStep(c.step, c.suffix, c.err);
            shown.clear();
            Answer(IDOK);
            EXPECT_EQ(moving ? Move("TREE", "C:\\", "D:\\") : Copy("TREE", "C:\\", "D:\\"), -1);
            dos::SetHostFaultHook({});
            // Stopped two levels down, it holds no folder open.
            EXPECT_EQ(OpenFds(), fds);
            EXPECT_EQ(shown, std::vector<ShownBox> { c.said });
            // Nothing half made is left: no folder that was never read, no
            // file cut short.
            EXPECT_FALSE(fs::exists(Host("d/TREE/SUB/F.TXT")));
            if (c.step == dos::HostStep::ReadFolder || c.step == dos::HostStep::Open) {
                EXPECT_FALSE(fs::exists(Host("d/TREE/SUB")));
            }
            // What was not copied whole stays where it was.
            EXPECT_EQ(Read("c/TREE/SUB/F.TXT"), source["SUB/F.TXT"]);
        }
    }
    // A folder a delete cannot read stays, and the delete says so.
    FailStep(dos::HostStep::ReadFolder, "/TREE/SUB", EIO);
    shown.clear();
    Answer(IDOK);
    size_t fds = OpenFds();
    EXPECT_EQ(Delete("TREE", "C:\\"), -1);
    EXPECT_EQ(OpenFds(), fds);
    EXPECT_EQ(shown, std::vector<ShownBox> { CANNOT_DELETE_FOLDER });
    EXPECT_TRUE(fs::exists(Host("c/TREE/SUB/F.TXT")));
}

// A file appended to while it is moved keeps its source, whole.
TEST_F(WalkGuardTest, ASourceThatChangesDuringItsMoveStays)
{
    File("c/LOG.TXT", std::string(200000, 'l'));
    bool appended = false;
    dos::SetHostStepHook([&](dos::HostStep step, LPCSTR) {
        if (step == dos::HostStep::Read && !appended) {
            appended = true;
            std::ofstream(Host("c/LOG.TXT"), std::ios::app) << "one more line\n";
        }
    });
    Answer(IDOK);
    EXPECT_EQ(MoveFile("LOG.TXT", "C:\\", "D:\\"), -1);
    dos::SetHostStepHook({});
    EXPECT_EQ(shown, std::vector<ShownBox> { CannotOpen("LOG.TXT") });
    EXPECT_EQ(Read("c/LOG.TXT"), std::string(200000, 'l') + "one more line\n");
}

// A file another program deleted after the folder was listed, before the
// walk came to it: nothing is left of it to copy or move, and the rest goes
// on without a word, as for a file gone before the listing.
TEST_F(WalkGuardTest, AFileGoneSinceTheListingIsPassedOver)
{
    for (bool move : { false, true }) {
        SCOPED_TRACE(move ? "move" : "copy");
        fs::remove_all(Host("c/TREE"));
        fs::remove_all(Host("d/TREE"));
        File("c/TREE/A.TXT", "a");
        File("c/TREE/B.TXT", "b");
        int opens = 0;
        // As the second file is opened, the one not copied yet goes.
        dos::SetHostStepHook([&](dos::HostStep step, LPCSTR) {
            if (step == dos::HostStep::Open && ++opens == 2)
                for (const char* name : { "A.TXT", "B.TXT" })
                    if (!fs::exists(Host(std::string("d/TREE/") + name)))
                        fs::remove(Host(std::string("c/TREE/") + name));
        });
        EXPECT_EQ(move ? Move("TREE", "C:\\", "D:\\") : Copy("TREE", "C:\\", "D:\\"), 0);
        dos::SetHostStepHook({});
        EXPECT_EQ(shown, std::vector<ShownBox> {});
        EXPECT_EQ(Contents("d/TREE").size(), 1u);
        EXPECT_EQ(fs::exists(Host("c/TREE")), !move);
    }
}

// FIFOs, sockets and devices: a copy makes the FIFO anew and says what it
// cannot copy, a move keeps those (and so their folder), a delete removes
// all three.
TEST_F(WalkGuardTest, SpecialFilesAreNeverPassedOverInSilence)
{
    auto makeTree = [&](const std::string& rel) {
        File(rel + "/A.TXT", "a");
        EXPECT_EQ(mkfifo(Host(rel + "/PIPE").c_str(), 0640), 0);
        // A socket is bound under a short path, then moved into the tree.
        std::string shortPath = "/tmp/tv-sock-" + std::to_string(getpid());
        unlink(shortPath.c_str());
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", shortPath.c_str());
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        close(fd);
        fs::rename(shortPath, Host(rel + "/SOCK"));
        // A device node needs root (or CAP_MKNOD): without, its case is left out.
        return mknod(Host(rel + "/NUL").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    };
    bool device = makeTree("c/TREE");
    File("c/TREE/Z.TXT", "z");

    // The copy: the FIFO made anew, the others said, every file copied.
    for (int i = 0; i < 1 + device; ++i)
        Answer(IDOK);
    EXPECT_EQ(Copy("TREE", "C:\\", "D:\\"), 0);
    std::vector<ShownBox> said { CannotOpen("SOCK") };
    if (device)
        said.push_back(CannotOpen("NUL"));
    auto byText = [](const ShownBox& a, const ShownBox& b) { return a.text < b.text; };
    std::sort(shown.begin(), shown.end(), byText);
    std::sort(said.begin(), said.end(), byText);
    EXPECT_EQ(shown, said);
    struct stat st;
    ASSERT_EQ(lstat(Host("d/TREE/PIPE").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Read("d/TREE/A.TXT"), "a");
    EXPECT_EQ(Read("d/TREE/Z.TXT"), "z");
    EXPECT_FALSE(fs::exists(Host("d/TREE/SOCK")));
    EXPECT_FALSE(fs::exists(Host("d/TREE/NUL")));

    // The move: the socket and device stay, so does their folder.
    fs::remove_all(Host("d/TREE"));
    shown.clear();
    for (int i = 0; i < 2 + device; ++i)
        Answer(IDOK);
    EXPECT_EQ(Move("TREE", "C:\\", "D:\\"), -1);
    EXPECT_EQ(shown.back(), CANNOT_DELETE_FOLDER);
    EXPECT_TRUE(fs::exists(fs::symlink_status(Host("c/TREE/SOCK"))));
    EXPECT_EQ(device, fs::exists(fs::symlink_status(Host("c/TREE/NUL"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Host("c/TREE/PIPE"))));
    EXPECT_TRUE(fs::exists(fs::symlink_status(Host("d/TREE/PIPE"))));

    // The delete: all three go, and their folder.
    makeTree("c/DEL");
    shown.clear();
    EXPECT_EQ(Delete("DEL", "C:\\"), 0);
    EXPECT_EQ(shown, std::vector<ShownBox> {});
    EXPECT_FALSE(fs::exists(fs::symlink_status(Host("c/DEL"))));
    // The count sees them as files.
    int64_t files = 0, folders = 0, largest = 0;
    char path[DOS_MAXPATH] = "C:\\*.*";
    CountTree("TREE", files, folders, path, largest);
    EXPECT_EQ(files, 1 + device);
}

// A delete or move never enters the home folder, the configuration folder
// or another drive's folder, nor a folder that holds one of them.
TEST_F(WalkGuardTest, ADeleteLeavesTheHomeConfigurationAndDrivesFolders)
{
    struct Case {
        const char* what;
        const char* kept; // below c/X
        bool homeReplaced = false; // HOME names a folder that is not there since the load
    };
    for (Case c :
        { Case { "the home folder", "HOME" }, Case { "a folder holding it", "UP/HOME" },
            Case { "the home folder HOME named at load", "HOME", true }, Case { "another drive's folder", "DRIVE" } }) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Host("c/X"));
        File("c/X/A.TXT", "a");
        File(std::string("c/X/") + c.kept + "/PRECIOUS.TXT", "precious");
        setenv("HOME", Host("c/X/UP/HOME").c_str(), 1);
        if (std::string(c.kept) == "HOME")
            setenv("HOME", Host("c/X/HOME").c_str(), 1);
        if (std::string(c.kept) == "DRIVE") {
            setenv("HOME", Host("home").c_str(), 1);
            MapDrive('E', "c/X/DRIVE");
        }
        MapDrive('D', "d"); // the home folder is known from the table's load
        if (c.homeReplaced)
            setenv("HOME", Host("gone/HOME").c_str(), 1);
        for (bool moving : { false, true }) {
            shown.clear();
            Answer(IDOK);
            EXPECT_EQ(moving ? Move("X", "C:\\", "D:\\") : Delete("X", "C:\\"), -1);
            EXPECT_EQ(shown, std::vector<ShownBox> { CANNOT_DELETE_FOLDER });
            EXPECT_EQ(Read(std::string("c/X/") + c.kept + "/PRECIOUS.TXT"), "precious");
            fs::remove_all(Host("d/X"));
        }
    }
}

// The home folder bind-mounted under a removable drive: emptying the drive
// leaves it whole. Mounts are made in a child of its own, in a mount
// namespace (and a user namespace without root); where that is refused the
// case is skipped.
TEST_F(WalkGuardTest, AHomeBindMountedUnderADriveIsLeftWhole)
{
    File("home/SETTINGS.INI", "settings");
    File("usb/A.TXT", "a");
    Folder("usb/MNT");
    setenv("HOME", Host("elsewhere").c_str(), 1);
    Folder("elsewhere");
    MapDrive('A', "usb", DRIVE_REMOVABLE);
    int rc = InMountNamespace([&] {
        if (mount(Host("home").c_str(), Host("usb/MNT").c_str(), nullptr, MS_BIND, nullptr) != 0)
            return SKIPPED;
        // The home folder, as the program sees it, is what was mounted.
        setenv("HOME", Host("home").c_str(), 1);
        harness->QueueModal([](HWND box) { support::Harness::Press(box, IDOK); });
        int deleted = DeleteDrive("A", ctx);
        bool whole = Read("usb/MNT/SETTINGS.INI") == "settings";
        umount2(Host("usb/MNT").c_str(), MNT_DETACH);
        return deleted == -1 && whole ? 0 : 1;
    });
    if (rc == SKIPPED)
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(Read("home/SETTINGS.INI"), "settings");
}

// The pane's own folder swapped for a link between two entries of one
// delete: the second entry goes from the folder the first one found.
TEST_F(WalkGuardTest, AnOperationsEntriesAllActInTheFolderTheFirstFound)
{
    File("c/SHARED/TREE/ONE/A.TXT", "one");
    File("c/SHARED/TREE/TWO/B.TXT", "two");
    File("outside/TWO/KEEP.TXT", "outside");
    ctx.roots = std::make_shared<WalkRoots>();
    EXPECT_EQ(Delete("ONE", "C:\\SHARED\\TREE\\"), 0);
    fs::rename(Host("c/SHARED/TREE"), Host("c/SHARED/MOVED"));
    fs::create_directory_symlink(Host("outside"), Host("c/SHARED/TREE"));
    EXPECT_EQ(Delete("TWO", "C:\\SHARED\\TREE\\"), 0);
    EXPECT_EQ(shown, std::vector<ShownBox> {});
    EXPECT_FALSE(fs::exists(Host("c/SHARED/MOVED/TWO")));
    EXPECT_EQ(Read("outside/TWO/KEEP.TXT"), "outside");
}

// Another file system mounted inside a folder: a delete or move leaves it
// whole, and the space check of a copy into it asks that file system.
TEST_F(WalkGuardTest, AMountInsideAFolderIsLeftAndHasItsOwnFreeSpace)
{
    File("c/X/A.TXT", "a");
    Folder("c/X/MNT");
    int rc = InMountNamespace([&] {
        if (mount("none", Host("c/X/MNT").c_str(), "tmpfs", 0, "size=1m") != 0)
            return SKIPPED;
        File("c/X/MNT/OTHER.TXT", "other");
        int wrong = 0;
        for (bool moving : { false, true }) {
            shown.clear();
            Answer(IDOK);
            if ((moving ? Move("X", "C:\\", "D:\\") : Delete("X", "C:\\")) != -1
                || shown != std::vector<ShownBox> { CANNOT_DELETE_FOLDER } || Read("c/X/MNT/OTHER.TXT") != "other")
                wrong |= moving ? 2 : 1;
        }
        int64_t inMount = QueryFreeBytes("C:\\X\\MNT\\"), atRoot = QueryFreeBytes("C:\\");
        if (inMount > (int64_t(1) << 20) || inMount <= 0 || atRoot <= inMount)
            wrong |= 4;
        umount2(Host("c/X/MNT").c_str(), MNT_DETACH);
        return wrong;
    });
    if (rc == SKIPPED)
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(rc, 0) << "1: the delete, 2: the move entered the mount; 4: the free space was not the mount's";
}

// The delete steps on real temporary trees: what goes and what stays on the
// host, the questions in their order with their texts, links removed as
// links, trees too deep for the path buffer, and drives that may not be
// emptied.
#include "box_recorder.h"

#include "fileops/delete_steps.h"
#include "fileops/drive_guard.h"
#include "platform/dos/host_step_hook.h"
#include "tests/support/fake_mounts.h"
#include "tests/support/saved_env.h"

#include <mutex>
#include <sys/stat.h>

namespace {

// A mask of the buttons a box offers, with one bit for each button id. It is compared with the
// last member of ShownBox.
constexpr UINT YES_NO = (1u << IDYES) | (1u << IDNO);
constexpr UINT OK_ONLY = 1u << IDOK;

class DeleteTest : public RecordingDriveTest {
protected:
    void SetUp() override
    {
        // The base has to set up first, since ctx takes its owner from the fixture.
        RecordingDriveTest::SetUp();
        ctx.owner = owner;
        ctx.busy = &busy;
    }
    WORD Attributes(LPCSTR path)
    {
        // If the call fails and leaves attrib alone, the result is 0xFFFF, which equals none of
        // the flags the tests expect.
        WORD attrib = 0xFFFF;
        DosGetAttributes(path, &attrib);
        return attrib;
    }
    // A folder buffer as the command keeps it.
    char* Folder300(LPCSTR text)
    {
        // Returns the fixture's own buffer, so a test can look at folder after the call to see
        // whether the path was put back. Each call overwrites the text of the one before.
        std::snprintf(folder, sizeof folder, "%s", text);
        return folder;
    }
    // The target is stored as given and need not exist. A relative one is resolved from the folder
    // that holds the link, not from the working directory.
    std::string Link(const std::string& rel, const std::string& target)
    {
        fs::create_directories(Host(rel).parent_path());
        fs::create_symlink(target, Host(rel));
        return rel;
    }

    FileOpContext ctx;
    // ctx keeps a pointer to this, so it has to live as long as ctx does.
    int16_t busy = 0;
    char folder[DOS_MAXPATH] = {};
};

ShownBox ReadOnlyQuestion(const std::string& name)
{
    return { "Delete Warning", "file : " + name + " is read only Do you really want to delete it ?", YES_NO };
}
const ShownBox CANNOT_DELETE_FOLDER { "Delete Error", "Directory cannot be deleted", OK_ONLY };

} // namespace

TEST_F(DeleteTest, ATreeGoesWholeHiddenFilesToo)
{
    File("c/TREE/A.TXT", "a");
    File("c/TREE/SUB/B.TXT", "b");
    File("c/TREE/SUB/DEEP/C.TXT", "c");
    File("c/TREE/.hidden", "h");
    Folder("c/TREE/EMPTY");
    File("c/KEEP.TXT", "k");
    // System and archive flags alone raise no question. Only the read-only flag does, which the
    // empty list of boxes below confirms.
    ASSERT_EQ(DosSetAttributes("C:\\TREE\\A.TXT", FA_SYSTEM | FA_ARCH), 0);

    EXPECT_EQ(DeleteTree("TREE", Folder300("C:\\"), ctx), 0);
    EXPECT_STREQ(folder, "C:\\");
    EXPECT_FALSE(fs::exists(Host("c/TREE")));
    EXPECT_EQ(Read("c/KEEP.TXT"), "k");
    EXPECT_TRUE(shown.empty());
}

TEST_F(DeleteTest, LinksInATreeGoAsLinksAndWhatTheyPointToStays)
{
    File("c/IN.TXT", "inside");
    File("outside/KEEP.TXT", "outside");
    // Read-only, so a delete that looked at the target instead of the link would ask a question
    // here.
    ASSERT_EQ(chmod(Host("outside/KEEP.TXT").c_str(), 0444), 0);
    Link("c/TREE/TOFILE", Host("c/IN.TXT").string());
    Link("c/TREE/TOREADONLY", Host("outside/KEEP.TXT").string());
    Link("c/TREE/TOFOLDER", Host("outside").string());
    Link("c/TREE/DANGLING", Host("nowhere").string());
    // From SUB this leads back to TREE, so following it would walk the tree again from its top.
    Link("c/TREE/SUB/LOOP", "..");

    EXPECT_EQ(DeleteTree("TREE", Folder300("C:\\"), ctx), 0);
    EXPECT_TRUE(shown.empty());
    // symlink_status looks at the name itself, whereas a plain exists would follow a link and miss
    // one whose target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Host("c/TREE"))));
    EXPECT_EQ(Read("c/IN.TXT"), "inside");
    EXPECT_EQ(Read("outside/KEEP.TXT"), "outside");
    struct stat st;
    ASSERT_EQ(stat(Host("outside/KEEP.TXT").c_str(), &st), 0);
    // chmod follows links, so clearing the read-only flag through TOREADONLY would have changed
    // this mode even with the file still there.
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST_F(DeleteTest, AFolderEntryThatIsALinkIsUnlinkedNotWalked)
{
    File("outside/KEEP.TXT", "outside");
    Link("c/LINKED", Host("outside").string());
    // The name is handed over as a folder to walk. Walking it would empty the folder outside, so
    // the link has to be noticed before the first step down.
    EXPECT_EQ(DeleteTree("LINKED", Folder300("C:\\"), ctx), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(Host("c/LINKED"))));
    EXPECT_EQ(Read("outside/KEEP.TXT"), "outside");
    EXPECT_STREQ(folder, "C:\\");
}

TEST_F(DeleteTest, AReadOnlyFileIsAskedForWithNoAsDefault)
{
    struct Case {
        int answer;
        bool gone;
    };
    // Answer 0: Enter, which takes the default button.
    for (Case c : { Case { IDYES, true }, Case { IDNO, false }, Case { 0, false }, Case { BOX_GONE, false } }) {
        SCOPED_TRACE(c.answer);
        shown.clear();
        File("c/RO.TXT", "ro");
        ASSERT_EQ(DosSetAttributes("C:\\RO.TXT", FA_RDONLY | FA_ARCH), 0);
        if (c.answer) {
            Answer(c.answer);
        } else {
            // This path does not go through Answer, so it records the box itself, and does so
            // before the key closes it.
            harness->QueueModal([this](HWND box) {
                shown.push_back(RecordBox(box));
                harness->Key(VK_RETURN);
            });
        }
        // A file kept on request is no failure: the result is 0 for each of the four answers.
        EXPECT_EQ(DeleteOneFile("RO.TXT", "C:\\", ctx), 0);
        EXPECT_EQ(shown, std::vector<ShownBox> { ReadOnlyQuestion("RO.TXT") });
        EXPECT_EQ(fs::exists(Host("c/RO.TXT")), !c.gone);
        if (!c.gone) {
            // After a refusal the flags have to be as before, so the read-only flag must not be
            // lost on the way to the question.
            EXPECT_EQ(Attributes("C:\\RO.TXT"), FA_RDONLY | FA_ARCH);
            // Removes the kept file so that the next round starts from a new one.
            fs::remove(Host("c/RO.TXT"));
        }
    }
}

TEST_F(DeleteTest, AFileAnotherProgramDeletedFirstIsNoQuestion)
{
    File("c/TREE/GONE.TXT", "g");
    File("c/TREE/KEEP.TXT", "k");
    WORD attrib = 0;
    ASSERT_EQ(DosGetAttributes("C:\\TREE\\GONE.TXT", &attrib), 0); // the view has seen it
    // Removed directly on the host, so the DOS layer is not told and may still hold what it
    // learned from the call above.
    fs::remove(Host("c/TREE/GONE.TXT"));

    // The file is already gone, which is what was wanted, so this counts as success.
    EXPECT_EQ(DeleteOneFile("GONE.TXT", "C:\\TREE\\", ctx), 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Read("c/TREE/KEEP.TXT"), "k");
}

TEST_F(DeleteTest, AKeptReadOnlyFileStopsItsFolder)
{
    File("c/TREE/A.TXT", "a");
    File("c/TREE/RO.TXT", "ro");
    File("c/TREE/Z.TXT", "z");
    ASSERT_EQ(DosSetAttributes("C:\\TREE\\RO.TXT", FA_RDONLY), 0);
    // Answers are used in the order they are queued: No for the read-only file, then OK for the
    // message about the folder.
    Answer(IDNO);
    Answer(IDOK);
    EXPECT_EQ(DeleteTree("TREE", Folder300("C:\\"), ctx), -1);
    EXPECT_EQ(shown, (std::vector<ShownBox> { ReadOnlyQuestion("RO.TXT"), CANNOT_DELETE_FOLDER }));
    EXPECT_STREQ(folder, "C:\\");
    EXPECT_EQ(Read("c/TREE/RO.TXT"), "ro");
    // A.TXT and Z.TXT both go, so a kept file does not end the walk, whichever order the host
    // lists them in. Only the removal of TREE itself fails, and that gives the -1.
    EXPECT_FALSE(fs::exists(Host("c/TREE/A.TXT")));
    EXPECT_FALSE(fs::exists(Host("c/TREE/Z.TXT")));
}

TEST_F(DeleteTest, WriteProtectQuestionsAndRetryOnce)
{
    const ShownBox protect { "Delete Error",
        "The destination path cannot be accessed Check if the disk is not write protected",
        (1u << IDRETRY) | (1u << IDCANCEL) };
    // Both texts report a failed retry. The cases below expect this one for a file that is itself
    // read-only and the next one for a file that is not.
    const ShownBox still { "Delete Error", "The destination path cannot still be accessed", OK_ONLY };
    const ShownBox cannot { "Delete Error", "The destination path cannot be accessed", OK_ONLY };
    struct Case {
        const char* what;
        char letter;
        // The file's own mode, apart from the write protection of the drive, which each case has.
        bool readOnly;
        // One answer for each expected box, in order. With Yes, Retry, OK the boxes are the
        // read-only question, the write-protect question and the final message, as there is no
        // second retry.
        std::vector<int> answers;
        // 0 where the file was kept by an answer or silently on the fixed disk, -1 where the write
        // protection was reported.
        int rc;
        std::vector<ShownBox> boxes;
    };
    const Case cases[] = {
        { "floppy, Cancel", 'A', false, { IDCANCEL }, -1, { protect } },
        { "floppy, Retry fails", 'A', false, { IDRETRY, IDOK }, -1, { protect, cannot } },
        { "floppy, the box goes unanswered", 'A', false, { BOX_GONE }, -1, { protect } },
        { "fixed, the question goes unanswered", 'D', false, { BOX_GONE }, 0, { ReadOnlyQuestion("F.TXT") } },
        { "floppy, read-only, No", 'B', true, { IDNO }, 0, { ReadOnlyQuestion("F.TXT") } },
        { "floppy, read-only, Yes, Cancel", 'B', true, { IDYES, IDCANCEL }, -1,
            { ReadOnlyQuestion("F.TXT"), protect } },
        { "floppy, read-only, Yes, Retry fails", 'A', true, { IDYES, IDRETRY, IDOK }, -1,
            { ReadOnlyQuestion("F.TXT"), protect, still } },
        // A fixed disk asks even when the file is not read-only; after Yes
        // the file stays, silently.
        { "fixed, Yes", 'D', false, { IDYES }, 0, { ReadOnlyQuestion("F.TXT") } },
        { "fixed, read-only, No", 'D', true, { IDNO }, 0, { ReadOnlyQuestion("F.TXT") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        std::string rel = std::string("wp") + c.letter;
        File(rel + "/F.TXT", "f");
        if (c.readOnly)
            fs::permissions(Host(rel + "/F.TXT"), fs::perms::owner_read);
        // The protection comes from the drive type alone. The host folder stays writable, so a
        // delete that ignored the type would really remove the file and fail the check below.
        int type = (c.letter == 'D' ? DRIVE_FIXED : DRIVE_REMOVABLE) | DRIVE_READONLY;
        ASSERT_TRUE(DosMapDrive(c.letter, Host(rel).string(), type));
        for (int answer : c.answers)
            Answer(answer);
        char dir[] = { c.letter, ':', '\\', 0 };
        EXPECT_EQ(DeleteOneFile("F.TXT", dir, ctx), c.rc);
        EXPECT_EQ(shown, c.boxes);
        // Holds in every case: no answer gets a file off a protected drive.
        EXPECT_EQ(Read(rel + "/F.TXT"), "f");
        // An answer left in the queue would be given to the first box of the next case.
        EXPECT_EQ(harness->PendingModalActions(), 0u);
    }
}

TEST_F(DeleteTest, AMediumIsARemovableDiskWithItsWriteProtectQuestion)
{
    // Declared before the setenv calls so that the values to put back are the ones from before the
    // test.
    support::SavedEnv media("TARVOLIN_MEDIA_DIR");
    support::SavedEnv home("HOME");
    setenv("TARVOLIN_MEDIA_DIR", Host("media").c_str(), 1);
    setenv("HOME", Host("media/HOMES/alice").c_str(), 1);
    File("media/CDROM/F.TXT", "f");
    File("media/STICK/G.TXT", "g");
    support::FakeMounts mounts;
    mounts.Mount(Host("media/CDROM").string(), "", "CDROM", true, true);
    mounts.Mount(Host("media/STICK").string(), "1", "STICK", false, true);
    mounts.Mount(Host("media/HOMES").string(), "2", "HOMES", false, true); // holds the home folder
    fs::create_directories(root / "config" / "tarvolin");
    // The stream is a temporary, so the file is closed and complete before DosLoadDriveTable reads
    // it. Fixing C leaves the letters from D on for the media.
    std::ofstream(root / "config" / "tarvolin" / "drives.ini") << "[drives]\nC = " << Host("c").string() << "\n";
    ASSERT_TRUE(DosLoadDriveTable());
    // The index counts from A as 0, so 5 is F. This pins the letters used below: D for CDROM, E
    // for STICK and F for HOMES.
    ASSERT_EQ(DosDriveLabel(5), "HOMES");

    // Read-only, whatever its letter: the write-protect question of A: and B:.
    Answer(IDCANCEL);
    EXPECT_EQ(DeleteOneFile("F.TXT", "D:\\", ctx), -1);
    EXPECT_EQ(shown,
        (std::vector<ShownBox> {
            { "Delete Error", "The destination path cannot be accessed Check if the disk is not write protected",
                (1u << IDRETRY) | (1u << IDCANCEL) } }));
    EXPECT_EQ(Read("media/CDROM/F.TXT"), "f");
    // A removable disk may be emptied, but never one that holds the home folder.
    EXPECT_TRUE(DriveMayBeEmptied('E'));
    EXPECT_FALSE(DriveMayBeEmptied('F'));
    // No answer is queued, as a writable medium and an ordinary file raise no question.
    EXPECT_EQ(DeleteOneFile("G.TXT", "E:\\", ctx), 0);
    EXPECT_FALSE(fs::exists(Host("media/STICK/G.TXT")));
}

TEST_F(DeleteTest, ATreeTooDeepForThePathStopsCleanly)
{
    // 40 levels of eight-letter folders: far more than 300 characters.
    std::string rel = "c/DEEP";
    for (int i = 0; i < 40; ++i)
        rel += "/ABCDEFGH";
    File(rel + "/BOTTOM.TXT", "bottom");
    File("c/DEEP/TOP.TXT", "top");
    Answer(IDOK);
    EXPECT_EQ(DeleteTree("DEEP", Folder300("C:\\"), ctx), -1);
    // One message for the whole chain, not one for each level that could not be removed on the way
    // back up.
    EXPECT_EQ(shown, std::vector<ShownBox> { CANNOT_DELETE_FOLDER });
    // The buffer has to be cut back to the start even when the walk stops far down.
    EXPECT_STREQ(folder, "C:\\");
    EXPECT_EQ(Read(rel + "/BOTTOM.TXT"), "bottom");
}

TEST_F(DeleteTest, OnlyASafeRemovableDriveIsEmptied)
{
    const fs::path home = Host("home");
    fs::create_directories(home / "stick");
    // Set before the drives are mapped, because the home folder is taken up along with the drive
    // table and not at the time of the check.
    setenv("HOME", home.c_str(), 1);
    File("usb/A.TXT", "a");
    File("usb/SUB/B.TXT", "b");
    MapDrive('A', "usb", DRIVE_REMOVABLE);
    MapDrive('D', "fixed", DRIVE_FIXED);
    File("fixed/F.TXT", "f");
    MapDrive('N', "remote", DRIVE_REMOTE);
    DosMapDrive('H', home.string(), DRIVE_REMOVABLE);
    DosMapDrive('I', Host("").string(), DRIVE_REMOVABLE); // holds the home and the configuration folders
    DosMapDrive('G', Host("config").string(), DRIVE_REMOVABLE);
    // Lies inside the home folder but does not hold it, so emptying it leaves the home folder
    // itself in place. This is the allowed counterpart to H and I.
    DosMapDrive('S', (home / "stick").string(), DRIVE_REMOVABLE);
    // The host's root holds every other folder, the home folder among them.
    DosMapDrive('Z', "/", DRIVE_REMOVABLE);

    // Asked only: never tried on a folder that must not go.
    EXPECT_FALSE(DriveMayBeEmptied('D'));
    EXPECT_FALSE(DriveMayBeEmptied('N'));
    EXPECT_FALSE(DriveMayBeEmptied('H'));
    EXPECT_FALSE(DriveMayBeEmptied('I'));
    EXPECT_FALSE(DriveMayBeEmptied('G'));
    EXPECT_FALSE(DriveMayBeEmptied('Z'));
    EXPECT_FALSE(DriveMayBeEmptied('Q')); // no such drive
    EXPECT_TRUE(DriveMayBeEmptied('S'));
    EXPECT_TRUE(DriveMayBeEmptied('A'));

    Answer(IDOK);
    // The refusal for D names the drive type and the one for H the folder it holds, so the guard
    // also has to say why it refuses.
    EXPECT_EQ(DeleteDrive("D", ctx), -1);
    Answer(IDOK);
    EXPECT_EQ(DeleteDrive("H", ctx), -1);
    EXPECT_EQ(shown,
        (std::vector<ShownBox> {
            { "Delete Error", "Drive D : is not a removable disk Its content cannot be deleted", OK_ONLY },
            { "Delete Error", "Drive H : holds the home or configuration folder Its content cannot be deleted",
                OK_ONLY } }));
    EXPECT_EQ(Read("fixed/F.TXT"), "f");
    EXPECT_TRUE(fs::exists(home / "stick"));

    // A removable drive whose folder holds a fixed drive's folder would
    // empty that drive as well.
    File("mnt/data/KEEP.TXT", "keep");
    MapDrive('M', "mnt", DRIVE_REMOVABLE);
    // The letter E in the expected message comes from this mapping, which alone turns M from a
    // plain removable drive into a refused one.
    MapDrive('E', "mnt/data", DRIVE_FIXED);
    EXPECT_FALSE(DriveMayBeEmptied('M'));
    shown.clear();
    Answer(IDOK);
    EXPECT_EQ(DeleteDrive("M", ctx), -1);
    EXPECT_EQ(shown,
        (std::vector<ShownBox> {
            { "Delete Error", "Drive M : holds the folder of drive E Its content cannot be deleted", OK_ONLY } }));
    EXPECT_EQ(Read("mnt/data/KEEP.TXT"), "keep");

    shown.clear();
    // No question is asked here, so the guard is all that stands between this call and the content
    // of the drive.
    EXPECT_EQ(DeleteDrive("A", ctx), 0);
    EXPECT_TRUE(shown.empty());
    // Only the content goes. The folder the drive is mapped to stays, so the letter still leads
    // somewhere.
    EXPECT_TRUE(fs::is_directory(Host("usb")));
    EXPECT_TRUE(fs::is_empty(Host("usb")));
}

// The home folder is known from the drive table's load: the guard asks the
// drive it would empty and no other, and a home its path no longer leads to
// (HOME replaced, here by a folder that is not there) still keeps the drive
// that holds it.
TEST_F(DeleteTest, TheGuardAsksOnlyTheDriveItWouldEmpty)
{
    File("homes/alice/NOTES.TXT", "notes");
    File("stick/A.TXT", "a");
    setenv("HOME", Host("homes/alice").c_str(), 1);
    MapDrive('H', "homes", DRIVE_REMOVABLE);
    MapDrive('S', "stick", DRIVE_REMOVABLE);
    // Takes no part in the checks. It is mapped so that a needless look at a remote drive would
    // show up in the list of steps.
    MapDrive('N', "share", DRIVE_REMOTE);
    // Changed after the mapping, to a path that does not exist. A guard that read HOME only now
    // would no longer link H with the home folder.
    setenv("HOME", Host("gone/alice").c_str(), 1);

    // The hook may be called from another thread, so the list is only added to under this lock.
    std::mutex lock;
    std::vector<std::string> asked;
    dos::SetHostStepHook([&](dos::HostStep, LPCSTR what) {
        std::lock_guard<std::mutex> hold(lock);
        asked.push_back(what ? what : "");
    });
    EXPECT_FALSE(DriveMayBeEmptied('H'));
    EXPECT_TRUE(DriveMayBeEmptied('S'));
    // Taken out before the list is read without the lock, and before the locals that the hook
    // refers to go away.
    dos::SetHostStepHook(nullptr);
    // Exactly one step for each question, on the drive in question. Neither N nor the other
    // removable drive is touched.
    EXPECT_EQ(asked, (std::vector<std::string> { "H:\\", "S:\\" }));

    Answer(IDOK);
    // Deleting goes through the same guard, so the old home folder protects H here too.
    EXPECT_EQ(DeleteDrive("H", ctx), -1);
    EXPECT_EQ(shown,
        (std::vector<ShownBox> { { "Delete Error",
            "Drive H : holds the home or configuration folder Its content cannot be deleted", OK_ONLY } }));
    EXPECT_EQ(Read("homes/alice/NOTES.TXT"), "notes");
}

// The copy by drag and drop through the main window: the order of the
// dialogs, busy and the flags, which pane is read again, and the host files.
#include "fileops/selection_totals.h"
#include "tests/app/app_fixture.h"
#include "tests/fileops/drive_fixture.h"

#include <cstring>
#include <fcntl.h>
#include <functional>

namespace {

// The buffer starts zeroed, so an item that yields no text reads as an empty string; anything
// longer than DOS_MAXPATH + 7 characters would be cut.
std::string ItemText(HWND dialog, int id)
{
    char buf[DOS_MAXPATH + 8] = {};
    GetDlgItemText(dialog, id, buf, sizeof buf);
    return buf;
}

// Walks the list with the list's own cursor, so it must not be called inside another Rewind/Next
// loop over the same list. Names match exactly, case included, and nullptr means the entry is not
// listed.
FileEntry* Find(EntryList& list, const char* name)
{
    list.Rewind();
    while (FileEntry* e = list.Next())
        if (std::strcmp(e->name, name) == 0)
            return e;
    return nullptr;
}

// The confirmation's texts: word, from, to, files, folders.
using Confirm = std::vector<std::string>;

// A test builds the host files, calls Open, marks entries, queues one answer for each dialog it
// expects, in order, and then calls Drop. The dialogs' contents collect in log, confirm and
// busyInDialog for the checks afterwards.
class DropCopyTest : public AppTest {
protected:
    // The panes are filled by the WM_REFRESH at the end, so files made after Open stay unlisted
    // until a pane is read again; several tests use a LATE.TXT to detect that. An empty path gives
    // the drives view.
    void Open(const char* upper, const char* lower, int16_t confirm = 1)
    {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(Start(), nullptr);
        main->config.path1 = support::PanePathOf(upper);
        main->config.path2 = support::PanePathOf(lower);
        main->config.confirmCopy = confirm;
        SendMessage(main->HWindow, WM_REFRESH, 0, 0);
    }
    // Sets both flags to the given values, so a 0 clears a flag that was set before.
    void Mark(EntryList& list, const char* name, int16_t selected, int16_t grabbed)
    {
        FileEntry* e = Find(list, name);
        ASSERT_NE(e, nullptr) << name;
        list.Select(e, selected);
        list.Grab(e, grabbed);
    }
    // The confirmation, answered with id; what it showed and busy meanwhile.
    void AnswerConfirm(int id)
    {
        // The action runs later, while the dialog is open inside Drop, hence id is captured by
        // value. Everything is read before Press, which answers the dialog.
        harness->QueueModal([this, id](HWND dialog) {
            char caption[64] = {};
            GetWindowText(dialog, caption, sizeof caption);
            log.push_back(caption);
            // Holds the latest confirmation alone, whereas log and busyInDialog grow with each
            // dialog.
            confirm = { ItemText(dialog, 214), ItemText(dialog, 215), ItemText(dialog, 216), ItemText(dialog, 217),
                ItemText(dialog, 218) };
            busyInDialog.push_back(main->busy);
            support::Harness::Press(dialog, id);
        });
    }
    void AnswerBox(int id)
    {
        // Logs "caption: text", while a confirmation logs its caption alone; the buttons are not
        // recorded.
        harness->QueueModal([this, id](HWND box) {
            ShownBox b = CaptureBox(box);
            log.push_back(b.caption + ": " + b.text);
            busyInDialog.push_back(main->busy);
            support::Harness::Press(box, id);
        });
    }
    // The pane number names the source: 1 copies from the upper pane to the lower, 2 the other
    // way.
    void Drop(WPARAM pane)
    {
        SendMessage(main->HWindow, WM_DROPCOPY, pane, 0);
        harness->Pump();
        // An answer still queued means that an expected dialog never came, so the test fails here.
        EXPECT_EQ(harness->PendingModalActions(), 0u);
    }
    std::string Host(const std::string& rel) { return (root / "c" / rel).string(); }
    std::string ReadHost(const std::string& rel)
    {
        std::ifstream in(root / "c" / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<std::string> log;
    // One value per answered dialog, in the same order as log.
    std::vector<int16_t> busyInDialog;
    Confirm confirm;
};

} // namespace

TEST_F(DropCopyTest, TheChosenEntriesAreCopiedAfterTheConfirmationAndOnlyTheDestinationIsRead)
{
    MakeFile("SRC/A.TXT", 5);
    MakeFile("SRC/B.TXT", 7);
    MakeFile("SRC/SUB/IN.TXT", 3);
    MakeFolder("DST");
    Open("C:\\SRC\\*.*", "C:\\DST\\*.*");
    // One entry is selected and the other grabbed, since either flag alone makes an entry part of
    // the copy.
    Mark(main->list1, "A.TXT", 1, 0);
    Mark(main->list1, "SUB", 0, 1);
    MakeFile("SRC/LATE.TXT"); // the source pane is not read again
    AnswerConfirm(IDOK);
    Drop(1);
    EXPECT_EQ(log, (std::vector<std::string> { "Confirm Operation" }));
    // The 2 files are A.TXT and the IN.TXT inside SUB, the 1 folder is SUB; B.TXT carries no flag
    // and is not counted. The paths appear without their \*.* pattern.
    EXPECT_EQ(confirm, (Confirm { "Copy", "C:\\SRC", "C:\\DST", "2", "1" }));
    EXPECT_EQ(busyInDialog, (std::vector<int16_t> { 1 }));
    EXPECT_EQ(main->busy, 0);
    EXPECT_EQ(ReadHost("DST/A.TXT"), "xxxxx");
    EXPECT_EQ(ReadHost("DST/SUB/IN.TXT"), "xxx");
    EXPECT_FALSE(std::filesystem::exists(Host("DST/B.TXT")));
    EXPECT_NE(Find(main->list2, "A.TXT"), nullptr);
    EXPECT_NE(Find(main->list2, "SUB"), nullptr);
    EXPECT_EQ(Find(main->list1, "LATE.TXT"), nullptr);
    // A finished copy clears grabbed but leaves selected as it was.
    EXPECT_EQ(Find(main->list1, "A.TXT")->selected, 1);
    EXPECT_EQ(Find(main->list1, "SUB")->grabbed, 0);
}

TEST_F(DropCopyTest, CancelCopiesNothingAndClearsOnlyTheGrabbedFlags)
{
    MakeFile("SRC/A.TXT", 5);
    MakeFile("SRC/B.TXT", 5);
    MakeFolder("DST");
    Open("C:\\SRC\\*.*", "C:\\DST\\*.*");
    Mark(main->list1, "A.TXT", 1, 0);
    Mark(main->list1, "B.TXT", 0, 1);
    // The 0 stands for the round that is cancelled by the Escape key instead of a button.
    for (int answer : { int(IDCANCEL), 0 }) {
        if (answer)
            AnswerConfirm(answer);
        else // Escape
            harness->QueueModal([this](HWND) { harness->Key(VK_ESCAPE); });
        // The first round's cancel clears this flag, so the second round has to set it again.
        Mark(main->list1, "B.TXT", 0, 1);
        Drop(1);
        EXPECT_EQ(main->busy, 0);
        EXPECT_TRUE(std::filesystem::is_empty(root / "c" / "DST"));
        EXPECT_EQ(Find(main->list1, "A.TXT")->selected, 1);
        EXPECT_EQ(Find(main->list1, "B.TXT")->grabbed, 0);
    }
}

TEST_F(DropCopyTest, WithoutConfirmationFromTheLowerPaneAndALowerCaseDrive)
{
    MakeFile("SRC/A.TXT", 5);
    MakeFolder("DST");
    Open("c:\\DST\\*.*", "C:\\SRC\\*.*", 0);
    Mark(main->list2, "A.TXT", 0, 1);
    Drop(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ReadHost("DST/A.TXT"), "xxxxx");
    EXPECT_NE(Find(main->list1, "A.TXT"), nullptr);
}

TEST_F(DropCopyTest, DropsThatDoNothing)
{
    MakeFile("SRC/A.TXT", 5);
    Open("C:\\SRC\\*.*", "");
    // Both flags are set so that the check at the end can tell an ignored drop, which keeps
    // grabbed, from a cancelled one, which clears it.
    Mark(main->list1, "A.TXT", 1, 1);
    // Onto the drives view, and with a pane number that is neither pane.
    for (WPARAM pane : { WPARAM(1), WPARAM(0), WPARAM(3) })
        Drop(pane);
    // Now the destination is a real folder, which leaves the pane number as the sole reason for
    // the drop to do nothing.
    main->config.path2 = support::PanePathOf("C:\\*.*");
    Drop(7);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Find(main->list1, "A.TXT")->grabbed, 1);
    EXPECT_EQ(main->busy, 0);
}

TEST_F(DropCopyTest, ASelectionLargerThanTheFreeSpaceIsRefusedWithItsWholeSize)
{
    MakeFolder("SRC");
    MakeFolder("DST");
    // A sparse file of at least 3 GiB, and more than the drive holds.
    int64_t size = std::max<int64_t>(int64_t(3) << 30, QueryFreeBytes("C:\\") + (int64_t(1) << 30));
    // With 10 GiB free the size is 11 GiB; with 1 GiB free it is 3 GiB, the lower bound. Even that
    // exceeds a signed 32-bit number, so a shortened size would show in the message.
    int fd = ::open(Host("SRC/HUGE.BIN").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Extends the length without writing any data.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    Open("C:\\SRC\\*.*", "C:\\DST\\*.*");
    Mark(main->list1, "HUGE.BIN", 1, 1);
    // No confirmation is queued, because the space is checked before it would be shown.
    AnswerBox(IDOK);
    Drop(1);
    // Has to stop the test on failure, as log[0] is read below.
    ASSERT_EQ(log.size(), 1u);
    std::string expected = "Copy Error: Cannot copy specified files ( " + std::to_string(size)
        + " bytes) to C:\\DST\\ available space on drive C : ";
    // Compares the beginning alone; the rest of the message is left open.
    EXPECT_EQ(log[0].substr(0, expected.size()), expected);
    // busy stays 0: the focus coming back reads the panes again as usual.
    EXPECT_EQ(busyInDialog, (std::vector<int16_t> { 0 }));
    EXPECT_EQ(main->busy, 0);
    EXPECT_TRUE(std::filesystem::is_empty(root / "c" / "DST"));
}

TEST_F(DropCopyTest, TheQuestionsComeInOrderAndAFailedStepStopsTheRest)
{
    MakeFile("SRC/A.TXT", 5);
    MakeFile("SRC/B.TXT", 6);
    MakeFile("SRC/C.TXT", 7);
    MakeFile("SRC/HAVE/IN.TXT", 1);
    // One byte against the source's five, so the content later tells whether the file was
    // overwritten.
    MakeFile("DST/A.TXT", 1);
    MakeFolder("DST/HAVE");
    Open("C:\\SRC\\*.*", "C:\\DST\\*.*");
    // No to the first question, then the folder that exists stops the copy
    // before C.TXT; B.TXT, before it in the list, is copied.
    Mark(main->list1, "A.TXT", 1, 0);
    Mark(main->list1, "B.TXT", 1, 0);
    Mark(main->list1, "C.TXT", 0, 1);
    Mark(main->list1, "HAVE", 0, 1);
    MakeFile("DST/LATE.TXT"); // a stopped copy reads no pane again
    AnswerConfirm(IDOK);
    AnswerBox(IDOK);
    Drop(1);
    // Folders come first in the list: HAVE fails before any file.
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "Confirm Operation", "Copy Error: Destination directory already exist No copy performed" }));
    EXPECT_EQ(main->busy, 0);
    // The entry that failed loses its grabbed flag, while C.TXT, which was never reached, keeps
    // it.
    EXPECT_EQ(Find(main->list1, "HAVE")->grabbed, 0);
    EXPECT_EQ(Find(main->list1, "C.TXT")->grabbed, 1);
    EXPECT_EQ(Find(main->list2, "LATE.TXT"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Host("DST/HAVE/IN.TXT")));
    EXPECT_FALSE(std::filesystem::exists(Host("DST/C.TXT")));

    // Without the folder: the question for A.TXT, No, and the rest copied.
    log.clear();
    // Both vectors accumulate, so they are emptied before the second drop is checked.
    busyInDialog.clear();
    Mark(main->list1, "HAVE", 0, 0);
    AnswerConfirm(IDOK);
    AnswerBox(IDNO);
    Drop(1);
    // B.TXT raises no question, which also shows that the first drop did not copy it.
    EXPECT_EQ(log,
        (std::vector<std::string> { "Confirm Operation", "Copy Warning: File A.TXT already exist ! Overwrite ?" }));
    EXPECT_EQ(busyInDialog, (std::vector<int16_t> { 1, 1 }));
    EXPECT_EQ(ReadHost("DST/A.TXT"), "x");
    EXPECT_EQ(ReadHost("DST/B.TXT"), "xxxxxx");
    // C.TXT was not marked again: it is copied on the grabbed flag left from the stopped drop.
    EXPECT_EQ(ReadHost("DST/C.TXT"), "xxxxxxx");
    // No skips one file without counting as a failure, so the destination is read again and
    // LATE.TXT appears.
    EXPECT_NE(Find(main->list2, "LATE.TXT"), nullptr);
    EXPECT_EQ(Find(main->list1, "C.TXT")->grabbed, 0);
}

TEST_F(DropCopyTest, AFolderIntoItselfIsRefusedBeforeAnythingIsCopied)
{
    // A comes before B in the list; the destination lies inside B.
    MakeFile("A/IN.TXT", 1);
    MakeFile("B/SUB/IN.TXT", 2);
    Open("C:\\*.*", "C:\\B\\SUB\\*.*");
    Mark(main->list1, "A", 1, 0);
    Mark(main->list1, "B", 0, 1);
    // The error box is the one dialog queued: the refusal comes before any confirmation, although
    // A by itself could have been copied.
    AnswerBox(IDOK);
    Drop(1);
    EXPECT_EQ(log, (std::vector<std::string> { "Copy Error: Destination directory already exist No copy performed" }));
    EXPECT_EQ(main->busy, 0);
    EXPECT_EQ(ReadHost("B/SUB/IN.TXT"), "xx");
    EXPECT_FALSE(std::filesystem::exists(Host("B/SUB/A")));
    EXPECT_FALSE(std::filesystem::exists(Host("B/SUB/B")));
}

TEST_F(DropCopyTest, ADriveFromTheDrivesViewLandsInTheDestination)
{
    MakeFile("SUB/IN.TXT", 2);
    // D: is the same host folder as C:\SUB, so what is made on one shows up on the other.
    DosMapDrive('D', (root / "c" / "SUB").string(), DRIVE_FIXED);
    std::filesystem::create_directories(root / "e");
    DosMapDrive('E', (root / "e").string(), DRIVE_FIXED);
    Open("", "E:\\*.*");
    Mark(main->list1, "D", 1, 0);
    AnswerConfirm(IDOK);
    Drop(1);
    // The source text is empty for the drives view. The file is IN.TXT, and the drive itself
    // counts as the one folder, since SUB has no subfolders.
    EXPECT_EQ(confirm, (Confirm { "Copy", "", "E:", "1", "1" }));
    // The drive's contents land directly in the root of E:, not in a folder named D.
    EXPECT_TRUE(std::filesystem::exists(root / "e" / "IN.TXT"));
    // The same drive into a folder of its own: refused before the
    // confirmation, nothing made.
    main->config.path2 = support::PanePathOf("D:\\*.*");
    std::filesystem::create_directories(root / "c" / "SUB" / "INNER");
    // No refresh follows, so the drives view stays listed and D is still selected from the first
    // drop.
    main->config.path2 = support::PanePathOf("D:\\INNER\\*.*");
    AnswerBox(IDOK);
    Drop(1);
    // The log still begins with the first drop's confirmation, so the last element is compared.
    EXPECT_EQ(log.back(), "Copy Error: Destination directory already exist No copy performed");
    EXPECT_TRUE(std::filesystem::is_empty(root / "c" / "SUB" / "INNER"));
}

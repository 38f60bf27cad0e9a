// The Info command in the running program: which entries get a dialog and
// in what order, what Cancel ends, and the folder totals of real trees.
#include "controls/tool_button.h"
#include "info/icon_button.h"
#include "tests/app/app_fixture.h"

#include "platform/win/user.h"

#include <cstring>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Matches the exact name, case included, and returns the first hit, or null when the list has
// none. It moves the list's own cursor through Rewind and Next, so don't call it from inside
// another walk of the same list.
FileEntry* Find(EntryList& list, const char* name)
{
    list.Rewind();
    while (FileEntry* e = list.Next())
        if (std::strcmp(e->name, name) == 0)
            return e;
    return nullptr;
}

std::string ItemText(HWND dialog, int id)
{
    // The zeroed buffer makes a missing control read as an empty string. Text beyond 95 characters
    // is cut off.
    char text[96] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// What one information dialog showed, and the main window's busy flag then.
struct Shown {
    std::string caption;
    std::string name;
    std::string size;
    std::string extra; // the date of a file, the counts of a folder
    int16_t busy = 0;
    // Memberwise equality lets a whole vector of dialogs be compared in one EXPECT_EQ, busy flag
    // included.
    bool operator==(const Shown&) const = default;
};

// Googletest uses this to print a readable value when a comparison of Shown fails.
std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << "[" << s.caption << "] " << s.name << " / " << s.size << " / " << s.extra << " busy " << s.busy;
}

class InfoCommandTest : public AppTest {
protected:
    // The next information dialog is recorded and closed with id.
    void Answer(int id)
    {
        // The action only runs once a dialog opens, so queue one Answer per expected dialog before
        // the command is sent. The id is captured by value because Answer has returned by then.
        harness->QueueModal([this, id](HWND dialog) {
            Shown s;
            char caption[64] = {};
            GetWindowText(dialog, caption, sizeof caption);
            s.caption = caption;
            // The two dialogs number their controls differently, so the caption decides which ids
            // are read: 210, 211 and 213 for a folder, 201, 203 and 204 for a file.
            bool folder = s.caption == "Directory Informations";
            s.name = ItemText(dialog, folder ? 210 : 201);
            s.size = ItemText(dialog, folder ? 211 : 203);
            s.extra = ItemText(dialog, folder ? 213 : 204);
            s.busy = main->busy;
            // Recorded before the press, while the dialog still waits for its answer.
            shown.push_back(s);
            support::Harness::Press(dialog, id);
        });
    }
    void Info()
    {
        // SendMessage returns only after the command is handled, so the queued answers are used up
        // during this call. An answer left over means fewer dialogs opened than the test expected,
        // and the check below fails.
        SendMessage(main->HWindow, WM_COMMAND, CM_INFO, 0);
        harness->Pump();
        EXPECT_EQ(main->busy, 0);
        EXPECT_EQ(harness->PendingModalActions(), 0u);
    }
    // The names the dialogs showed, in order.
    std::vector<std::string> ShownNames() const
    {
        std::vector<std::string> out;
        for (const Shown& s : shown)
            out.push_back(s.name);
        return out;
    }
    void Select(EntryList& list, const char* name)
    {
        FileEntry* e = Find(list, name);
        // A failed ASSERT leaves only this helper, not the calling test; the test is marked failed
        // but runs on with nothing selected.
        ASSERT_NE(e, nullptr) << name;
        list.Select(e, 1);
    }
    void ClearSelections()
    {
        for (EntryList* list : { &main->list1, &main->list2 })
            list->ClearMarks();
    }
    // The totals that the folder dialog shows for one folder of C:\.
    Shown FolderInfo(const char* name)
    {
        // The refresh comes first so that the entry is looked up and selected in the refreshed
        // list.
        SendMessage(main->HWindow, WM_REFRESH, 0, 0);
        ClearSelections();
        Select(main->list1, name);
        shown.clear();
        Answer(IDOK);
        Info();
        // When no dialog was recorded, an empty Shown is returned, so the caller's comparisons
        // fail instead of reading past the end of the vector.
        return shown.empty() ? Shown {} : shown[0];
    }

    std::vector<Shown> shown;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(InfoCommandTest, TheUpperPaneFirstInDisplayOrderWithBusySetForEachDialog)
{
    MakeFile("B.TXT", 1234567);
    MakeFile("A.EXE", 5);
    MakeFolder("SUB");
    MakeFile("SUB/IN.TXT", 7);
    MakeFile("LOWER.TXT");
    ASSERT_NE(Start(), nullptr);
    // Selected in a different order from the one expected below, so the result shows that the
    // order of selection doesn't matter.
    for (const char* n : { "B.TXT", "A.EXE", "SUB" })
        Select(main->list1, n);
    Select(main->list2, "LOWER.TXT");
    FileEntry* a = Find(main->list1, "A.EXE");
    // DOS packs a date as years since 1980 from bit 9, the month from bit 5 and the day in the low
    // five bits. Here that is 13, 5 and 7, shown as May 7 1993.
    a->date = WORD(((1993 - 1980) << 9) | (5 << 5) | 7);
    // The low five bits of a DOS time count two-second steps, so 4 is shown as 8 seconds, and the
    // 29 used for B.TXT as 58.
    a->time = WORD((9 << 11) | (3 << 5) | 4);
    FileEntry* b = Find(main->list1, "B.TXT");
    // 127 is the largest year the seven bits hold, giving 2107. Month 0 doesn't exist and must
    // appear as a question mark.
    b->date = WORD(((2107 - 1980) << 9) | (0 << 5) | 31); // a damaged month
    b->time = WORD((23 << 11) | (59 << 5) | 29);
    for (int i = 0; i < 3; ++i)
        Answer(IDOK);
    Info();
    const std::vector<Shown> want = {
        { "Directory Informations", "SUB", "7 ", "1 files in 0 subdirectories", 1 },
        { "File Information", "A.EXE", "5 ", "May 7 1993 at 9h 3m 8s", 1 },
        { "File Information", "B.TXT", "1 234 567 ", "? 31 2107 at 23h 59m 58s", 1 },
    };
    EXPECT_EQ(shown, want); // LOWER.TXT is not shown
    // Nothing was refreshed or deselected.
    EXPECT_EQ(Find(main->list1, "A.EXE"), a);
    EXPECT_EQ(a->selected, 1);
}

TEST_F(InfoCommandTest, TheLowerPaneWhenTheUpperShowsNothing)
{
    MakeFile("A.TXT");
    MakeFile("B.TXT");
    ASSERT_NE(Start(), nullptr);
    main->list1.Grab(Find(main->list1, "A.TXT"), 1); // grabbed is not selected
    Select(main->list2, "A.TXT");
    Select(main->list2, "B.TXT");
    Answer(IDOK);
    Answer(IDOK);
    Info();
    EXPECT_EQ(ShownNames(), (Names { "A.TXT", "B.TXT" }));

    // Nothing selected anywhere: no dialog at all (the harness fails one).
    ClearSelections();
    main->list1.Grab(Find(main->list1, "B.TXT"), 1);
    shown.clear();
    Info();
    EXPECT_TRUE(shown.empty());
}

TEST_F(InfoCommandTest, CancelEndsTheCommand)
{
    MakeFile("A.TXT");
    MakeFile("B.TXT");
    MakeFolder("D1");
    MakeFolder("D2");
    ASSERT_NE(Start(), nullptr);
    struct Case {
        std::vector<const char*> upper;
        Names seen;
    };
    // Cancel on the first dialog, a file or a folder; the lower pane is
    // not shown after a Cancel either.
    const Case cases[] = {
        { { "A.TXT", "B.TXT", "D1" }, { "D1" } },
        { { "A.TXT", "B.TXT" }, { "A.TXT" } },
    };
    for (const Case& c : cases) {
        // The command leaves selections in place, so the previous case has to be cleared by hand.
        ClearSelections();
        for (const char* n : c.upper)
            Select(main->list1, n);
        Select(main->list2, "D2");
        shown.clear();
        // Only one answer is queued although more entries are selected, so a command that went on
        // after Cancel would open a dialog nobody answers.
        Answer(IDCANCEL);
        Info();
        EXPECT_EQ(ShownNames(), c.seen);
    }
    // Cancel on the second of three: the third is not shown.
    ClearSelections();
    for (const char* n : { "A.TXT", "B.TXT", "D1" })
        Select(main->list1, n);
    shown.clear();
    Answer(IDOK);
    Answer(IDCANCEL);
    Info();
    EXPECT_EQ(ShownNames(), (Names { "D1", "A.TXT" }));
}

TEST_F(InfoCommandTest, DriveEntriesAreSkipped)
{
    MakeFile("A.TXT");
    DosMapDrive('D', (root / "c").string(), DRIVE_REMOVABLE);
    WriteSettings(std::string(606, '\0')); // both panes show the drives
    ASSERT_NE(Start(), nullptr);
    // Makes sure that the upper pane really starts on the drive list, which the rest of the test
    // depends on.
    ASSERT_EQ(main->config.path1.Text(), "");
    Select(main->list1, "C");
    Select(main->list1, "D");
    Info(); // drives alone: nothing
    EXPECT_TRUE(shown.empty());

    // Skipped drives show nothing for the upper pane, so the lower one runs.
    main->config.path2 = support::PanePathOf("C:\\*.*");
    SendMessage(main->HWindow, WM_REFRESH, 0, 2);
    Select(main->list2, "A.TXT");
    Answer(IDOK);
    Info();
    EXPECT_EQ(ShownNames(), (Names { "A.TXT" }));
}

TEST_F(InfoCommandTest, TheFileDialogShowsTheEntrysOwnIconAndAttributes)
{
    MakeFile("NOTE.WRI", 3);
    ASSERT_NE(Start(), nullptr);
    ASSERT_EQ(DosSetAttributes("C:\\NOTE.WRI", FA_RDONLY | FA_HIDDEN), 0);
    // The attributes were changed after the start, so the list has to be read again before the
    // entry is taken from it.
    SendMessage(main->HWindow, WM_REFRESH, 0, 0);
    FileEntry* e = Find(main->list1, "NOTE.WRI");
    ASSERT_NE(e, nullptr);
    main->list1.Select(e, 1);
    // Answer records only texts, so this test queues its own action to look at the icon and the
    // check boxes.
    harness->QueueModal([&](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, 202), "Document");
        auto* button = dynamic_cast<TIconButton*>(TWindowsObject::FromHandle(GetDlgItem(dialog, 205)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->icon, e->icon);
        // The expected state of boxes 206 to 209 in order: with read-only and hidden set, 206 and
        // 208 are ticked.
        const LRESULT ticked[4] = { 1, 0, 1, 0 };
        for (int i = 0; i < 4; ++i) {
            HWND box = GetDlgItem(dialog, 206 + i);
            EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), ticked[i]) << 206 + i;
            EXPECT_FALSE(IsWindowEnabled(box)) << 206 + i;
        }
        support::Harness::Press(dialog, IDOK);
    });
    Info();
    // The host file is as it was: the boxes only display.
    WORD attrib = 0;
    ASSERT_EQ(DosGetAttributes("C:\\NOTE.WRI", &attrib), 0);
    // The mask leaves out other attribute bits, such as archive, which this test doesn't control.
    EXPECT_EQ(attrib & (FA_RDONLY | FA_HIDDEN | FA_SYSTEM), FA_RDONLY | FA_HIDDEN);
}

TEST_F(InfoCommandTest, FolderTotalsOfRealTrees)
{
    MakeFolder("EMPTY");
    MakeFile("ONESUB/S/A", 1);
    MakeFile("ONESUB/S/B", 2);
    MakeFile("ONESUB/S/C", 3);
    MakeFile("ONEFILE/F", 10);
    MakeFolder("DEEP/A/B");
    MakeFile("HIDDEN/.dot", 3);
    MakeFile("HIDDEN/SYS.BIN", 4);
    MakeFile("HIDDEN/RO.TXT", 5);
    MakeFile("LINKS/REAL.TXT", 5);
    MakeFile("OUTSIDE/BIG.BIN", 1000);
    fs::create_directory_symlink(root / "c" / "OUTSIDE", root / "c" / "LINKS" / "OUT");
    // LOOP points back at the folder that holds it, so a walk that followed links would go round
    // in circles.
    fs::create_directory_symlink(root / "c" / "LINKS", root / "c" / "LINKS" / "LOOP");
    fs::create_directory_symlink(root / "c" / "OUTSIDE", root / "c" / "TOOUT");
    MakeFolder("HUGE");
    MakeFile("HUGE/5GIB.BIN");
    // Sets the length without writing the data. The shift needs the wide type, since 5 << 30
    // doesn't fit in a 32-bit int.
    fs::resize_file(root / "c" / "HUGE" / "5GIB.BIN", uintmax_t(5) << 30);
    ASSERT_NE(Start(), nullptr);
    ASSERT_EQ(DosSetAttributes("C:\\HIDDEN\\SYS.BIN", FA_SYSTEM), 0);
    ASSERT_EQ(DosSetAttributes("C:\\HIDDEN\\RO.TXT", FA_RDONLY), 0);
    struct Case {
        const char* folder;
        const char* size;
        const char* counts;
    };
    // A nonzero size ends in a space while zero is a bare 0, and only "subdirectory" has a
    // singular form. LINKS counts REAL.TXT, OUT and LOOP as 3 files but adds only the 5 bytes of
    // REAL.TXT; HIDDEN adds 3 + 4 + 5 = 12, whatever the attributes.
    const Case cases[] = {
        { "EMPTY", "0", "0 files in 0 subdirectories" },
        { "ONESUB", "6 ", "3 files in 1 subdirectory" },
        { "ONEFILE", "10 ", "1 files in 0 subdirectories" },
        { "DEEP", "0", "0 files in 2 subdirectories" },
        { "HIDDEN", "12 ", "3 files in 0 subdirectories" },
        // Links inside count as one entry each and lead nowhere.
        { "LINKS", "5 ", "3 files in 0 subdirectories" },
        // A selected folder that is itself a link adds nothing either.
        { "TOOUT", "0", "0 files in 0 subdirectories" },
        { "HUGE", "5 368 709 120 ", "1 files in 0 subdirectories" },
    };
    // Kept to check that counting a folder doesn't change the path of the pane.
    const std::string path1 = main->config.path1.Text();
    for (const Case& c : cases) {
        Shown s = FolderInfo(c.folder);
        EXPECT_EQ(s.caption, "Directory Informations") << c.folder;
        EXPECT_EQ(s.name, c.folder);
        EXPECT_EQ(s.size, c.size) << c.folder;
        EXPECT_EQ(s.extra, c.counts) << c.folder;
        EXPECT_EQ(main->config.path1.Text(), path1) << c.folder;
    }
    EXPECT_EQ(harness->Backend().systemCursor, host::SystemCursor::Arrow);
}

TEST_F(InfoCommandTest, AFiveGibFileShowsItsWholeSize)
{
    MakeFile("5GIB.BIN");
    fs::resize_file(root / "c" / "5GIB.BIN", uintmax_t(5) << 30);
    ASSERT_NE(Start(), nullptr);
    Select(main->list1, "5GIB.BIN");
    Answer(IDOK);
    Info();
    ASSERT_EQ(shown.size(), 1u);
    // The size needs more than 32 bits; cut to 32 it would read 1 073 741 824.
    EXPECT_EQ(shown[0].size, "5 368 709 120 ");
}

TEST_F(InfoCommandTest, TheInfoButtonOfThePaneRunsTheCommand)
{
    MakeFile("A.TXT");
    ASSERT_NE(Start(), nullptr);
    Select(main->list2, "A.TXT");
    Answer(IDOK);
    // The click itself runs the command, so the answer is queued beforehand. Info isn't used here,
    // which is why the busy flag is checked again below.
    harness->Click(main->buttons[BUTTON_INFO][1]->HWindow, 8, 8);
    EXPECT_EQ(ShownNames(), (Names { "A.TXT" }));
    EXPECT_EQ(main->busy, 0);
    EXPECT_EQ(harness->Backend().systemCursor, host::SystemCursor::Arrow);
}

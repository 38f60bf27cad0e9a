// The Delete command in the real main window: which pane's selection goes,
// the confirmation and its fields, refusals before anything changes, the
// rescan after a completed delete and none after a stop.
#include "op_app_fixture.h"

namespace fs = std::filesystem;

namespace {

// Expected buttons are a bit mask in which the bit at a button's ID is set.
constexpr UINT OK_ONLY = 1u << IDOK;

// SendMessage returns after the window has handled the command, so answers must be queued before
// this call and the results can be checked right after it.
void Delete(TFilerWindow* main) { SendMessage(main->HWindow, WM_COMMAND, CM_DELETE, 0); }

} // namespace

// Both panes have a selection, and the upper one is used. The lower pane's B.TXT stays on disk and
// keeps its selection.
TEST_F(OpAppTest, TheUpperSelectionGoesFirst)
{
    MakeFile("A.TXT", 3);
    MakeFile("B.TXT", 4);
    MakeFile("DIR/X.TXT", 5);
    MakeFile("DIR/SUB/Y.TXT", 6);
    ASSERT_NE(Start(), nullptr);
    Choose(main->list1, "A.TXT");
    Choose(main->list1, "DIR");
    Choose(main->list1, "B.TXT", &FileEntry::grabbed); // grabbed plays no part
    Choose(main->list2, "B.TXT");
    Answer(IDOK);
    Delete(main);

    // The recorded text holds path, files and folders. A.TXT, X.TXT and Y.TXT make 3 files; DIR
    // and SUB make 2 folders.
    EXPECT_EQ(shown, (std::vector<ShownBox> { { "Confirm Operation", "C:|3|2", OK_CANCEL } }));
    EXPECT_EQ(busyAtBox, std::vector<int> { 1 });
    EXPECT_EQ(waitAtBox, std::vector<bool> { false }); // the arrow while the dialog is up
    EXPECT_EQ(GetCursor(), main->arrowCursor);
    EXPECT_FALSE(fs::exists(root / "c/A.TXT"));
    EXPECT_FALSE(fs::exists(root / "c/DIR"));
    EXPECT_TRUE(fs::exists(root / "c/B.TXT"));
    EXPECT_EQ(Names(main->list1), (std::vector<std::string> { "B.TXT" }));
    EXPECT_EQ(Names(main->list2, &FileEntry::selected), (std::vector<std::string> { "B.TXT" }));
    EXPECT_EQ(main->busy, 0);
}

// Nothing is chosen in the upper pane, so the command falls to the lower one. Cancel must leave
// the file and the list alone; with confirmDelete at 0 the file goes without a box.
TEST_F(OpAppTest, TheLowerSelectionAfterCancelOrNoQuestion)
{
    struct Case {
        int16_t confirm;
        int answer;
        bool gone;
    };
    for (Case c : { Case { 1, IDCANCEL, false }, Case { 0, 0, true } }) {
        SCOPED_TRACE(c.confirm);
        MakeFolder("SUB");
        MakeFile("SUB/F.TXT", 1);
        ASSERT_NE(Start(), nullptr);
        ShowPanes("C:\\*.*", "C:\\SUB\\*.*");
        main->config.confirmDelete = c.confirm;
        Choose(main->list2, "F.TXT");
        shown.clear();
        // An answer of 0 means that no box is expected, so none is queued.
        if (c.answer)
            Answer(c.answer);
        Delete(main);
        EXPECT_EQ(shown.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(shown[0].text, "C:\\SUB|1|0");
        }
        EXPECT_EQ(fs::exists(root / "c/SUB/F.TXT"), !c.gone);
        EXPECT_EQ(Names(main->list2).empty(), c.gone);
        EXPECT_EQ(main->busy, 0);
    }
}

TEST_F(OpAppTest, ADriveEntryGoesOnlyOnARemovableDisk)
{
    std::filesystem::create_directories(root / "usb/SUB");
    MakeFile("KEEP.TXT", 1);
    std::ofstream(root / "usb/A.TXT") << "a";
    std::ofstream(root / "usb/SUB/B.TXT") << "b";
    DosMapDrive('A', (root / "usb").string(), DRIVE_REMOVABLE);
    ASSERT_NE(Start(), nullptr);
    ShowPanes("", "C:\\*.*");

    // The fixed drive C: holds the home folder; nothing changes, nothing is asked.
    Choose(main->list1, "C");
    // A is chosen along with C, so the refusal of C has to stop the whole command before anything
    // on A is deleted.
    Choose(main->list1, "A");
    Answer(IDOK);
    Delete(main);
    EXPECT_EQ(shown,
        (std::vector<ShownBox> {
            { "Delete Error", "Drive C : is not a removable disk Its content cannot be deleted", OK_ONLY } }));
    // Busy is still 0 at this box, unlike at the confirmation, because the refusal comes before
    // the operation starts.
    EXPECT_EQ(busyAtBox, std::vector<int> { 0 });
    EXPECT_TRUE(fs::exists(root / "usb/A.TXT"));
    EXPECT_TRUE(fs::exists(root / "c/KEEP.TXT"));
    EXPECT_EQ(main->busy, 0);

    // The removable drive alone: the confirmation with an empty path, then
    // its root is emptied and stays.
    shown.clear();
    ShowPanes("", "C:\\*.*");
    Choose(main->list1, "A");
    Answer(IDOK);
    Delete(main);
    // The two folders are the drive entry itself and SUB; the files are A.TXT and B.TXT.
    EXPECT_EQ(shown, (std::vector<ShownBox> { { "Confirm Operation", "|2|2", OK_CANCEL } }));
    EXPECT_TRUE(fs::is_directory(root / "usb"));
    EXPECT_TRUE(fs::is_empty(root / "usb"));
    EXPECT_TRUE(fs::exists(root / "c/KEEP.TXT"));
}

// Keeping RO.TXT means that folder A cannot be removed, and this failure ends the command before
// it reaches B.TXT. X.TXT, in the same folder, is already gone by then.
TEST_F(OpAppTest, AStopLeavesThePaneUnread)
{
    MakeFile("A/RO.TXT", 1);
    MakeFile("A/X.TXT", 1);
    MakeFile("B.TXT", 1);
    ASSERT_NE(Start(), nullptr);
    ASSERT_EQ(DosSetAttributes("C:\\A\\RO.TXT", FA_RDONLY), 0);
    // Without the confirmation, the first queued answer goes to the read-only question and the
    // second to the error box.
    main->config.confirmDelete = 0;
    Choose(main->list1, "A");
    Choose(main->list1, "B.TXT");
    Answer(IDNO);
    Answer(IDOK);
    Delete(main);
    EXPECT_EQ(shown,
        (std::vector<ShownBox> { { "Delete Warning", "file : RO.TXT is read only Do you really want to delete it ?",
                                     (1u << IDYES) | (1u << IDNO) },
            { "Delete Error", "Directory cannot be deleted", OK_ONLY } }));
    EXPECT_EQ(busyAtBox, (std::vector<int> { 1, 1 }));
    // The wait cursor stays on during these boxes, whereas the confirmation shows the arrow.
    EXPECT_EQ(waitAtBox, (std::vector<bool> { true, true }));
    EXPECT_EQ(GetCursor(), main->arrowCursor);
    EXPECT_TRUE(fs::exists(root / "c/A/RO.TXT"));
    EXPECT_FALSE(fs::exists(root / "c/A/X.TXT"));
    EXPECT_TRUE(fs::exists(root / "c/B.TXT"));
    EXPECT_EQ(Names(main->list1), (std::vector<std::string> { "A", "B.TXT" })); // not read again
    EXPECT_EQ(main->busy, 0);
}

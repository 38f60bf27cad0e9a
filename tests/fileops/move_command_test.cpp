// The move by a right drag in the real main window: the confirmation and
// the questions in their order, both panes read again after a completed
// move, refusals before anything changes, drive entries of the lower pane
// left out.
#include "op_app_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each mask holds one bit per button, placed at the button's id, so the boxes recorded in shown
// compare as plain numbers: OK_ONLY is 1 << 1 = 2, and YES_NO is 64 + 128 = 192.
constexpr UINT OK_ONLY = 1u << IDOK;
constexpr UINT YES_NO = (1u << IDYES) | (1u << IDNO);

// SendMessage returns only after the whole move has run, boxes included, so every Answer must be
// queued before Drop. Pane 1 moves out of list1 and pane 2 out of list2.
void Drop(TFilerWindow* main, WPARAM pane) { SendMessage(main->HWindow, WM_DROPMOVE, pane, 0); }

} // namespace

TEST_F(OpAppTest, AMoveAsksInOrderAndReadsBothPanesAgain)
{
    // The four sizes all differ, so a size alone tells later which file lies at a place.
    MakeFile("A.TXT", 1);
    MakeFile("EXIST.TXT", 2);
    MakeFile("RO.TXT", 3);
    MakeFile("DST/EXIST.TXT", 4);
    ASSERT_NE(Start(), nullptr);
    ASSERT_EQ(DosSetAttributes("C:\\RO.TXT", FA_RDONLY), 0);
    ShowPanes("C:\\*.*", "C:\\DST\\*.*");
    // One entry is grabbed and two are only selected; the 3 in the confirmation shows that both
    // kinds take part.
    Choose(main->list1, "A.TXT", &FileEntry::grabbed);
    Choose(main->list1, "EXIST.TXT");
    Choose(main->list1, "RO.TXT");
    Answer(IDOK);
    Answer(IDNO); // keep the destination's EXIST.TXT
    Answer(IDNO); // keep the read-only source
    Drop(main, 1);

    EXPECT_EQ(shown,
        (std::vector<ShownBox> { { "Confirm Operation", "Move|C:|C:\\DST|3|0", OK_CANCEL },
            { "Copy Warning", "File EXIST.TXT already exist ! Overwrite ?", YES_NO },
            { "Delete Warning", "file : RO.TXT is read only Do you really want to delete it ?", YES_NO } }));
    EXPECT_EQ(busyAtBox, (std::vector<int> { 1, 1, 1 }));
    // The hourglass is not up yet at the confirmation, but it is at the questions asked while
    // files are being moved.
    EXPECT_EQ(waitAtBox, (std::vector<bool> { false, true, true }));
    EXPECT_EQ(GetCursor(), main->arrowCursor);
    EXPECT_FALSE(fs::exists(root / "c/A.TXT"));
    EXPECT_EQ(Slurp(root / "c/DST/A.TXT"), "x");
    EXPECT_EQ(fs::file_size(root / "c/EXIST.TXT"), 2u);
    // Size 4 is the destination's own file and size 2 above is the source's, so answering No
    // changed neither.
    EXPECT_EQ(fs::file_size(root / "c/DST/EXIST.TXT"), 4u);
    EXPECT_EQ(fs::file_size(root / "c/RO.TXT"), 3u);
    // The copy is complete before the question about deleting the source, so a No there leaves
    // RO.TXT in both places.
    EXPECT_EQ(fs::file_size(root / "c/DST/RO.TXT"), 3u);
    // Both panes read again; nothing is grabbed, the selection stays.
    EXPECT_EQ(Names(main->list1), (std::vector<std::string> { "DST", "EXIST.TXT", "RO.TXT" }));
    EXPECT_EQ(Names(main->list2), (std::vector<std::string> { "A.TXT", "EXIST.TXT", "RO.TXT" }));
    EXPECT_TRUE(Names(main->list1, &FileEntry::grabbed).empty());
    EXPECT_EQ(main->busy, 0);
}

TEST_F(OpAppTest, IntoItselfOrAFixedDriveIsRefused)
{
    MakeFile("A/B/F.TXT", 1);
    ASSERT_NE(Start(), nullptr);
    ShowPanes("C:\\*.*", "C:\\A\\B\\*.*");
    Choose(main->list1, "A", &FileEntry::grabbed);
    // This OK answers the error box. As only one box is recorded, the refusal comes before any
    // confirmation.
    Answer(IDOK);
    Drop(main, 1);
    EXPECT_EQ(shown,
        (std::vector<ShownBox> { { "Move Error", "Cannot move C:\\A into itself No move performed", OK_ONLY } }));
    EXPECT_TRUE(fs::exists(root / "c/A/B/F.TXT"));
    EXPECT_EQ(main->busy, 0);

    shown.clear();
    // An empty pane path lists the drives, so the "C" chosen next is a drive entry and not a
    // folder.
    ShowPanes("", "C:\\A\\*.*");
    Choose(main->list1, "C", &FileEntry::grabbed);
    Answer(IDOK);
    Drop(main, 1);
    EXPECT_EQ(shown,
        (std::vector<ShownBox> {
            { "Move Error", "Drive C : is not a removable disk Its content cannot be moved", OK_ONLY } }));
    EXPECT_TRUE(fs::exists(root / "c/A/B/F.TXT"));
}

TEST_F(OpAppTest, ARemovableDriveMovesFromTheUpperPaneOnly)
{
    fs::create_directories(root / "usb/SUB");
    std::ofstream(root / "usb/A.TXT") << "a";
    std::ofstream(root / "usb/SUB/B.TXT") << "b";
    DosMapDrive('A', (root / "usb").string(), DRIVE_REMOVABLE);
    MakeFolder("DST");
    ASSERT_NE(Start(), nullptr);
    // With both confirmations off a good run shows no box, so no answer is queued in this test.
    main->config.confirmCopy = 0;
    main->config.confirmDelete = 0;

    // From the lower pane the drive entry takes no part.
    ShowPanes("C:\\DST\\*.*", "");
    Choose(main->list2, "A", &FileEntry::grabbed);
    Drop(main, 2);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(fs::exists(root / "usb/SUB/B.TXT"));
    EXPECT_TRUE(fs::is_empty(root / "c/DST"));

    ShowPanes("", "C:\\DST\\*.*");
    Choose(main->list1, "A", &FileEntry::grabbed);
    Drop(main, 1);
    EXPECT_TRUE(shown.empty());
    // The drive's root folder itself must remain: is_empty would throw for a path that is gone.
    EXPECT_TRUE(fs::is_empty(root / "usb"));
    EXPECT_EQ(Slurp(root / "c/DST/A.TXT"), "a");
    EXPECT_EQ(Slurp(root / "c/DST/SUB/B.TXT"), "b");
    EXPECT_EQ(Names(main->list2), (std::vector<std::string> { "SUB", "A.TXT" }));
}

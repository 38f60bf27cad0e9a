// The pane's mouse handling: clicks and selections, drags and drops, the
// double-clicks and their program starts, the argument dialog.
#include "pane/filer_pane.h"
#include "platform/kernel/kernel.h"
#include "platform/owl/input_dialog.h"
#include "platform/win/user.h"
#include "tests/app/app_fixture.h"
#include "tests/support/entries.h"
#include "tests/support/message_log.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using support::Sent;

// What a pane may send its main window about the mouse.
const std::vector<UINT> PANE_NOTES = { WM_CLEARSELECTION, WM_REFRESH, WM_UPDATEMENU, WM_DROPCOPY, WM_DROPMOVE };

// Cell centres of items 1, 2 and 3 (a pane of the default layout is wide
// enough for several columns).
constexpr int ITEM_X[] = { 0, 55, 165, 275 };
constexpr int ITEM_Y = 26;
constexpr int EMPTY_X = 10, EMPTY_Y = 10;

class PaneMouseTest : public RecordedStartsTest {
protected:
    // A.TXT, B.TXT, C.TXT in C:\, both panes there; the drops recorded.
    void StartThree()
    {
        MakeFile("A.TXT");
        MakeFile("B.TXT");
        MakeFile("C.TXT");
        ASSERT_NE(Start(), nullptr);
        SetClientSize(600, 361);
        SpyDrops();
    }
    void SpyDrops()
    {
        main->On(WM_DROPCOPY, [this](TMessage& m) { drops.push_back({ WM_DROPCOPY, m.WParam, m.LParam }); });
        main->On(WM_DROPMOVE, [this](TMessage& m) { drops.push_back({ WM_DROPMOVE, m.WParam, m.LParam }); });
    }
    HWND Upper() { return main->pane1->HWindow; }
    HWND Lower() { return main->pane2->HWindow; }
    std::string HostPath(const std::string& rel) { return (root / "c" / rel).string(); }
    void MakeScript(const std::string& rel)
    {
        std::filesystem::create_directories((root / "c" / rel).parent_path());
        std::ofstream(root / "c" / rel) << "#!/bin/sh\nexit 0\n";
        ::chmod((root / "c" / rel).c_str(), 0755);
    }

    struct Drop {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const Drop&) const = default;
    };
    std::vector<Drop> drops;
};

} // namespace

TEST_F(PaneMouseTest, ClickSelectsOneEntryInBothPanes)
{
    StartThree();
    main->list1.Select(Find(main->list1, "C.TXT"), 1);
    main->list2.Select(Find(main->list2, "B.TXT"), 1);
    support::MessageLog log({ main->HWindow });
    harness->Click(Upper(), ITEM_X[1], ITEM_Y);
    // Both panes cleared, then the upper pane repainted and the menu updated.
    EXPECT_EQ(
        log.Mismatch({ Sent(WM_CLEARSELECTION, 0, 0), Sent(WM_REFRESH, 1, 0), Sent(WM_UPDATEMENU, 0, 0) }, PANE_NOTES),
        "");
    EXPECT_EQ(SelectedNames(main->list1), Strings { "A.TXT" });
    EXPECT_EQ(SelectedNames(main->list2), Strings {});
    EXPECT_EQ(main->pane1->tracking, 0);
    EXPECT_EQ(GetCapture(), HWND());
    // The frame is on screen after the repaint.
    EXPECT_EQ(harness->Pixel(Upper(), 50, 5), RGB(0, 0, 0));
    EXPECT_TRUE(drops.empty());
}

TEST_F(PaneMouseTest, ShiftClickTogglesAndClearsOnlyTheOtherPane)
{
    StartThree();
    struct Case {
        uint16_t mods;
        Strings upper; // after clicking B.TXT with A.TXT and B.TXT selected
        LPARAM cleared; // the panes WM_CLEARSELECTION names
    };
    const Case cases[] = {
        { host::kShift, Strings { "A.TXT" }, 2 },
        { uint16_t(host::kShift | host::kControl), Strings { "B.TXT" }, 0 }, // a plain click
        { host::kControl, Strings { "B.TXT" }, 0 },
    };
    for (const Case& c : cases) {
        main->list1.Select(Find(main->list1, "A.TXT"), 1);
        main->list1.Select(Find(main->list1, "B.TXT"), 1);
        main->list2.Select(Find(main->list2, "C.TXT"), 1);
        harness->Advance(1000); // not a double-click with the last one
        support::MessageLog log({ main->HWindow });
        harness->Click(Upper(), ITEM_X[2], ITEM_Y, host::kLeft, c.mods);
        EXPECT_EQ(log.Mismatch({ Sent(WM_CLEARSELECTION, 0, c.cleared), Sent(WM_REFRESH, 1, 0), Sent(WM_UPDATEMENU) },
                      PANE_NOTES),
            "")
            << c.mods;
        EXPECT_EQ(SelectedNames(main->list1), c.upper) << c.mods;
        EXPECT_EQ(SelectedNames(main->list2), Strings {}) << c.mods;
    }
    // Shift on an unselected entry adds it.
    harness->Advance(1000);
    harness->Click(Upper(), ITEM_X[3], ITEM_Y, host::kLeft, host::kShift);
    EXPECT_EQ(SelectedNames(main->list1), (Strings { "B.TXT", "C.TXT" }));
    // The pressed entry stays grabbed after a Shift-click took its selection.
    harness->Advance(1000);
    harness->Click(Upper(), ITEM_X[3], ITEM_Y, host::kLeft, host::kShift);
    EXPECT_EQ(Find(main->list1, "C.TXT")->selected, 0);
    EXPECT_EQ(Find(main->list1, "C.TXT")->grabbed, 1);
}

TEST_F(PaneMouseTest, EmptySpaceClearsOnLeftAndNothingOnRight)
{
    StartThree();
    main->list1.Select(Find(main->list1, "A.TXT"), 1);
    main->list2.Select(Find(main->list2, "B.TXT"), 1);
    support::MessageLog log({ main->HWindow });
    harness->Click(Upper(), EMPTY_X, EMPTY_Y, host::kRight);
    EXPECT_EQ(SelectedNames(main->list1), Strings { "A.TXT" });
    EXPECT_EQ(SelectedNames(main->list2), Strings { "B.TXT" });
    harness->Click(Upper(), ITEM_X[2], ITEM_Y, host::kRight); // a right click changes nothing either
    EXPECT_EQ(SelectedNames(main->list1), Strings { "A.TXT" });
    EXPECT_EQ(log.Mismatch({}, PANE_NOTES), "");
    harness->Click(Upper(), EMPTY_X, EMPTY_Y);
    EXPECT_EQ(
        log.Mismatch({ Sent(WM_CLEARSELECTION, 0, 0), Sent(WM_REFRESH, 1, 0), Sent(WM_UPDATEMENU, 0, 0) }, PANE_NOTES),
        "");
    EXPECT_EQ(SelectedNames(main->list1), Strings {});
    EXPECT_EQ(SelectedNames(main->list2), Strings {});
    EXPECT_EQ(GetCapture(), HWND()); // a press on no entry captures nothing
    EXPECT_TRUE(drops.empty());
}

TEST_F(PaneMouseTest, DragsDropOnlyOutsideThePane)
{
    StartThree();
    RECT client;
    GetClientRect(Upper(), &client);
    struct Case {
        HWND pane;
        int button;
        POINT release; // in the pane's client coordinates
        std::vector<Drop> expect;
    };
    RECT lower = ChildRect(main->pane2), upper = ChildRect(main->pane1);
    POINT overLower { 50, lower.top - upper.top + 30 };
    const Case cases[] = {
        { Upper(), host::kLeft, overLower, { { WM_DROPCOPY, 1, 0 } } },
        { Upper(), host::kLeft, { 5, -25 }, { { WM_DROPCOPY, 1, 0 } } }, // over the toolbar
        { Upper(), host::kLeft, { -100, 10 }, { { WM_DROPCOPY, 1, 0 } } }, // outside the main window
        { Upper(), host::kLeft, { client.right + 1, 10 }, { { WM_DROPCOPY, 1, 0 } } },
        { Upper(), host::kLeft, { client.right, client.bottom }, {} }, // exactly on the edge
        { Upper(), host::kLeft, { 200, 30 }, {} },
        { Lower(), host::kLeft, { 50, -60 }, { { WM_DROPCOPY, 2, 0 } } },
        { Upper(), host::kRight, overLower, { { WM_DROPMOVE, 1, 0 } } },
        { Upper(), host::kRight, { 200, 30 }, {} },
        { Lower(), host::kRight, { 50, -60 }, { { WM_DROPMOVE, 2, 0 } } },
    };
    for (const Case& c : cases) {
        drops.clear();
        SendMessage(main->HWindow, WM_CLEARSELECTION, 0, 0);
        for (EntryList* l : { &main->list1, &main->list2 })
            l->Select(Find(*l, "C.TXT"), 1);
        harness->Advance(1000);
        support::MessageLog log({ main->HWindow });
        harness->MouseDown(c.pane, ITEM_X[1], ITEM_Y, c.button);
        harness->MouseMove(c.pane, ITEM_X[1] + 20, ITEM_Y + 5);
        harness->MouseMove(c.pane, c.release.x, c.release.y);
        harness->MouseUp(c.pane, c.release.x, c.release.y, c.button);
        std::string what = std::to_string(c.release.x) + "," + std::to_string(c.release.y);
        EXPECT_EQ(drops, c.expect) << what;
        // The release sends the drop alone: no clearing, no repaint.
        std::vector<support::Expected> sequence;
        for (const Drop& d : c.expect)
            sequence.push_back(Sent(d.message, d.wParam, d.lParam));
        EXPECT_EQ(log.Mismatch(sequence, PANE_NOTES), "") << what;
        EXPECT_EQ(GetCapture(), HWND()) << what;
        EntryList& list = c.pane == Upper() ? main->list1 : main->list2;
        // The drag carries the selection and the dragged entry; none of it
        // is cleared by the release.
        EXPECT_EQ(SelectedNames(list), Strings { "C.TXT" }) << what;
        EXPECT_EQ(Find(list, "A.TXT")->grabbed, 1) << what;
    }
}

TEST_F(PaneMouseTest, RescanDuringAPressForgetsThePress)
{
    StartThree();
    harness->MouseDown(Upper(), ITEM_X[1], ITEM_Y);
    ASSERT_NE(main->pane1->grabbedEntry, nullptr);
    SendMessage(main->HWindow, WM_REFRESH, 0, 0); // the watch's rescan
    EXPECT_EQ(main->pane1->grabbedEntry, nullptr);
    harness->MouseUp(Upper(), ITEM_X[1], ITEM_Y);
    EXPECT_EQ(SelectedNames(main->list1), Strings {});
    EXPECT_EQ(main->pane1->tracking, 0);
    EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(PaneMouseTest, DoubleClickOpensFoldersAndDrives)
{
    MakeFolder("DOCS");
    MakeFile("DOCS/README.TXT");
    MakeFile("A.TXT");
    std::filesystem::create_directories(root / "a");
    DosMapDrive('A', (root / "a").string(), DRIVE_REMOVABLE);
    std::ofstream(root / "a" / "ON_A.TXT") << "a";
    ASSERT_NE(Start(), nullptr);
    SetClientSize(600, 361);
    main->list2.Select(Find(main->list2, "A.TXT"), 1);
    support::MessageLog log({ main->HWindow });
    harness->DoubleClick(Upper(), ITEM_X[1], ITEM_Y); // DOCS comes first
    // The first click selects; the second press opens the folder (a rescan
    // of the upper pane alone), and its release clears as a click on no
    // entry does.
    EXPECT_EQ(log.Mismatch(
                  { Sent(WM_CLEARSELECTION, 0, 0), Sent(WM_REFRESH, 1, 0), Sent(WM_UPDATEMENU), Sent(WM_REFRESH, 0, 1),
                      Sent(WM_UPDATEMENU), Sent(WM_CLEARSELECTION, 0, 0), Sent(WM_REFRESH, 1, 0), Sent(WM_UPDATEMENU) },
                  PANE_NOTES),
        "");
    EXPECT_EQ(main->config.path1.Text(), "C:\\DOCS\\*.*");
    ASSERT_EQ(main->list1.Count(), 1);
    EXPECT_STREQ(main->list1.At(1)->name, "README.TXT");
    // Nothing is selected after a left double-click, in either pane.
    EXPECT_EQ(SelectedNames(main->list1), Strings {});
    EXPECT_EQ(SelectedNames(main->list2), Strings {});
    EXPECT_EQ(main->config.path2.Text(), "C:\\*.*");

    // The drives view: drive A comes first.
    main->config.path1 = PanePath();
    SendMessage(main->HWindow, WM_REFRESH, 0, 1);
    harness->DoubleClick(Upper(), ITEM_X[1], ITEM_Y);
    EXPECT_EQ(main->config.path1.Text(), "A:\\*.*");
    ASSERT_EQ(main->list1.Count(), 1);
    EXPECT_STREQ(main->list1.At(1)->name, "ON_A.TXT");
    EXPECT_TRUE(starts.empty());
}

TEST_F(PaneMouseTest, DoubleClickOnAFolderAtTheLengthLimitDoesNothing)
{
    MakeFolder("DOCS");
    ASSERT_NE(Start(), nullptr);
    SetClientSize(600, 361);
    // A 280-character pane path; the list itself is what C:\ holds.
    std::string longPath = "C:\\" + std::string(273, 'X') + "\\*.*";
    ASSERT_EQ(longPath.size(), 280u);
    main->config.path1 = support::PanePathOf(longPath.c_str());
    harness->DoubleClick(Upper(), ITEM_X[1], ITEM_Y);
    EXPECT_EQ(main->config.path1.Text(), longPath);
}

TEST_F(PaneMouseTest, DoubleClickStartsAProgramInItsFolder)
{
    MakeFolder("TOOLS");
    MakeScript("TOOLS/RUN.BAT");
    ASSERT_NE(Start(), nullptr);
    SetClientSize(600, 361);
    main->config.path1 = support::PanePathOf("C:\\TOOLS\\*.*");
    SendMessage(main->HWindow, WM_REFRESH, 0, 1);
    harness->DoubleClick(Upper(), ITEM_X[1], ITEM_Y);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].argv, std::vector<std::string> { HostPath("TOOLS/RUN.BAT") });
    EXPECT_EQ(starts[0].cwd, HostPath("TOOLS"));
    char cwd[300] = {};
    DosGetCurDir(0, cwd, sizeof cwd);
    EXPECT_STREQ(cwd, "C:\\TOOLS");
    EXPECT_EQ(SelectedNames(main->list1), Strings {});
}

TEST_F(PaneMouseTest, DoubleClickReallyStartsAScript)
{
    // The one real start: a script that writes its arguments to a file in
    // its current folder, which must be the program's own folder.
    MakeFolder("TOOLS");
    std::ofstream(root / "c" / "TOOLS" / "RUN.BAT") << "#!/bin/sh\necho \"ran $*\" > ran.out\n";
    ::chmod((root / "c" / "TOOLS" / "RUN.BAT").c_str(), 0755);
    kernel::SetSpawnHook(nullptr);
    ASSERT_NE(Start(), nullptr);
    SetClientSize(600, 361);
    main->config.path1 = support::PanePathOf("C:\\TOOLS\\*.*");
    SendMessage(main->HWindow, WM_REFRESH, 0, 1);
    harness->DoubleClick(Upper(), ITEM_X[1], ITEM_Y);
    std::filesystem::path out = root / "c" / "TOOLS" / "ran.out";
    std::string text;
    for (int i = 0; i < 500 && text.empty(); ++i) {
        ::usleep(10000);
        std::ifstream in(out);
        std::getline(in, text);
    }
    EXPECT_EQ(text, "ran ");
}

TEST_F(PaneMouseTest, DoubleClickOnAnotherFileAsksForNotepad)
{
    MakeFolder("DOCS");
    MakeFile("DOCS/README.TXT", 10);
    std::ofstream(root / "config" / "tarvolin" / "programs.ini") << "[programs]\nnotepad = /bin/true --editor\n";
    ASSERT_NE(Start(), nullptr);
    SetClientSize(600, 361);
    main->config.path1 = support::PanePathOf("C:\\DOCS\\*.*");
    SendMessage(main->HWindow, WM_REFRESH, 0, 1);
    std::string text;
    for (int answer : { IDNO, IDYES }) {
        harness->QueueModal([&, answer](HWND box) {
            text = support::Harness::Describe(box);
            support::Harness::Press(box, answer);
        });
        harness->DoubleClick(Upper(), ITEM_X[1], ITEM_Y);
        EXPECT_EQ(harness->PendingModalActions(), 0u);
        EXPECT_EQ(harness->ModalCaptions().back(), "Tarvolin Confirmation");
        EXPECT_NE(text.find("Display the selected item with Notepad? (Do NOT answer Yes if this is not a text file)"),
            std::string::npos)
            << text;
        EXPECT_EQ(starts.size(), answer == IDYES ? 1u : 0u);
    }
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(starts[0].argv.size(), 3u);
    EXPECT_EQ(starts[0].argv[1], "--editor");
    EXPECT_EQ(starts[0].argv[2], HostPath("DOCS/README.TXT"));
    EXPECT_EQ(SelectedNames(main->list1), Strings {});
}

TEST_F(PaneMouseTest, RightDoubleClickAsksForArgumentsAndKeepsThem)
{
    MakeScript("RUN.BAT");
    MakeScript("TWO.COM");
    MakeFile("X.TXT");
    ASSERT_NE(Start(), nullptr);
    SetClientSize(600, 361);
    ArgumentBuffer()[0] = 0;
    std::vector<std::string> offered, prompts;
    auto answer = [&](const std::string& typed, int id) {
        harness->QueueModal([&, typed, id](HWND dlg) {
            char text[200] = {};
            GetDlgItemText(dlg, ID_INPUT, text, sizeof text);
            offered.push_back(text);
            GetDlgItemText(dlg, ID_PROMPT, text, sizeof text);
            prompts.push_back(text);
            if (!typed.empty())
                SetDlgItemText(dlg, ID_INPUT, typed.c_str());
            support::Harness::Press(dlg, id);
        });
    };
    answer("one two", IDOK);
    harness->DoubleClick(Upper(), ITEM_X[1], ITEM_Y, host::kRight); // RUN.BAT
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].argv, (std::vector<std::string> { HostPath("RUN.BAT"), "one", "two" }));
    EXPECT_EQ(harness->ModalCaptions().back(), "Execute");

    // Offered again for another program; Cancel starts nothing.
    answer("", IDCANCEL);
    harness->DoubleClick(Upper(), ITEM_X[2], ITEM_Y, host::kRight); // TWO.COM
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EQ(offered, (std::vector<std::string> { "", "one two" }));
    EXPECT_EQ(prompts, (std::vector<std::string> { "Enter Arguments for RUN.BAT", "Enter Arguments for TWO.COM" }));

    // Not a program: no dialog at all (an unexpected one fails the test).
    harness->DoubleClick(Upper(), ITEM_X[3], ITEM_Y, host::kRight);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_EQ(harness->ModalCaptions().size(), 2u);
}

TEST_F(PaneMouseTest, CommandLinesThatWouldNotFitAreNotStarted)
{
    MakeScript("RUN.BAT");
    ASSERT_NE(Start(), nullptr);
    SetClientSize(600, 361);
    // The argument, path and name lengths add up to 290 or more.
    harness->QueueModal([](HWND dlg) {
        SetDlgItemText(dlg, ID_INPUT, std::string(149, 'a').c_str());
        support::Harness::Press(dlg, IDOK);
    });
    std::string longPath = "C:\\" + std::string(130, 'X') + "\\*.*";
    main->config.path1 = support::PanePathOf(longPath.c_str());
    harness->DoubleClick(Upper(), ITEM_X[1], ITEM_Y, host::kRight);
    EXPECT_TRUE(starts.empty());
}

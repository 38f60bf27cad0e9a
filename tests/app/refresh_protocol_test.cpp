// The private messages, the menu rule and the drive watch on the test clock.
#include "pane/filer_pane.h"
#include "platform/win/user.h"
#include "platform/win/window.h"
#include "tests/app/app_fixture.h"
#include "tests/support/entries.h"
#include "tests/support/message_log.h"
#include "tests/support/step_gate.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using support::Posted;
using support::Sent;

class RefreshTest : public AppTest {
protected:
    bool Enabled(UINT id) { return !(MenuState(id) & (MF_GRAYED | MF_DISABLED)); }
    // A file that takes clusters, flushed so the free space shows it.
    void WriteBig(const std::string& rel)
    {
        std::ofstream out(root / "c" / rel, std::ios::binary);
        std::string block(1 << 20, 'x');
        for (int i = 0; i < 4; ++i)
            out << block;
        out.flush();
        out.close();
        ::sync();
    }
    void Background()
    {
        harness->Deactivate();
        harness->Pump();
    }
    void Foreground()
    {
        harness->Activate(main->HWindow);
        harness->Pump();
    }
};

} // namespace

TEST_F(RefreshTest, RepaintOnlyLeavesTheListsAndTheUpperPane)
{
    MakeFile("A.TXT");
    ASSERT_NE(Start(), nullptr);
    HWND upper = main->pane1->HWindow, lower = main->pane2->HWindow;
    // Selection flags set behind the panes' backs: only a repainted pane
    // shows them.
    main->list1.Select(Find(main->list1, "A.TXT"), 1);
    main->list2.Select(Find(main->list2, "A.TXT"), 1);
    MakeFile("B.TXT");
    support::MessageLog log({ main->HWindow });
    SendMessage(main->HWindow, WM_REFRESH, 1, 2);
    EXPECT_EQ(log.Mismatch({ Sent(WM_REFRESH, 1, 2), Sent(WM_UPDATEMENU, 0, 0) }), "");
    EXPECT_EQ(main->list1.Count(), 1);
    EXPECT_EQ(main->list2.Count(), 1);
    harness->Pump();
    EXPECT_EQ(harness->Pixel(lower, 50, 5), RGB(0, 0, 0)); // the frame drawn
    EXPECT_EQ(harness->Pixel(upper, 50, 5), RGB(192, 192, 192)); // untouched
    EXPECT_EQ(Find(main->list2, "A.TXT")->selected, 1); // repaint keeps the selection

    // A rescan of the lower pane reads the disk; the selection goes with it.
    SendMessage(main->HWindow, WM_REFRESH, 0, 2);
    EXPECT_EQ(main->list2.Count(), 2);
    EXPECT_EQ(main->list1.Count(), 1);
    EXPECT_EQ(Find(main->list2, "A.TXT")->selected, 0);
}

TEST_F(RefreshTest, UnknownPaneNumbersTouchNothing)
{
    MakeFile("A.TXT");
    ASSERT_NE(Start(), nullptr);
    MakeFile("B.TXT");
    main->list1.Select(Find(main->list1, "A.TXT"), 1);
    for (LPARAM lp : { LPARAM(3), LPARAM(0x10001), LPARAM(-1) }) {
        support::MessageLog log({ main->HWindow });
        SendMessage(main->HWindow, WM_REFRESH, 0, lp);
        SendMessage(main->HWindow, WM_CLEARSELECTION, 0, lp);
        EXPECT_EQ(
            log.Mismatch({ Sent(WM_REFRESH, 0, lp), Sent(WM_UPDATEMENU, 0, 0), Sent(WM_CLEARSELECTION, 0, lp) }), "")
            << lp;
        EXPECT_EQ(main->list1.Count(), 1) << lp;
        EXPECT_EQ(main->list2.Count(), 1) << lp;
        EXPECT_EQ(Find(main->list1, "A.TXT")->selected, 1) << lp;
    }
    // The menu is still updated.
    EXPECT_TRUE(Enabled(CM_RENAME));
}

TEST_F(RefreshTest, ClearSelectionByPane)
{
    MakeFile("A.TXT");
    ASSERT_NE(Start(), nullptr);
    struct Case {
        LPARAM lp;
        bool upperCleared;
        bool lowerCleared;
    };
    for (Case c : { Case { 0, true, true }, Case { 1, true, false }, Case { 2, false, true } }) {
        for (EntryList* l : { &main->list1, &main->list2 }) {
            l->Select(Find(*l, "A.TXT"), 1);
            l->Grab(Find(*l, "A.TXT"), 1);
        }
        SendMessage(main->HWindow, WM_CLEARSELECTION, 7, c.lp);
        FileEntry* a = Find(main->list1, "A.TXT");
        FileEntry* b = Find(main->list2, "A.TXT");
        EXPECT_EQ(a->selected == 0 && a->grabbed == 0, c.upperCleared) << c.lp;
        EXPECT_EQ(b->selected == 0 && b->grabbed == 0, c.lowerCleared) << c.lp;
    }
}

TEST_F(RefreshTest, MenuIsTheUnionOverBothPanes)
{
    MakeFile("A.TXT");
    MakeFolder("DOCS");
    std::filesystem::create_directories(root / "a");
    std::filesystem::create_directories(root / "n");
    ASSERT_TRUE(DosMapDrive('A', (root / "a").string(), DRIVE_REMOVABLE));
    ASSERT_TRUE(DosMapDrive('N', (root / "n").string(), DRIVE_REMOTE));
    ASSERT_NE(Start(), nullptr);
    struct Pick {
        int pane; // 1 or 2
        const char* name;
        bool grabbedOnly;
    };
    struct Case {
        const char* path1;
        const char* path2;
        std::vector<Pick> picks;
        bool info, rename, erase;
    };
    const Case cases[] = {
        { "C:\\*.*", "C:\\*.*", { { 1, "A.TXT", false }, { 2, "DOCS", false } }, true, true, true },
        { "C:\\*.*", "C:\\*.*", { { 2, "DOCS", false } }, true, false, true },
        { "", "C:\\*.*", { { 1, "N", false } }, false, false, false },
        { "", "C:\\*.*", { { 1, "A", false } }, false, false, true },
        { "", "C:\\*.*", { { 1, "N", false }, { 2, "DOCS", false } }, true, false, true },
        { "C:\\*.*", "C:\\*.*", { { 1, "A.TXT", true }, { 2, "DOCS", true } }, false, false, false },
        { "C:\\*.*", "C:\\*.*", {}, false, false, false },
    };
    for (const Case& c : cases) {
        main->config.path1 = support::PanePathOf(c.path1);
        main->config.path2 = support::PanePathOf(c.path2);
        SendMessage(main->HWindow, WM_REFRESH, 0, 0);
        for (const Pick& p : c.picks) {
            EntryList& list = p.pane == 1 ? main->list1 : main->list2;
            FileEntry* e = Find(list, p.name);
            ASSERT_NE(e, nullptr) << p.name;
            if (p.grabbedOnly)
                list.Grab(e, 1);
            else
                list.Select(e, 1);
        }
        SendMessage(main->HWindow, WM_UPDATEMENU, 0, 0);
        std::string what = std::string(c.path1) + " | " + c.path2 + " picks " + std::to_string(c.picks.size());
        EXPECT_EQ(Enabled(CM_INFO), c.info) << what;
        EXPECT_EQ(Enabled(CM_RENAME), c.rename) << what;
        EXPECT_EQ(Enabled(CM_DELETE), c.erase) << what;
    }
}

TEST_F(RefreshTest, WatchSeesFreeSpaceWithinTenSecondsInTheBackground)
{
    MakeFile("A.TXT");
    ASSERT_NE(Start(), nullptr);
    Foreground();
    Background();
    WriteBig("BIG.DAT");
    support::MessageLog log({ main->HWindow });
    harness->Advance(9999);
    EXPECT_EQ(Find(main->list1, "BIG.DAT"), nullptr); // not yet due
    harness->Advance(1);
    EXPECT_NE(Find(main->list1, "BIG.DAT"), nullptr);
    EXPECT_NE(Find(main->list2, "BIG.DAT"), nullptr);
    // One tick of the watch's timer, then a rescan of both panes.
    EXPECT_EQ(
        log.Mismatch({ Posted(WM_TIMER, WATCH_TIMER_ID), Sent(WM_REFRESH, 0, 0), Sent(WM_UPDATEMENU, 0, 0) }), "");

    // Regaining the focus reads both panes again. (Whether the watch alone
    // would miss an empty file depends on what else writes to the host
    // drive, so it is not asserted.)
    MakeFile("EMPTY.TXT");
    log.Clear();
    Foreground();
    EXPECT_EQ(log.Mismatch({ Sent(WM_SETFOCUS), Sent(WM_REFRESH, 0, 0), Sent(WM_UPDATEMENU, 0, 0) }), "");
    EXPECT_NE(Find(main->list1, "EMPTY.TXT"), nullptr);
    EXPECT_NE(Find(main->list2, "EMPTY.TXT"), nullptr);

    // In the foreground the watch is stopped.
    WriteBig("BIG2.DAT");
    log.Clear();
    harness->Advance(20000);
    EXPECT_EQ(Find(main->list1, "BIG2.DAT"), nullptr);
    EXPECT_EQ(log.Mismatch({}, { WM_TIMER, WM_REFRESH }), "");
}

TEST_F(RefreshTest, NoRescanWhileBusy)
{
    MakeFile("A.TXT");
    ASSERT_NE(Start(), nullptr);
    Foreground();
    main->busy = 1;
    Background(); // snapshots only, no timer
    WriteBig("BIG.DAT");
    harness->Advance(20000);
    EXPECT_EQ(Find(main->list1, "BIG.DAT"), nullptr);
    support::MessageLog log({ main->HWindow });
    Foreground(); // regaining the focus while busy does nothing
    EXPECT_EQ(Find(main->list1, "BIG.DAT"), nullptr);
    EXPECT_EQ(log.Mismatch({ Sent(WM_SETFOCUS) }, { WM_REFRESH }), "");
    main->busy = 0;
    Background();
    Foreground();
    EXPECT_NE(Find(main->list1, "BIG.DAT"), nullptr);
}

TEST_F(RefreshTest, TheWatchsTicksDoNothingWhileBusy)
{
    MakeFile("A.TXT");
    ASSERT_NE(Start(), nullptr);
    Foreground();
    Background(); // the watch runs
    main->busy = 1; // as inside an operation's dialog
    WriteBig("BIG.DAT");
    harness->Advance(20000);
    EXPECT_EQ(Find(main->list1, "BIG.DAT"), nullptr);
    main->busy = 0;
    harness->Advance(10000);
    EXPECT_NE(Find(main->list1, "BIG.DAT"), nullptr);
}

TEST_F(RefreshTest, DrivesViewAndFailedDrivesCountAsUnchanged)
{
    MakeFile("A.TXT");
    DosMapDrive('D', (root / "gone").string(), DRIVE_FIXED); // its folder does not exist
    ASSERT_NE(Start(), nullptr);
    main->config.path1 = support::PanePathOf("");
    main->config.path2 = support::PanePathOf("D:\\*.*");
    SendMessage(main->HWindow, WM_REFRESH, 0, 0);
    Foreground();
    Background();
    int32_t drives = main->list1.Count();
    WriteBig("BIG.DAT"); // on C:, which neither pane shows
    harness->Advance(30000);
    EXPECT_EQ(main->list1.Count(), drives);
    EXPECT_EQ(main->list2.Count(), 0);
}

TEST_F(RefreshTest, ATickReadsNothingWhenOnlyTheFreeSpaceMoved)
{
    MakeFile("DOCS/A.TXT");
    ASSERT_NE(Start(), nullptr);
    main->config.path1 = support::PanePathOf("C:\\DOCS\\*.*");
    main->config.path2 = support::PanePathOf("C:\\DOCS\\*.*");
    SendMessage(main->HWindow, WM_REFRESH, 0, 0);
    Foreground();
    Background();
    WriteBig("BIG.DAT"); // on C:, outside the folder both panes show
    main->list1.Select(Find(main->list1, "A.TXT"), 1); // a read would drop it
    support::MessageLog log({ main->HWindow, main->pane1->HWindow, main->pane2->HWindow });
    harness->Advance(10000);
    EXPECT_EQ(log.Mismatch({ Posted(WM_TIMER, WATCH_TIMER_ID) }, { WM_REFRESH, WM_PAINT }), "");
    EXPECT_EQ(Find(main->list1, "A.TXT")->selected, 1);
    // A change in the folder with the next move of the free space is read.
    MakeFile("DOCS/B.TXT");
    WriteBig("BIG2.DAT");
    log.Clear();
    harness->Advance(10000);
    EXPECT_EQ(
        log.Mismatch({ Posted(WM_TIMER, WATCH_TIMER_ID), Sent(WM_REFRESH, 0, 0), Sent(WM_UPDATEMENU, 0, 0) }), "");
    EXPECT_NE(Find(main->list1, "B.TXT"), nullptr);
    EXPECT_NE(Find(main->list2, "B.TXT"), nullptr);
}

namespace {

// A second drive D: on its own folder, shown by the lower pane.
class HangingDriveTest : public RefreshTest {
protected:
    void StartWithD()
    {
        drives->Map('D', DRIVE_REMOTE);
        std::ofstream(root / "d" / "OLD.TXT").close();
        MakeFile("A.TXT");
        ASSERT_NE(Start(), nullptr);
        main->config.path2 = support::PanePathOf("D:\\*.*");
        SendMessage(main->HWindow, WM_REFRESH, 0, 2);
        ASSERT_NE(Find(main->list2, "OLD.TXT"), nullptr);
        Foreground();
    }
    std::string HostTitle() { return harness->Backend().Window(win::Find(main->HWindow)->hostId)->params.title; }
    // Idle turns of a wait, each a little real time for a drive's thread.
    void QueueIdleTurns(int turns)
    {
        for (int i = 0; i < turns; ++i)
            harness->QueueIdle([] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
    }
    // Escape pressed in the first idle turn of a wait.
    void QueueEscape()
    {
        harness->QueueIdle([this] {
            host::Event e;
            e.type = host::EventType::KeyDown;
            e.window = win::Find(main->HWindow)->hostId;
            e.key = VK_ESCAPE;
            harness->Backend().PushEvent(e);
        });
    }
    // Until a query given up for late has ended and been taken as the answer.
    static void UntilAnswered(int drive)
    {
        for (int i = 0; i < 5000 && !DosDriveAnswers(drive, 0); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

} // namespace

TEST_F(HangingDriveTest, TheWatchAndTheFocusPassOverADriveThatHangs)
{
    StartWithD();
    support::StepGate gate(dos::HostStep::DiskFree, 'D');
    Background(); // D: is asked, and does not answer
    WriteBig("BIG.DAT");
    std::ofstream(root / "d" / "NEW.TXT").close();
    support::MessageLog log({ main->HWindow });
    harness->Advance(10000);
    // C: changed and is read again; D: keeps what it shows.
    EXPECT_EQ(
        log.Mismatch({ Posted(WM_TIMER, WATCH_TIMER_ID), Sent(WM_REFRESH, 0, 0), Sent(WM_UPDATEMENU, 0, 0) }), "");
    EXPECT_NE(Find(main->list1, "BIG.DAT"), nullptr);
    EXPECT_NE(Find(main->list2, "OLD.TXT"), nullptr);
    EXPECT_EQ(Find(main->list2, "NEW.TXT"), nullptr);
    Foreground(); // the focus rescan passes over it too
    EXPECT_EQ(Find(main->list2, "NEW.TXT"), nullptr);
    EXPECT_NE(Find(main->list2, "OLD.TXT"), nullptr);
    // Once D: answers again, the next round reads it.
    gate.Open();
    UntilAnswered(4);
    Background();
    Foreground();
    EXPECT_NE(Find(main->list2, "NEW.TXT"), nullptr);
}

TEST_F(HangingDriveTest, OpeningAFolderWaitsAndNamesTheDriveAfterTwoSeconds)
{
    StartWithD();
    std::string title = HostTitle();
    support::StepGate gate(dos::HostStep::DiskFree, 'D');
    std::ofstream(root / "d" / "NEW.TXT").close();
    std::vector<std::string> seen;
    harness->QueueIdle([&] {
        harness->Backend().Advance(1900);
        seen.push_back(HostTitle());
    });
    harness->QueueIdle([&] {
        harness->Backend().Advance(200);
        seen.push_back(HostTitle());
    });
    harness->QueueIdle([&] {
        seen.push_back(HostTitle());
        gate.Open();
    });
    QueueIdleTurns(3000);
    SendMessage(main->HWindow, WM_REFRESH, 0, 2); // as opening a folder does
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], title);
    EXPECT_EQ(seen[1], title);
    EXPECT_EQ(seen[2], title + " - waiting for drive D: (Esc gives up)");
    EXPECT_EQ(HostTitle(), title);
    EXPECT_NE(Find(main->list2, "NEW.TXT"), nullptr);
}

TEST_F(HangingDriveTest, EscapeGivesUpTheWaitAndTheFolderShowsNothing)
{
    StartWithD();
    support::StepGate gate(dos::HostStep::DiskFree, 'D');
    QueueEscape();
    SendMessage(main->HWindow, WM_REFRESH, 0, 2);
    EXPECT_EQ(main->list2.Count(), 0);
    EXPECT_NE(Find(main->list1, "A.TXT"), nullptr);
}

TEST_F(HangingDriveTest, ADropGivenUpCopiesNothingAndLetsItsEntriesGo)
{
    StartWithD();
    support::StepGate gate(dos::HostStep::DiskFree, 'D');
    FileEntry* a = Find(main->list1, "A.TXT");
    main->list1.Grab(a, 1);
    QueueEscape();
    SendMessage(main->HWindow, WM_DROPCOPY, 1, 0);
    EXPECT_FALSE(std::filesystem::exists(root / "d" / "A.TXT"));
    EXPECT_EQ(Find(main->list1, "A.TXT")->grabbed, 0);
    EXPECT_TRUE(harness->ModalCaptions().empty());
}

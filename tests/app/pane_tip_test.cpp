// The hover tip over a pane's entries: the host name after a rest of
// 0.6 s, a drive's folder and type, what ends the tip, and that it moves
// no focus, reads nothing again and changes no selection.
#include "pane/entry_tip_text.h"
#include "pane/filer_pane.h"
#include "platform/dos/dos.h"
#include "platform/win/tip_window.h"
#include "platform/win/user.h"
#include "tests/app/app_fixture.h"
#include "tests/support/fake_mounts.h"
#include "tests/support/message_log.h"
#include "tests/support/step_gate.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Cell centres of items 1, 2 and 3 of the default layout.
constexpr int ITEM_X[] = { 0, 55, 165, 275 };
constexpr int ITEM_Y = 26;

// Nothing that moves the focus, reads a pane again or touches a selection.
const std::vector<UINT> QUIET
    = { WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATE, WM_REFRESH, WM_CLEARSELECTION, WM_UPDATEMENU };

class PaneTipTest : public AppTest {
protected:
    // C:\ holds a folder and two files, both panes show it; in name order
    // the folder _N_C_D~1, then QUARTE~1.TXT, then README.TXT.
    void StartWithNames()
    {
        MakeFolder("Ünïcödé Ordner");
        MakeFile("Quarterly Report 2024.txt");
        MakeFile("README.TXT");
        ASSERT_NE(Start(), nullptr);
        SetClientSize(600, 361);
    }
    HWND Upper() { return main->pane1->HWindow; }
    HWND Lower() { return main->pane2->HWindow; }
    Lines Tip() { return GetTipLines(); }
    // The pointer onto item n of the upper pane, resting there ms.
    void Rest(int n, uint64_t ms)
    {
        harness->MouseMove(Upper(), ITEM_X[n] - 3, ITEM_Y);
        harness->MouseMove(Upper(), ITEM_X[n], ITEM_Y);
        harness->Advance(ms);
    }
    struct Flags {
        int16_t selected;
        int16_t grabbed;
        bool operator==(const Flags&) const = default;
    };
    std::vector<Flags> AllFlags()
    {
        std::vector<Flags> out;
        for (EntryList* list : { &main->list1, &main->list2 })
            for (int32_t i = 1; i <= list->Count(); ++i)
                out.push_back({ list->At(i)->selected, list->At(i)->grabbed });
        return out;
    }
};

TEST_F(PaneTipTest, ARestOfSixTenthsShowsTheHostNameBelowThePointer)
{
    StartWithNames();
    ASSERT_STREQ(main->list1.At(2)->name, "QUARTE~1.TXT");
    // A selection in the lower pane, to see that nothing touches it.
    harness->Click(Lower(), ITEM_X[3], ITEM_Y);
    std::vector<Flags> flags = AllFlags();
    support::MessageLog log;

    Rest(2, 500);
    EXPECT_EQ(Tip(), Lines {});
    harness->Advance(100);
    EXPECT_EQ(Tip(), Lines { "Quarterly Report 2024.txt" });
    RECT tip;
    GetWindowRect(GetTip(), &tip);
    POINT pointer { ITEM_X[2], ITEM_Y };
    ClientToScreen(Upper(), &pointer);
    EXPECT_EQ(tip.left, pointer.x);
    EXPECT_EQ(tip.top, pointer.y + 20);

    // Resting on, nothing more happens; the tip shows once.
    harness->Advance(5000);
    EXPECT_EQ(Tip(), Lines { "Quarterly Report 2024.txt" });
    EXPECT_EQ(log.Mismatch({}, QUIET), "");
    EXPECT_EQ(AllFlags(), flags);
    EXPECT_EQ(GetFocus(), main->HWindow);
}

TEST_F(PaneTipTest, OnlyANameThatDiffersFromItsShortNameGetsATip)
{
    StartWithNames();
    Rest(3, 1000); // README.TXT is its own short name
    EXPECT_EQ(Tip(), Lines {});
    Rest(1, 600);
    EXPECT_EQ(Tip(), Lines { "Ünïcödé Ordner" });
    // Moving on to the next entry ends the tip; the next one comes after
    // its own rest.
    Rest(2, 300);
    EXPECT_EQ(Tip(), Lines {});
    harness->Advance(300);
    EXPECT_EQ(Tip(), Lines { "Quarterly Report 2024.txt" });
    // Empty space between the cells: no tip.
    harness->MouseMove(Upper(), 10, 10);
    harness->Advance(1000);
    EXPECT_EQ(Tip(), Lines {});
}

TEST_F(PaneTipTest, ADriveThatStopsAnsweringGetsNoTipAndHoldsNothing)
{
    StartWithNames();
    support::StepGate gate(dos::HostStep::DiskFree, 'C');
    gate.Shut();
    Rest(2, 600);
    EXPECT_EQ(Tip(), Lines {});
    EXPECT_GT(gate.Matched(), 0);
}

TEST_F(PaneTipTest, ADriveTellsItsFolderAndType)
{
    ASSERT_TRUE(drives->Map('A', DRIVE_REMOVABLE));
    ASSERT_NE(Start(), nullptr);
    SetClientSize(600, 361);
    main->config.path1 = PanePath();
    SendMessage(main->HWindow, WM_REFRESH, 0, 1);
    harness->Pump();
    ASSERT_STREQ(main->list1.At(1)->name, "A");
    ASSERT_STREQ(main->list1.At(2)->name, "C");
    Rest(1, 600);
    EXPECT_EQ(Tip(), Lines { drives->Root('A') + ", removable" });
    Rest(2, 600);
    EXPECT_EQ(Tip(), Lines { drives->Root('C') + ", fixed" });
}

TEST_F(PaneTipTest, AMediumsTipAddsItsLabel)
{
    support::FakeMounts mounts;
    std::string stick = drives->MediaFolder() + "/STICK";
    mounts.Mount(stick, "1111-AAAA", "KINGSTON", false, true);
    std::ofstream(drives->ConfigFolder() + "/drives.ini") << "[drives]\nC = " << drives->Root() << "\n";
    ASSERT_TRUE(DosLoadDriveTable());
    FileEntry medium {};
    std::snprintf(medium.name, sizeof medium.name, "D");
    EXPECT_EQ(EntryTipText(PanePath(), medium), stick + ", removable, label KINGSTON");
    FileEntry fixed {};
    std::snprintf(fixed.name, sizeof fixed.name, "C");
    EXPECT_EQ(EntryTipText(PanePath(), fixed), drives->Root() + ", fixed");
}

TEST_F(PaneTipTest, TheTipGoesOnLeavingAClickAKeyAScrollAndTheFocusLost)
{
    for (int i = 0; i < 40; ++i)
        MakeFile("A long host name number " + std::to_string(i) + ".txt");
    ASSERT_NE(Start(), nullptr);
    SetClientSize(600, 361);
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        { "leaving for the other pane", [&] { harness->MouseMove(Lower(), 5, 5); } },
        { "leaving for the main window", [&] { harness->MouseMove(main->HWindow, 5, 100); } },
        { "leaving the host window",
            [&] {
                host::Event e;
                e.type = host::EventType::MouseLeave;
                e.window = harness->Backend().Windows().front();
                harness->Backend().PushEvent(e);
                harness->Pump();
            } },
        { "a click", [&] { harness->Click(Upper(), ITEM_X[1], ITEM_Y); } },
        { "a key", [&] { harness->Key(VK_DOWN); } },
        { "the wheel", [&] { harness->Wheel(Upper(), ITEM_X[1], ITEM_Y, -1); } },
        { "a scroll", [&] { SendMessage(Upper(), WM_VSCROLL, SB_LINEDOWN, 0); } },
        { "the focus lost", [&] { harness->Deactivate(); } },
    };
    for (const Case& c : cases) {
        harness->Activate(main->HWindow);
        harness->Pump();
        SendMessage(Upper(), WM_VSCROLL, SB_TOP, 0);
        harness->MouseMove(Upper(), 10, 10);
        Rest(1, 600);
        ASSERT_EQ(Tip().size(), 1u) << c.name;
        c.act();
        EXPECT_EQ(Tip(), Lines {}) << c.name;
        // Resting on, the tip does not come back by itself.
        harness->Advance(1000);
        EXPECT_EQ(Tip(), Lines {}) << c.name;
    }
}

TEST_F(PaneTipTest, AKeyOrAPressDuringTheRestStopsTheTip)
{
    StartWithNames();
    Rest(2, 300);
    harness->Key(VK_SHIFT);
    harness->Advance(1000);
    EXPECT_EQ(Tip(), Lines {});
    // A left press held on the entry: no tip either, and the press is as
    // a press is.
    Rest(1, 100);
    harness->MouseDown(Upper(), ITEM_X[1], ITEM_Y);
    harness->Advance(1000);
    EXPECT_EQ(Tip(), Lines {});
    EXPECT_EQ(main->list1.At(1)->grabbed, 1);
    harness->MouseUp(Upper(), ITEM_X[1], ITEM_Y);
    EXPECT_EQ(main->list1.At(1)->selected, 1);
}

} // namespace

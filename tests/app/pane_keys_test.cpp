// The keys of the panes: the focus entry and its moves, selecting with
// Space and Shift, the active pane, and the keys that act as the mouse
// and the toolbar do, with the messages they send.
#include "controls/tool_button.h"
#include "pane/filer_pane.h"
#include "platform/kernel/kernel.h"
#include "platform/owl/scroller.h"
#include "platform/win/user.h"
#include "tests/app/app_fixture.h"
#include "tests/support/entries.h"
#include "tests/support/message_log.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using support::Expected;
using support::Sent;

// What a pane may send its main window.
const std::vector<UINT> PANE_NOTES = { WM_CLEARSELECTION, WM_REFRESH, WM_UPDATEMENU, WM_DROPCOPY, WM_DROPMOVE };

// A key pressed and let go, with modifiers; or only pressed (held, a
// second DOWN is the host's repeat), or only let go.
enum Act { PRESS, DOWN, UP };
struct Stroke {
    int vk;
    uint16_t mods = 0;
    Act act = PRESS;
};
constexpr uint16_t SHIFT = host::kShift;
constexpr uint16_t CONTROL = host::kControl;

// A selection change of the upper pane, as a Shift-click sends it.
const std::vector<Expected> UPPER_CHANGED
    = { Sent(WM_CLEARSELECTION, 0, 2), Sent(WM_REFRESH, 1, 0), Sent(WM_UPDATEMENU, 0, 0) };

std::vector<Expected> Times(const std::vector<Expected>& group, int n)
{
    std::vector<Expected> all;
    for (int i = 0; i < n; ++i)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

// The default layout: four columns in a pane 120 high, two rows in view.
constexpr int COLUMNS = 4;

class PaneKeysTest : public RecordedStartsTest {
protected:
    // A.TXT to J.TXT in C:\, both panes there.
    void MakeTen()
    {
        for (char c = 'A'; c <= 'J'; ++c)
            MakeFile(std::string(1, c) + ".TXT");
    }
    // Started as the loop runs it: accelerators first, the window active.
    void StartActive()
    {
        ASSERT_NE(Start(), nullptr);
        SetClientSize(600, 361);
        harness->SetTranslator([this](MSG& m) { return TranslateAccelerator(main->HWindow, app->HAccTable, &m) != 0; });
        harness->Activate(main->HWindow);
    }
    void Restart()
    {
        app.reset();
        harness.reset(); // one harness at a time
        harness = std::make_unique<support::TestHarness>();
        StartActive();
    }
    void Type(const std::vector<Stroke>& strokes)
    {
        for (const Stroke& s : strokes) {
            if (s.act != UP)
                harness->KeyDown(s.vk, s.mods);
            if (s.act != DOWN)
                harness->KeyUp(s.vk, s.mods);
        }
    }
    // The index of the focus entry a pane shows, or -1.
    static int Shown(TFilerPane* pane) { return pane->FocusEntry() ? pane->FocusIndex() : -1; }
    HWND Upper() { return main->pane1->HWindow; }
    HWND Lower() { return main->pane2->HWindow; }
    // Drops recorded instead of run, with what takes part at that moment.
    struct Drop {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        Strings selected;
        Strings grabbed;
        bool operator==(const Drop&) const = default;
        friend void PrintTo(const Drop& d, std::ostream* out)
        {
            *out << d.message << " (" << d.wParam << ", " << d.lParam << ") selected";
            for (const std::string& s : d.selected)
                *out << ' ' << s;
            *out << ", grabbed";
            for (const std::string& s : d.grabbed)
                *out << ' ' << s;
        }
    };
    void SpyDrops()
    {
        for (UINT m : { WM_DROPCOPY, WM_DROPMOVE })
            main->On(m, [this, m](TMessage& msg) {
                EntryList& list = msg.WParam == 1 ? main->list1 : main->list2;
                Strings grabbed;
                for (int32_t i = 1; i <= list.Count(); ++i)
                    if (list.At(i)->grabbed)
                        grabbed.push_back(list.At(i)->name);
                drops.push_back({ m, msg.WParam, msg.LParam, SelectedNames(list), grabbed });
            });
    }
    std::vector<Drop> drops;
};

} // namespace

TEST_F(PaneKeysTest, KeySequencesMoveTheFocusAndSelect)
{
    MakeTen();
    StartActive();
    RECT client;
    GetClientRect(Upper(), &client);
    ASSERT_EQ(GridColumns(client.right), COLUMNS);
    ASSERT_EQ(client.bottom / GRID_STEP_Y, 2); // rows in view
    const Strings kept { "C.TXT" }; // the lower pane's selection, made first
    const Strings none;
    struct Case {
        const char* what;
        std::vector<Stroke> keys;
        int upper; // the focus entry the upper pane shows (-1: none)
        int lower;
        Strings selected; // in the upper pane
        Strings lowerSelected;
        std::vector<Expected> messages;
    };
    const Case cases[] = {
        { "no key", {}, -1, -1, none, kept, {} },
        { "the first key shows the first entry", { { VK_DOWN } }, 0, -1, none, kept, {} },
        { "End shows the last", { { VK_END } }, 9, -1, none, kept, {} },
        { "arrows by a cell", { { VK_RIGHT }, { VK_RIGHT }, { VK_DOWN } }, 5, -1, none, kept, {} },
        { "Left wraps to the row above", { { VK_DOWN }, { VK_DOWN }, { VK_LEFT } }, 3, -1, none, kept, {} },
        { "a short last row", { { VK_RIGHT }, { VK_RIGHT }, { VK_RIGHT }, { VK_DOWN }, { VK_DOWN } }, 9, -1, none, kept,
            {} },
        { "edges stop", { { VK_HOME }, { VK_UP }, { VK_LEFT }, { VK_END }, { VK_RIGHT }, { VK_DOWN } }, 9, -1, none,
            kept, {} },
        { "a page is the rows in view", { { VK_RIGHT }, { VK_RIGHT }, { VK_NEXT } }, 9, -1, none, kept, {} },
        { "Page Up", { { VK_END }, { VK_PRIOR } }, 1, -1, none, kept, {} },
        { "Home", { { VK_END }, { VK_HOME } }, 0, -1, none, kept, {} },
        { "Space toggles", { { VK_RIGHT }, { VK_SPACE }, { VK_RIGHT }, { VK_RIGHT }, { VK_SPACE } }, 2, -1,
            { "A.TXT", "C.TXT" }, none, Times(UPPER_CHANGED, 2) },
        { "Space twice", { { VK_RIGHT }, { VK_SPACE }, { VK_SPACE } }, 0, -1, none, none, Times(UPPER_CHANGED, 2) },
        { "Space with no focus shown", { { VK_SPACE } }, -1, -1, none, kept, {} },
        { "Shift sweeps from the anchor", { { VK_RIGHT }, { VK_RIGHT, SHIFT }, { VK_DOWN, SHIFT } }, 5, -1,
            { "A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT", "F.TXT" }, none, Times(UPPER_CHANGED, 2) },
        { "a sweep that turns back", { { VK_RIGHT }, { VK_END, SHIFT }, { VK_HOME, SHIFT } }, 0, -1, { "A.TXT" }, none,
            Times(UPPER_CHANGED, 2) },
        { "a sweep backwards", { { VK_END }, { VK_LEFT, SHIFT }, { VK_LEFT, SHIFT }, { VK_RIGHT, SHIFT } }, 8, -1,
            { "I.TXT", "J.TXT" }, none, Times(UPPER_CHANGED, 3) },
        { "a sweep keeps what Space chose", { { VK_END }, { VK_SPACE }, { VK_HOME }, { VK_RIGHT, SHIFT } }, 1, -1,
            { "A.TXT", "B.TXT", "J.TXT" }, none, Times(UPPER_CHANGED, 2) },
        { "Shift let go starts a new sweep",
            { { VK_RIGHT }, { VK_RIGHT, SHIFT }, { VK_SHIFT, 0, UP }, { VK_RIGHT }, { VK_RIGHT, SHIFT } }, 3, -1,
            { "A.TXT", "B.TXT", "C.TXT", "D.TXT" }, none, Times(UPPER_CHANGED, 2) },
        { "a plain move leaves the selection", { { VK_RIGHT }, { VK_RIGHT, SHIFT }, { VK_DOWN } }, 5, -1,
            { "A.TXT", "B.TXT" }, none, UPPER_CHANGED },
        { "Shift at an edge changes nothing twice", { { VK_HOME, SHIFT }, { VK_HOME, SHIFT } }, 0, -1, { "A.TXT" },
            none, UPPER_CHANGED },
        { "Ctrl+Down chooses the lower pane", { { VK_DOWN, CONTROL } }, -1, 0, none, kept, {} },
        { "Ctrl+Up the upper again", { { VK_DOWN, CONTROL }, { VK_RIGHT }, { VK_UP, CONTROL } }, 0, -1, none, kept,
            {} },
        { "each pane keeps its focus entry",
            { { VK_END }, { VK_DOWN, CONTROL }, { VK_RIGHT }, { VK_RIGHT }, { VK_UP, CONTROL } }, 9, -1, none, kept,
            {} },
        { "Space in the lower pane clears the upper", { { VK_DOWN, CONTROL }, { VK_RIGHT }, { VK_SPACE } }, -1, 1, none,
            { "B.TXT", "C.TXT" },
            { Sent(WM_CLEARSELECTION, 0, 1), Sent(WM_REFRESH, 1, 0), Sent(WM_UPDATEMENU, 0, 0) } },
        { "a held arrow repeats",
            { { VK_RIGHT, 0, DOWN }, { VK_RIGHT, 0, DOWN }, { VK_RIGHT, 0, DOWN }, { VK_RIGHT, 0, UP } }, 2, -1, none,
            kept, {} },
        { "a held Space does not", { { VK_RIGHT }, { VK_SPACE, 0, DOWN }, { VK_SPACE, 0, DOWN }, { VK_SPACE, 0, UP } },
            0, -1, { "A.TXT" }, none, UPPER_CHANGED },
        { "other keys do nothing to the panes",
            { { VK_RIGHT }, { 'X' }, { VK_INSERT }, { VK_F4 }, { VK_F5, SHIFT }, { VK_SPACE, CONTROL } }, 0, -1, none,
            kept, {} },
    };
    bool first = true;
    for (const Case& c : cases) {
        if (!first)
            Restart();
        first = false;
        main->list2.Select(Find(main->list2, "C.TXT"), 1);
        support::MessageLog log({ main->HWindow });
        Type(c.keys);
        EXPECT_EQ(log.Mismatch(c.messages, PANE_NOTES), "") << c.what;
        EXPECT_EQ(Shown(main->pane1), c.upper) << c.what;
        EXPECT_EQ(Shown(main->pane2), c.lower) << c.what;
        EXPECT_EQ(SelectedNames(main->list1), c.selected) << c.what;
        EXPECT_EQ(SelectedNames(main->list2), c.lowerSelected) << c.what;
    }
}

TEST_F(PaneKeysTest, TheFocusFrameShowsOnlyOnceAKeyMovedIt)
{
    MakeTen();
    StartActive();
    const COLORREF grey = RGB(192, 192, 192), flipped = RGB(63, 63, 63);
    // The frame of item i (row 0) in client pixels: a dotted line on the
    // light grey, every second pixel from its corner (x - 6, y - 6).
    auto frameAt = [&](HWND pane, int i) {
        int x = GRID_FIRST_X + GRID_STEP_X * i - 6, y = GRID_FIRST_Y - 6;
        return harness->Pixel(pane, x, y) == flipped && harness->Pixel(pane, x + 1, y) == grey
            && harness->Pixel(pane, x + 2, y) == flipped && harness->Pixel(pane, x, y + 1) == grey
            && harness->Pixel(pane, x, y + 2) == flipped;
    };
    // A mouse user never sees it: clicks in both panes, a drag back.
    harness->Click(Upper(), 165, 26);
    harness->Advance(1000);
    harness->Click(Lower(), 55, 26);
    for (int i = 0; i < COLUMNS; ++i)
        EXPECT_FALSE(frameAt(Upper(), i) || frameAt(Lower(), i)) << i;
    EXPECT_EQ(harness->Pixel(Upper(), GRID_FIRST_X - 6, GRID_FIRST_Y - 6), grey);
    // The first key shows it in the pane pressed last, on the entry pressed.
    harness->Key(VK_RIGHT);
    EXPECT_EQ(Shown(main->pane2), 1);
    EXPECT_TRUE(frameAt(Lower(), 1));
    EXPECT_FALSE(frameAt(Lower(), 0));
    EXPECT_FALSE(frameAt(Upper(), 2));
    // Around a selection it leaves the selection frame whole.
    harness->Key(VK_SPACE);
    int x = GRID_FIRST_X + GRID_STEP_X;
    EXPECT_EQ(harness->Pixel(Lower(), x - 5, GRID_FIRST_Y + 10), RGB(0, 0, 0));
    EXPECT_EQ(harness->Pixel(Lower(), x + 37, GRID_FIRST_Y + 10), RGB(255, 255, 255));
    EXPECT_TRUE(frameAt(Lower(), 1));
    // Once shown, a press in the other pane takes it along to the entry
    // pressed there.
    harness->Advance(1000);
    harness->Click(Upper(), 275, 26);
    EXPECT_EQ(Shown(main->pane1), 2);
    EXPECT_EQ(Shown(main->pane2), -1);
    EXPECT_TRUE(frameAt(Upper(), 2));
    EXPECT_FALSE(frameAt(Lower(), 1));
}

TEST_F(PaneKeysTest, EnterAndBackspaceWalkTheFoldersAndTheDrives)
{
    MakeFolder("DOCS");
    MakeFile("DOCS/README.TXT");
    MakeFile("DOCS/ZED.TXT");
    MakeFile("A.TXT");
    StartActive();
    main->list2.Select(Find(main->list2, "A.TXT"), 1);
    support::MessageLog log({ main->HWindow });
    // Enter on DOCS: the double-click's rescan, then its second release.
    Type({ { VK_DOWN }, { VK_RETURN } });
    EXPECT_EQ(log.Mismatch({ Sent(WM_REFRESH, 0, 1), Sent(WM_UPDATEMENU, 0, 0), Sent(WM_CLEARSELECTION, 0, 0),
                               Sent(WM_REFRESH, 1, 0), Sent(WM_UPDATEMENU, 0, 0) },
                  PANE_NOTES),
        "");
    EXPECT_EQ(main->config.path1.Text(), "C:\\DOCS\\*.*");
    EXPECT_EQ(Shown(main->pane1), 0); // README.TXT, the first entry
    EXPECT_EQ(SelectedNames(main->list2), Strings {});
    // Backspace is BACK; the focus comes back to the folder left.
    log.Clear();
    Type({ { VK_END }, { VK_BACK } });
    EXPECT_EQ(log.Mismatch({ Sent(WM_REFRESH, 0, 1), Sent(WM_UPDATEMENU, 0, 0) }, PANE_NOTES), "");
    EXPECT_EQ(main->config.path1.Text(), "C:\\*.*");
    ASSERT_NE(main->pane1->FocusEntry(), nullptr);
    EXPECT_STREQ(main->pane1->FocusEntry()->name, "DOCS");
    // At the root, to the drives view with the drive left; Enter opens a
    // drive.
    harness->Key(VK_BACK);
    EXPECT_EQ(main->config.path1.Text(), "");
    ASSERT_NE(main->pane1->FocusEntry(), nullptr);
    EXPECT_STREQ(main->pane1->FocusEntry()->name, "C");
    harness->Key(VK_RETURN);
    EXPECT_EQ(main->config.path1.Text(), "C:\\*.*");
    EXPECT_EQ(Shown(main->pane1), 0);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(main->config.path2.Text(), "C:\\*.*");
}

TEST_F(PaneKeysTest, EnterOnAFileIsADoubleClickAndShiftEnterARightOne)
{
    MakeFile("NOTES.TXT");
    std::filesystem::path script = root / "c" / "RUN.BAT";
    std::ofstream(script) << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    StartActive();
    ArgumentBuffer()[0] = 0;
    // No focus entry shown yet is no Enter: nothing asked, nothing started.
    harness->Click(Upper(), 55, 26);
    harness->Key(VK_RETURN);
    harness->Key(VK_RETURN, SHIFT);
    EXPECT_TRUE(harness->ModalCaptions().empty());
    harness->Key(VK_HOME); // NOTES.TXT
    harness->QueuePress(IDNO);
    harness->Key(VK_RETURN);
    EXPECT_EQ(harness->ModalCaptions(), Strings { "Tarvolin Confirmation" });
    EXPECT_EQ(harness->PendingModalActions(), 0u);
    harness->Key(VK_RETURN, SHIFT); // not a program: no question
    EXPECT_EQ(harness->ModalCaptions().size(), 1u);
    EXPECT_TRUE(starts.empty());

    harness->Key(VK_RIGHT); // RUN.BAT
    harness->Key(VK_RETURN);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].argv, Strings { script.string() });
    harness->QueueTypeAndPress("-v", IDOK);
    harness->Key(VK_RETURN, SHIFT);
    EXPECT_EQ(harness->ModalCaptions().back(), "Execute");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].argv, (Strings { script.string(), "-v" }));
}

TEST_F(PaneKeysTest, F5AndF6DropAsADragFromTheFocusEntry)
{
    MakeTen();
    StartActive();
    SpyDrops();
    // Nothing shown and nothing selected: no drop.
    harness->Key(VK_F5);
    harness->Key(VK_F6);
    EXPECT_TRUE(drops.empty());
    // A selection made with the mouse drops without a focus entry shown;
    // what a Shift-click left grabbed, unseen, takes no part.
    harness->Click(Upper(), 55, 26);
    harness->Advance(1000);
    harness->Click(Upper(), 165, 26, host::kLeft, SHIFT);
    harness->Advance(1000);
    harness->Click(Upper(), 165, 26, host::kLeft, SHIFT); // B.TXT off again, still grabbed
    ASSERT_EQ(Find(main->list1, "B.TXT")->grabbed, 1);
    support::MessageLog log({ main->HWindow });
    harness->Key(VK_F5);
    EXPECT_EQ(log.Mismatch({ Sent(WM_DROPCOPY, 1, 0) }, PANE_NOTES), "");
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], (Drop { WM_DROPCOPY, 1, 0, { "A.TXT" }, {} }));
    // Shown, the focus entry takes part as the pressed entry does, and no
    // grab is left after the drop.
    harness->Key(VK_RIGHT); // from B.TXT, pressed last, to C.TXT
    harness->Key(VK_F6);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[1], (Drop { WM_DROPMOVE, 1, 0, { "A.TXT" }, { "C.TXT" } }));
    for (EntryList* list : { &main->list1, &main->list2 })
        for (int32_t i = 1; i <= list->Count(); ++i)
            EXPECT_EQ(list->At(i)->grabbed, 0) << list->At(i)->name;
    // From the lower pane, into the upper.
    Type({ { VK_DOWN, CONTROL }, { VK_END } });
    harness->Key(VK_F5);
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[2], (Drop { WM_DROPCOPY, 2, 0, {}, { "J.TXT" } }));
    // Not while a mouse press is held, nor again while F5 is held.
    harness->MouseDown(Lower(), 55, 26);
    harness->Key(VK_F5);
    harness->MouseUp(Lower(), 55, 26);
    EXPECT_EQ(drops.size(), 3u);
    harness->KeyDown(VK_F6);
    harness->KeyDown(VK_F6);
    harness->KeyUp(VK_F6);
    EXPECT_EQ(drops.size(), 4u);
}

TEST_F(PaneKeysTest, TwoFilesSelectedWithKeysAreCopiedWithF5)
{
    MakeFile("A.TXT", 3);
    MakeFile("B.TXT", 5);
    MakeFile("C.TXT", 7);
    MakeFolder("SUB");
    StartActive();
    main->config.path2 = support::PanePathOf("C:\\SUB\\*.*");
    SendMessage(main->HWindow, WM_REFRESH, 0, 2);
    // SUB comes first: A.TXT and B.TXT are the second and third entries.
    harness->QueuePress(IDOK);
    Type({ { VK_HOME }, { VK_RIGHT }, { VK_RIGHT, SHIFT }, { VK_F5 } });
    EXPECT_EQ(harness->ModalCaptions(), Strings { "Confirm Operation" });
    EXPECT_EQ(std::filesystem::file_size(root / "c" / "SUB" / "A.TXT"), 3u);
    EXPECT_EQ(std::filesystem::file_size(root / "c" / "SUB" / "B.TXT"), 5u);
    EXPECT_FALSE(std::filesystem::exists(root / "c" / "SUB" / "C.TXT"));
    EXPECT_EQ(Names(main->list2), (Strings { "A.TXT", "B.TXT" }));
    EXPECT_EQ(std::filesystem::file_size(root / "c" / "A.TXT"), 3u);
}

TEST_F(PaneKeysTest, ToolbarKeysActInTheActivePane)
{
    MakeFolder("SUB");
    MakeFile("A.TXT");
    StartActive();
    main->config.path2 = support::PanePathOf("C:\\SUB\\*.*");
    SendMessage(main->HWindow, WM_REFRESH, 0, 2);
    std::vector<UINT> commands;
    for (UINT id : { CM_RENAME, CM_INFO })
        main->OnCommand(id, [&commands, id](TMessage&) { commands.push_back(id); });
    support::MessageLog log({ main->HWindow });
    harness->Key(VK_F2);
    harness->Key(VK_F3);
    harness->Key(VK_TAB); // still Info, once
    EXPECT_EQ(commands, (std::vector<UINT> { CM_RENAME, CM_INFO, CM_INFO }));
    // The buttons' own messages: REN and INFO send theirs with LParam 0.
    EXPECT_EQ(log.Mismatch({ Sent(WM_COMMAND, CM_RENAME, 0), Sent(WM_COMMAND, CM_INFO, 0),
                  Sent(WM_COMMAND, CM_INFO, MAKELPARAM(0, 1)) }),
        "");
    // F7 is NEW in the pane chosen.
    harness->Key(VK_DOWN, CONTROL);
    harness->QueueTypeAndPress("MADE", IDOK);
    harness->Key(VK_F7);
    EXPECT_EQ(harness->ModalCaptions().back(), "New Folder");
    EXPECT_TRUE(std::filesystem::is_directory(root / "c" / "SUB" / "MADE"));
    EXPECT_EQ(Names(main->list2), Strings { "MADE" });
    EXPECT_EQ(Shown(main->pane2), 0);
}

TEST_F(PaneKeysTest, ARescanKeepsTheFocusEntryByName)
{
    MakeTen();
    StartActive();
    Type({ { VK_HOME }, { VK_RIGHT }, { VK_RIGHT } }); // C.TXT
    auto focusName = [&] { return std::string(main->pane1->FocusEntry() ? main->pane1->FocusEntry()->name : ""); };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string name; // of the focus entry after the rescan
        int index;
    };
    const Case cases[] = {
        { "an entry before it", [&] { MakeFile("B2.TXT"); }, "C.TXT", 3 },
        { "another sort order", [&] { SendMessage(main->HWindow, WM_COMMAND, CM_SORTSIZE, 0); }, "C.TXT", 3 },
        { "its name gone: the same place", [&] { std::filesystem::remove(root / "c" / "C.TXT"); }, "D.TXT", 3 },
        { "the list shorter than that: the last",
            [&] {
                for (const char* n : { "D.TXT", "E.TXT", "F.TXT", "G.TXT", "H.TXT", "I.TXT", "J.TXT" })
                    std::filesystem::remove(root / "c" / n);
            },
            "B2.TXT", 2 },
    };
    for (const Case& c : cases) {
        c.change();
        SendMessage(main->HWindow, WM_REFRESH, 0, 0);
        EXPECT_EQ(focusName(), c.name) << c.what;
        EXPECT_EQ(Shown(main->pane1), c.index) << c.what;
        EXPECT_EQ(Shown(main->pane2), -1) << c.what;
    }
    // An empty folder shows none; a new entry there gets it.
    for (const char* n : { "A.TXT", "B.TXT", "B2.TXT" })
        std::filesystem::remove(root / "c" / n);
    SendMessage(main->HWindow, WM_REFRESH, 0, 1);
    EXPECT_EQ(Shown(main->pane1), -1);
    MakeFile("NEW.TXT");
    SendMessage(main->HWindow, WM_REFRESH, 0, 1);
    EXPECT_EQ(focusName(), "NEW.TXT");
}

TEST_F(PaneKeysTest, ThePaneScrollsToKeepTheFocusEntryInView)
{
    for (int i = 0; i < 40; ++i) {
        char name[13];
        std::snprintf(name, sizeof name, "F%02d.TXT", i);
        MakeFile(name);
    }
    StartActive();
    RECT client;
    GetClientRect(Upper(), &client);
    // The focus entry's frame, from 6 above its icon to its name's bottom,
    // lies within the client area.
    auto inView = [&] {
        int row = main->pane1->FocusIndex() / COLUMNS;
        long top = GRID_FIRST_Y + GRID_STEP_Y * row - 6 - SCROLL_UNIT * main->pane1->Scroller->YPos;
        return top >= 0 && top + 56 <= client.bottom;
    };
    harness->Key(VK_END);
    EXPECT_EQ(Shown(main->pane1), 39);
    EXPECT_GT(main->pane1->Scroller->YPos, 0);
    EXPECT_TRUE(inView());
    long bottom = main->pane1->Scroller->YPos;
    harness->Key(VK_UP); // still in view: no scroll
    EXPECT_EQ(main->pane1->Scroller->YPos, bottom);
    for (int i = 0; i < 3; ++i) {
        harness->Key(VK_PRIOR);
        EXPECT_TRUE(inView()) << i;
    }
    EXPECT_EQ(Shown(main->pane1), 39 - 1 * COLUMNS - 3 * 2 * COLUMNS);
    harness->Key(VK_HOME);
    EXPECT_EQ(main->pane1->Scroller->YPos, 0);
    // The frame is drawn where the entry now is.
    harness->Key(VK_NEXT);
    EXPECT_TRUE(inView());
    long top = GRID_FIRST_Y + GRID_STEP_Y * 2 - 6 - SCROLL_UNIT * main->pane1->Scroller->YPos;
    EXPECT_EQ(harness->Pixel(Upper(), GRID_FIRST_X - 6, int(top)), RGB(63, 63, 63));
    // A scroll of the mouse's leaves the focus entry where it is.
    SendMessage(Upper(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(Shown(main->pane1), 2 * COLUMNS);
}

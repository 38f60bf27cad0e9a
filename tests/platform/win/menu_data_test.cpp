// Menu records and the state calls, without any window.
#include "platform/win/menu.h"
#include "platform/win/menu_layout.h"
#include "platform/win/user.h"
#include "tests/platform/win/menu_test_window.h"
#include "tests/support/test_harness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The program's main menu, built the way the resource loader builds it.
struct MainMenu {
    // Members are initialised in declaration order, so bar has to stay first: the four GetSubMenu
    // calls below read it.
    HMENU bar = menutest::BuildMainMenu();
    HMENU file = GetSubMenu(bar, 0);
    HMENU sort = GetSubMenu(bar, 1);
    HMENU options = GetSubMenu(bar, 2);
    HMENU help = GetSubMenu(bar, 3);
    // Destroying the bar is enough, because the popups attached to it go with it. The four popup
    // handles must not be used after that.
    ~MainMenu() { DestroyMenu(bar); }
};

TEST(MenuData, StructureAndIds)
{
    MainMenu m;
    // Only the titles count here; the items inside the popups are not added in.
    EXPECT_EQ(GetMenuItemCount(m.bar), 4);
    EXPECT_EQ(GetSubMenu(m.bar, 0), m.file);
    EXPECT_EQ(GetSubMenu(m.bar, 3), m.help);
    EXPECT_FALSE(GetSubMenu(m.bar, 4));
    EXPECT_FALSE(GetSubMenu(m.file, 0)); // a command, not a popup
    EXPECT_EQ(GetMenuItemID(m.file, 4), 24340);
    // A separator answers with the 0 it was appended with, which differs from the -1 for a popup
    // or a position past the end.
    EXPECT_EQ(GetMenuItemID(m.file, 3), 0); // separator
    EXPECT_EQ(GetMenuItemID(m.bar, 0), UINT(-1)); // popup
    EXPECT_EQ(GetMenuItemID(m.file, 9), UINT(-1));

    char buf[32];
    // MF_BYCOMMAND searches below the bar too: 102 lives in File. The length is that of the raw
    // text, with the ampersand and the tab counted: 7 + 1 + 6 = 14.
    EXPECT_EQ(GetMenuString(m.bar, 102, buf, sizeof buf, MF_BYCOMMAND), 14);
    EXPECT_STREQ(buf, "&Rename\tCtrl R");
    EXPECT_EQ(GetMenuString(m.bar, 2, buf, sizeof buf, MF_BYPOSITION), 8);
    EXPECT_STREQ(buf, "&Options");
    // A short buffer is never overrun and stays terminated.
    char small[5] = { 'x', 'x', 'x', 'x', 'x' };
    // The size includes the terminator, so 4 leaves room for three characters of "Confirm
    // &Deletions". The fifth byte keeps its 'x' and shows that nothing was written past the given
    // size.
    EXPECT_EQ(GetMenuString(m.bar, 112, small, 4, MF_BYCOMMAND), 3);
    EXPECT_STREQ(small, "Con");
    EXPECT_EQ(small[4], 'x');
    EXPECT_EQ(GetMenuString(m.bar, 999, buf, sizeof buf, MF_BYCOMMAND), 0);
}

TEST(MenuData, StatesThroughTheBarFindItemsInPopups)
{
    MainMenu m;
    EXPECT_EQ(GetMenuState(m.bar, 109, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(m.bar, 101, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuState(m.file, 3, MF_BYPOSITION), UINT(MF_SEPARATOR));
    // A popup reports its item count in the high byte.
    EXPECT_EQ(GetMenuState(m.bar, 0, MF_BYPOSITION), UINT((5 << 8) | MF_POPUP));
    // An unknown id gives all bits set, so a caller must compare with UINT(-1) before testing
    // single flags: MF_CHECKED would seem to be set as well.
    EXPECT_EQ(GetMenuState(m.bar, 999, MF_BYCOMMAND), UINT(-1));
}

TEST(MenuData, CheckAndEnableReturnThePreviousState)
{
    MainMenu m;
    // The same record serves both tables. In the second one, check holds the enable flag. A
    // previous of -1 means that no item has the id.
    struct Case {
        UINT id;
        UINT check;
        int previous;
    };
    // The rows run in order on one menu, so each expected value depends on the rows above. Item
    // 110 starts unchecked and returns 0, then returns MF_CHECKED when it is checked a second
    // time, and again when it is unchecked.
    const Case checks[] = {
        { 110, MF_CHECKED, 0 },
        { 110, MF_CHECKED, MF_CHECKED },
        { 110, MF_UNCHECKED, MF_CHECKED },
        { 109, MF_UNCHECKED, MF_CHECKED },
        { 109, MF_UNCHECKED, 0 },
        { 555, MF_CHECKED, -1 },
    };
    for (const Case& c : checks)
        EXPECT_EQ(CheckMenuItem(m.bar, c.id, c.check), c.previous) << "item " << c.id;
    // Reading through the popup shows that the changes made through the bar reached the popup's
    // own item, not a copy.
    EXPECT_EQ(GetMenuState(m.sort, 110, MF_BYCOMMAND), UINT(0));

    // Greyed and disabled are kept apart: after MF_DISABLED the next call returns MF_DISABLED, not
    // MF_GRAYED. Item 101 starts greyed, as BuildMainMenu makes it.
    const Case enables[] = {
        { 101, MF_ENABLED, MF_GRAYED },
        { 101, MF_ENABLED, 0 },
        { 101, MF_GRAYED, 0 },
        { 101, MF_DISABLED, MF_GRAYED },
        { 101, MF_ENABLED, MF_DISABLED },
        { 555, MF_GRAYED, -1 },
    };
    for (const Case& c : enables)
        EXPECT_EQ(EnableMenuItem(m.bar, c.id, c.check), c.previous) << "item " << c.id;

    // By position, inside the popup itself.
    EXPECT_EQ(CheckMenuItem(m.options, 3, MF_BYPOSITION | MF_CHECKED), 0);
    // Positions count separators: in Options, 2 is the separator and 3 is "&Save Config", whose id
    // is 114.
    EXPECT_EQ(GetMenuState(m.bar, 114, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(m.options, 7, MF_BYPOSITION | MF_CHECKED), -1);
}

TEST(MenuData, DestroyTakesThePopupsAndLeavesStaleHandles)
{
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, 0, 7, "&Seven");
    // With MF_POPUP the id argument carries the popup's handle value. From here on the bar owns
    // the popup.
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, UINT(popup.value), "&Pop"));
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_EQ(GetMenuItemCount(bar), -1);
    EXPECT_EQ(GetMenuItemCount(popup), -1);
    // The popup already went with the bar, so destroying it again must fail and not touch a menu
    // twice.
    EXPECT_FALSE(DestroyMenu(popup));
    EXPECT_EQ(CheckMenuItem(bar, 7, MF_CHECKED), -1);
    EXPECT_FALSE(AppendMenu(bar, 0, 1, "x"));
    // A popup handle that names no menu is refused.
    HMENU other = CreateMenu();
    EXPECT_FALSE(AppendMenu(other, MF_POPUP, UINT(popup.value), "&Gone"));
    // A menu inside itself would give a search by id or a recursive destroy no end, so the append
    // is refused.
    EXPECT_FALSE(AppendMenu(other, MF_POPUP, UINT(other.value), "&Self"));
    // The two refused appends leave no half-made item behind.
    EXPECT_EQ(GetMenuItemCount(other), 0);
    DestroyMenu(other);
}

TEST(MenuData, HandlesFitInSixteenBits)
{
    // idOrPopup and the WParam of WM_INITMENUPOPUP carry a menu in a word.
    for (int i = 0; i < 0x10010; ++i) {
        // 0x10010 is 65552 rounds, 16 more than a word has values, so the loop can only pass when
        // the values of destroyed menus are used again.
        HMENU m = CreatePopupMenu();
        ASSERT_TRUE(m);
        ASSERT_LE(m.value, 0xFFFFu);
        // Each menu has to go before the next is made; otherwise more menus would be alive than a
        // word can name.
        DestroyMenu(m);
    }
}

TEST(MenuData, TextSplitsIntoLabelAcceleratorAndAccessLetter)
{
    struct Case {
        const char* text;
        const char* label;
        const char* accel;
        char letter;
        // Position of the access letter in the finished label, after the marking ampersands are
        // removed; -1 when there is none.
        int index;
    };
    // A doubled ampersand stands for one real one and marks no letter. "Fish && &Chips" becomes
    // "Fish & Chips", where the C is at index 7. The letter is given in upper case whatever the
    // text has, and an ampersand at the very end is dropped.
    const Case cases[] = {
        { "&Info\tCtrl+I", "Info", "Ctrl+I", 'I', 0 },
        { "E&xit", "Exit", "", 'X', 1 },
        { "by &Size", "by Size", "", 'S', 3 },
        { "Fish && &Chips", "Fish & Chips", "", 'C', 7 },
        { "Plain", "Plain", "", 0, -1 },
        { "Trailing&", "Trailing", "", 0, -1 },
    };
    for (const Case& c : cases) {
        win::MenuText t = win::SplitMenuText(c.text);
        EXPECT_EQ(t.label, c.label) << c.text;
        EXPECT_EQ(t.accelerator, c.accel) << c.text;
        EXPECT_EQ(t.accessLetter, c.letter) << c.text;
        EXPECT_EQ(t.accessIndex, c.index) << c.text;
    }
}

TEST(MenuData, ANarrowBarWrapsAndKeepsHelpAtTheRightEnd)
{
    support::TestHarness h; // the menu font
    // Declared after the harness, so the menu is destroyed before it.
    MainMenu m;
    win::MenuData* bar = win::FindMenu(m.bar);
    ASSERT_TRUE(bar);
    int rows = 0;
    // Widths run from wide to narrow because the row count of one pass is the lower bound for the
    // next.
    for (int width : { 600, 200, 130, 90, 1 }) {
        win::BarLayout layout = win::LayoutMenuBar(*bar, width);
        ASSERT_EQ(layout.titles.size(), 4u) << width;
        int lastRow = 0;
        for (size_t i = 0; i < layout.titles.size(); ++i) {
            const RECT& r = layout.titles[i];
            // The division rounds down, so the next check is needed to prove that the top lies
            // exactly on a row boundary.
            int row = r.top / layout.rowHeight;
            EXPECT_EQ(r.top, row * layout.rowHeight) << width << " title " << i;
            EXPECT_EQ(r.bottom, r.top + layout.rowHeight) << width << " title " << i;
            // Left to right within a row, each on a row at or after the last.
            if (i > 0) {
                const RECT& before = layout.titles[i - 1];
                // Either the title starts a later row or it begins at or after its neighbour's
                // right edge, so two titles never overlap.
                EXPECT_TRUE(row > lastRow || r.left >= before.right) << width << " title " << i;
                EXPECT_GE(row, lastRow) << width << " title " << i;
            }
            // Wider than the bar only when a title alone is.
            if (r.left > 2) {
                // The 2 is the left margin where the first title starts. A title standing there
                // may be too wide for the bar; one further right must fit.
                EXPECT_LE(r.right, width) << width << " title " << i;
            }
            lastRow = row;
        }
        EXPECT_EQ(layout.rows, lastRow + 1) << width;
        EXPECT_EQ(layout.height, layout.rows * layout.rowHeight + 1) << width;
        // Help can reach the right edge only if it fits beside the margin. At width 1 the limit is
        // -1, so the check is skipped.
        if (layout.titles[3].right - layout.titles[3].left < width - 2) {
            EXPECT_EQ(layout.titles[3].right, width) << width << ": Help at the right end";
        }
        EXPECT_GE(layout.rows, rows) << "a narrower bar has no fewer rows";
        rows = layout.rows;
    }
    EXPECT_EQ(win::LayoutMenuBar(*bar, 600).rows, 1);
    // rows still holds the count from the last pass, width 1, where each of the four titles has a
    // row to itself.
    EXPECT_EQ(rows, 4);
}

TEST(MenuData, ABarLayoutFollowsEveryChangeOfTheMenu)
{
    support::TestHarness h;
    HMENU first = CreateMenu();
    AppendMenu(first, 0, 1, "&One");
    // Asking for the layout before the second append matters: a result kept from this call would
    // still show one title in the next check.
    ASSERT_EQ(win::LayoutMenuBar(*win::FindMenu(first), 600).titles.size(), 1u);
    AppendMenu(first, 0, 2, "&Two");
    EXPECT_EQ(win::LayoutMenuBar(*win::FindMenu(first), 600).titles.size(), 2u);
    // A menu made where the last one stood is measured afresh.
    DestroyMenu(first);
    HMENU second = CreateMenu();
    AppendMenu(second, 0, 3, "A much longer title than before");
    win::BarLayout layout = win::LayoutMenuBar(*win::FindMenu(second), 600);
    ASSERT_EQ(layout.titles.size(), 1u);
    // MeasureMenuBar serves as the reference for what LayoutMenuBar returned.
    win::BarLayout fresh = win::MeasureMenuBar(*win::FindMenu(second), 600);
    EXPECT_EQ(layout.titles[0].left, fresh.titles[0].left);
    EXPECT_EQ(layout.titles[0].right, fresh.titles[0].right);
    // Equal edges alone would also pass if both calls gave the same narrow, outdated title; the
    // long text has to be wider than 100 pixels.
    EXPECT_GT(layout.titles[0].right - layout.titles[0].left, 100);
    DestroyMenu(second);
}

} // namespace

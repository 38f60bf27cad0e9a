// Accelerator tables translated in the loop.
#include "platform/win/menu_tracker.h"
#include "tests/platform/win/menu_test_window.h"

#include <gtest/gtest.h>

namespace {

using namespace menutest;

// Installs the table as the harness's translator, so keys sent with h.Key are offered to
// TranslateAccelerator for the main window.
class Accelerators : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be
        // checked for here.
        if (HasFatalFailure())
            return;
        // The program's table, built as the loader builds it.
        const ACCEL entries[] = {
            { 0, 18, 102 },
            { FVIRTKEY, VK_DELETE, 103 },
            { 0, 9, 101 },
            { FVIRTKEY, VK_F1, 119 },
        };
        table = CreateAcceleratorTable(entries, 4);
        ASSERT_TRUE(table);
        // The handle is read from the member at each message, so a test can destroy the table and
        // still send keys through it.
        h.SetTranslator([this](MSG& m) { return TranslateAccelerator(main, table, &m) != 0; });
    }

    HACCEL table;
};

TEST_F(Accelerators, EachEntrySendsItsCommand)
{
    struct Case {
        int vk;
        uint16_t mods;
        int command; // 0: nothing
    };
    const Case cases[] = {
        { 'R', host::kControl, 102 }, // character 18
        { VK_DELETE, 0, 103 },
        { 'I', host::kControl, 101 }, // character 9
        { VK_TAB, 0, 101 }, // also character 9
        { VK_F1, 0, 119 },
        { VK_F1, host::kShift, 0 }, // the entry has no Shift
        { VK_DELETE, host::kControl, 0 },
        { 'R', 0, 0 },
    };
    for (const Case& c : cases) {
        Log().clear();
        h.Key(c.vk, c.mods);
        std::vector<int> expected;
        if (c.command)
            expected.push_back(c.command);
        EXPECT_EQ(Commands(), expected) << "key " << c.vk << " mods " << c.mods;
    }
    // An accelerator says so in the high word of LParam.
    Log().clear();
    h.Key(VK_F1);
    ASSERT_EQ(Only(WM_COMMAND).size(), 1u);
    EXPECT_EQ(Only(WM_COMMAND)[0].lParam, MAKELPARAM(0, 1));
}

TEST_F(Accelerators, MatchedCharactersAreConsumed)
{
    h.Key(VK_TAB);
    EXPECT_TRUE(Only(WM_CHAR).empty());
    // Calls the function directly, without the loop: 18 matches an entry and returns 1, the plain
    // letter returns 0.
    MSG direct;
    direct.hwnd = main;
    direct.message = WM_CHAR;
    direct.wParam = 18;
    EXPECT_EQ(TranslateAccelerator(main, table, &direct), 1);
    direct.wParam = 'r';
    EXPECT_EQ(TranslateAccelerator(main, table, &direct), 0);
}

TEST_F(Accelerators, AnOpenMenuTakesTheKeysFirst)
{
    h.Key('F', host::kAlt);
    ASSERT_TRUE(win::MenuTracker::Active());
    h.Key(VK_DELETE);
    h.Key(VK_F1);
    EXPECT_TRUE(Commands().empty());
    // The first Escape closes the popup and the second leaves the menu bar; only then does Delete
    // reach the table again.
    h.Key(VK_ESCAPE);
    h.Key(VK_ESCAPE);
    h.Key(VK_DELETE);
    EXPECT_EQ(Commands(), std::vector<int> { 103 });
}

TEST_F(Accelerators, ADestroyedTableTranslatesNothing)
{
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    h.Key(VK_DELETE);
    EXPECT_TRUE(Commands().empty());
    // A null entry array with a nonzero count is refused.
    EXPECT_FALSE(CreateAcceleratorTable(nullptr, 2));
}

} // namespace

// Choosing menu items with the mouse and the keyboard, on the headless
// window system.
#include "platform/win/menu_layout.h"
#include "platform/win/menu_tracker.h"
#include "platform/win/nonclient.h"
#include "tests/platform/win/menu_test_window.h"

#include <gtest/gtest.h>

namespace {

using namespace menutest;
using win::MenuTracker;

// Drives menu tracking from input to outcome: tests feed pointer and key input to a headless
// window, then check MenuTracker's state and the messages the window logged. The usual path runs
// from a title on the bar to the popup that OpenPopup reports, then to an item in it, and ends in
// a WM_COMMAND read back through Commands(). The constants are positions on the bar, used for
// TitlePoint, HotTitle and GetSubMenu alike. ItemPoint and ItemRect take just an item index, so a
// popup has to be open before they are asked. Further down, Press and Send replay keys as a whole
// train of host events, to show that one press acts once.
constexpr int FILE_MENU = 0, SORT_MENU = 1, OPTIONS_MENU = 2, HELP_MENU = 3;

using MenuTracking = MainWindowTest;

// Follows one choice made with two separate clicks: the first must leave the popup open, and the
// second picks the item and ends tracking.
TEST_F(MenuTracking, ClickTitleThenItemSendsItsCommand)
{
    Click(h, main, TitlePoint(main, OPTIONS_MENU));
    ASSERT_TRUE(MenuTracker::Active());
    EXPECT_EQ(MenuTracker::HotTitle(main), OPTIONS_MENU);
    EXPECT_EQ(MenuTracker::OpenPopup(), GetSubMenu(GetMenu(main), OPTIONS_MENU));
    // The owner hears of the menu before it shows.
    ASSERT_EQ(Only(WM_INITMENU).size(), 1u);
    EXPECT_EQ(Only(WM_INITMENU)[0].wParam, WPARAM(GetMenu(main).value));
    ASSERT_EQ(Only(WM_INITMENUPOPUP).size(), 1u);
    EXPECT_EQ(Only(WM_INITMENUPOPUP)[0].wParam, WPARAM(MenuTracker::OpenPopup().value));
    // WM_INITMENUPOPUP carries the popup's position in the low word of lParam, here 2 for Options.
    // The high word is 0 because this is not the window menu.
    EXPECT_EQ(Only(WM_INITMENUPOPUP)[0].lParam, MAKELONG(OPTIONS_MENU, 0));

    Click(h, main, ItemPoint(3)); // "&Save Config"
    EXPECT_FALSE(MenuTracker::Active());
    EXPECT_EQ(Commands(), std::vector<int> { 114 });
    // A zero lParam marks a command that comes from a menu; a control would put its own handle
    // there.
    EXPECT_EQ(Only(WM_COMMAND)[0].lParam, 0);
    EXPECT_TRUE(Only(WM_LBUTTONDOWN).empty()) << "menu clicks never reach the client area";
}

// The same choice made in one gesture: the button goes down on File and comes up on an item of
// Sort, with no click in between.
TEST_F(MenuTracking, PressDragAcrossTitlesAndReleaseOnAnItem)
{
    POINT file = TitlePoint(main, FILE_MENU);
    h.MouseDown(main, file.x, file.y);
    POINT sort = TitlePoint(main, SORT_MENU);
    h.MouseMove(main, sort.x, sort.y);
    EXPECT_EQ(MenuTracker::HotTitle(main), SORT_MENU);
    // The point is asked for only after the move to the Sort title, since that move is what makes
    // Sort the open popup. Asked earlier, index 2 would be looked up in File.
    POINT item = ItemPoint(2); // "by &Size"
    h.MouseMove(main, item.x, item.y);
    EXPECT_EQ(MenuTracker::HotItem(), 2);
    h.MouseUp(main, item.x, item.y);
    // Sort's commands run from 109 at index 0, so the release on index 2 sends 111.
    EXPECT_EQ(Commands(), std::vector<int> { 111 });
    EXPECT_FALSE(MenuTracker::Active());
}

// Tells two kinds of click without a command apart: one on a dead row keeps the menu open, one
// outside or on the open title closes it.
TEST_F(MenuTracking, GreyedItemsAndSeparatorsSendNothingAndAClickOutsideCloses)
{
    Click(h, main, TitlePoint(main, FILE_MENU));
    for (int item : { 0, 1, 2, 3 }) { // three greyed items and the separator
        Click(h, main, ItemPoint(item));
        EXPECT_TRUE(MenuTracker::Active()) << item;
    }
    EXPECT_TRUE(Commands().empty());
    // This point lies in the client area, beyond the popup. The click is used up by closing the
    // menu, which is why no WM_LBUTTONDOWN may show up in the log.
    h.Click(main, 300, 300);
    EXPECT_FALSE(MenuTracker::Active());
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Only(WM_LBUTTONDOWN).empty()) << "the closing click is the menu's";
    // A second click on an open title closes it too.
    Click(h, main, TitlePoint(main, SORT_MENU));
    Click(h, main, TitlePoint(main, SORT_MENU));
    EXPECT_FALSE(MenuTracker::Active());
    EXPECT_TRUE(Commands().empty());
}

// Alt alone only lights the first title. The popup stays shut until Down, so Right can first move
// along the bar without opening anything.
TEST_F(MenuTracking, AltThenArrowsAndEnter)
{
    h.Key(VK_MENU);
    ASSERT_TRUE(MenuTracker::Active());
    EXPECT_EQ(MenuTracker::HotTitle(main), FILE_MENU);
    EXPECT_FALSE(MenuTracker::OpenPopup());
    h.Key(VK_RIGHT);
    EXPECT_EQ(MenuTracker::HotTitle(main), SORT_MENU);
    h.Key(VK_DOWN); // opens "&Sort" on its first item
    EXPECT_EQ(MenuTracker::HotItem(), 0);
    h.Key(VK_DOWN);
    EXPECT_EQ(MenuTracker::HotItem(), 1);
    // Return takes the lit item: Down opened Sort on index 0, the second Down went to index 1, and
    // index 1 is command 110.
    h.Key(VK_RETURN);
    EXPECT_EQ(Commands(), std::vector<int> { 110 });
    EXPECT_FALSE(MenuTracker::Active());
    EXPECT_TRUE(Only(WM_CHAR).empty()) << "the menu's keys make no characters for the window";
}

// Return has to act on the item under the pointer however the menu was opened, so one check runs
// over four ways of opening Options.
TEST_F(MenuTracking, ReturnChoosesTheItemThePointerLitAsAClickDoes)
{
    const struct {
        const char* how;
        // A plain function pointer is enough because the lambdas capture nothing; the harness and
        // the window come in as arguments.
        void (*open)(support::TestHarness& h, HWND main);
    } ways[] = {
        { "a click on the title",
            [](support::TestHarness& h, HWND main) { Click(h, main, TitlePoint(main, OPTIONS_MENU)); } },
        { "a press held on the title",
            [](support::TestHarness& h, HWND main) {
                // Only the press is sent here. The button stays down through the move and the
                // Return, until the MouseUp at the end of the loop body.
                POINT t = TitlePoint(main, OPTIONS_MENU);
                h.MouseDown(main, t.x, t.y);
            } },
        { "Alt+O", [](support::TestHarness& h, HWND) { h.Key('O', host::kAlt); } },
        { "a click, the focus on a child",
            [](support::TestHarness& h, HWND main) {
                // The child takes the focus away from the owner of the menu, so keys must reach
                // the tracker even then. The child is not destroyed afterwards; as this entry is
                // the last, no other round runs with it.
                SetFocus(CreateChild(main, WS_CHILD | WS_VISIBLE, 10, 40, 100, 100));
                h.Pump();
                Click(h, main, TitlePoint(main, OPTIONS_MENU));
            } },
    };
    for (const auto& way : ways) {
        // Commands() gathers everything since the log was last cleared, so without this the second
        // round would see 114 twice.
        Log().clear();
        way.open(h, main);
        ASSERT_TRUE(MenuTracker::Active()) << way.how;
        POINT item = ItemPoint(3); // "&Save Config"
        h.MouseMove(main, item.x, item.y);
        EXPECT_EQ(MenuTracker::HotItem(), 3) << way.how;
        h.Key(VK_RETURN);
        EXPECT_FALSE(MenuTracker::Active()) << way.how;
        EXPECT_EQ(Commands(), std::vector<int> { 114 }) << way.how;
        EXPECT_TRUE(Only(WM_CHAR).empty()) << way.how << ": Return made a character for the window";
        h.MouseUp(main, item.x, item.y); // ends the held press, if any
        // After the held press, the release falls where the item was, with the menu already closed
        // by Return. It must not send 114 a second time.
        EXPECT_EQ(Commands(), std::vector<int> { 114 }) << way.how << ": chosen twice";
    }
}

// Help holds an item, a separator and an item, at indexes 0, 1 and 2, which makes it short enough
// to show skipping and wrapping in a few keys.
TEST_F(MenuTracking, ArrowsWrapAndSkipSeparators)
{
    h.Key(VK_F10);
    h.Key(VK_LEFT); // from File round to Help
    EXPECT_EQ(MenuTracker::HotTitle(main), HELP_MENU);
    // On a title with no popup open, Return opens the popup with its first item lit and sends
    // nothing.
    h.Key(VK_RETURN);
    EXPECT_EQ(MenuTracker::HotItem(), 0);
    h.Key(VK_DOWN); // over the separator
    EXPECT_EQ(MenuTracker::HotItem(), 2);
    h.Key(VK_DOWN); // round to the top
    EXPECT_EQ(MenuTracker::HotItem(), 0);
    h.Key(VK_UP);
    // Up from index 0 wraps to the last item, 2, without touching the separator at 1.
    EXPECT_EQ(MenuTracker::HotItem(), 2);
    h.Key(VK_RIGHT); // to File, opened on its first item
    EXPECT_EQ(MenuTracker::HotTitle(main), FILE_MENU);
    EXPECT_EQ(MenuTracker::OpenPopup(), GetSubMenu(GetMenu(main), FILE_MENU));
    h.Key(VK_RETURN); // "&Info" is greyed
    // A greyed item can be lit by the arrows, but Return on it neither sends a command nor ends
    // tracking.
    EXPECT_TRUE(MenuTracker::Active());
    EXPECT_TRUE(Commands().empty());
}

// Alt with a letter looks among the titles, while a bare letter looks among the items of the open
// popup. The S that chooses Save Config here would open Sort if pressed with Alt on a closed menu.
TEST_F(MenuTracking, AccessLettersOpenTitlesAndChooseItems)
{
    h.Key('O', host::kAlt);
    EXPECT_EQ(MenuTracker::HotTitle(main), OPTIONS_MENU);
    EXPECT_EQ(MenuTracker::HotItem(), 0);
    h.Key('S'); // "&Save Config"
    EXPECT_EQ(Commands(), std::vector<int> { 114 });

    // A greyed item's letter sends nothing; Exit's letter sends its command.
    h.Key('F', host::kAlt);
    h.Key('D'); // "&Delete" is greyed
    EXPECT_TRUE(MenuTracker::Active());
    h.Key('X');
    // The log is not cleared in between, so the list still begins with the 114 from the first
    // choice. The D on the greyed item has added nothing to it.
    EXPECT_EQ(Commands(), (std::vector<int> { 114, 24340 }));
    // A letter that no title has is left to the window.
    h.Key('Q', host::kAlt);
    EXPECT_FALSE(MenuTracker::Active());
}

TEST_F(MenuTracking, AGreyedTitleHighlightsButDoesNotOpen)
{
    // MF_BYPOSITION makes the second argument a position on the bar. Without it, the number would
    // be taken for a command id.
    EnableMenuItem(GetMenu(main), SORT_MENU, MF_BYPOSITION | MF_GRAYED);
    Click(h, main, TitlePoint(main, SORT_MENU));
    EXPECT_EQ(MenuTracker::HotTitle(main), SORT_MENU);
    EXPECT_FALSE(MenuTracker::OpenPopup());
    EXPECT_TRUE(Only(WM_INITMENUPOPUP).empty());
    h.Key(VK_DOWN);
    EXPECT_FALSE(MenuTracker::OpenPopup());
    // The greyed title must not block the bar: Right goes on from Sort to Options, and Down opens
    // that one as usual.
    h.Key(VK_RIGHT);
    h.Key(VK_DOWN);
    EXPECT_EQ(MenuTracker::OpenPopup(), GetSubMenu(GetMenu(main), OPTIONS_MENU));
}

// The first Escape closes the popup but keeps its title lit, and the second leaves the bar.
// Neither may send a command.
TEST_F(MenuTracking, EscapeClosesOneLevelAtATime)
{
    h.Key('S', host::kAlt);
    ASSERT_TRUE(MenuTracker::OpenPopup());
    h.Key(VK_ESCAPE);
    EXPECT_TRUE(MenuTracker::Active());
    EXPECT_FALSE(MenuTracker::OpenPopup());
    EXPECT_EQ(MenuTracker::HotTitle(main), SORT_MENU);
    h.Key(VK_ESCAPE);
    EXPECT_FALSE(MenuTracker::Active());
    EXPECT_TRUE(Commands().empty());
    // Alt again leaves the bar as well.
    h.Key(VK_MENU);
    EXPECT_TRUE(MenuTracker::Active());
    h.Key(VK_MENU);
    EXPECT_FALSE(MenuTracker::Active());
}

TEST_F(MenuTracking, HelpStandsAtTheRightEndAndItsPopupStaysInside)
{
    RECT bar = win::NonClientArea(main, win::NC_MENU);
    RECT options = TitleRect(main, OPTIONS_MENU);
    RECT help = TitleRect(main, HELP_MENU);
    EXPECT_EQ(help.right, bar.right);
    // A gap of more than 200 pixels shows that Help is pushed to the right end; titles laid out
    // one after another would nearly touch.
    EXPECT_GT(help.left, options.right + 200);
    EXPECT_EQ(TitleRect(main, FILE_MENU).left, bar.left + 2);

    Click(h, main, TitlePoint(main, HELP_MENU));
    RECT item;
    ASSERT_TRUE(MenuTracker::ItemRect(0, &item));
    RECT client;
    GetClientRect(main, &client);
    // Help's title ends at the edge of the bar, so a popup hung from its left side could run past
    // the window. It has to move left until its items fit in the client width.
    EXPECT_LE(item.right, client.right);
    // Title rectangles are read with ContentPixel and item rectangles with Pixel, because the bar
    // lies outside the client area while items are given in client coordinates. Points near a
    // corner hit background, not letters.
    EXPECT_EQ(h.ContentPixel(main, help.left + 2, help.top + 2), win::MENU_SELECTION);
    EXPECT_EQ(h.ContentPixel(main, options.left + 2, options.top + 2), win::LOOK_FACE);
    // The drop-down shows above the client area.
    EXPECT_EQ(h.Pixel(main, item.left + 1, item.top + 1), win::LOOK_FACE);
}

TEST_F(MenuTracking, AMarkedItemShowsItsTick)
{
    Click(h, main, TitlePoint(main, SORT_MENU));
    // Counts the pixels in the text colour within the strip kept for ticks at the left of one row.
    // Labels start to the right of that strip, so an unmarked row gives 0.
    auto darkPixels = [&](int index) {
        RECT r;
        MenuTracker::ItemRect(index, &r);
        int dark = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.left + win::MENU_CHECK_AREA; ++x)
                dark += h.Pixel(main, x, y) == win::MENU_TEXT;
        }
        return dark;
    };
    EXPECT_GT(darkPixels(0), 6);
    EXPECT_EQ(darkPixels(1), 0);
    // The change is made by command id, with the popup open: 110 is the item at index 1, which had
    // no tick a moment ago. After the pump the popup must have been drawn again.
    CheckMenuItem(GetMenu(main), 110, MF_CHECKED);
    h.Pump();
    EXPECT_GT(darkPixels(1), 6);
}

TEST_F(MenuTracking, DestroyingTheOwnerEndsTracking)
{
    Click(h, main, TitlePoint(main, FILE_MENU));
    ASSERT_TRUE(MenuTracker::Active());
    DestroyWindow(main);
    EXPECT_FALSE(MenuTracker::Active());
    // Tracking holds the mouse capture, so ending it has to give the capture back too, or later
    // mouse input would still be bound to a window that is gone.
    EXPECT_FALSE(GetCapture());
}

// Two ways for a menu to end from outside: the capture is taken from it, or tracking is cancelled
// by a call. Both must leave state from which a new menu can start.
TEST_F(MenuTracking, LosingTheCaptureOrCancellingClosesTheMenu)
{
    Click(h, main, TitlePoint(main, SORT_MENU));
    ASSERT_TRUE(MenuTracker::Active());
    ReleaseCapture();
    EXPECT_FALSE(MenuTracker::Active());
    Click(h, main, TitlePoint(main, SORT_MENU));
    ASSERT_TRUE(MenuTracker::Active());
    win::CancelNonClientTracking();
    EXPECT_FALSE(MenuTracker::Active());
    EXPECT_FALSE(GetCapture());
    // The bar works again from the start.
    Click(h, main, TitlePoint(main, FILE_MENU));
    Click(h, main, ItemPoint(4));
    // The log was never cleared, so a single 24340 also shows that the two menus closed before
    // sent no command.
    EXPECT_EQ(Commands(), std::vector<int> { 24340 });
}

} // namespace

// Keys as the real display's back end delivers them: the letter's key press
// comes with a text event for the same letter, and the loop translates the
// Alt+letter press into WM_SYSCHAR as well. One press is one letter.
struct HostKey {
    host::EventType type;
    // A virtual key code for key events; text events leave it 0 and use the text field.
    int key;
    uint16_t mods;
    char text;
};

// Builds the events of one full press. Press('S', host::kAlt) gives five: Alt down, S down with
// the Alt modifier, text 's', Alt up, S up. Press('T') gives three, and Press(VK_RETURN) two, as
// only letters bring text.
std::vector<HostKey> Press(int vk, uint16_t mods = 0)
{
    std::vector<HostKey> keys;
    bool alt = mods & host::kAlt;
    if (alt)
        keys.push_back({ host::EventType::KeyDown, VK_MENU, host::kAlt, 0 });
    keys.push_back({ host::EventType::KeyDown, vk, mods, 0 });
    if (vk >= 'A' && vk <= 'Z')
        keys.push_back({ host::EventType::Text, 0, 0, char(vk - 'A' + 'a') });
    // The host may report the release of Alt before the letter's.
    if (alt)
        keys.push_back({ host::EventType::KeyUp, VK_MENU, 0, 0 });
    // The modifiers are 0 even for an Alt letter, since Alt has been reported as released just
    // before.
    keys.push_back({ host::EventType::KeyUp, vk, 0, 0 });
    return keys;
}

// Feeds the events straight to the back end. With pumpEach the loop handles each one before the
// next arrives; without it the whole press is queued first, so the letter's text is already
// waiting when its key press is handled.
void Send(support::TestHarness& h, const std::vector<HostKey>& keys, bool pumpEach)
{
    for (const HostKey& k : keys) {
        host::Event e;
        e.type = k.type;
        e.key = k.key;
        e.modifiers = k.mods;
        // Going through uint8_t keeps a character above 127 from turning negative where char is
        // signed.
        e.character = uint8_t(k.text);
        h.Backend().PushEvent(e);
        if (pumpEach)
            h.Pump();
    }
    h.Pump();
}

TEST_F(MenuTracking, AccessLettersFromTheRealHostActOnce)
{
    struct Case {
        const char* what;
        std::vector<std::vector<HostKey>> presses;
        int title; // the open popup's title, -1 for none
        std::vector<int> commands;
    };
    // The letters are chosen so that a double action shows. If the text of Alt+S acted as well as
    // its key press, the 's' would choose "by &Size" in the popup just opened and send 111, where
    // the first row expects an open Sort and no command.
    const Case cases[] = {
        { "Alt+S", { Press('S', host::kAlt) }, SORT_MENU, {} },
        { "Alt+H", { Press('H', host::kAlt) }, HELP_MENU, {} },
        { "Alt+F", { Press('F', host::kAlt) }, FILE_MENU, {} },
        { "Alt+S, T", { Press('S', host::kAlt), Press('T') }, -1, { 110 } },
        { "Alt+H, H", { Press('H', host::kAlt), Press('H') }, -1, { 119 } },
        { "Alt, S, S", { Press(VK_MENU), Press('S'), Press('S') }, -1, { 111 } },
        { "F10, O, S", { Press(VK_F10), Press('O'), Press('S') }, -1, { 114 } },
        { "Alt+S, Enter", { Press('S', host::kAlt), Press(VK_RETURN) }, -1, { 109 } },
    };
    for (bool pumpEach : { false, true }) {
        for (const Case& c : cases) {
            Log().clear();
            for (const auto& press : c.presses)
                Send(h, press, pumpEach);
            HMENU open = MenuTracker::OpenPopup();
            EXPECT_EQ(open, c.title < 0 ? HMENU() : GetSubMenu(GetMenu(main), c.title)) << c.what;
            EXPECT_EQ(Commands(), c.commands) << c.what;
            EXPECT_TRUE(Only(WM_CHAR).empty()) << c.what << ": the menu's letters reach the window";
            // Some cases end with a popup still open. Tracking is ended here so that the next case
            // starts from a closed menu.
            win::CancelNonClientTracking();
            h.Pump();
        }
    }
}

// Dropping the text that belongs to a menu key must not swallow later typing, even when it is the
// same letter.
TEST_F(MenuTracking, OnlyThePressOwnCharactersAreDropped)
{
    Send(h, Press('S', host::kAlt), false);
    Send(h, Press('N'), false);
    EXPECT_EQ(Commands(), std::vector<int> { 109 });
    // Text that follows without a key press of its own is the window's.
    h.TypeText("nN");
    // Exactly two: the 's' and 'n' that came with the menu presses are missing, while the typed
    // 'n' and 'N' both arrive.
    ASSERT_EQ(Only(WM_CHAR).size(), 2u);
    EXPECT_EQ(Only(WM_CHAR)[0].wParam, WPARAM('n'));
    EXPECT_EQ(Only(WM_CHAR)[1].wParam, WPARAM('N'));
}

TEST_F(MenuTracking, AnAltPressCutByADeactivationOpensNothing)
{
    // The Alt press and its release are sent apart, with the loss of activation between them. The
    // release then no longer completes a lone Alt press, which is what would light the bar.
    h.KeyDown(VK_MENU, host::kAlt);
    h.Deactivate();
    h.Activate(main);
    SetFocus(main);
    h.KeyUp(VK_MENU);
    EXPECT_FALSE(MenuTracker::Active());
    // The next press alone does.
    h.Key(VK_MENU);
    EXPECT_TRUE(MenuTracker::Active());
}

TEST_F(MenuTracking, AChildRepaintedUnderTheOpenPopupStaysBehindIt)
{
    // The child covers the client area from its top left corner, so it lies under File's popup and
    // also reaches beyond it on the right.
    HWND child = CreateChild(main, 0, 0, 0, 300, 200);
    ASSERT_TRUE(child);
    h.Pump();
    Click(h, main, TitlePoint(main, FILE_MENU));
    RECT item;
    ASSERT_TRUE(MenuTracker::ItemRect(4, &item)); // "E&xit"
    // Only the child is made invalid, with its background to be erased. Its painting has to leave
    // out the part the popup covers, or white would show at the first point below.
    InvalidateRect(child, nullptr, TRUE);
    h.Pump();
    EXPECT_EQ(h.Pixel(main, item.right - 3, item.top + 2), win::LOOK_FACE);
    // Outside the popup the child shows its white background.
    EXPECT_EQ(h.Pixel(main, item.right + 20, item.top + 2), RGB(255, 255, 255));
}

TEST_F(MenuTracking, TheTextAfterTheTabIsRightAligned)
{
    // The scan below looks for the MENU_TEXT colour, so the three items are enabled before their
    // text is measured. For the same reason no row may be lit.
    for (UINT id : { 101u, 102u, 103u })
        EnableMenuItem(GetMenu(main), id, MF_ENABLED);
    Click(h, main, TitlePoint(main, FILE_MENU));
    ASSERT_EQ(MenuTracker::HotItem(), -1);
    // The rightmost text pixel of "Ctrl+I", "Ctrl R" and "Del".
    std::vector<int> ends;
    for (int index : { 0, 1, 2 }) {
        RECT r;
        ASSERT_TRUE(MenuTracker::ItemRect(index, &r));
        // Stays -1 when a row has no such pixel, and the lower bound checked at the end then
        // fails.
        int end = -1;
        for (int y = r.top; y < r.bottom; ++y) {
            // Starts in the middle of the row so that the label on the left is not counted.
            for (int x = (r.left + r.right) / 2; x < r.right; ++x) {
                if (h.Pixel(main, x, y) == win::MENU_TEXT)
                    end = std::max(end, x);
            }
        }
        ends.push_back(end);
    }
    RECT exit;
    ASSERT_TRUE(MenuTracker::ItemRect(4, &exit));
    for (int end : ends) {
        // The last glyphs differ in shape, so their outermost pixels may lie up to 2 apart even
        // when the texts end at the same place.
        EXPECT_NEAR(end, ends[0], 2);
        EXPECT_GT(end, exit.left + win::MENU_CHECK_AREA + 60) << "beyond the labels";
        EXPECT_LT(end, exit.right - 4) << "inside the frame";
    }
}

// The message box: buttons, icon, default and results of each style the
// program uses, its text and its place.
#include "platform/bwcc/bwcc.h"
#include "platform/bwcc/message_box_layout.h"
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/resource/resource.h"
#include "platform/win/user.h"
#include "tests/support/test_harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The tests find the text and the icon by these ids, which lie apart from the button ids ButtonsOf
// asks for.
constexpr int ID_TEXT = 0xFFFF;
constexpr int ID_ICON = 0xFFFE;

// One row of the table the tests walk through. The buttons stand in their order from left to
// right, which is also the order Tab is checked against.
struct Style {
    UINT style;
    std::vector<int> buttons;
    int defaultId;
    int iconId;
    int escape; // 0: Escape leaves the box open
};

// The last row is the second with 0x100 added, the bit of MB_DEFBUTTON2: same buttons and icon,
// but the default moves from Yes to No.
const Style STYLES[] = {
    { 0x10, { IDOK }, IDOK, IDI_HAND_ID, IDOK },
    { 0x24, { IDYES, IDNO }, IDYES, IDI_QUESTION_ID, 0 },
    { 0x30, { IDOK }, IDOK, IDI_EXCLAMATION_ID, IDOK },
    { 0x35, { IDRETRY, IDCANCEL }, IDRETRY, IDI_EXCLAMATION_ID, IDCANCEL },
    { 0x124, { IDYES, IDNO }, IDNO, IDI_QUESTION_ID, 0 },
};

struct MessageBoxTest : ::testing::Test {
    support::TestHarness h;
    HWND owner;

    void SetUp() override
    {
        BWCCGetVersion();
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "MbOwner";
        RegisterClass(&wc);
        owner = CreateWindow("MbOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 400, 300, HWND(), HMENU(),
            HINSTANCE(), nullptr);
        // The owner holds the focus before any box opens. The checks at the end of several tests
        // that it has the focus again rest on this.
        h.Activate(owner);
        SetFocus(owner);
        h.Pump();
    }

    // The ids come back in the order of the list below, which is ascending, and not in the order
    // on screen. A caller therefore sorts its own list first: for 0x35, Retry and Cancel (4, 2)
    // become 2, 4.
    std::vector<int> ButtonsOf(HWND box)
    {
        std::vector<int> ids;
        for (int id : { IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO })
            if (GetDlgItem(box, id))
                ids.push_back(id);
        return ids;
    }
};

} // namespace

TEST_F(MessageBoxTest, EachStyleShowsItsButtonsAndIconAndFocusesTheDefault)
{
    for (const Style& s : STYLES) {
        // BWCCMessageBox does not return until the box is gone, so what is to happen inside it is
        // queued beforehand. The press at the end of the function is what lets the call below
        // return.
        h.QueueModal([&](HWND box) {
            std::vector<int> sorted = s.buttons;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(ButtonsOf(box), sorted) << s.style;
            EXPECT_EQ(GetFocus(), GetDlgItem(box, s.defaultId)) << s.style;
            EXPECT_EQ(
                dialogs::GetStaticIcon(GetDlgItem(box, ID_ICON)), LoadIcon(HINSTANCE(), MAKEINTRESOURCE(s.iconId)))
                << s.style;
            // Two null icons would pass the comparison above, so the icon must also exist.
            EXPECT_TRUE(dialogs::GetStaticIcon(GetDlgItem(box, ID_ICON)));
            // Left to right in the style's order.
            for (size_t i = 1; i < s.buttons.size(); ++i) {
                RECT a, b;
                GetWindowRect(GetDlgItem(box, s.buttons[i - 1]), &a);
                GetWindowRect(GetDlgItem(box, s.buttons[i]), &b);
                // The comparison is strict, so neighbouring buttons may neither overlap nor touch.
                EXPECT_LT(a.right, b.left) << s.style;
            }
            EXPECT_EQ(h.FindWindow("Tarvolin Error"), box);
            support::Harness::Press(box, s.buttons.front());
        });
        EXPECT_EQ(BWCCMessageBox(owner, "Something happened", "Tarvolin Error", s.style), s.buttons.front());
    }
}

TEST_F(MessageBoxTest, EveryButtonEnterAndEscapeGiveTheirResults)
{
    for (const Style& s : STYLES) {
        for (int id : s.buttons) {
            h.QueuePress(id);
            EXPECT_EQ(BWCCMessageBox(owner, "Pick", "Question", s.style), id) << s.style;
        }
        h.QueueModal([&](HWND) { h.Key(VK_RETURN); });
        EXPECT_EQ(BWCCMessageBox(owner, "Enter", "Question", s.style), s.defaultId) << s.style;
        // Enter on another button after Tab gives that button.
        if (s.buttons.size() > 1) {
            // Rows with more than one button have exactly two, so one Tab from the default reaches
            // the other. For 0x124 the focus starts on No, the second, and Tab goes round to Yes.
            h.QueueModal([&](HWND) {
                h.Key(VK_TAB);
                h.Key(VK_RETURN);
            });
            int other = s.defaultId == s.buttons[0] ? s.buttons[1] : s.buttons[0];
            EXPECT_EQ(BWCCMessageBox(owner, "Tab", "Question", s.style), other) << s.style;
        }
        // Where Escape gives no answer the box is still open afterwards, and the test has to press
        // No itself or the call would go on waiting. That is why IDNO is expected for an escape of
        // 0.
        h.QueueModal([&](HWND box) {
            h.Key(VK_ESCAPE);
            if (s.escape == 0) {
                EXPECT_TRUE(IsWindowVisible(box)) << s.style;
                support::Harness::Press(box, IDNO);
            }
        });
        EXPECT_EQ(BWCCMessageBox(owner, "Escape", "Question", s.style), s.escape ? s.escape : IDNO) << s.style;
    }
    // The owner has the focus again.
    EXPECT_EQ(GetFocus(), owner);
}

// A letter as the real host reports it: the key and its text, with Alt
// held or not; with Alt, the host may report Alt's release before the
// letter's.
void PressLetter(support::TestHarness& h, char letter, bool alt, bool altUpFirst)
{
    auto push = [&](host::EventType type, int key, uint16_t mods, char text = 0) {
        host::Event e;
        e.type = type;
        e.key = key;
        e.modifiers = mods;
        e.character = uint8_t(text);
        h.Backend().PushEvent(e);
    };
    uint16_t mods = alt ? host::kAlt : 0;
    if (alt)
        push(host::EventType::KeyDown, VK_MENU, mods);
    push(host::EventType::KeyDown, letter, mods);
    // The key events carry the capital, which is also the virtual-key code of a letter, while the
    // text event carries the small letter: 'Y' - 'A' + 'a' is 'y'.
    push(host::EventType::Text, 0, mods, char(letter - 'A' + 'a'));
    if (alt && altUpFirst)
        push(host::EventType::KeyUp, VK_MENU, 0);
    // Once Alt has been let go, the letter's release no longer reports it as held.
    push(host::EventType::KeyUp, letter, altUpFirst ? 0 : mods);
    if (alt && !altUpFirst)
        push(host::EventType::KeyUp, VK_MENU, 0);
    // All the events are queued before any is handled, so the box sees the whole sequence in the
    // order of the pushes.
    h.Pump();
}

TEST_F(MessageBoxTest, EachButtonAnswersItsLetterAloneOrWithAlt)
{
    const struct {
        int id;
        char letter;
    } letters[] = { { IDOK, 'O' }, { IDCANCEL, 'C' }, { IDYES, 'Y' }, { IDNO, 'N' }, { IDRETRY, 'R' } };
    // Releasing Alt first means nothing without Alt, which leaves three ways. With five letters
    // and five styles that makes 75 boxes.
    const struct {
        bool alt, altUpFirst;
    } ways[] = { { false, false }, { true, false }, { true, true } };
    for (const Style& s : STYLES) {
        for (const auto& l : letters) {
            bool has = std::find(s.buttons.begin(), s.buttons.end(), l.id) != s.buttons.end();
            for (const auto& way : ways) {
                h.QueueModal([&](HWND box) {
                    PressLetter(h, l.letter, way.alt, way.altUpFirst);
                    if (!has) {
                        // Another button's letter leaves the box open.
                        EXPECT_TRUE(IsWindowVisible(box)) << s.style << " " << l.letter;
                        // The last button closes a box that ignored the letter. For 'O' on style
                        // 0x35, for example, the expected result is Cancel.
                        support::Harness::Press(box, s.buttons.back());
                    }
                });
                EXPECT_EQ(BWCCMessageBox(owner, "Letters", "Question", s.style), has ? l.id : s.buttons.back())
                    << s.style << " " << l.letter << (way.alt ? " with Alt" : "");
            }
        }
    }
    // The owner has the focus again.
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(MessageBoxTest, AQuestionIsNeverAnsweredYesByClosingIt)
{
    for (const Style& s : STYLES) {
        // The close box acts as Escape; a Yes/No question stays open, and
        // if it goes without an answer (the program ending) it gives No.
        h.QueueModal([&](HWND box) {
            // SendMessage returns after the box has dealt with the message, so the visibility
            // check below sees the outcome.
            SendMessage(box, WM_CLOSE, 0, 0);
            if (s.escape == 0) {
                EXPECT_TRUE(IsWindowVisible(box)) << s.style;
                // The box disappears here without any button being chosen, and the call must still
                // return IDNO, even for style 0x24, whose default is Yes.
                DestroyWindow(box);
            }
        });
        EXPECT_EQ(BWCCMessageBox(owner, "Close", "Question", s.style), s.escape ? s.escape : IDNO) << s.style;
    }
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(MessageBoxTest, TheTextKeepsItsLineBreaksAndLongLinesWrap)
{
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "word ";
    h.QueueModal([&](HWND box) {
        HWND text = GetDlgItem(box, ID_TEXT);
        char buf[64];
        GetWindowText(text, buf, sizeof buf);
        EXPECT_STREQ(buf, "First line\nSecond line");
        RECT r;
        GetClientRect(text, &r);
        // A memory device context with the system font gives the line height to measure against,
        // so the text control is expected to use that same font.
        HDC dc = CreateCompatibleDC(HDC());
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        DeleteDC(dc);
        EXPECT_GE(r.bottom, 2 * tm.tmHeight);
        EXPECT_LT(r.bottom, 3 * tm.tmHeight);
        support::Harness::Press(box, IDOK);
    });
    BWCCMessageBox(owner, "First line\nSecond line", "Lines", MB_OK);
    h.QueueModal([&](HWND box) {
        RECT r;
        GetClientRect(GetDlgItem(box, ID_TEXT), &r);
        // The 200 characters cannot fit on one line within the maximum width, so the text must
        // wrap; three lines of at least 10 pixels are the least accepted.
        EXPECT_LE(r.right, bwcc::MESSAGE_MAX_TEXT_WIDTH + 1);
        EXPECT_GE(r.bottom, 3 * 10);
        support::Harness::Press(box, IDOK);
    });
    BWCCMessageBox(owner, longText.c_str(), "Long", MB_OK | MB_ICONEXCLAMATION);
    // A path too long for a line is not cut: the box grows to hold it.
    std::string path = "C:\\" + std::string(70, 'P');
    // The path is 73 characters without a space, so there is nowhere to break it. The control must
    // be at least as wide as the measured text, with no upper limit checked.
    h.QueueModal([&](HWND box) {
        HWND text = GetDlgItem(box, ID_TEXT);
        HDC dc = CreateCompatibleDC(HDC());
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        SIZE size;
        GetTextExtentPoint(dc, path.c_str(), int(path.size()), &size);
        DeleteDC(dc);
        RECT r;
        GetClientRect(text, &r);
        EXPECT_GE(r.right, size.cx);
        support::Harness::Press(box, IDOK);
    });
    BWCCMessageBox(owner, path.c_str(), "Path", MB_OK);
}

TEST_F(MessageBoxTest, TheBoxStandsOverItsOwner)
{
    h.QueueModal([&](HWND box) {
        RECT b, o;
        GetWindowRect(box, &b);
        GetWindowRect(owner, &o);
        // Whole pixels cannot always centre a box exactly, so a difference of 1 is allowed. The
        // owner created in SetUp spans 200 to 600 and 150 to 450, which puts its centre at (400,
        // 300).
        EXPECT_NEAR((b.left + b.right) / 2, (o.left + o.right) / 2, 1);
        EXPECT_NEAR((b.top + b.bottom) / 2, (o.top + o.bottom) / 2, 1);
        EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
        support::Harness::Press(box, IDOK);
    });
    BWCCMessageBox(owner, " Windows Unable to Create Child Window ", "Tarvolin Error", 0x30);
}

TEST(MessageBoxLayout, ButtonsAndDefaultsFollowTheStyleBits)
{
    // The index counts from 0, so the third button is 2.
    EXPECT_EQ(bwcc::ButtonsForStyle(MB_YESNOCANCEL | MB_DEFBUTTON3).defaultIndex, 2);
    EXPECT_EQ(bwcc::ButtonsForStyle(MB_OK | MB_DEFBUTTON2).defaultIndex, 0); // past the last: the first
    EXPECT_TRUE(bwcc::ButtonsForStyle(MB_OKCANCEL).hasCancel);
    // A style without Cancel has nothing for Escape to choose, in line with the rows of STYLES
    // whose escape is 0.
    EXPECT_FALSE(bwcc::ButtonsForStyle(MB_YESNO).hasCancel);
    EXPECT_EQ(bwcc::IconForStyle(MB_OK), nullptr);
    // Only the relations are checked: text right of the icon, buttons below the text, the last
    // button inside the client area. Margins and gaps can change without touching this test.
    bwcc::MessageBoxLayout l = bwcc::LayOutMessageBox(100, 2, 16, SIZE { 64, 40 }, 2, true);
    EXPECT_GT(l.text.left, l.icon.right);
    EXPECT_GT(l.buttons[0].top, l.text.bottom);
    EXPECT_LE(l.buttons[1].right, l.client.cx);
    EXPECT_LE(l.buttons[1].bottom, l.client.cy);
}

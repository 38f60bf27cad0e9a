// The standard controls: the edit field's typing and limit, static texts,
// and owner-drawn buttons.
#include "owner_window.h"

#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/paint_tools.h"
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>

using test::OwnerWindow;
using test::TemplateBuilder;

namespace {

// A copy of what matters in one WM_DRAWITEM. The DC is kept only as a flag, because the handle is
// of no use once the message has been handled.
struct DrawRecord {
    UINT ctlId = 0;
    UINT action = 0;
    RECT rc {};
    bool hasDC = false;
};

// DrawProc is a plain function with no test object to write to, so the records live in a static.
// They outlast a test, which must clear them before it starts.
std::vector<DrawRecord>& Draws()
{
    static std::vector<DrawRecord> draws;
    return draws;
}

// Records each draw request and fills the item with solid red, a colour the test can then look for
// in the button. TRUE tells the dialog manager that the message was handled.
BOOL DrawProc(HWND, UINT msg, WPARAM, LPARAM lParam)
{
    if (msg == WM_DRAWITEM) {
        DRAWITEMSTRUCT* dis = dialogs::DrawItemFromParam(lParam);
        EXPECT_NE(dis, nullptr);
        if (dis)
            Draws().push_back(DrawRecord { dis->CtlID, dis->itemAction, dis->rcItem, bool(dis->hDC) });
        dialogs::FillSolid(dis->hDC, dis->rcItem, RGB(255, 0, 0));
        return TRUE;
    }
    return FALSE;
}

// Reads the text of a window, cut at 127 characters by the buffer; the buffer starts out empty.
std::string Text(HWND hwnd)
{
    char buf[128] = "";
    GetWindowText(hwnd, buf, sizeof buf);
    return buf;
}

} // namespace

TEST(Controls, AnOwnerDrawButtonAsksItsDialogToDrawItWhole)
{
    support::TestHarness h;
    OwnerWindow owner(h);
    TemplateBuilder b("Owner draw", 10, 10, 120, 80);
    b.Add(205, "BUTTON", "", BS_OWNERDRAW | WS_CLIPSIBLINGS, 40, 20, 16, 16);
    // The dialog draws its button as soon as it is shown, so the old records are cleared before it
    // is created.
    Draws().clear();
    h.QueueModal([&](HWND dialog) {
        h.Pump();
        HWND button = GetDlgItem(dialog, 205);
        RECT rc;
        GetClientRect(button, &rc);
        // The search is for a whole drawing because the button may also ask for others, such as a
        // change of focus, in between.
        auto entire = std::find_if(
            Draws().begin(), Draws().end(), [](const DrawRecord& d) { return d.action == ODA_DRAWENTIRE; });
        ASSERT_NE(entire, Draws().end());
        EXPECT_EQ(entire->ctlId, 205u);
        EXPECT_TRUE(entire->hasDC);
        // The rectangle is in the button's own client coordinates: it starts at 0 and ends where
        // the client area ends.
        EXPECT_EQ(entire->rc.left, 0);
        EXPECT_EQ(entire->rc.right, rc.right);
        EXPECT_EQ(entire->rc.bottom, rc.bottom);
        // What the dialog drew is what the button shows.
        EXPECT_EQ(h.Pixel(button, 2, 2), RGB(255, 0, 0));
        support::Harness::Press(dialog, IDCANCEL);
    });
    // The procedure is a lambda without captures, so it converts to a plain function pointer. It
    // closes the dialog on Cancel, which becomes the result checked here, and hands all other
    // messages to DrawProc.
    EXPECT_EQ(DialogBoxIndirectParam(
                  HINSTANCE(), b.Get(), owner.hwnd,
                  [](HWND d, UINT m, WPARAM w, LPARAM l) -> BOOL {
                      if (m == WM_COMMAND && w == IDCANCEL) {
                          EndDialog(d, IDCANCEL);
                          return TRUE;
                      }
                      return DrawProc(d, m, w, l);
                  },
                  0),
        IDCANCEL);
}

TEST(Controls, TheEditTakesTypingUpToItsLimitAndScrollsSideways)
{
    support::TestHarness h;
    OwnerWindow owner(h);
    TemplateBuilder b("Edit", 10, 10, 120, 60, "", WS_POPUP | WS_CAPTION | WS_VISIBLE);
    b.Add(1, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 4, 4, 40, 12);
    HWND dialog = CreateDialogIndirectParam(HINSTANCE(), b.Get(), owner.hwnd, nullptr, 0);
    HWND edit = GetDlgItem(dialog, 1);
    h.Pump();
    ASSERT_EQ(GetFocus(), edit);
    SendMessage(edit, EM_LIMITTEXT, 12, 0);
    // Sixteen letters against a limit of 12: M to P are refused and the text ends with L.
    h.TypeText("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Text(edit), "ABCDEFGHIJKL");
    // Home and Delete take away the A, End and Backspace the L, which leaves the ten letters B to
    // K.
    h.Key(VK_HOME);
    h.Key(VK_DELETE);
    h.Key(VK_END);
    h.Key(VK_BACK);
    EXPECT_EQ(Text(edit), "BCDEFGHIJK");
    // Two steps left with Shift select J and K, and the typed z replaces both: eight letters and
    // the z make nine.
    h.Key(VK_LEFT, host::kShift);
    h.Key(VK_LEFT, host::kShift);
    h.TypeText("z");
    EXPECT_EQ(Text(edit), "BCDEFGHIz");
    // EM_GETSEL packs the start and end of the selection into one value. Both are 9, so nothing is
    // selected and the caret stands at the end.
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(9, 9));
    // The caret end of the text is in view: the field's last pixels show
    // text ink, not only the window colour.
    RECT rc;
    GetClientRect(edit, &rc);
    bool ink = false;
    for (int x = rc.right / 2; x < rc.right; ++x)
        for (int y = 0; y < rc.bottom; ++y)
            ink = ink || h.Pixel(edit, x, y) != GetSysColor(COLOR_WINDOW);
    EXPECT_TRUE(ink);
    // Text set from outside replaces everything and is not cut by the limit.
    SetWindowText(edit, "0123456789ABCDEF");
    EXPECT_EQ(Text(edit), "0123456789ABCDEF");
    DestroyWindow(dialog);
}

TEST(Controls, TheMousePutsTheCaretAtTheNearestBoundaryAndDragsASelection)
{
    support::TestHarness h;
    OwnerWindow owner(h);
    TemplateBuilder b("Edit", 10, 10, 160, 60, "", WS_POPUP | WS_CAPTION | WS_VISIBLE);
    // Wide and narrow letters alternate, so a caret position reckoned from an average letter width
    // would come out wrong.
    b.Add(1, "EDIT", "WiWiWiWi", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 4, 4, 120, 12);
    HWND dialog = CreateDialogIndirectParam(HINSTANCE(), b.Get(), owner.hwnd, nullptr, 0);
    HWND edit = GetDlgItem(dialog, 1);
    h.Pump();
    HDC dc = CreateCompatibleDC(HDC());
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // The width of the first n letters, which is the distance from the start of the text to
    // boundary n.
    auto width = [&](int n) { return dialogs::TextWidth(dc, std::string("WiWiWiWi").substr(0, size_t(n))); };
    const int margin = 2; // the field's inner margin
    struct Case {
        int x;
        int caret;
    };
    RECT rc;
    GetClientRect(edit, &rc);
    // A click goes to the nearer edge of the letter under it. If the fifth letter ran from 40 to
    // 54, its middle would be 47, or 49 with the margin: x = 48 gives caret 4 and x = 50 gives
    // caret 5.
    const Case cases[] = {
        { 0, 0 }, { margin + width(1) - 1, 1 }, // just short of a boundary
        { margin + width(3) + 1, 3 }, // just past one
        { margin + (width(4) + width(5)) / 2 - 1, 4 }, // short of the middle of the fifth letter
        { margin + (width(4) + width(5)) / 2 + 1, 5 }, // past it
        { rc.right - 1, 8 }, // beyond the text: its end
    };
    for (const Case& c : cases) {
        h.Click(edit, c.x, rc.bottom / 2);
        EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(c.caret, c.caret)) << c.x;
    }
    // A press at the second boundary dragged to the sixth selects between.
    h.MouseDown(edit, margin + width(2), rc.bottom / 2);
    h.MouseMove(edit, margin + width(6), rc.bottom / 2);
    h.MouseUp(edit, margin + width(6), rc.bottom / 2);
    // The start is in the low word and the end in the high word: boundaries 2 and 6, four letters
    // selected.
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(2, 6));
    DeleteDC(dc);
    DestroyWindow(dialog);
}

TEST(Controls, WithoutAutoScrollTypingStopsAtTheFieldsEdge)
{
    support::TestHarness h;
    OwnerWindow owner(h);
    TemplateBuilder b("Edit", 10, 10, 120, 60, "", WS_POPUP | WS_CAPTION | WS_VISIBLE);
    // ES_AUTOHSCROLL is left out and no text limit is set, so only the width of the field can stop
    // the typing.
    b.Add(1, "EDIT", "", WS_BORDER | WS_TABSTOP, 4, 4, 20, 12);
    HWND dialog = CreateDialogIndirectParam(HINSTANCE(), b.Get(), owner.hwnd, nullptr, 0);
    HWND edit = GetDlgItem(dialog, 1);
    h.Pump();
    h.TypeText(std::string(40, 'W'));
    std::string typed = Text(edit);
    // Some of the forty letters must be refused and some accepted; the exact number depends on the
    // font and is left open.
    EXPECT_LT(typed.size(), 40u);
    EXPECT_GT(typed.size(), 0u);
    DestroyWindow(dialog);
}

TEST(Controls, StaticTextKeepsLineBreaksAndWraps)
{
    support::TestHarness h;
    HDC dc = CreateCompatibleDC(HDC());
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // The line width below is exactly that of the first line, so this also shows that text which
    // just fits is not broken.
    int wide = dialogs::TextWidth(dc, "one two three");
    auto lines = dialogs::LayoutLines(dc, "one two three\nfour", wide, true);
    EXPECT_EQ(lines, (std::vector<std::string> { "one two three", "four" }));
    // The line breaks at a space, and that space appears in neither line.
    lines = dialogs::LayoutLines(dc, "one two three", dialogs::TextWidth(dc, "one two"), true);
    EXPECT_EQ(lines, (std::vector<std::string> { "one two", "three" }));
    // A single word wider than the line stays whole and runs over the edge instead of being split.
    lines = dialogs::LayoutLines(dc, "abcdefgh", dialogs::TextWidth(dc, "abc"), true);
    EXPECT_EQ(lines, (std::vector<std::string> { "abcdefgh" }));
    // With the last argument false nothing wraps, even at a width of one pixel.
    lines = dialogs::LayoutLines(dc, "one two", 1, false);
    EXPECT_EQ(lines, (std::vector<std::string> { "one two" }));
    // A single & marks an access key and is dropped; a doubled one stands for a literal & and
    // leaves one.
    EXPECT_EQ(dialogs::StripAccessMarks("&Save && go"), "Save & go");
    DeleteDC(dc);
}

TEST(Controls, StaticTextsAlignLeftCentreAndRight)
{
    support::TestHarness h;
    OwnerWindow owner(h);
    TemplateBuilder b("Align", 10, 10, 160, 60, "", WS_POPUP | WS_CAPTION | WS_VISIBLE);
    b.Add(1, "STATIC", "III", SS_LEFT, 0, 0, 120, 10)
        .Add(2, "STATIC", "III", SS_CENTER, 0, 12, 120, 10)
        .Add(3, "STATIC", "III", SS_RIGHT, 0, 24, 120, 10)
        .Add(4, "STATIC", "III", SS_LEFT | WS_DISABLED, 0, 36, 120, 10);
    HWND dialog = CreateDialogIndirectParam(HINSTANCE(), b.Get(), owner.hwnd, nullptr, 0);
    h.Pump();
    // Returns the first and last pixel columns that hold the given colour, or -1 for both when
    // there is none.
    auto inkSpan = [&](int id, COLORREF ink) {
        HWND s = GetDlgItem(dialog, id);
        RECT rc;
        GetClientRect(s, &rc);
        int first = -1, last = -1;
        for (int x = 0; x < rc.right; ++x)
            for (int y = 0; y < rc.bottom; ++y)
                if (h.Pixel(s, x, y) == ink) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        return std::pair<int, int> { first, last };
    };
    auto left = inkSpan(1, GetSysColor(COLOR_WINDOWTEXT));
    auto centre = inkSpan(2, GetSysColor(COLOR_WINDOWTEXT));
    auto right = inkSpan(3, GetSysColor(COLOR_WINDOWTEXT));
    // The fourth static is disabled and must be drawn in the grey text colour, so that is the
    // colour searched for.
    auto grey = inkSpan(4, GetSysColor(COLOR_GRAYTEXT));
    RECT rc;
    GetClientRect(GetDlgItem(dialog, 1), &rc);
    // Ink must have been found at all: the -1 of an empty static would pass the check for less
    // than 3.
    ASSERT_GE(left.first, 0);
    EXPECT_LT(left.first, 3);
    EXPECT_NEAR((centre.first + centre.second) / 2, rc.right / 2, 2);
    EXPECT_GT(right.second, rc.right - 4);
    EXPECT_GE(grey.first, 0);
    DestroyWindow(dialog);
}

TEST(Controls, TextSlightlyTallerThanItsStaticKeepsItsLastLineWhole)
{
    support::TestHarness h;
    OwnerWindow owner(h);
    // The system font: 8 dialog units are one line; 15 units are two lines
    // less two pixels, which the leading above the first line absorbs.
    TemplateBuilder b("Tall", 10, 10, 160, 60, "", WS_POPUP | WS_CAPTION | WS_VISIBLE);
    // The same two lines in statics 16 and 15 units high, side by side. The taller one holds the
    // text whole and serves as the pattern for the other.
    b.Add(1, "STATIC", "pqg\npqg", SS_LEFT, 0, 0, 60, 16).Add(2, "STATIC", "pqg\npqg", SS_LEFT, 70, 0, 60, 15);
    HWND dialog = CreateDialogIndirectParam(HINSTANCE(), b.Get(), owner.hwnd, nullptr, 0);
    h.Pump();
    HWND tall = GetDlgItem(dialog, 1), shortOne = GetDlgItem(dialog, 2);
    RECT tr, sr;
    GetClientRect(tall, &tr);
    GetClientRect(shortOne, &sr);
    // The difference in height is also how far the text of the shorter static must have moved up.
    int lift = tr.bottom - sr.bottom;
    ASSERT_GT(lift, 0);
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    bool inkBelow = false;
    for (int y = sr.bottom; y < tr.bottom; ++y)
        for (int x = 0; x < tr.right; ++x)
            inkBelow = inkBelow || h.Pixel(tall, x, y) == ink;
    ASSERT_TRUE(inkBelow); // the descenders reach the rows the short one lacks
    int differ = 0;
    // Row y of the short static is compared with row y + lift of the tall one, which lines up
    // their bottom edges. With a lift of 2, row 0 matches row 2, so what the short one loses is
    // taken from the top and not from the descenders.
    for (int y = 0; y < sr.bottom; ++y)
        for (int x = 0; x < sr.right; ++x)
            differ += (h.Pixel(shortOne, x, y) == ink) != (h.Pixel(tall, x, y + lift) == ink);
    EXPECT_EQ(differ, 0);
    DestroyWindow(dialog);
}

// Every dialog template: caption, class, style, font, place, size and each
// control in order.
#include "res/program_instance.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Holds the expected layout of seven dialogs as literal data and compares the program's templates
// with it field by field. Expected builds Dlg records with their Ctl rows; each DialogTemplates
// test takes an index into that table, finds the template by name and walks its controls in step
// with the rows. The style constants are the combinations those rows use, with CV as their common
// part. A separate test covers the forms of name a lookup accepts and the ones that give null.
constexpr DWORD CV = WS_CHILD | WS_VISIBLE;
constexpr DWORD TEXT_LEFT = CV | WS_GROUP | 0x0;
// The low bits have a meaning only together with the control's class. TEXT_CENTER, PANEL and
// DEFAULT_BUTTON all carry 1 there, so a constant must not be moved to a row of another class.
constexpr DWORD TEXT_CENTER = CV | WS_GROUP | 0x1;
constexpr DWORD TEXT_RIGHT = CV | WS_GROUP | 0x2;
// In rows with this style the text is the name of an icon resource, such as "AICON_1" or "FOLDER",
// and not words to display.
constexpr DWORD ICON = CV | 0x3;
constexpr DWORD PANEL = CV | 1;
// HDIP and VDIP rows are thin lines: the first are 1 or 2 units high, the second 1 unit wide. A
// frame around an icon is made of two of each.
constexpr DWORD HDIP = CV | 2;
constexpr DWORD VDIP = CV | 3;
constexpr DWORD DEFAULT_BUTTON = CV | WS_TABSTOP | 0x1;
constexpr DWORD BUTTON = CV | WS_TABSTOP | 0x0;
// WS_DISABLED makes these boxes show a state that the user cannot change, although they also have
// WS_TABSTOP.
constexpr DWORD CHECK = CV | WS_DISABLED | WS_TABSTOP | 0x2;
// An owner-drawn button has no picture of its own; its parent gets WM_DRAWITEM and paints it.
// Control 205 is the one row that uses this.
constexpr DWORD OWNER_DRAW = CV | WS_CLIPSIBLINGS | 0xB;
// Without WS_TABSTOP the Tab key passes over control 500 in the two confirm dialogs.
constexpr DWORD BITMAP_BUTTON = CV | 0x8000;
constexpr DWORD EDIT = CV | WS_BORDER | WS_TABSTOP | 0x80;

// Text that the templates themselves hold for controls 215 and 216. It is compared literally, so
// its length and its forward slashes count.
const char* const PLACEHOLDER_PATH = "C:/AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE";

// One expected control. Place and size are in dialog units, which scale with the dialog's font,
// and not in pixels. The id does not identify a row, since -1 and several others occur more than
// once in a dialog; rows are matched by position.
struct Ctl {
    int id;
    std::string cls;
    std::string text;
    DWORD style;
    int x, y, cx, cy;
};

struct Dlg {
    // Either a string or a number made by MAKEINTRESOURCE. The second kind is not a readable
    // pointer, so it goes to FindDialog only and is never printed; label is the form for messages
    // and test names.
    LPCSTR name;
    std::string label;
    std::string caption;
    // Compared with case. The table has both "BorDlg" and "Bordlg", and each must stay as its
    // template spells it.
    std::string cls;
    // Some rows give this as a number with the same flags inside: 0x80C00080 equals WS_POPUP |
    // WS_CAPTION | DS_MODALFRAME.
    DWORD style;
    // 0 with an empty face where the template names no font. Dialog 32514 alone has one, 8 point
    // Helv, and its style 0x80C00040 holds the DS_SETFONT bit, 0x40, that the other six lack.
    int pointSize;
    std::string face;
    int x, y, cx, cy;
    // In template order, which is also the order in which Windows creates the controls and Tab
    // visits them. Sorting the rows would break the comparison.
    std::vector<Ctl> controls;
};

// Builds the whole table anew on each call. The test body, the parameter range and the test names
// each call it and share nothing but the index, so the order must be the same every time. A dialog
// added here gets its own test with no other change.
std::vector<Dlg> Expected()
{
    // Short names that keep the rows narrow. The templates are only read here and no dialog is
    // created, so the test does not need these window classes to be registered.
    const std::string S = "STATIC", SH = "BorShade", BB = "BorBtn", BC = "BorCheck";
    return {
        { "SD_HELP", "SD_HELP", "Help", "BorDlg", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "", 9, 19, 286,
            204,
            {
                { 1, BB, "Button", DEFAULT_BUTTON, 118, 180, 32, 20 },
                { 102, SH, "", HDIP, 0, 176, 288, 1 },
                { 103, SH, "", PANEL, 10, 10, 266, 160 },
                { -1, S, "AICON_1", ICON, 19, 18, 16, 16 },
                { 104, SH, "", PANEL, 16, 16, 22, 20 },
                { -1, S, "Tarvolin - Quick Help", TEXT_LEFT, 105, 21, 72, 8 },
                { 105, SH, "", PANEL, 99, 20, 87, 10 },
                { 106, SH, "", PANEL, 16, 40, 42, 12 },
                { -1, S, "The Toolbar ", TEXT_LEFT, 18, 42, 39, 8 },
                { -1, S, "Mouse Left Button", TEXT_CENTER, 19, 104, 63, 7 },
                { 107, SH, "", PANEL, 16, 102, 68, 12 },
                { -1, S, "Mouse Right Button", TEXT_CENTER, 17, 136, 78, 8 },
                { 108, SH, "", PANEL, 16, 135, 80, 10 },
                { 109, SH, "", PANEL, 35, 57, 198, 38 },
                { -1, S, "ICON_1", ICON, 39, 60, 16, 16 },
                { -1, S, "Go back one level in the directories tree", TEXT_LEFT, 58, 60, 70, 17 },
                { -1, S, "ICON_2", ICON, 144, 78, 16, 16 },
                { -1, S, "ICON_4", ICON, 39, 78, 16, 16 },
                { -1, S, "Rename a file", TEXT_LEFT, 59, 82, 62, 9 },
                { -1, S, "Create a new folder", TEXT_LEFT, 164, 63, 64, 8 },
                { -1, S, "Get information", TEXT_LEFT, 164, 81, 53, 10 },
                { -1, S,
                    "Click once to select - hold and drag to copy - double click on an application to launch it - "
                    "double click on a folder to open it",
                    TEXT_LEFT, 15, 116, 228, 15 },
                { -1, S, "Hold and drag to move - double click to prompt for arguments before executing an application",
                    TEXT_LEFT, 15, 150, 255, 16 },
                { -1, S, "ICON_3", ICON, 144, 60, 16, 16 },
            } },
        { MAKEINTRESOURCE(502), "502", "About Tarvolin", "BorDlg", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, "", 23, 17,
            140, 167,
            {
                { -1, S, "Tarvolin for Windows 3.1   Version 1.01", TEXT_LEFT, 60, 18, 45, 24 },
                { 1, BB, "", DEFAULT_BUTTON, 54, 142, 32, 20 },
                { 101, SH, "", PANEL, 17, 8, 105, 88 },
                { 102, SH, "", HDIP, 0, 138, 141, 1 },
                { -1, S, "AICON_1", ICON, 28, 18, 16, 16 },
                { 103, SH, "", HDIP, 26, 15, 20, 2 },
                { 103, SH, "", HDIP, 26, 36, 21, 2 },
                { 104, SH, "", VDIP, 46, 16, 1, 20 },
                { 104, SH, "", VDIP, 25, 16, 1, 20 },
            } },
        { MAKEINTRESOURCE(503), "503", "File Information", "Bordlg", 0x80C00080, 0, "", 49, 28, 137, 185,
            {
                { 101, SH, "", HDIP, -1, 151, 140, 2 },
                { 1, BB, "Button", BUTTON, 26, 159, 32, 20 },
                { 102, SH, "", PANEL, 8, 14, 61, 16 },
                { 102, SH, "", PANEL, 76, 14, 54, 16 },
                { 102, SH, "", PANEL, 8, 47, 84, 16 },
                { 102, SH, "", PANEL, 8, 114, 120, 28 },
                { 102, SH, "", PANEL, 8, 80, 120, 16 },
                { -1, S, "Name", TEXT_CENTER, 8, 6, 25, 8 },
                { 201, S, "", TEXT_CENTER, 11, 18, 55, 8 },
                { 202, S, "", TEXT_CENTER, 80, 18, 46, 8 },
                { -1, S, "Type", TEXT_CENTER, 76, 6, 21, 8 },
                { -1, S, "Size", TEXT_CENTER, 8, 38, 23, 9 },
                { 203, S, "999 999 999 999", TEXT_CENTER, 14, 51, 54, 8 },
                { -1, S, "Bytes", TEXT_LEFT, 70, 51, 20, 8 },
                { -1, S, "Creation Date", TEXT_CENTER, 8, 71, 55, 9 },
                { 204, S, "September 29 1992 at 23h 55m 55s", TEXT_CENTER, 10, 84, 117, 8 },
                { -1, S, "Attributes", TEXT_CENTER, 8, 105, 37, 9 },
                { 206, BC, "Read Only", CHECK, 14, 118, 46, 10 },
                { 207, BC, "Archive", CHECK, 14, 128, 42, 10 },
                { 208, BC, "Hidden", CHECK, 65, 118, 39, 10 },
                { 209, BC, "System", CHECK, 65, 128, 42, 10 },
                { 2, BB, "Button", BUTTON, 79, 159, 32, 20 },
                { 205, "BUTTON", "", OWNER_DRAW, 104, 47, 16, 16 },
                { 103, SH, "", HDIP, 102, 44, 20, 2 },
                { 103, SH, "", HDIP, 102, 65, 21, 2 },
                { 104, SH, "", VDIP, 122, 45, 1, 20 },
                { 104, SH, "", VDIP, 101, 45, 1, 20 },
                { 105, SH, "", PANEL, 97, 39, 31, 32 },
            } },
        { MAKEINTRESOURCE(504), "504", "Directory Informations", "Bordlg", 0x80C00080, 0, "", 49, 28, 137, 180,
            {
                { 101, SH, "", HDIP, -1, 145, 140, 2 },
                { 1, BB, "Button", BUTTON, 26, 153, 32, 20 },
                { 102, SH, "", PANEL, 8, 14, 63, 16 },
                { 102, SH, "", PANEL, 76, 14, 54, 16 },
                { 102, SH, "", PANEL, 8, 47, 83, 16 },
                { 102, SH, "", PANEL, 6, 121, 120, 16 },
                { -1, S, "Name", TEXT_CENTER, 8, 6, 25, 8 },
                { 210, S, "", TEXT_CENTER, 11, 18, 58, 8 },
                { -1, S, "DIRECTORY", TEXT_CENTER, 80, 18, 45, 8 },
                { -1, S, "Type", TEXT_CENTER, 76, 6, 21, 8 },
                { -1, S, "Size", TEXT_CENTER, 8, 38, 23, 9 },
                { 211, S, "999 999 999 999", TEXT_CENTER, 11, 51, 56, 8 },
                { -1, S, "Bytes", TEXT_LEFT, 68, 51, 21, 8 },
                { -1, S, "Creation Date", TEXT_CENTER, 6, 112, 55, 9 },
                { 212, S, "September 29 1992 at 23h 55m 55s", TEXT_CENTER, 8, 125, 116, 8 },
                { -1, S, "FOLDER", ICON, 104, 47, 16, 16 },
                { 103, SH, "", HDIP, 102, 44, 20, 2 },
                { 103, SH, "", HDIP, 102, 65, 21, 2 },
                { 104, SH, "", VDIP, 122, 45, 1, 20 },
                { 104, SH, "", VDIP, 101, 45, 1, 20 },
                { 105, SH, "", PANEL, 97, 39, 31, 32 },
                { 2, BB, "Button", BUTTON, 79, 153, 32, 20 },
                { 102, SH, "", PANEL, 7, 86, 120, 16 },
                { -1, S, "Number of files", TEXT_CENTER, 7, 77, 55, 9 },
                { 213, S, "100000 Files in 10000 Directories", TEXT_CENTER, 11, 90, 112, 8 },
            } },
        { MAKEINTRESOURCE(505), "505", "Confirm Operation", "Bordlg", 0x80C00080, 0, "", 46, 53, 195, 135,
            {
                { 101, SH, "", PANEL, 7, 58, 182, 31 },
                { 214, S, "Move", TEXT_CENTER, 72, 6, 24, 8 },
                { -1, S, "files", TEXT_LEFT, 98, 6, 19, 8 },
                { 102, SH, "", HDIP, -2, 98, 199, 1 },
                { 1, BB, "Button", DEFAULT_BUTTON, 41, 106, 32, 20 },
                { 2, BB, "Button", BUTTON, 121, 106, 32, 20 },
                { -1, S, "from : ", TEXT_LEFT, 11, 63, 20, 8 },
                { 215, S, PLACEHOLDER_PATH, TEXT_LEFT, 34, 63, 153, 9 },
                { -1, S, "to : ", TEXT_LEFT, 11, 76, 20, 8 },
                { 216, S, PLACEHOLDER_PATH, TEXT_LEFT, 34, 75, 153, 10 },
                { 104, SH, "", PANEL, 60, 5, 72, 10 },
                { 105, SH, "", PANEL, 46, 21, 103, 28 },
                { 217, S, "100", TEXT_RIGHT, 64, 26, 19, 8 },
                { -1, S, "File(s)", TEXT_LEFT, 89, 26, 39, 8 },
                { 218, S, "100", TEXT_RIGHT, 64, 35, 19, 8 },
                { -1, S, "Directories", TEXT_LEFT, 89, 35, 42, 8 },
                { 500, BB, "", BITMAP_BUTTON, 12, 18, 21, 27 },
            } },
        { MAKEINTRESOURCE(506), "506", "Confirm Operation", "Bordlg", 0x80C00080, 0, "", 46, 53, 195, 121,
            {
                { 101, SH, "", PANEL, 7, 58, 182, 18 },
                { -1, S, "Delete files", TEXT_CENTER, 74, 6, 46, 8 },
                { 102, SH, "", HDIP, -2, 87, 199, 1 },
                { 1, BB, "Button", DEFAULT_BUTTON, 41, 95, 32, 20 },
                { 2, BB, "Button", BUTTON, 121, 95, 32, 20 },
                { -1, S, "from : ", TEXT_LEFT, 11, 63, 20, 8 },
                { 215, S, PLACEHOLDER_PATH, TEXT_LEFT, 34, 63, 153, 9 },
                { 104, SH, "", PANEL, 60, 5, 72, 10 },
                { 105, SH, "", PANEL, 46, 21, 103, 28 },
                { 217, S, "100", TEXT_RIGHT, 64, 26, 19, 8 },
                { -1, S, "File(s)", TEXT_LEFT, 89, 26, 39, 8 },
                { 218, S, "100", TEXT_RIGHT, 64, 35, 19, 8 },
                { -1, S, "Directories", TEXT_LEFT, 89, 35, 42, 8 },
                { 500, BB, "", BITMAP_BUTTON, 11, 17, 23, 28 },
            } },
        { MAKEINTRESOURCE(32514), "32514", "", "BorDlg", 0x80C00040, 8, "Helv", 20, 24, 180, 89,
            {
                { 4091, S, "", TEXT_LEFT, 9, 9, 160, 10 },
                { 4090, "EDIT", "", EDIT, 9, 27, 160, 12 },
                { 1, BB, "Button", DEFAULT_BUTTON, 42, 60, 36, 24 },
                { 2, BB, "Button", BUTTON, 102, 60, 36, 24 },
                { 4094, SH, "", HDIP, 0, 51, 181, 2 },
            } },
    };
}

// The parameter is an index into Expected(), not a Dlg.
class DialogTemplates : public ::testing::TestWithParam<size_t> { };

TEST_P(DialogTemplates, MatchTheLayout)
{
    // A copy, because Expected() returns a temporary. A reference to its element would dangle
    // after this statement.
    const Dlg want = Expected()[GetParam()];
    SCOPED_TRACE(want.label);
    const resource::DialogTemplate* d = resource::FindDialog(res::ProgramInstance(), want.name);
    // Stops the test when the dialog is missing, since the lines below read through d.
    ASSERT_NE(d, nullptr);
    // Wrapping in std::string compares the characters, not the pointers. It also means a template
    // must store "" for an absent text, as dialog 32514 does for its caption: a null pointer may
    // not be passed to std::string.
    EXPECT_EQ(std::string(d->caption), want.caption);
    EXPECT_EQ(std::string(d->className), want.cls);
    EXPECT_EQ(d->style, want.style);
    EXPECT_EQ(d->pointSize, want.pointSize);
    EXPECT_EQ(std::string(d->faceName), want.face);
    // Dlg has no field for this, because none of the dialogs has a menu.
    EXPECT_EQ(std::string(d->menu), "");
    EXPECT_EQ(d->x, want.x);
    EXPECT_EQ(d->y, want.y);
    EXPECT_EQ(d->cx, want.cx);
    EXPECT_EQ(d->cy, want.cy);
    // Must stop the test on a mismatch: the loop runs to the number of expected rows and would
    // read past the end of a shorter template.
    ASSERT_EQ(d->controlCount, int(want.controls.size()));
    for (size_t i = 0; i < want.controls.size(); ++i) {
        const Ctl& w = want.controls[i];
        const resource::DialogControl& c = d->controls[i];
        // Gives the position, counted from 1, as well as the id, because ids repeat. The third row
        // of SD_HELP reads "control #3 id 103".
        SCOPED_TRACE("control #" + std::to_string(i + 1) + " id " + std::to_string(w.id));
        EXPECT_EQ(c.id, w.id);
        EXPECT_EQ(std::string(c.className), w.cls);
        EXPECT_EQ(std::string(c.text), w.text);
        EXPECT_EQ(c.style, w.style);
        EXPECT_EQ(c.x, w.x);
        EXPECT_EQ(c.y, w.y);
        EXPECT_EQ(c.cx, w.cx);
        EXPECT_EQ(c.cy, w.cy);
    }
}

// Range leaves out its end, so seven dialogs give the indices 0 to 6. The label makes the test
// name, such as Dialog_502, so labels must be unique and contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(All, DialogTemplates, ::testing::Range(size_t(0), Expected().size()),
    [](const auto& info) { return "Dialog_" + Expected()[info.param].label; });

TEST(DialogLookup, ByNameNumberAndHashForm)
{
    HINSTANCE inst = res::ProgramInstance();
    const resource::DialogTemplate* help = resource::FindDialog(inst, "SD_HELP");
    ASSERT_NE(help, nullptr);
    // The same template must come back, not just one that looks equal; string names match without
    // regard to case.
    EXPECT_EQ(resource::FindDialog(inst, "sd_help"), help);
    const resource::DialogTemplate* about = resource::FindDialog(inst, MAKEINTRESOURCE(502));
    ASSERT_NE(about, nullptr);
    // A "#" followed by decimal digits is the text form of an integer id, so it finds what
    // MAKEINTRESOURCE(502) finds.
    EXPECT_EQ(resource::FindDialog(inst, "#502"), about);
    EXPECT_EQ(resource::FindDialog(inst, "502"), nullptr); // a string name, not the number
    // No dialog has this number: the table goes from 506 straight to 32514.
    EXPECT_EQ(resource::FindDialog(inst, MAKEINTRESOURCE(507)), nullptr);
    EXPECT_EQ(resource::FindDialog(inst, nullptr), nullptr);
    // A null instance does not stand for the program's own module, so callers have to pass inst
    // even for a name that exists.
    EXPECT_EQ(resource::FindDialog(HINSTANCE(), "SD_HELP"), nullptr);
}

} // namespace

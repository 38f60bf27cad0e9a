// What the script forms compile to: defaults and short forms as the classic
// compiler gives them, escapes, defines, and pictures.
#include "tools/rc/script_parser.h"
#include "tools/rc/xpm_reader.h"

#include "platform/win/user.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// The styles the controls below start from; a script takes one away with NOT.
constexpr uint32_t CV = WS_CHILD | WS_VISIBLE;

TEST(ScriptForms, DialogDefaultsAndShortForms)
{
    // There is no STYLE statement here, so the dialog's style comes from defaults and from the
    // other statements. ID_NAME is 0x10 + 4, which is 20.
    rc::Script s = rc::ParseScript("t.rc",
        "#define ID_NAME 0x10 + 4\n"
        "7 DIALOG DISCARDABLE 1, 2, 30, 40\n"
        "CAPTION \"Say \"\"hi\"\"\\tnow\"\n"
        "FONT 8, \"Helv\"\n"
        "BEGIN\n"
        "  LTEXT \"a\", -1, 1, 2, 3, 4\n"
        "  CTEXT \"b\", 0xFFFF, 1, 2, 3, 4, NOT WS_GROUP\n"
        "  RTEXT \"c\", ID_NAME, 1, 2, 3, 4\n"
        "  ICON FOLDER, -1, 5, 6\n"
        "  EDITTEXT 9, 1, 2, 3, 4, ES_AUTOHSCROLL\n"
        "  DEFPUSHBUTTON \"OK\", IDOK, 1, 2, 3, 4\n"
        "  CONTROL \"\", 5, \"BorShade\", 2 | NOT WS_VISIBLE, -2, 98, 199, 1\n"
        "END\n");
    ASSERT_EQ(s.dialogs.size(), 1u);
    const rc::Dialog& d = s.dialogs[0];
    EXPECT_EQ(d.name.id, 7);
    // A doubled quote stands for one quote, and \t for a tab.
    EXPECT_EQ(d.caption, "Say \"hi\"\tnow");
    // WS_POPUP, WS_BORDER and WS_SYSMENU are the default without STYLE; CAPTION adds WS_CAPTION
    // and FONT adds DS_SETFONT.
    EXPECT_EQ(d.style, uint32_t(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION | DS_SETFONT));
    EXPECT_EQ(d.pointSize, 8);
    EXPECT_EQ(d.faceName, "Helv");
    ASSERT_EQ(d.controls.size(), 7u);
    struct Row {
        int id;
        const char* cls;
        const char* text;
        uint32_t style;
    };
    // The id 0xFFFF comes out as -1, the same as one written so. NOT WS_GROUP removes the group
    // style CTEXT would have, and NOT WS_VISIBLE leaves the last control with WS_CHILD and its own
    // 2. An ICON keeps the name of its picture as its text. The 0x80 is ES_AUTOHSCROLL.
    const Row rows[] = {
        { -1, "STATIC", "a", CV | WS_GROUP },
        { -1, "STATIC", "b", CV | 1 },
        { 20, "STATIC", "c", CV | WS_GROUP | 2 },
        { -1, "STATIC", "FOLDER", CV | 3 },
        { 9, "EDIT", "", CV | WS_BORDER | WS_TABSTOP | 0x80 },
        { 1, "BUTTON", "OK", CV | WS_TABSTOP | 1 },
        { 5, "BorShade", "", WS_CHILD | 2 },
    };
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(d.controls[i].id, rows[i].id) << i;
        EXPECT_EQ(d.controls[i].className, rows[i].cls) << i;
        EXPECT_EQ(d.controls[i].text, rows[i].text) << i;
        EXPECT_EQ(d.controls[i].style, rows[i].style) << i;
    }
    // A negative position must keep its sign.
    EXPECT_EQ(d.controls[6].x, -2);
    EXPECT_EQ(d.controls[6].cx, 199);
}

TEST(ScriptForms, AcceleratorKinds)
{
    rc::Script s = rc::ParseScript("t.rc",
        "A ACCELERATORS\nBEGIN\n"
        "  \"^R\", 102\n  18, 102\n  \"a\", 1\n  \"a\", 2, VIRTKEY, CONTROL, SHIFT\n"
        "  VK_F1, 119, VIRTKEY, ALT, NOINVERT\nEND\n");
    ASSERT_EQ(s.accelerators.size(), 1u);
    const auto& e = s.accelerators[0].entries;
    ASSERT_EQ(e.size(), 5u);
    // R is the 18th letter, so ^R and the plain number 18 give the same key.
    EXPECT_EQ(e[0].key, 18u);
    EXPECT_EQ(e[0].fVirt, 0u);
    EXPECT_EQ(e[1].key, 18u);
    EXPECT_EQ(e[2].key, unsigned('a'));
    // With VIRTKEY a letter becomes its virtual key code, which is the capital; without it the
    // character stays as written, so the entry before keeps 'a'.
    EXPECT_EQ(e[3].key, unsigned('A'));
    EXPECT_EQ(e[3].fVirt, unsigned(FVIRTKEY | FCONTROL | FSHIFT));
    EXPECT_EQ(e[4].key, unsigned(VK_F1));
    EXPECT_EQ(e[4].fVirt, unsigned(FVIRTKEY | FALT | FNOINVERT));
}

std::string XpmError(const std::string& text, int kind)
{
    rc::Image image;
    // The kind is set before reading because the rules depend on it: a picture without a hot spot
    // passes for an icon and fails for a cursor.
    image.kind = kind;
    try {
        rc::ReadXpm("p.xpm", text, &image);
    } catch (const rc::RcError& e) {
        return e.Text();
    }
    return "(no error)";
}

TEST(XpmPictures, ReadsSizeHotSpotAndTransparency)
{
    rc::Image image;
    image.kind = rc::KIND_CURSOR;
    // The header gives 3 x 2 pixels, 3 colours, 1 character for each pixel and the hot spot 1, 0.
    // Here a space is a colour key like the others, so spaces inside the rows count.
    rc::ReadXpm("p.xpm",
        "/* XPM */\nstatic char *p[] = {\n\"3 2 3 1 1 0\",\n\"  c None\",\n\". c #000000\",\n\"w c #FFFFFF\",\n"
        "\" .w\",\n\"w. \"};\n",
        &image);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.hotX, 1);
    EXPECT_EQ(image.hotY, 0);
    EXPECT_EQ(image.transparent, 0);
    // Colours are numbered in the order they are listed: space 0, dot 1, w 2. The row " .w" gives
    // 0, 1, 2 and the row "w. " gives 2, 1, 0, so transparent is 0, the place of None.
    EXPECT_EQ(image.indices, (std::vector<uint8_t> { 0, 1, 2, 2, 1, 0 }));
}

TEST(XpmPictures, FaultsNameTheLine)
{
    const std::string head = "/* XPM */\nstatic char *p[] = {\n";
    struct Case {
        std::string text;
        int kind;
        const char* message;
    };
    const Case cases[] = {
        { head + "\"2 1 1 1\",\n\". c #123456\",\n\"..\"};\n", rc::KIND_ICON,
            "p.xpm:4: colour #123456 is not one of the sixteen standard colours" },
        { head + "\"2 2 1 1\",\n\". c #000000\",\n\"..\",\n\".\"};\n", rc::KIND_ICON,
            "p.xpm:6: row 1 has 1 pixels, want 2" },
        { head + "\"2 1 1 1\",\n\". c #000000\",\n\".x\"};\n", rc::KIND_ICON, "p.xpm:5: unknown colour key 'x'" },
        { head + "\"2 1 1 1\",\n\". c #000000\",\n\"..\"};\n", rc::KIND_CURSOR,
            "p.xpm:3: a cursor needs a hot spot in the header" },
        { head + "\"2 1 1 1 0 0\",\n\". c #FF0000\",\n\"..\"};\n", rc::KIND_CURSOR,
            "p.xpm:4: a cursor is black, white and None only" },
        { head + "\"2 1 1 1\",\n\". c None\",\n\"..\"};\n", rc::KIND_BITMAP,
            "p.xpm:4: a bitmap has no transparent colour" },
        { head + "\"2 1 1 1 5 0\",\n\". c #000000\",\n\"..\"};\n", rc::KIND_CURSOR,
            "p.xpm:3: hot spot outside the picture" },
        { "not a picture", rc::KIND_ICON, "p.xpm:1: not an XPM picture" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(XpmError(c.text, c.kind), c.message) << c.text;
}

} // namespace

// A faulty script stops with the line and the fault.
#include "tools/rc/script_parser.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Parses a script given as text and returns the text of the error it throws. When nothing is
// thrown the result is "(no error)", which equals none of the expected messages, so a fault that
// is let through fails its case.
std::string ErrorOf(const std::string& source)
{
    try {
        rc::ParseScript("t.rc", source);
    } catch (const rc::RcError& e) {
        return e.Text();
    }
    return "(no error)";
}

// One script with a single fault, and the full message expected for it, file name and line
// included.
struct Case {
    const char* source;
    const char* message;
};

TEST(ScriptErrors, NameTheLineAndTheFault)
{
    const Case cases[] = {
        { "D DIALOG 1, 2, 3, 4\nSTYLE WS_POPUP | WS_VISIBL\nBEGIN\nEND\n", "t.rc:2: unknown style 'WS_VISIBL'" },
        { "M MENU\nBEGIN\n  MENUITEM \"&Open\", 1, GRAYD\nEND\n",
            "t.rc:3: expected MENUITEM, POPUP or the end of the menu, found 'GRAYD'" },
        { "M MENU\nBEGIN\n  MENUITEM \"x\" 1\nEND\n", "t.rc:3: expected ',' before the menu item's command" },
        { "M MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n  END\n", "t.rc:6: menu not closed" },
        { "A ACCELERATORS\nBEGIN\n  VK_DELETE, 103\nEND\n", "t.rc:3: virtual key 'VK_DELETE' needs VIRTKEY" },
        { "A ACCELERATORS\nBEGIN\n  \"^R\", 102, SHIFT\nEND\n", "t.rc:3: SHIFT, CONTROL and ALT need VIRTKEY" },
        { "A ACCELERATORS\nBEGIN\n  \"ab\", 102\nEND\n",
            "t.rc:3: an accelerator string is one character or ^ and a letter" },
        { "D DIALOG 1, 2, 3, 4\nBEGIN\n  CONTROL \"\", 1, \"BorBtn\", BS_PUSHBUTTON 1, 2, 3, 4\nEND\n",
            "t.rc:3: expected ',' after the style" },
        { "D DIALOG 1, 2, 3, 4\nBEGIN\n  LTXT \"a\", -1, 1, 2, 3, 4\nEND\n", "t.rc:3: unknown control 'LTXT'" },
        { "D DIALOG 1, 2, 3\nBEGIN\nEND\n", "t.rc:1: expected ',' after the width" },
        { "D DIALOG 1, 2, 3, 4\nCAPTON \"x\"\nBEGIN\nEND\n", "t.rc:2: unknown dialog statement 'CAPTON'" },
        { "D DIALOG 1, 2, 3, 4\nCAPTION \"open\nBEGIN\nEND\n", "t.rc:2: unterminated string" },
        { "X STRINGTABLE\nBEGIN\nEND\n", "t.rc:1: unknown resource type 'STRINGTABLE'" },
        { "\n\nI ICON \"missing.xpm\"\n", "t.rc:3: cannot read picture 'missing.xpm'" },
        { "M MENU\nBEGIN\nEND\nm MENU\nBEGIN\nEND\n", "t.rc:4: menu 'm' defined twice" },
        { "#ifdef X\n", "t.rc:1: unknown directive '#ifdef'" },
        { "#define ID\n", "t.rc:1: #define ID needs a value" },
        { "0 MENU\nBEGIN\nEND\n", "t.rc:1: resource number 0 outside 1 to 65535" },
        { "/* open\n\n", "t.rc:1: unterminated comment" },
        { "M MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n  END\nEND\nEND\n", "t.rc:7: 'END' outside a resource" },
        { "\"\" MENU\nBEGIN\nEND\n", "t.rc:1: empty resource name" },
    };
    // The source is printed on failure, since all cases share this one line.
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.source), c.message) << c.source;
}

} // namespace

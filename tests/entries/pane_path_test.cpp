/*
 * Checks the value that says where a pane stands: a drive folder written with its pattern, as
 * C:\DOS\*.*, or the empty text of the drives view. Text comes in through Parse or Root, Open and
 * Back move the path down and up in place, and the accessors hand out its parts. The cases lean on
 * the limits, where a step has to fail and leave the path as it was.
 */
#include "entries/pane_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Parsed(const std::string& text)
{
    // Parse("") succeeds with an empty Text, so a refusal needs a word of its own to be told from
    // the drives view.
    std::optional<PanePath> path = PanePath::Parse(text);
    return path ? path->Text() : "(none)";
}

} // namespace

TEST(PanePath, ParseTakesOnlyThePanePathForm)
{
    const struct {
        std::string text;
        std::string parsed;
    } cases[] = {
        { "", "" }, // the drives view
        { "C:\\*.*", "C:\\*.*" }, { "d:\\games\\*.*", "D:\\games\\*.*" }, // the letter upper-cased
        { "C:\\DOS\\UTIL\\*.*", "C:\\DOS\\UTIL\\*.*" }, { "C:\\DOS", "(none)" }, // no pattern
        { "C:\\DOS\\*.TXT", "(none)" }, // another pattern
        { "C:\\A*B\\*.*", "(none)" }, // a wildcard before the end
        { "C:\\A?\\*.*", "(none)" }, { "\\*.*", "(none)" }, // no drive
        { "1:\\*.*", "(none)" }, { "C:*.*", "(none)" }, { std::string("C:\\A\0B\\*.*", 10), "(none)" },
        { "C:\\" + std::string(292, 'A') + "\\*.*", "C:\\" + std::string(292, 'A') + "\\*.*" }, // 299
        { "C:\\" + std::string(293, 'A') + "\\*.*", "(none)" }, // 300: no room for the NUL
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.text), c.parsed) << c.text;
}

TEST(PanePath, TheFolderAndItsEntries)
{
    PanePath dos = PanePath::Parse("C:\\DOS\\*.*").value();
    EXPECT_EQ(dos.Folder(), "C:\\DOS\\");
    EXPECT_EQ(dos.Of("EDIT.COM"), "C:\\DOS\\EDIT.COM");
    EXPECT_EQ(dos.Directory(), "C:\\DOS");
    // Drives count from 1, so C is 3; 0 is left for the drives view.
    EXPECT_EQ(dos.Drive(), 3);
    EXPECT_EQ(dos.Length(), 10u);

    PanePath root = PanePath::Root('a');
    EXPECT_EQ(root.Text(), "A:\\*.*");
    EXPECT_EQ(root.Directory(), "A:"); // the bare drive
    EXPECT_EQ(root.Drive(), 1);

    PanePath drives;
    EXPECT_TRUE(drives.IsDrives());
    EXPECT_EQ(drives.Folder(), "");
    EXPECT_EQ(drives.Drive(), 0);
    // A character that is no drive letter gives the drives view.
    EXPECT_EQ(PanePath::Root('1'), drives);

    char buffer[PANE_PATH_SIZE];
    // Filled with x so that the last check sees which bytes were really written.
    std::memset(buffer, 'x', sizeof buffer);
    dos.FolderTo(buffer);
    EXPECT_STREQ(buffer, "C:\\DOS\\");
    dos.CopyTo(buffer);
    EXPECT_STREQ(buffer, "C:\\DOS\\*.*");
    // The text ends at index 10, and CopyTo must zero all the rest of the buffer, not just put one
    // NUL.
    EXPECT_EQ(std::string(buffer + 10, PANE_PATH_SIZE - 10), std::string(PANE_PATH_SIZE - 10, '\0'));
}

TEST(PanePath, BackClimbsToTheDrivesView)
{
    PanePath path = PanePath::Parse("C:\\DOS\\UTIL\\*.*").value();
    // The fourth step starts from the drives view and must stay there.
    for (const char* expected : { "C:\\DOS\\*.*", "C:\\*.*", "", "" }) {
        path.Back();
        EXPECT_EQ(path.Text(), expected);
    }
    // A doubled backslash from a settings file goes as one level.
    path = PanePath::Parse("C:\\\\*.*").value();
    path.Back();
    EXPECT_EQ(path.Text(), "C:\\*.*");
}

TEST(PanePath, OpenKeepsTheFormOrChangesNothing)
{
    PanePath path = PanePath::Root('C');
    EXPECT_TRUE(path.Open("DOS"));
    EXPECT_EQ(path.Text(), "C:\\DOS\\*.*");

    // From 289 characters a name of 12 would make 302.
    PanePath deep = PanePath::Parse("C:\\" + std::string(282, 'A') + "\\*.*").value();
    // Open works in place, so the refused name gets an untouched copy of the 289 characters.
    PanePath before = deep;
    EXPECT_TRUE(deep.Open("B"));
    // The backslash and the B add two to 289.
    EXPECT_EQ(deep.Length(), 291u);
    EXPECT_FALSE(before.Open("ABCDEFGH.XYZ"));
    EXPECT_EQ(before.Length(), 289u);

    PanePath drives;
    EXPECT_FALSE(drives.Open("DOS"));
    EXPECT_TRUE(drives.IsDrives());
    // A wildcard or an empty name would break the form Parse insists on.
    EXPECT_FALSE(path.Open("*"));
    EXPECT_FALSE(path.Open(""));
    EXPECT_EQ(path.Text(), "C:\\DOS\\*.*");
}

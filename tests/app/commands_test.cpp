/*
 * Runs the program's commands, toolbar buttons and accelerators against real folders: a test
 * builds files on the temporary drive C:, calls Start(), sends a command, click or key, and
 * compares the host folder, the two lists, config and the menu with what is expected. A prompt
 * opens inside the command that needs it, so its answer is queued on the harness before the
 * command is sent. Files made after Start() appear in a list only once that pane is rescanned,
 * which several tests use to tell a rescan from none. MessageLog checks which private messages the
 * main window received and in what order.
 */
#include "controls/filer_caption.h"
#include "controls/tool_button.h"
#include "pane/filer_pane.h"
#include "tests/app/app_fixture.h"
#include "tests/support/entries.h"
#include "tests/support/message_log.h"

#include "platform/win/user.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Selects an entry by name; a missing one fails the test.
void Select(EntryList& list, const char* name)
{
    // ADD_FAILURE records the failure without leaving the test, so the return is what keeps a null
    // entry away from list.Select; the caller then goes on with nothing selected.
    FileEntry* e = Find(list, name);
    if (!e) {
        ADD_FAILURE() << name << " not listed";
        return;
    }
    list.Select(e, 1);
}

} // namespace

using Strings = std::vector<std::string>;
using support::Sent;

// Runs the command twice on three selected files, A.TXT and B.TXT above and A.TXT below. The first
// run is cancelled at its first prompt; the second renames one file and is cancelled at the next
// prompt, which shows that Cancel drops the files still to come but does not undo the rename
// already made.
TEST_F(AppTest, RenameOffersSelectedFilesOfBothPanes)
{
    MakeFile("A.TXT");
    MakeFile("B.TXT");
    MakeFolder("SUB");
    ASSERT_NE(Start(), nullptr);
    main->list1.Select(Find(main->list1, "A.TXT"), 1);
    main->list1.Select(Find(main->list1, "B.TXT"), 1);
    main->list1.Select(Find(main->list1, "SUB"), 1); // folders are never offered
    main->list2.Select(Find(main->list2, "A.TXT"), 1);
    // Filled by the handlers of both runs, so back() after the second run is the text its
    // cancelled prompt opened with.
    std::vector<std::string> prompts;
    // Each prompt starts with the name typed at the one before.
    harness->QueueModal([&](HWND dlg) {
        char text[32] = {};
        GetDlgItemText(dlg, 4090, text, sizeof text);
        prompts.push_back(text);
        support::Harness::Press(dlg, IDCANCEL);
    });
    // The queued handler runs while this call is still in progress, since the prompt is modal.
    // Pump then handles whatever the command left in the queue before anything is checked.
    SendMessage(main->HWindow, WM_COMMAND, CM_RENAME, 0);
    harness->Pump();
    ASSERT_EQ(harness->ModalCaptions().size(), 1u); // Cancel ends the command
    EXPECT_EQ(harness->ModalCaptions()[0], "Rename");
    // busy must be back at 0 even after Cancel: while it is set, regaining the focus does not
    // rescan the panes.
    EXPECT_EQ(main->busy, 0);

    main->list1.Select(Find(main->list1, "A.TXT"), 1);
    main->list1.Select(Find(main->list1, "B.TXT"), 1);
    main->list2.Select(Find(main->list2, "A.TXT"), 1);
    harness->QueueTypeAndPress("C.TXT", IDOK); // A.TXT -> C.TXT
    harness->QueueModal([&](HWND dlg) {
        char text[32] = {};
        GetDlgItemText(dlg, 4090, text, sizeof text);
        prompts.push_back(text);
        support::Harness::Press(dlg, IDCANCEL); // the second of three
    });
    // Made after the selections, so that it holds only what the command itself causes.
    support::MessageLog log({ main->HWindow });
    SendMessage(main->HWindow, WM_COMMAND, CM_RENAME, 0);
    harness->Pump();
    // One rescan of both panes when the command ends, and the menu after it.
    EXPECT_EQ(log.Mismatch({ Sent(WM_COMMAND, CM_RENAME, 0), Sent(WM_REFRESH, 0, 0), Sent(WM_UPDATEMENU, 0, 0) },
                  { WM_CLEARSELECTION }),
        "");
    EXPECT_EQ(prompts.back(), "C.TXT");
    // A.TXT has become C.TXT and B.TXT kept its name because its prompt was cancelled. Both panes
    // stand on C:\*.*, so the lower list must show the new name as well, though the file was
    // renamed from the upper one.
    EXPECT_EQ(Names(main->list1), (Strings { "SUB", "B.TXT", "C.TXT" }));
    EXPECT_EQ(Names(main->list2), (Strings { "SUB", "B.TXT", "C.TXT" })); // both rescanned
}

// Each case rebuilds the same small tree, renames one file from the upper pane and compares the
// whole drive afterwards, so a file lost, replaced or put in the wrong folder shows up even when
// the prompt gave no error.
TEST_F(AppTest, RenameWithATypedPathMovesWithinTheDriveAndNeverReplaces)
{
    namespace fs = std::filesystem;
    MakeFolder("SUB");
    ASSERT_NE(Start(), nullptr);
    // Every host entry below the drive's folder, with its size; and what
    // stands beside the drive's folder, which a rename must never reach.
    auto tree = [&] {
        // A folder ends in "/" and a file carries its size, as in "SUB/D.TXT:4". The four files
        // have the sizes 1 to 4, so the size tells which file now bears a name: "X.TXT:4" can only
        // be the former D.TXT.
        Strings out;
        for (const auto& e : fs::recursive_directory_iterator(root / "c"))
            out.push_back(fs::relative(e.path(), root / "c").string()
                + (e.is_regular_file() ? ":" + std::to_string(e.file_size()) : "/"));
        // Directory iteration has no fixed order, so the entries are sorted to compare with the
        // lists in the table.
        std::sort(out.begin(), out.end());
        return out;
    };
    const Strings before = { "A.TXT:1", "B.TXT:2", "SUB/", "SUB/B.TXT:3", "SUB/D.TXT:4" };
    struct Case {
        const char* folder; // the pane's
        const char* name; // the file renamed
        const char* typed;
        Strings after;
    };
    const Case cases[] = {
        { "C:\\*.*", "A.TXT", "SUB\\X.TXT", { "B.TXT:2", "SUB/", "SUB/B.TXT:3", "SUB/D.TXT:4", "SUB/X.TXT:1" } },
        { "C:\\*.*", "A.TXT", "SUB/X.TXT", { "B.TXT:2", "SUB/", "SUB/B.TXT:3", "SUB/D.TXT:4", "SUB/X.TXT:1" } },
        { "C:\\SUB\\*.*", "D.TXT", "..\\X.TXT", { "A.TXT:1", "B.TXT:2", "SUB/", "SUB/B.TXT:3", "X.TXT:4" } },
        // ".." at the root stays there: the file is renamed in place.
        { "C:\\*.*", "A.TXT", "..\\X.TXT", { "B.TXT:2", "SUB/", "SUB/B.TXT:3", "SUB/D.TXT:4", "X.TXT:1" } },
        { "C:\\*.*", "A.TXT", "C.TXT", { "B.TXT:2", "C.TXT:1", "SUB/", "SUB/B.TXT:3", "SUB/D.TXT:4" } },
        // What the DOS view refuses changes nothing.
        { "C:\\*.*", "A.TXT", "B.TXT", before }, // taken
        { "C:\\*.*", "A.TXT", "SUB\\B.TXT", before }, // taken there
        { "C:\\SUB\\*.*", "D.TXT", "..\\A.TXT", before }, { "C:\\*.*", "A.TXT", "SUB", before }, // a folder's name
        { "C:\\*.*", "A.TXT", "C:X.TXT", before }, // a drive letter
        { "C:\\*.*", "A.TXT", "C:\\X.TXT", before }, { "C:\\*.*", "A.TXT", "NONE\\X.TXT", before }, // no such folder
        { "C:\\*.*", "A.TXT", "..", before }, { "C:\\*.*", "A.TXT", "A+B.TXT", before }, // not a DOS name
    };
    for (const Case& c : cases) {
        // Only the contents are removed. The folder c itself stays, because the running program
        // has it as drive C:.
        for (const auto& e : fs::directory_iterator(root / "c"))
            fs::remove_all(e.path());
        MakeFile("A.TXT", 1);
        MakeFile("B.TXT", 2);
        MakeFile("SUB/B.TXT", 3);
        MakeFile("SUB/D.TXT", 4);
        // Checks the starting point, so that leftovers of the case before cannot be taken for a
        // result of this one.
        ASSERT_EQ(tree(), before);
        // Setting path1 alone does not change the list. The rescan has to come before Select, or
        // the name would be looked up in the folder of the case before.
        main->config.path1 = support::PanePathOf(c.folder);
        SendMessage(main->HWindow, WM_REFRESH, 0, 0);
        harness->Pump();
        Select(main->list1, c.name);
        harness->QueueTypeAndPress(c.typed, IDOK);
        SendMessage(main->HWindow, WM_COMMAND, CM_RENAME, 0);
        harness->Pump();
        EXPECT_EQ(tree(), c.after) << c.typed;
        // A rename that climbed out of the drive through ".." would leave a fourth entry here,
        // outside what tree() looks at.
        EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 3)
            << c.typed; // c, home, config
    }
    // One prompt each and nothing else: a refused rename fails silently.
    EXPECT_EQ(harness->ModalCaptions(), Strings(std::size(cases), "Rename"));
}

// C:\LINK leads to the folder out, which lies beside the drive's folder on the host. A typed path
// must not carry a file across that link, nor move one between folders beyond it, yet a plain new
// name has to work there as anywhere else.
TEST_F(AppTest, RenameWithATypedPathNeverMovesAFileThroughALinkOutOfTheDrive)
{
    namespace fs = std::filesystem;
    MakeFile("A.TXT", 1);
    fs::create_directories(root / "out" / "SUB");
    fs::create_directory_symlink(root / "out", root / "c" / "LINK");
    std::ofstream(root / "out" / "O.TXT") << "o";
    ASSERT_NE(Start(), nullptr);
    // Same steps as in the table test above: point the upper pane at the folder, rescan so that
    // the name is listed, select it, queue the answer, then send the command.
    auto rename = [&](const char* folder, const char* name, const char* typed) {
        main->config.path1 = support::PanePathOf(folder);
        SendMessage(main->HWindow, WM_REFRESH, 0, 0);
        harness->Pump();
        Select(main->list1, name);
        harness->QueueTypeAndPress(typed, IDOK);
        SendMessage(main->HWindow, WM_COMMAND, CM_RENAME, 0);
        harness->Pump();
    };
    rename("C:\\*.*", "A.TXT", "LINK\\X.TXT");
    // Both ends are checked: the file must still be at its old place and nothing may have arrived
    // at the new one.
    EXPECT_TRUE(fs::exists(root / "c" / "A.TXT"));
    EXPECT_FALSE(fs::exists(root / "out" / "X.TXT"));
    // In a folder reached through the link, a plain name still renames in
    // place; a typed path moves nothing.
    rename("C:\\LINK\\*.*", "O.TXT", "SUB\\P.TXT");
    EXPECT_TRUE(fs::exists(root / "out" / "O.TXT"));
    EXPECT_FALSE(fs::exists(root / "out" / "SUB" / "P.TXT"));
    // O.TXT is still there for this step only because the typed path before it was refused.
    rename("C:\\LINK\\*.*", "O.TXT", "Q.TXT");
    EXPECT_TRUE(fs::exists(root / "out" / "Q.TXT"));
    EXPECT_FALSE(fs::exists(root / "out" / "O.TXT"));
}

// NEW.TXT is made after the first listing, so it can be in the list only if the command rescanned,
// although there was no file to prompt for.
TEST_F(AppTest, RenameWithoutSelectionRescansOnly)
{
    ASSERT_NE(Start(), nullptr);
    MakeFile("NEW.TXT");
    SendMessage(main->HWindow, WM_COMMAND, CM_RENAME, 0);
    harness->Pump();
    EXPECT_TRUE(harness->ModalCaptions().empty());
    EXPECT_EQ(Names(main->list1), (Strings { "NEW.TXT" }));
}

TEST_F(AppTest, SortCommandsMarkOneItemAndRereadBoth)
{
    MakeFile("B.BAT", 1);
    MakeFile("A.EXE", 5);
    ASSERT_NE(Start(), nullptr);
    struct Case {
        UINT command;
        SortOrder order;
        Strings names;
    };
    const Case cases[] = {
        { CM_SORTTYPE, SortOrder::ByType, { "B.BAT", "A.EXE" } },
        { CM_SORTSIZE, SortOrder::BySize, { "A.EXE", "B.BAT" } },
        { CM_SORTNAME, SortOrder::ByName, { "A.EXE", "B.BAT" } },
    };
    for (const Case& c : cases) {
        // A new log for each case, so that the messages of the command before are not counted
        // again.
        support::MessageLog log({ main->HWindow });
        SendMessage(main->HWindow, WM_COMMAND, c.command, 0);
        harness->Pump();
        EXPECT_EQ(
            log.Mismatch({ Sent(WM_COMMAND, c.command, 0), Sent(WM_REFRESH, 0, 0), Sent(WM_UPDATEMENU, 0, 0) }), "");
        EXPECT_EQ(main->config.sortOrder, c.order);
        // Goes through all three items, so a mark left on the previous order fails as well as a
        // missing new one.
        for (UINT id : { CM_SORTNAME, CM_SORTTYPE, CM_SORTSIZE })
            EXPECT_EQ((MenuState(id) & MF_CHECKED) != 0, id == c.command);
        EXPECT_EQ(Names(main->list1), c.names);
        EXPECT_EQ(Names(main->list2), c.names);
    }
}

// Without a settings file both switches start at 1, so the first command must give 0 with no mark
// and the second 1 with the mark back.
TEST_F(AppTest, SwitchesToggleTwice)
{
    ASSERT_NE(Start(), nullptr);
    for (UINT id : { CM_CONFIRMDELETE, CM_CONFIRMCOPY }) {
        int16_t* value = id == CM_CONFIRMDELETE ? &main->config.confirmDelete : &main->config.confirmCopy;
        SendMessage(main->HWindow, WM_COMMAND, id, 0);
        EXPECT_EQ(*value, 0);
        EXPECT_FALSE(MenuState(id) & MF_CHECKED);
        SendMessage(main->HWindow, WM_COMMAND, id, 0);
        EXPECT_EQ(*value, 1);
        EXPECT_TRUE(MenuState(id) & MF_CHECKED);
    }
}

// Saves one pane on a folder, the other on the drives view and a sort order that is not the
// default, then starts the program again on the same configuration folder. Each of these differs
// from the defaults, so none can pass merely because the file was not read.
TEST_F(AppTest, SaveConfigIsReadByTheNextStart)
{
    MakeFolder("WINDOWS");
    ASSERT_NE(Start(), nullptr);
    main->config.path1 = support::PanePathOf("C:\\WINDOWS\\*.*");
    main->config.path2 = PanePath();
    SendMessage(main->HWindow, WM_COMMAND, CM_SORTSIZE, 0);
    SendMessage(main->HWindow, WM_COMMAND, CM_SAVECONFIG, 0);
    // 606 bytes are three 16-bit values and two path fields of 300 bytes each: 6 + 300 + 300.
    EXPECT_EQ(std::filesystem::file_size(root / "config" / "tarvolin" / "tarvolin.ini"), 606u);
    // The program goes before the harness it runs on, in the same order as in TearDown. The
    // temporary drives are kept, since they hold the file just saved.
    app.reset();
    harness = std::make_unique<support::TestHarness>();
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(main->config.path1.Text(), "C:\\WINDOWS\\*.*");
    EXPECT_EQ(main->config.path2.Text(), "");
    EXPECT_EQ(main->config.sortOrder, SortOrder::BySize);
    EXPECT_EQ(Names(main->list2), (Strings { "C" })); // the drives view
}

// Starting must leave no trace on disk, even when the configuration folder is absent. Only the
// save command may create it, and both folder and file must then be open to their owner alone.
TEST_F(AppTest, StartWritesNothingAndSaveMakesThePrivateFolder)
{
    namespace fs = std::filesystem;
    // SetUp made this folder for the other tests. Here it has to be missing at the start.
    fs::remove_all(drives->ConfigFolder());
    ASSERT_NE(Start(), nullptr);
    EXPECT_FALSE(fs::exists(drives->ConfigFolder()));
    EXPECT_TRUE(fs::is_empty(root / "c"));
    SendMessage(main->HWindow, WM_COMMAND, CM_SAVECONFIG, 0);
    struct stat st;
    ASSERT_EQ(stat(drives->ConfigFolder().c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::string file = drives->ConfigFolder() + "/tarvolin.ini";
    // lstat looks at the name itself and does not follow a link, so S_ISREG below proves that a
    // real file was made.
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 606);
    // Exactly one entry: saving may not leave a temporary file beside the settings.
    EXPECT_EQ(std::distance(fs::directory_iterator(drives->ConfigFolder()), fs::directory_iterator()), 1);
    EXPECT_TRUE(fs::is_empty(root / "c"));
}

// A link stands where the settings file belongs and points at a file on the drive. Saving must put
// a regular file in place of the link and leave the file it pointed at as it was.
TEST_F(AppTest, SaveConfigReplacesALinkAndNeverWritesThroughIt)
{
    namespace fs = std::filesystem;
    MakeFile("TARGET.TXT", 5);
    std::string file = drives->ConfigFolder() + "/tarvolin.ini";
    ASSERT_EQ(symlink((root / "c" / "TARGET.TXT").c_str(), file.c_str()), 0);
    ASSERT_NE(Start(), nullptr);
    SendMessage(main->HWindow, WM_COMMAND, CM_SAVECONFIG, 0);
    EXPECT_EQ(fs::file_size(root / "c" / "TARGET.TXT"), 5u);
    // The size alone would not show bytes overwritten in place, so the contents are compared too.
    std::ifstream target(root / "c" / "TARGET.TXT");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "xxxxx");
    // file_size follows links, so the 606 below counts for the settings file itself only once this
    // has shown that the link is gone.
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(fs::file_size(file), 606u);
}

TEST_F(AppTest, TabRunsInfoLikeControlI)
{
    ASSERT_NE(Start(), nullptr);
    int infos = 0;
    main->OnCommand(CM_INFO, [&](TMessage&) { ++infos; });
    // Start() does not enter the program's own loop, so the harness is given the accelerator step
    // to run. Returning true says that the key was used up as a command.
    harness->SetTranslator([this](MSG& m) { return TranslateAccelerator(main->HWindow, app->HAccTable, &m) != 0; });
    harness->Activate(main->HWindow);
    harness->Key(VK_TAB);
    harness->Key('I', host::kControl);
    EXPECT_EQ(infos, 2);
}

// Follows one press of a 16 x 16 button by single pixels: column 0 is its left edge and row 0 its
// top edge, white while raised and black while pressed. The release must send one command and draw
// the button raised again.
TEST_F(AppTest, ButtonsDrawPressedAndRaisedEdges)
{
    ASSERT_NE(Start(), nullptr);
    HWND button = main->buttons[BUTTON_INFO][0]->HWindow;
    EXPECT_EQ(harness->Pixel(button, 0, 5), RGB(255, 255, 255));
    harness->MouseDown(button, 8, 8);
    EXPECT_EQ(harness->Pixel(button, 0, 5), RGB(0, 0, 0));
    EXPECT_EQ(harness->Pixel(button, 5, 0), RGB(0, 0, 0));
    EXPECT_EQ(harness->Pixel(button, 15, 5), RGB(0, 0, 0)); // the bitmap's own dark edge
    int infos = 0;
    main->OnCommand(CM_INFO, [&](TMessage&) { ++infos; });
    harness->MouseMove(button, 200, 200); // off the button: the release still acts
    harness->MouseUp(button, 200, 200);
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(harness->Pixel(button, 0, 5), RGB(255, 255, 255));
    EXPECT_EQ(harness->Pixel(button, 5, 0), RGB(255, 255, 255));
}

// Starts two folders deep and presses four times. C:\DOS\UTIL\*.* gives C:\DOS\*.*, then C:\*.*,
// then the empty path of the drives view, where the fourth press changes nothing but still
// rescans. path1 is set without a refresh, since the button works from config and not from the
// list.
TEST_F(AppTest, BackCutsOneLevelAndReachesTheDrives)
{
    MakeFolder("DOS/UTIL");
    ASSERT_NE(Start(), nullptr);
    main->config.path1 = support::PanePathOf("C:\\DOS\\UTIL\\*.*");
    HWND back = main->buttons[BUTTON_BACK][0]->HWindow;
    const char* expected[] = { "C:\\DOS\\*.*", "C:\\*.*", "", "" };
    for (const char* path : expected) {
        // Renewed for each press, so that one press must account for exactly one refresh and one
        // menu update.
        support::MessageLog log({ main->HWindow });
        harness->Click(back, 8, 8);
        EXPECT_EQ(main->config.path1.Text(), path);
        // Each press rescans the upper pane alone, the drives view too.
        EXPECT_EQ(log.Mismatch({ Sent(WM_REFRESH, 0, 1), Sent(WM_UPDATEMENU, 0, 0) }), "") << path;
    }
    EXPECT_EQ(Names(main->list1), (Strings { "C" }));
    EXPECT_EQ(main->config.path2.Text(), "C:\\*.*"); // the other pane is untouched
}

// Presses the upper pane's button several times and uses the lists as evidence: both panes stand
// on C:\*.*, so a folder or file missing from one of them shows that this pane was not rescanned.
TEST_F(AppTest, NewFolderPrompt)
{
    ASSERT_NE(Start(), nullptr);
    // Regaining the focus after a prompt rescans both panes by itself; busy
    // keeps that out, so only the button's own refresh shows.
    main->busy = 1;
    HWND upper = main->buttons[BUTTON_NEW][0]->HWindow;
    harness->QueueModal([](HWND dlg) {
        char text[16] = {};
        GetDlgItemText(dlg, 4090, text, sizeof text);
        EXPECT_STREQ(text, "New");
        support::Harness::Press(dlg, IDOK);
    });
    harness->Click(upper, 8, 8);
    EXPECT_EQ(harness->ModalCaptions().back(), "New Folder");
    // Accepts either case of the host's name. The list must show it in upper case.
    EXPECT_TRUE(std::filesystem::is_directory(root / "c" / "New") || std::filesystem::is_directory(root / "c" / "NEW"));
    EXPECT_EQ(Names(main->list1), (Strings { "NEW" }));
    EXPECT_EQ(Names(main->list2), Strings {}); // the other pane is not rescanned

    harness->QueuePress(IDCANCEL);
    // Made without the program's knowledge, as a marker: it stays unlisted after Cancel and
    // appears after the next OK, even though that OK creates nothing.
    MakeFile("LATER.TXT");
    harness->Click(upper, 8, 8);
    EXPECT_EQ(Names(main->list1), (Strings { "NEW" })); // no rescan on Cancel

    harness->QueuePress(IDOK); // "New" again: exists, silently
    harness->Click(upper, 8, 8);
    EXPECT_EQ(Names(main->list1), (Strings { "NEW", "LATER.TXT" }));

    harness->QueueTypeAndPress("ABCDEFGHIJKLMNOP", IDOK); // at most 12 characters
    harness->Click(upper, 8, 8);

    main->config.path1 = PanePath(); // the drives view: no prompt
    // The drives view has no folder to create in, so the number of prompts seen so far must not
    // grow.
    size_t seen = harness->ModalCaptions().size();
    harness->Click(upper, 8, 8);
    EXPECT_EQ(harness->ModalCaptions().size(), seen);
}

TEST_F(AppTest, CaptionShowsThePathCentred)
{
    MakeFolder("DOS");
    ASSERT_NE(Start(), nullptr);
    HWND bar = main->caption1->HWindow;
    RECT r;
    GetClientRect(bar, &r);
    const COLORREF grey = RGB(192, 192, 192), grayText = GetSysColor(COLOR_GRAYTEXT);
    // Looks for any pixel that is not light grey in columns x0 to x1 - 1 over the whole height.
    // The box behind the letters counts as well as the letters.
    auto hasText = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < r.bottom; ++y)
                if (harness->Pixel(bar, x, y) != grey)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasText(r.right / 2 - 5, r.right / 2 + 5));
    EXPECT_FALSE(hasText(0, 20)); // short text: the ends stay plain
    // Black text on an opaque box of the grey-text colour, around the middle.
    int boxPixels = 0;
    // Counts along the bottom row. More than half of the 40 middle columns must have the box's
    // colour, while a point 60 columns left of the middle must already be plain.
    for (int x = r.right / 2 - 20; x < r.right / 2 + 20; ++x)
        boxPixels += harness->Pixel(bar, x, r.bottom - 1) == grayText;
    EXPECT_GT(boxPixels, 20);
    EXPECT_EQ(harness->Pixel(bar, r.right / 2 - 60, r.bottom - 1), grey);

    // Builds a path of 266 characters, too wide for the caption but still short enough for a path
    // field of 300 bytes with its ending NUL.
    std::string longPath = "C:\\";
    for (int i = 0; i < 30; ++i)
        longPath += "FOLDER" + std::to_string(i) + "\\";
    longPath += "*.*";
    main->config.path1 = support::PanePathOf(longPath.c_str());
    // WParam 1 only repaints. These folders do not exist on the drive, and the caption needs
    // nothing but the text in path1.
    SendMessage(main->HWindow, WM_REFRESH, 1, 1);
    harness->Pump();
    EXPECT_TRUE(hasText(0, 3)); // cut at both ends
    EXPECT_TRUE(hasText(r.right - 3, r.right));

    main->config.path1 = PanePath();
    SendMessage(main->HWindow, WM_REFRESH, 1, 1);
    harness->Pump();
    EXPECT_FALSE(hasText(0, r.right)); // plain light grey
}

// Each typed text has a separator, a drive letter or "..", and none may create anything. A folder
// made in the pane's folder would join the list, one made below would be in SUB, and one made
// above the drive would be root/OUT, which is checked last.
TEST_F(AppTest, NewFolderStaysInThePaneFolder)
{
    MakeFolder("SUB");
    ASSERT_NE(Start(), nullptr);
    HWND upper = main->buttons[BUTTON_NEW][0]->HWindow;
    for (const char* typed : { "..\\OUT", "SUB\\IN", "SUB/IN", "C:OUT", ".." }) {
        harness->QueueTypeAndPress(typed, IDOK);
        harness->Click(upper, 8, 8);
        EXPECT_EQ(Names(main->list1), (Strings { "SUB" })) << typed;
        EXPECT_TRUE(std::filesystem::is_empty(root / "c" / "SUB")) << typed;
    }
    EXPECT_FALSE(std::filesystem::exists(root / "OUT"));
}

TEST_F(AppTest, EveryAcceleratorSendsItsCommand)
{
    ASSERT_NE(Start(), nullptr);
    std::vector<UINT> seen;
    // These handlers record the command, so the test needs no selection or prompt. id is captured
    // by value because the handlers run after the loop variable has gone.
    for (UINT id : { CM_RENAME, CM_DELETE, CM_INFO, CM_HELP })
        main->OnCommand(id, [&seen, id](TMessage&) { seen.push_back(id); });
    harness->SetTranslator([this](MSG& m) { return TranslateAccelerator(main->HWindow, app->HAccTable, &m) != 0; });
    harness->Activate(main->HWindow);
    support::MessageLog log({ main->HWindow });
    harness->Key('R', host::kControl);
    harness->Key(VK_DELETE);
    harness->Key('I', host::kControl);
    harness->Key(VK_F1);
    EXPECT_EQ(seen, (std::vector<UINT> { CM_RENAME, CM_DELETE, CM_INFO, CM_HELP }));
    // Each key sends its command at once, marked as from an accelerator.
    const LPARAM accel = MAKELPARAM(0, 1);
    // MAKELPARAM(0, 1) has 1 in its high word, 0x10000, where the commands sent directly in the
    // other tests pass 0.
    EXPECT_EQ(log.Mismatch({ Sent(WM_COMMAND, CM_RENAME, accel), Sent(WM_COMMAND, CM_DELETE, accel),
                  Sent(WM_COMMAND, CM_INFO, accel), Sent(WM_COMMAND, CM_HELP, accel) }),
        "");
}

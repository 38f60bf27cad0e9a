// The copy/move and delete confirmations: the filled controls, the results
// of OK, Cancel and Escape, counts too long for the old 8-character field,
// and the question-mark picture on the dialog.
#include "fileops/confirm_delete_dialog.h"
#include "fileops/confirm_dialog.h"
#include "platform/bwcc/bwcc.h"
#include "platform/gdi/gdi.h"
#include "platform/owl/owl.h"
#include "platform/resource/resource.h"
#include "platform/win/user.h"
#include "res/program_instance.h"
#include "tests/support/dialog_owner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads a control's text back as the user sees it. The buffer has room for a full path and eight
// characters more, and longer text would come back cut to its size.
std::string ItemText(HWND dialog, int id)
{
    char buf[DOS_MAXPATH + 8];
    GetDlgItemText(dialog, id, buf, sizeof buf);
    return buf;
}

// Hands the program's resource instance to the base, the same instance the picture test loads its
// bitmap from.
struct ConfirmTest : support::DialogOwnerTest {
    ConfirmTest()
        : DialogOwnerTest(res::ProgramInstance())
    {
    }
};

} // namespace

TEST_F(ConfirmTest, TheMoveDialogShowsTheWordTheFoldersWithoutTheirLastCharacterAndTheCounts)
{
    struct Case {
        const char* word;
        const char* from;
        const char* to;
        int64_t files, folders;
        const char *shownFrom, *shownTo, *shownFiles, *shownFolders;
    };
    // Each path loses exactly its last character: "C:\" becomes "C:", and an empty path stays
    // empty. For the counts, 9999999 is the longest that fits 8 characters with the terminator,
    // 12345678 needs one more, and 4000000000 and 123456789012345 do not fit a signed 32-bit
    // number.
    const Case cases[] = {
        { "Copy", "C:\\", "C:\\DIR\\", 0, 0, "C:", "C:\\DIR", "0", "0" },
        { "Move", "", "D:\\A\\B\\", 0, 1, "", "D:\\A\\B", "0", "1" },
        { "Move", "C:\\X\\", "", 9999999, 12345678, "C:\\X", "", "9999999", "12345678" },
        { "Copy", "C:\\", "D:\\", 123456789012345, 4000000000, "C:", "D:", "123456789012345", "4000000000" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        auto* dialog = new TConfirmDialog(main, CONFIRM_DIALOG_ID, c.word, c.from, c.to, c.files, c.folders);
        // The constructor has already cut the paths, so they are read before the dialog runs; the
        // pointer is not touched after ExecDialog.
        EXPECT_STREQ(dialog->fromPath, c.shownFrom);
        EXPECT_STREQ(dialog->toPath, c.shownTo);
        // Queued first because ExecDialog returns only when the dialog closes; the action inspects
        // the open window and then closes it with OK.
        h.QueueModal([&](HWND d) {
            char caption[64];
            GetWindowText(d, caption, sizeof caption);
            EXPECT_STREQ(caption, "Confirm Operation");
            EXPECT_EQ(ItemText(d, 214), c.word);
            EXPECT_EQ(ItemText(d, 215), c.shownFrom);
            EXPECT_EQ(ItemText(d, 216), c.shownTo);
            EXPECT_EQ(ItemText(d, 217), c.shownFiles);
            EXPECT_EQ(ItemText(d, 218), c.shownFolders);
            support::Harness::Press(d, IDOK);
        });
        EXPECT_EQ(app.ExecDialog(dialog), IDOK);
    }
    // The owner must hold no leftover dialog once the runs are over.
    EXPECT_TRUE(main->Children().empty());
}

TEST_F(ConfirmTest, TheDeleteDialogShowsTheFolderAndTheCounts)
{
    auto* dialog = new TConfirmDeleteDialog(main, CONFIRM_DELETE_DIALOG_ID, "C:\\OLD\\", 3, 99999999999);
    h.QueueModal([&](HWND d) {
        EXPECT_EQ(ItemText(d, 215), "C:\\OLD");
        EXPECT_EQ(ItemText(d, 217), "3");
        EXPECT_EQ(ItemText(d, 218), "99999999999");
        support::Harness::Press(d, IDOK);
    });
    EXPECT_EQ(app.ExecDialog(dialog), IDOK);

    // A selected drive: the pane shows the drives, the path is empty.
    dialog = new TConfirmDeleteDialog(main, CONFIRM_DELETE_DIALOG_ID, "", 0, 1);
    // There is no last character to remove here, so the cut must leave an empty string alone.
    EXPECT_STREQ(dialog->fromPath, "");
    h.QueueModal([&](HWND d) {
        EXPECT_EQ(ItemText(d, 215), "");
        support::Harness::Press(d, IDOK);
    });
    EXPECT_EQ(app.ExecDialog(dialog), IDOK);
}

// '&' is a legal character of a folder name: the paths are drawn with it,
// where a plain static would take it for an access mark and drop it.
TEST_F(ConfirmTest, AnAmpersandInAPathIsDrawn)
{
    // Runs one confirmation for the folder and returns each pixel of the given control, row by
    // row. Pumping lets the control paint before it is read, and OK is pressed last because
    // closing takes the window away.
    auto shownPixels = [&](bool deleting, int id, const char* folder) {
        std::vector<COLORREF> pixels;
        h.QueueModal([&](HWND d) {
            h.Pump();
            HWND text = GetDlgItem(d, id);
            RECT rc;
            GetClientRect(text, &rc);
            for (int y = 0; y < rc.bottom; ++y)
                for (int x = 0; x < rc.right; ++x)
                    pixels.push_back(h.Pixel(text, x, y));
            support::Harness::Press(d, IDOK);
        });
        TDialog* dialog = deleting
            ? static_cast<TDialog*>(new TConfirmDeleteDialog(main, CONFIRM_DELETE_DIALOG_ID, folder, 1, 0))
            : new TConfirmDialog(main, CONFIRM_DIALOG_ID, "Copy", folder, folder, 1, 0);
        EXPECT_EQ(app.ExecDialog(dialog), IDOK);
        return pixels;
    };
    struct Case {
        bool deleting;
        int id;
    };
    // The two folders differ only in the '&', so a difference in the drawn pixels must come from
    // it. The check for an empty list tells a control without an area from two equal drawings.
    for (Case c : { Case { false, 215 }, Case { false, 216 }, Case { true, 215 } }) {
        std::vector<COLORREF> with = shownPixels(c.deleting, c.id, "C:\\R&D\\");
        std::vector<COLORREF> without = shownPixels(c.deleting, c.id, "C:\\RD\\");
        ASSERT_FALSE(with.empty());
        EXPECT_TRUE(with != without) << c.id;
    }
}

TEST_F(ConfirmTest, AFolderTooLongForTheFieldIsCutNotOverrun)
{
    std::string longFolder = "C:\\" + std::string(400, 'A') + "\\";
    auto* dialog = new TConfirmDialog(main, CONFIRM_DIALOG_ID, "Copy--too-long", longFolder.c_str(), "D:\\", 1, 1);
    // Six characters of the word are kept. Of the 404-character folder DOS_MAXPATH - 2 remain: one
    // place goes to the terminator and one to the last character, which is dropped after the cut.
    EXPECT_STREQ(dialog->operation, "Copy--");
    EXPECT_EQ(std::string(dialog->fromPath), longFolder.substr(0, DOS_MAXPATH - 2));
    // This dialog is never given to ExecDialog, so the test deletes it itself.
    delete dialog;
}

TEST_F(ConfirmTest, CancelAndEscapeGiveCancel)
{
    struct Case {
        bool deleting;
        bool escape;
    };
    for (Case c : { Case { false, false }, Case { false, true }, Case { true, false }, Case { true, true } }) {
        TDialog* dialog = c.deleting
            ? static_cast<TDialog*>(new TConfirmDeleteDialog(main, CONFIRM_DELETE_DIALOG_ID, "C:\\", 1, 0))
            : new TConfirmDialog(main, CONFIRM_DIALOG_ID, "Move", "C:\\", "D:\\", 1, 0);
        h.QueueModal([&](HWND d) {
            // Escape arrives as a key and not as a button press, so the dialog itself has to turn
            // it into IDCANCEL.
            if (c.escape)
                h.Key(VK_ESCAPE);
            else
                support::Harness::Press(d, IDCANCEL);
        });
        EXPECT_EQ(app.ExecDialog(dialog), IDCANCEL);
    }
    // An action left over would mean that a dialog returned without having been shown.
    EXPECT_EQ(h.PendingModalActions(), 0u);
}

TEST_F(ConfirmTest, ControlFiveHundredShowsTheQuestionMarkPicture)
{
    // Bitmap 1500 is what the control with id 500 must show, in both dialogs.
    HBITMAP picture = LoadBitmap(res::ProgramInstance(), MAKEINTRESOURCE(1500));
    ASSERT_TRUE(picture);
    BITMAP bm;
    ASSERT_TRUE(GetObject(picture, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, 48);
    EXPECT_EQ(bm.bmHeight, 64);
    // A memory DC lets GetPixel read the bitmap directly, as the reference for the pixels on the
    // screen.
    HDC mem = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(mem, picture);

    for (bool deleting : { false, true }) {
        TDialog* dialog = deleting
            ? static_cast<TDialog*>(new TConfirmDeleteDialog(main, CONFIRM_DELETE_DIALOG_ID, "C:\\", 1, 0))
            : new TConfirmDialog(main, CONFIRM_DIALOG_ID, "Copy", "C:\\", "D:\\", 1, 0);
        h.QueueModal([&](HWND d) {
            h.Pump();
            HWND button = GetDlgItem(d, 500);
            ASSERT_TRUE(button);
            int differing = 0, green = 0;
            for (int y = 0; y < bm.bmHeight; ++y)
                for (int x = 0; x < bm.bmWidth; ++x) {
                    COLORREF want = GetPixel(mem, x, y);
                    differing += h.Pixel(button, x, y) != want;
                    // Equal pixels alone would also pass if the picture were blank on both sides,
                    // so clearly green ones (green above 96, red and blue below 64) are counted in
                    // the reference.
                    green += GetGValue(want) > 96 && GetRValue(want) < 64 && GetBValue(want) < 64;
                }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(green, 50); // the green question mark is there
            support::Harness::Press(d, IDOK);
        });
        EXPECT_EQ(app.ExecDialog(dialog), IDOK);
    }
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(picture);
}

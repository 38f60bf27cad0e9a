// Dialogs 503 and 504 on the program's own resources: what each control
// shows, the attribute boxes, and the icons drawn pixel for pixel.
#include "info/file_info_dialog.h"
#include "info/folder_info_dialog.h"
#include "info/icon_button.h"
#include "platform/bwcc/bwcc.h"
#include "platform/dos/dos.h"
#include "platform/gdi/surface.h"
#include "platform/owl/owl.h"
#include "platform/win/user.h"
#include "res/program_instance.h"
#include "tests/support/dialog_owner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the control's text through a fixed buffer, so a text longer than 95 characters would come
// back cut. The buffer starts zeroed, so a call that writes nothing gives an empty string.
// Returning std::string lets EXPECT_EQ compare the contents, not the addresses.
std::string ItemText(HWND dialog, int id)
{
    char text[96] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::string Caption(HWND hwnd)
{
    char text[64] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// The first child that is a static showing an icon.
HWND IconStatic(HWND dialog)
{
    // Walks the dialog's direct children in window order, from GW_CHILD through each GW_HWNDNEXT,
    // until the null handle after the last one.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[16] = {};
        GetClassName(c, cls, sizeof cls);
        // The low four bits of the style hold the kind of static, and 3 is SS_ICON: a style of
        // 0x50000003 passes, a left-aligned text with 0 there does not. The class name must match
        // in upper case.
        if (std::string(cls) == "STATIC" && (GetWindowLong(c, GWL_STYLE) & 0xF) == 0x3)
            return c;
    }
    // A null handle means no child matched, so a caller has to test the result before reading
    // pixels from it.
    return HWND();
}

// Every pixel of the window's client area is the icon where it is opaque
// and the background colour where it is clear; the icon must show some of
// each for the check to mean anything.
void ExpectIconOn(support::TestHarness& h, HWND w, HICON icon, COLORREF background)
{
    // The ASSERT lines leave only this helper when they fail. The calling test goes on, so it
    // still reaches the step that closes its dialog.
    const gdi::IconImage* image = gdi::GetIconImage(icon);
    ASSERT_NE(image, nullptr);
    RECT rc;
    GetClientRect(w, &rc);
    ASSERT_GT(rc.right, 0);
    int opaque = 0, clear = 0, wrong = 0;
    // Both loops stop at the smaller of the client area and the image, so in a window smaller than
    // the icon only the top left part is compared.
    for (int y = 0; y < rc.bottom && y < image->height; ++y) {
        for (int x = 0; x < rc.right && x < image->width; ++x) {
            // The image is stored row by row: with a width of 32, pixel x = 5, y = 2 is at index 2
            // * 32 + 5 = 69.
            size_t i = size_t(y) * size_t(image->width) + size_t(x);
            COLORREF want;
            // A zero mask means the icon's own colour covers the pixel. A set mask with black lets
            // the background through, while a set mask with another colour inverts what lies below
            // and has no fixed expected value. The 0xFFFFFF drops the top byte, which is not part
            // of the colour.
            if (!image->mask[i]) {
                want = gdi::ColorFromPixel(image->color[i]);
                ++opaque;
            } else if ((image->color[i] & 0xFFFFFF) == 0) {
                want = background;
                ++clear;
            } else {
                continue; // an inverted pixel
            }
            // The counter goes up only on a mismatch, and each mismatch is counted, but just the
            // first three are reported one by one. The total is checked after the loops.
            if (h.Pixel(w, x, y) != want && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y;
        }
    }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
    EXPECT_EQ(wrong, 0);
}

// Hands the program's own instance to the base fixture, which also supplies the h, app and main
// used by the tests.
struct InfoDialogTest : support::DialogOwnerTest {
    InfoDialogTest()
        : DialogOwnerTest(res::ProgramInstance())
    {
    }
};

} // namespace

TEST(AttribFlags, FromTheAttributeByteInBoxOrder)
{
    struct Case {
        BYTE attrib;
        int16_t flags[4]; // read-only, archive, hidden, system
    };
    // The last row has bits set beyond the four tested ones, which must not disturb the result.
    // Each flag is plain 0 or 1, not the value of the attribute bit.
    const Case cases[] = {
        { 0, { 0, 0, 0, 0 } },
        { FA_RDONLY, { 1, 0, 0, 0 } },
        { FA_ARCH, { 0, 1, 0, 0 } },
        { FA_HIDDEN, { 0, 0, 1, 0 } },
        { FA_SYSTEM, { 0, 0, 0, 1 } },
        { FA_RDONLY | FA_HIDDEN, { 1, 0, 1, 0 } },
        { 0xFF, { 1, 1, 1, 1 } },
    };
    for (const Case& c : cases) {
        // The 9s are a value no case expects, so a flag left unwritten fails even where 0 is
        // wanted.
        int16_t flags[4] = { 9, 9, 9, 9 };
        TFileInfoDialog::AttribFlags(c.attrib, flags);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(flags[i], c.flags[i]) << int(c.attrib) << " flag " << i;
    }
}

TEST_F(InfoDialogTest, FileDialogShowsTheEntry)
{
    HICON icon = LoadIcon(res::ProgramInstance(), "TEXT");
    ASSERT_TRUE(icon);
    int16_t flags[4];
    TFileInfoDialog::AttribFlags(FA_RDONLY | FA_HIDDEN, flags);
    // The checks are queued before ExecDialog because that call returns only when the dialog has
    // ended. The lambda must therefore end it itself: its last step presses IDOK, which is the
    // result compared below. Locals captured by reference are still alive while it runs.
    h.QueueModal([&](HWND dialog) {
        h.Pump();
        EXPECT_EQ(Caption(dialog), "File Information");
        EXPECT_EQ(ItemText(dialog, 201), "README.TXT");
        EXPECT_EQ(ItemText(dialog, 202), "Text");
        EXPECT_EQ(ItemText(dialog, 203), "1 234 567 ");
        EXPECT_EQ(ItemText(dialog, 204), "September 29 1992 at 23h 55m 54s");
        // Read-only and hidden give the flags 1, 0, 1, 0, so boxes 206 and 208 are ticked and 207
        // and 209 are clear.
        const LRESULT ticked[4] = { 1, 0, 1, 0 };
        for (int i = 0; i < 4; ++i) {
            HWND box = GetDlgItem(dialog, 206 + i);
            EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), ticked[i]) << 206 + i;
            EXPECT_FALSE(IsWindowEnabled(box)) << 206 + i;
            // A click on a box that only displays changes nothing.
            h.Click(box, 3, 3);
            EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), ticked[i]) << 206 + i;
        }
        HWND button = GetDlgItem(dialog, 205);
        ExpectIconOn(h, button, icon, RGB(192, 192, 192));
        // The icon answers no click: the dialog stays, drawn as before.
        h.Click(button, 4, 4);
        h.Click(button, 4, 4);
        EXPECT_TRUE(IsWindow(dialog));
        ExpectIconOn(h, button, icon, RGB(192, 192, 192));
        support::Harness::Press(dialog, IDOK);
    });
    int result = app.ExecDialog(
        new TFileInfoDialog(main, 503, "README.TXT", 1234567, "September 29 1992 at 23h 55m 54s", icon, flags));
    EXPECT_EQ(result, IDOK);
    // A single caption shows that the clicks on the icon opened no further modal dialog.
    EXPECT_EQ(h.ModalCaptions().size(), 1u);
}

TEST_F(InfoDialogTest, FileDialogTicksEachAttributeInItsOwnBox)
{
    struct Case {
        BYTE attrib;
        LRESULT ticked[4];
    };
    // The second row ticks boxes 207 and 209, the pair that stays clear in the test above, so two
    // boxes exchanged by mistake would show up here.
    const Case cases[] = {
        { 0, { 0, 0, 0, 0 } },
        { FA_ARCH | FA_SYSTEM, { 0, 1, 0, 1 } },
        { FA_RDONLY | FA_ARCH | FA_HIDDEN | FA_SYSTEM, { 1, 1, 1, 1 } },
    };
    HICON icon = LoadIcon(res::ProgramInstance(), "DEFAULT");
    for (const Case& c : cases) {
        int16_t flags[4];
        TFileInfoDialog::AttribFlags(c.attrib, flags);
        // Queued anew for each case, since each case opens its own dialog. Ending it with IDCANCEL
        // also checks that the pressed button's id comes back from ExecDialog.
        h.QueueModal([&](HWND dialog) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(SendMessage(GetDlgItem(dialog, 206 + i), BM_GETCHECK, 0, 0), c.ticked[i])
                    << int(c.attrib) << " box " << 206 + i;
            support::Harness::Press(dialog, IDCANCEL);
        });
        EXPECT_EQ(app.ExecDialog(new TFileInfoDialog(main, 503, "A", 0, "", icon, flags)), IDCANCEL);
    }
}

TEST_F(InfoDialogTest, FileDialogSizesAndTypes)
{
    struct Case {
        const char* name;
        int64_t size;
        const char* sizeText;
        const char* type;
    };
    // The constructor gets no type, so the type text has to be worked out from the name. Of the
    // sizes, 0 is the one shown without a blank after it, and 5 << 30 is 5368709120, which needs
    // more than 32 bits.
    const Case cases[] = {
        { "EMPTY.EXE", 0, "0", "Executable" },
        { "HUGE.DAT", int64_t(5) << 30, "5 368 709 120 ", "File" },
        { "README", 999, "999 ", "File" },
    };
    for (const Case& c : cases) {
        h.QueueModal([&](HWND dialog) {
            EXPECT_EQ(ItemText(dialog, 201), c.name);
            EXPECT_EQ(ItemText(dialog, 202), c.type);
            EXPECT_EQ(ItemText(dialog, 203), c.sizeText);
            support::Harness::Press(dialog, IDOK);
        });
        int16_t flags[4] = {};
        // A null icon and an empty date are accepted here: the dialog still opens and shows its
        // other texts.
        app.ExecDialog(new TFileInfoDialog(main, 503, c.name, c.size, "", HICON(), flags));
    }
}

TEST_F(InfoDialogTest, FolderDialogShowsTotalsAndTheFolderIcon)
{
    h.QueueModal([&](HWND dialog) {
        EXPECT_EQ(Caption(dialog), "Directory Informations");
        EXPECT_EQ(ItemText(dialog, 210), "SUB");
        EXPECT_EQ(ItemText(dialog, 211), "5 368 709 120 ");
        EXPECT_EQ(ItemText(dialog, 212), "May 7 1993 at 9h 3m 8s");
        EXPECT_EQ(ItemText(dialog, 213), "3 files in 1 subdirectory");
        HWND icon = IconStatic(dialog);
        ASSERT_TRUE(icon);
        h.Pump();
        // The expected background is read from the icon's own top left pixel. This holds only as
        // long as the FOLDER icon is clear in that corner.
        ExpectIconOn(h, icon, LoadIcon(res::ProgramInstance(), "FOLDER"), h.Pixel(icon, 0, 0));
        support::Harness::Press(dialog, IDCANCEL);
    });
    // After the name come the size in bytes, the number of files and the number of folders, so 3
    // and 1 give "3 files in 1 subdirectory".
    EXPECT_EQ(app.ExecDialog(new TFolderInfoDialog(main, 504, "SUB", int64_t(5) << 30, 3, 1, "May 7 1993 at 9h 3m 8s")),
        IDCANCEL);
}

// An ampersand is a legal character of a name: the dialogs draw it, where
// a plain static would take it for an access mark and drop it.
TEST_F(InfoDialogTest, AnAmpersandInANameIsDrawn)
{
    // Opens one dialog with the given name and returns each pixel of its name control, row by row.
    // The control's text holds the ampersand whether or not it is drawn, so reading the text alone
    // would prove nothing.
    auto shownPixels = [&](bool folder, const char* name) {
        std::vector<COLORREF> pixels;
        h.QueueModal([&](HWND dialog) {
            h.Pump();
            HWND text = GetDlgItem(dialog, folder ? 210 : 201);
            EXPECT_EQ(ItemText(dialog, folder ? 210 : 201), name);
            RECT rc;
            GetClientRect(text, &rc);
            for (int y = 0; y < rc.bottom; ++y)
                for (int x = 0; x < rc.right; ++x)
                    pixels.push_back(h.Pixel(text, x, y));
            support::Harness::Press(dialog, IDOK);
        });
        int16_t flags[4] = {};
        // The cast gives both branches of the conditional one common pointer type, without which
        // it would not compile.
        TDialog* dialog = folder ? static_cast<TDialog*>(new TFolderInfoDialog(main, 504, name, 0, 0, 0, ""))
                                 : new TFileInfoDialog(main, 503, name, 0, "", HICON(), flags);
        EXPECT_EQ(app.ExecDialog(dialog), IDOK);
        return pixels;
    };
    for (bool folder : { false, true }) {
        std::vector<COLORREF> with = shownPixels(folder, folder ? "R&D" : "A&B.TXT");
        std::vector<COLORREF> without = shownPixels(folder, folder ? "RD" : "AB.TXT");
        ASSERT_FALSE(with.empty());
        EXPECT_TRUE(with != without) << (folder ? "504" : "503");
    }
}

TEST(FolderCounts, FilesStaysPluralAndOneSubdirectoryIsSingular)
{
    struct Case {
        int64_t files, folders;
        const char* text;
    };
    // Only a folder count of exactly 1 is singular, and 0 takes the plural. The counts 3 << 32 and
    // 1 << 32 have 32 zero low bits, so a cut to 32 bits would print 0. The longest text has 63
    // characters and fits the buffer.
    const Case cases[] = {
        { 0, 0, "0 files in 0 subdirectories" },
        { 1, 0, "1 files in 0 subdirectories" },
        { 3, 1, "3 files in 1 subdirectory" },
        { 0, 2, "0 files in 2 subdirectories" },
        { int64_t(3) << 32, int64_t(1) << 32, "12884901888 files in 4294967296 subdirectories" },
        { INT64_MAX, INT64_MAX, "9223372036854775807 files in 9223372036854775807 subdirectories" },
    };
    for (const Case& c : cases) {
        char out[96];
        TFolderInfoDialog::FormatCounts(c.files, c.folders, out, sizeof out);
        EXPECT_STREQ(out, c.text);
    }
}

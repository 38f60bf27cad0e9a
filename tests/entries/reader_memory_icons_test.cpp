/*
 * Reads real folders through ReadDirectory and checks two things that need the program's
 * resources: what happens when memory runs out, and which icon an entry gets. The allocation
 * counter makes a chosen allocation fail, and the queued modal actions answer the message boxes
 * that follow. Icons are then compared by handle and by drawn pixels, across rescans of the same
 * list. The list is a fixture member, so a second reading has the entries of the first to clear
 * away.
 */
#include "entries/directory_reader.h"
#include "entries/icon_choice.h"
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/resource/resource.h"
#include "res/program_instance.h"
#include "tests/platform/shell/icon_fixtures.h"
#include "tests/support/entries.h"
#include "tests/support/pane_path_of.h"
#include "tests/support/temp_drives.h"
#include "tests/support/test_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// Reading with the program's resources and the harness's modal loops, for
// the messages and the icons.
class ReaderWithResourcesTest : public ::testing::Test {
protected:
    // The module must be set before a reading, since the icons are looked up in it.
    void SetUp() override
    {
        root = drives.Base();
        harness = std::make_unique<support::TestHarness>();
        context.module = res::ProgramInstance();
    }
    // The failing allocations are switched off first, so nothing later runs short. The entries go
    // while the harness still stands, because the list member itself outlives the reset.
    void TearDown() override
    {
        entries::FailAllocationsAfter(-1);
        list.Clear();
        harness.reset();
    }
    // Without bytes the file is made empty, which is enough where just the name matters.
    void File(const std::string& name, const std::vector<uint8_t>& bytes = {})
    {
        std::ofstream out(root / "c" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    FileEntry* Entry(const char* name) { return Find(list, name); }

    support::TempDrives drives;
    fs::path root; // drives.Base(): c/ is drive C:
    std::unique_ptr<support::TestHarness> harness;
    ReadContext context;
    EntryList list;
};

// The icon drawn on white: the colour at a point.
COLORREF IconPixel(HICON icon, int x, int y)
{
    HDC dc = CreateCompatibleDC(HDC());
    HBITMAP bits = CreateCompatibleBitmap(dc, 32, 32);
    HGDIOBJ old = SelectObject(dc, bits);
    RECT all { 0, 0, 32, 32 };
    // Parts the icon leaves transparent then read as white rather than as whatever the new bitmap
    // held.
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    DrawIcon(dc, 0, 0, icon);
    COLORREF c = GetPixel(dc, x, y);
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bits);
    DeleteDC(dc);
    return c;
}

// Turns 0xRRGGBB into a COLORREF, which has red in the low byte: 0x800000 becomes 0x000080.
COLORREF FromRgb(uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

} // namespace

TEST_F(ReaderWithResourcesTest, OutOfMemorySaysSoAndGoesOn)
{
    File("A.TXT");
    File("B.TXT");
    File("C.TXT");
    struct Case {
        // The count is of allocations that succeed; all later ones fail until it is reset. With 2,
        // A.TXT uses both; with 3, the third makes B's entry and the append then fails.
        int allocations; // before the first failure; each name takes two
        Strings listed;
        size_t messages;
    };
    const Case cases[] = {
        { 2, { "A.TXT" }, 2 }, // B's entry and C's entry cannot be made
        { 3, { "A.TXT" }, 2 }, // B's entry is made but not appended: destroyed
        { 0, {}, 3 },
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        // ReadDirectory waits on each box, so one action per expected message has to be queued
        // before it starts.
        for (size_t i = 0; i < c.messages; ++i)
            harness->QueueModal([&](HWND box) {
                seen.push_back(support::Harness::Describe(box));
                support::Harness::Press(box, IDOK);
            });
        entries::FailAllocationsAfter(c.allocations);
        ReadDirectory(context, &list, support::PanePathOf("C:\\*.*"));
        entries::FailAllocationsAfter(-1);
        harness->Pump();
        EXPECT_EQ(Names(list), c.listed) << c.allocations;
        EXPECT_EQ(list.Count(), int32_t(c.listed.size()));
        // One box for each name that was lost shows the reading went on after the first failure.
        ASSERT_EQ(seen.size(), c.messages) << c.allocations;
        for (const std::string& text : seen)
            EXPECT_NE(text.find(" Windows out of memory "), std::string::npos) << text;
        // An action left over would mean fewer boxes than expected.
        EXPECT_EQ(harness->PendingModalActions(), 0u);
    }
    ASSERT_FALSE(harness->ModalCaptions().empty());
    EXPECT_EQ(harness->ModalCaptions().back(), "Tarvolin Error");
    // Memory back: the next reading lists everything.
    ReadDirectory(context, &list, support::PanePathOf("C:\\*.*"));
    EXPECT_EQ(Names(list), (Strings { "A.TXT", "B.TXT", "C.TXT" }));
}

// The drives view takes the same two allocations a name: C uses both, D's entry fails, and its one
// message is answered by the queued OK.
TEST_F(ReaderWithResourcesTest, DrivesOutOfMemory)
{
    DosMapDrive('D', (root / "c").string(), DRIVE_FIXED);
    harness->QueuePress(IDOK);
    entries::FailAllocationsAfter(2);
    ReadDirectory(context, &list, support::PanePathOf(""));
    entries::FailAllocationsAfter(-1);
    EXPECT_EQ(Names(list), (Strings { "C" }));
    EXPECT_EQ(harness->PendingModalActions(), 0u);
}

TEST_F(ReaderWithResourcesTest, ProgramsShowTheirOwnIconOrMsdos)
{
    File("OWN.EXE", fixtures::SimpleNe());
    // A PE image under a .COM name still gives its own icon, so the extension does not limit which
    // format is looked for.
    File("OWNPE.COM", fixtures::SimplePe());
    File("NOICON.EXE", fixtures::MakeNe({}));
    File("PLAIN.BAT", { 'e', 'c', 'h', 'o', '\n' });
    File("NOTES.TXT");
    File("README");
    // A folder with a text file's extension: being a folder must win over the .TXT.
    fs::create_directories(root / "c" / "LETTER.TXT");
    ReadDirectory(context, &list, support::PanePathOf("C:\\*.*"));
    HINSTANCE module = context.module;
    // A shared icon gives the same handle on each LoadIcon while it lives, so the checks below can
    // compare handles.
    HICON msdos = LoadIcon(module, "MSDOS");
    ASSERT_TRUE(msdos);

    for (const char* name : { "OWN.EXE", "OWNPE.COM" }) {
        FileEntry* e = Entry(name);
        ASSERT_NE(e, nullptr) << name;
        // The flag tells the entry's own icon from a shared one, which must not be destroyed with
        // the entry.
        EXPECT_TRUE(e->iconExtracted) << name;
        EXPECT_NE(e->icon, msdos) << name;
        // The program's own picture, not a resource's.
        EXPECT_EQ(IconPixel(e->icon, 10, 10), FromRgb(fixtures::Vga(fixtures::SimpleIndex(10, 10)))) << name;
        EXPECT_EQ(IconPixel(e->icon, 20, 12), FromRgb(fixtures::Vga(fixtures::SimpleIndex(20, 12)))) << name;
    }
    for (const char* name : { "NOICON.EXE", "PLAIN.BAT" }) {
        FileEntry* e = Entry(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_FALSE(e->iconExtracted) << name;
        EXPECT_EQ(e->icon, msdos) << name;
    }
    struct Shared {
        const char* name;
        const char* icon;
    };
    for (Shared s :
        { Shared { "NOTES.TXT", "TEXT" }, Shared { "README", "DEFAULT" }, Shared { "LETTER.TXT", "FOLDER" } }) {
        FileEntry* e = Entry(s.name);
        ASSERT_NE(e, nullptr) << s.name;
        EXPECT_FALSE(e->iconExtracted);
        EXPECT_EQ(e->icon, LoadIcon(module, s.icon)) << s.name;
        EXPECT_TRUE(e->icon) << s.name;
    }
    // A rescan destroys the extracted icons and extracts them again; the
    // sanitizer build sees any leak or double release.
    ReadDirectory(context, &list, support::PanePathOf("C:\\*.*"));
    ASSERT_NE(Entry("OWN.EXE"), nullptr);
    EXPECT_TRUE(Entry("OWN.EXE")->iconExtracted);

    // A shared icon that has gone is loaded again, not handed out stale.
    HICON text = Entry("NOTES.TXT")->icon;
    ASSERT_TRUE(DestroyIcon(text));
    ReadDirectory(context, &list, support::PanePathOf("C:\\*.*"));
    ASSERT_NE(Entry("NOTES.TXT"), nullptr);
    EXPECT_NE(Entry("NOTES.TXT")->icon, text);
    // A handle that merely differs is not enough; it must have an image behind it.
    EXPECT_NE(gdi::GetIconImage(Entry("NOTES.TXT")->icon), nullptr);
    EXPECT_EQ(Entry("NOTES.TXT")->icon, LoadIcon(module, "TEXT"));
}

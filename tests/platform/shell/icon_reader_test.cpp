/*
 * Checks icon extraction from NE and PE programs, with nearly all input files built in memory. A
 * typical test makes type 3 image resources and a type 14 group that refers to them by id, packs
 * them with MakeNe or MakePe, reads the file through Read, and compares the result code before it
 * looks at pixels. Later tests feed in shortened, altered and self-referring files, where the
 * exact outcome matters less than ending normally with a consistent image. A decoded image holds
 * one colour and one mask entry per pixel, row by row from the top, and mask value 1 means
 * transparent.
 */
#include "platform/shell/shell.h"
#include "tests/platform/shell/icon_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fixtures;
using shell::IconResult;

namespace {

IconResult Read(const Bytes& b, gdi::IconImage* image)
{
    return shell::ReadFirstIconFromMemory(b.data(), b.size(), image);
}

// The sizes are asserted before the loops because the loops index both arrays. A failed ASSERT
// returns only from this helper, so the calling test goes on to its next step. Colours are
// compared under transparent pixels too: a 4-bit image keeps its palette colour there.
void ExpectSimpleIcon(const gdi::IconImage& image)
{
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    ASSERT_EQ(image.color.size(), 32u * 32u);
    ASSERT_EQ(image.mask.size(), 32u * 32u);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            // Rows follow one another without padding, so x = 5, y = 2 is entry 2 * 32 + 5 = 69.
            size_t i = size_t(y) * 32 + x;
            ASSERT_EQ(image.mask[i], SimpleMask(x, y) ? 1 : 0) << x << "," << y;
            ASSERT_EQ(image.color[i], Vga(SimpleIndex(x, y))) << x << "," << y;
        }
}

// A 32 x 32 image filled with one palette index, to tell images apart.
Bytes Solid(int size, int bits, uint32_t value)
{
    // For depths up to 8 the value is a palette index, for 32 bits it is a colour with alpha. The
    // mask function returns false everywhere, so the AND mask hides no pixel and color[0] is
    // enough to identify the image.
    return IconBitmap(
        size, size, bits, [value](int, int) { return value; }, [](int, int) { return false; });
}

} // namespace

TEST(IconReader, ReadsTheIconOfEachFormat)
{
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = { { "NE", SimpleNe() }, { "PE32", SimplePe(false) }, { "PE32+", SimplePe(true) },
        { "NE, 512-byte units",
            MakeNe(
                [] {
                    // Same pixels as the simple files, so ExpectSimpleIcon serves here too. Only
                    // the alignment shift differs: 9 makes resource offsets count units of 1 << 9
                    // = 512 bytes, where the default 4 gives 16. A reader with a fixed unit would
                    // look in the wrong place.
                    Bytes img = IconBitmap(
                        32, 32, 4, [](int x, int y) { return uint32_t(SimpleIndex(x, y)); }, SimpleMask);
                    return std::vector<Resource> { { 3, 1, img },
                        { 14, 1, IconGroup({ ItemFor(img, 32, 32, 4, 1) }) } };
                }(),
                9) } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gdi::IconImage image;
        ASSERT_EQ(Read(c.file, &image), IconResult::ICON);
        ExpectSimpleIcon(image);
    }
}

TEST(IconReader, TellsNonProgramsFromProgramsWithoutIcons)
{
    Bytes stub = SimplePe();
    // The 0x40 bytes that stay include the new-header offset at 0x3C, so the reader must compare
    // that offset with the file size before following it.
    stub.resize(0x40); // MZ header pointing past the end
    Bytes zm = SimpleNe();
    zm[0] = 'Z';
    Bytes other = SimpleNe();
    other[0x40] = 'L'; // "LE": not NE or PE
    Bytes text(200, 'a');
    Bytes noResourcesNe = MakeNe({});
    Bytes noResourcesPe = MakePe({});
    // Images are reached through a group, so an image resource alone does not count as an icon.
    Bytes onlyImagesPe = MakePe({ { 3, 1, Solid(32, 4, 1) } });
    // The entry itself is plausible: 744 bytes is a 40-byte header, 16 * 4 palette bytes, 32 rows
    // of 16 colour bytes and 32 rows of 4 mask bytes. Only id 7 has no matching resource.
    Bytes danglingGroupNe = MakeNe({ { 14, 1, IconGroup({ { 32, 32, 16, 4, 744, 7 } }) } });
    Bytes emptyGroupPe = MakePe({ { 14, 1, IconGroup({}) } });
    struct Case {
        const char* name;
        Bytes file;
        IconResult want;
    } cases[] = {
        { "empty", {}, IconResult::NOT_PROGRAM },
        { "MZ only", { 'M', 'Z' }, IconResult::NOT_PROGRAM },
        { "stub", stub, IconResult::NOT_PROGRAM },
        { "ZM", zm, IconResult::NOT_PROGRAM },
        { "LE", other, IconResult::NOT_PROGRAM },
        { "text", text, IconResult::NOT_PROGRAM },
        { "NE without resources", noResourcesNe, IconResult::NO_ICON },
        { "PE without resources", noResourcesPe, IconResult::NO_ICON },
        { "PE with images but no group", onlyImagesPe, IconResult::NO_ICON },
        { "NE group naming a missing image", danglingGroupNe, IconResult::NO_ICON },
        { "PE with an empty group", emptyGroupPe, IconResult::NO_ICON },
    };
    // EXPECT lets the remaining cases run after a mismatch, and the case name tells which one
    // failed.
    for (const Case& c : cases) {
        gdi::IconImage image;
        EXPECT_EQ(Read(c.file, &image), c.want) << c.name;
    }
}

TEST(IconReader, PicksTheImageNearest32x32In16Colours)
{
    // Each candidate is a solid image of a distinct palette index.
    Bytes small4 = Solid(16, 4, 1), big32 = Solid(40, 32, 0xFF00FF00), mid8 = Solid(32, 8, 3), mid4 = Solid(32, 4, 4),
          mono = Solid(32, 1, 1);
    // Width and first pixel identify the chosen image. A size of 40 beats 16 because it is 8 away
    // from 32 rather than 16. An entry with bit depth 0 is judged by its colour count, so 16
    // colours ranks as 4 bits. The damaged image keeps 100 of its bytes, fewer than the 104 that
    // header and palette need, while its group entry still looks perfect, so the reader must fall
    // back to the next candidate after decoding fails.
    struct Case {
        const char* name;
        std::vector<Resource> images;
        std::vector<GroupItem> group;
        int width;
        uint32_t color;
    } cases[] = {
        { "32x32 16 colours among others", { { 3, 1, small4 }, { 3, 2, big32 }, { 3, 3, mid8 }, { 3, 4, mid4 } },
            { ItemFor(small4, 16, 16, 4, 1), ItemFor(big32, 40, 40, 32, 2), ItemFor(mid8, 32, 32, 8, 3),
                ItemFor(mid4, 32, 32, 4, 4) },
            32, Vga(4) },
        { "256 colours before monochrome", { { 3, 1, mono }, { 3, 2, mid8 } },
            { ItemFor(mono, 32, 32, 1, 1), ItemFor(mid8, 32, 32, 8, 2) }, 32, Vga(3) },
        { "depth unknown in the group, 16 colours by count", { { 3, 1, mid8 }, { 3, 2, mid4 } },
            { { 32, 32, 0, 0, uint32_t(mid8.size()), 1 }, { 32, 32, 16, 0, uint32_t(mid4.size()), 2 } }, 32, Vga(4) },
        { "nearest size when no 32x32", { { 3, 1, big32 }, { 3, 2, small4 } },
            { ItemFor(big32, 40, 40, 32, 1), ItemFor(small4, 16, 16, 4, 2) }, 40, 0x00FF00 },
        { "a damaged best image gives way", { { 3, 1, Bytes(mid4.begin(), mid4.begin() + 100) }, { 3, 2, mid8 } },
            { ItemFor(mid4, 32, 32, 4, 1), ItemFor(mid8, 32, 32, 8, 2) }, 32, Vga(3) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Resource> res = c.images;
        res.push_back({ 14, 1, IconGroup(c.group) });
        // Both containers hold the same resources, so the choice must not depend on the file
        // format.
        for (bool ne : { true, false }) {
            gdi::IconImage image;
            ASSERT_EQ(Read(ne ? MakeNe(res) : MakePe(res), &image), IconResult::ICON);
            EXPECT_EQ(image.width, c.width);
            EXPECT_EQ(image.color[0], c.color);
        }
    }
}

TEST(IconReader, DecodesEveryDepthWithItsMask)
{
    // One step in x adds 7 and one step in y adds 3, so neighbours differ. Mirroring the image
    // either way changes every pixel, because 31 - 2x and 31 - 2y are odd; this exposes rows read
    // in the wrong order. At x = 3, y = 2 the index is 27 % 16 = 11, which the 1-bit case stores
    // as 1 and shows as white, and the mask is set because 5 % 5 is 0.
    auto pattern = [](int x, int y) { return (x * 7 + y * 3) % 16; };
    auto mask = [](int x, int y) { return (x + y) % 5 == 0; };
    struct Case {
        int bits;
        std::function<uint32_t(int, int)> stored;
        std::function<uint32_t(int, int)> shown;
    } cases[] = {
        { 1, [&](int x, int y) { return uint32_t(pattern(x, y) & 1); },
            [&](int x, int y) { return (pattern(x, y) & 1) ? 0xFFFFFFu : 0u; } },
        { 4, [&](int x, int y) { return uint32_t(pattern(x, y)); }, [&](int x, int y) { return Vga(pattern(x, y)); } },
        { 8, [&](int x, int y) { return uint32_t(pattern(x, y)); }, [&](int x, int y) { return Vga(pattern(x, y)); } },
        { 24, [&](int x, int y) { return uint32_t(x * 0x010203 + y * 0x030201) & 0xFFFFFF; },
            [&](int x, int y) { return uint32_t(x * 0x010203 + y * 0x030201) & 0xFFFFFF; } },
        // 32 bits with a zero alpha channel: the AND mask alone decides.
        { 32, [&](int x, int y) { return uint32_t(x * 0x020406) & 0xFFFFFF; },
            [&](int x, int y) { return uint32_t(x * 0x020406) & 0xFFFFFF; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        Bytes img = IconBitmap(32, 32, c.bits, c.stored, mask);
        gdi::IconImage image;
        ASSERT_EQ(Read(MakePe({ { 3, 9, img }, { 14, 1, IconGroup({ ItemFor(img, 32, 32, c.bits, 9) }) } }), &image),
            IconResult::ICON);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                // Colours must match under masked pixels as well, including the 32-bit case, whose
                // alpha is zero throughout.
                ASSERT_EQ(image.color[size_t(y) * 32 + x], c.shown(x, y)) << x << "," << y;
                ASSERT_EQ(image.mask[size_t(y) * 32 + x], mask(x, y) ? 1 : 0) << x << "," << y;
            }
    }
}

TEST(IconReader, TakesTheMaskFromAlpha)
{
    // Left half opaque red, right half transparent; alpha 127 and 128 at the border.
    auto argb = [](int x, int y) -> uint32_t {
        // The cut lies between 127 and 128: column 15 with alpha 128 stays visible, column 16 with
        // 127 becomes transparent. The blue byte carries y, so swapped rows would show up.
        uint32_t a = x < 15 ? 255 : x == 15 ? 128 : x == 16 ? 127 : 0;
        return (a << 24) | 0xC00000 | uint32_t(y);
    };
    Bytes dib = IconBitmap(32, 32, 32, argb, [](int, int) { return false; });
    // The same pixels in both encodings must decode to the same colours and mask.
    Bytes png = IconPng(32, 32, argb);
    for (const Bytes* img : { &dib, &png }) {
        gdi::IconImage image;
        ASSERT_EQ(
            Read(MakeNe({ { 3, 1, *img }, { 14, 1, IconGroup({ { 32, 32, 0, 32, uint32_t(img->size()), 1 } }) } }),
                &image),
            IconResult::ICON);
        ASSERT_EQ(image.width, 32);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                bool clear = x > 15;
                ASSERT_EQ(image.mask[size_t(y) * 32 + x], clear ? 1 : 0) << x << "," << y;
                // Transparent pixels come out as 0 and visible ones lose their alpha byte, so row
                // 5 gives 0xC00005 on the left.
                ASSERT_EQ(image.color[size_t(y) * 32 + x], clear ? 0u : 0xC00000u | uint32_t(y)) << x << "," << y;
            }
    }
}

TEST(IconReader, AlphaAloneMasksA32BitImage)
{
    // An AND mask that disagrees with the alpha almost everywhere, as in
    // icons whose mask was left over from an older image.
    auto andMask = [](int x, int y) { return (x + y) % 3 == 0; };
    // Alpha rises by 8 per column and 1 per row and wraps at 256. At x = 17, y = 1 it is 137, so
    // the pixel is visible although the AND mask is set there (18 % 3 is 0).
    auto alpha = [](int x, int y) -> uint32_t { return uint32_t((x * 8 + y) & 0xFF); };
    auto argb = [&](int x, int y) { return (alpha(x, y) << 24) | 0x204060u; };
    // The paletted depths have no alpha, so for them the AND mask still decides; only the 32-bit
    // case ignores it.
    struct Case {
        int bits;
        PixelFn stored;
        std::function<bool(int, int)> clear; // what the image itself says is transparent
    } cases[] = {
        { 1, [](int, int) { return 1u; }, andMask },
        { 4, [](int, int) { return 9u; }, andMask },
        { 8, [](int, int) { return 12u; }, andMask },
        { 32, argb, [&](int x, int y) { return alpha(x, y) < 128; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        Bytes img = IconBitmap(32, 32, c.bits, c.stored, andMask);
        gdi::IconImage image;
        ASSERT_EQ(Read(MakePe({ { 3, 9, img }, { 14, 1, IconGroup({ ItemFor(img, 32, 32, c.bits, 9) }) } }), &image),
            IconResult::ICON);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                size_t i = size_t(y) * 32 + x;
                ASSERT_EQ(image.mask[i], c.clear(x, y) ? 1 : 0) << x << "," << y;
                if (c.bits == 32) {
                    ASSERT_EQ(image.color[i], c.clear(x, y) ? 0u : 0x204060u) << x << "," << y;
                }
            }
    }
}

TEST(IconReader, RejectsImagesOverTheSizeCap)
{
    // One side over 256 is enough for rejection, however small the other is. The group entries
    // below give 0 for both sides, which stands for 256, so the excess shows only in the image's
    // own header.
    Bytes hugePng = IconPng(300, 20, [](int, int) { return 0xFF000000u; });
    Bytes wideDib = IconBitmap(
        300, 2, 1, [](int, int) { return 0u; }, [](int, int) { return false; });
    for (const Bytes* img : { &hugePng, &wideDib }) {
        gdi::IconImage image;
        EXPECT_EQ(Read(MakePe({ { 3, 1, *img }, { 14, 1, IconGroup({ { 0, 0, 0, 32, uint32_t(img->size()), 1 } }) } }),
                      &image),
            IconResult::NO_ICON);
    }
    // The largest allowed side is read.
    Bytes big = Solid(256, 4, 2);
    gdi::IconImage image;
    // The group stores this side as 0, so the entry must be understood as 256 and not as an empty
    // image.
    ASSERT_EQ(Read(MakePe({ { 3, 1, big }, { 14, 1, IconGroup({ ItemFor(big, 256, 256, 4, 1) }) } }), &image),
        IconResult::ICON);
    EXPECT_EQ(image.width, 256);
}

TEST(IconReader, EveryTruncationIsHandled)
{
    for (bool ne : { true, false }) {
        Bytes full = ne ? SimpleNe() : SimplePe();
        for (size_t len = 0; len < full.size(); len++) {
            gdi::IconImage image;
            IconResult r = shell::ReadFirstIconFromMemory(full.data(), len, &image);
            // The signature of the new header occupies offsets 0x40 and 0x41, so no shorter prefix
            // can be recognized. From 0x42 on each result code is accepted, but a reported icon
            // must be complete and correct.
            if (len < 0x42) {
                ASSERT_EQ(r, IconResult::NOT_PROGRAM) << len;
            }
            if (r == IconResult::ICON)
                ExpectSimpleIcon(image); // only the padding after the image was cut
        }
    }
}

TEST(IconReader, EveryCorruptedByteIsHandled)
{
    for (bool ne : { true, false }) {
        Bytes full = ne ? SimpleNe() : SimplePe(true);
        for (size_t at = 0; at < full.size(); at++) {
            // Each byte is inverted, set to just its top bit, and cleared. The top bit matters
            // because resource tables use high bits as flags, and in the last byte of a
            // little-endian field it also gives huge values.
            for (uint8_t value : { uint8_t(full[at] ^ 0xFF), uint8_t(0x80), uint8_t(0) }) {
                Bytes bad = full;
                bad[at] = value;
                gdi::IconImage image;
                IconResult r = Read(bad, &image);
                // Damage may change the picture or hide it, so pixel values are not compared. What
                // callers index by must still hold: a width from 1 to 256 and one colour and one
                // mask entry per pixel.
                if (r == IconResult::ICON) {
                    ASSERT_GE(image.width, 1);
                    ASSERT_LE(image.width, 256);
                    ASSERT_EQ(image.color.size(), size_t(image.width) * size_t(image.height));
                    ASSERT_EQ(image.mask.size(), image.color.size());
                }
            }
        }
    }
}

TEST(IconReader, ReadsOnlyWhatItNeeds)
{
    // A program whose icon sits before 64 MiB of other content.
    Bytes file = SimplePe();
    const uint64_t size = file.size() + (64u << 20);
    uint64_t bytesRead = 0;
    unsigned reads = 0;
    // Counts what is requested and answers zeros beyond the real file, so the 64 MiB need not be
    // allocated.
    shell::ByteReader reader = [&](uint64_t offset, size_t count, uint8_t* out) {
        bytesRead += count;
        reads++;
        for (size_t i = 0; i < count; i++)
            out[i] = offset + i < file.size() ? file[offset + i] : 0;
        return true;
    };
    gdi::IconImage image;
    ASSERT_EQ(shell::ReadFirstIcon(reader, size, &image), IconResult::ICON);
    ExpectSimpleIcon(image);
    // The byte limit rules out loading the whole file, and the limit on calls rules out fetching
    // the tables in tiny pieces.
    EXPECT_LT(bytesRead, 64u * 1024u);
    EXPECT_LT(reads, 16u);
}

TEST(IconReader, SurvivesTablesThatPointAtThemselves)
{
    // A PE whose type directory's entry points back to the root, and an NE
    // whose type record claims 65535 entries.
    Bytes pe = SimplePe();
    // The resource root directory starts here: a 16-byte header, then 8-byte entries with the id
    // in the first four bytes and the offset in the last four. The offset becomes 0x80000000,
    // where the top bit means subdirectory and the rest, 0, is the root. Following it without a
    // depth limit would never end.
    size_t root = 0x200;
    // The first root entry (type 3) now points at the root itself.
    pe[root + 16 + 4] = 0;
    pe[root + 16 + 5] = 0;
    pe[root + 16 + 6] = 0;
    pe[root + 16 + 7] = 0x80;
    gdi::IconImage image;
    IconResult r = Read(pe, &image);
    EXPECT_NE(r, IconResult::NOT_PROGRAM);

    Bytes ne = SimpleNe();
    // The NE resource table begins with a 2-byte alignment shift. The first type record follows,
    // with a 2-byte type and then the 2-byte count overwritten here. The headers stay intact, so
    // the file must still be recognized as a program.
    size_t table = 0x80;
    ne[table + 2 + 2] = 0xFF;
    ne[table + 2 + 3] = 0xFF;
    r = Read(ne, &image);
    EXPECT_NE(r, IconResult::NOT_PROGRAM);
}

TEST(IconReader, SecondGroupByIndex)
{
    Bytes a = Solid(32, 4, 5), b = Solid(32, 4, 6);
    std::vector<Resource> res = { { 3, 1, a }, { 3, 2, b }, { 14, 1, IconGroup({ ItemFor(a, 32, 32, 4, 1) }) },
        { 14, 2, IconGroup({ ItemFor(b, 32, 32, 4, 2) }) } };
    for (bool ne : { true, false }) {
        Bytes file = ne ? MakeNe(res) : MakePe(res);
        gdi::IconImage image;
        // The index counts groups from 0 and is not a resource id: index 1 finds the group with id
        // 2, and index 2 is past the end.
        ASSERT_EQ(shell::ReadIconFromMemory(file.data(), file.size(), 1, &image), IconResult::ICON);
        EXPECT_EQ(image.color[0], Vga(6));
        EXPECT_EQ(shell::ReadIconFromMemory(file.data(), file.size(), 2, &image), IconResult::NO_ICON);
    }
}

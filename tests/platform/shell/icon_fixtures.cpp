/*
 * Builds icon files byte by byte for the tests, so that no binary samples are needed. Pixel and
 * mask functions are turned into a bitmap or PNG image, ItemFor and IconGroup describe such images
 * in a group, and the resulting resources are packed into a 16-bit NE or a 32- or 64-bit PE file.
 * The writers append to a growing buffer and go back to fill in offsets and counts once these are
 * known, which is why they keep offsets and not pointers into it.
 */
#include "tests/platform/shell/icon_fixtures.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace fixtures {

namespace {

    // Writes the low 16 bits of v, low byte first, and drops the rest. The buffer grows with zeros
    // when it is too short, so writing at b.size() appends.
    void Put16(Bytes& b, size_t at, uint32_t v)
    {
        if (b.size() < at + 2)
            b.resize(at + 2);
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    }
    // Two halves with the low one first, which keeps the whole value little-endian.
    void Put32(Bytes& b, size_t at, uint32_t v)
    {
        Put16(b, at, v & 0xFFFF);
        Put16(b, at + 2, v >> 16);
    }
    // The two buffers must be different ones, as a vector cannot insert a range of itself.
    void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
    // Pads with zeros up to the next multiple of unit: 65 bytes with a unit of 16 become 80, while
    // 64 stay 64.
    void AlignTo(Bytes& b, size_t unit) { b.resize((b.size() + unit - 1) / unit * unit, 0); }

    // Colours as 0xRRGGBB, in the order of the 16-colour palette that the bitmaps below carry.
    const uint32_t VGA[16] = { 0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF };

    Bytes MzStub()
    {
        Bytes b(0x40, 0);
        b[0] = 'M';
        b[1] = 'Z';
        // The field at 0x3C holds the offset of the new header. It is 0x40, the stub's own length,
        // so the NE or PE header is simply appended.
        Put32(b, 0x3C, 0x40);
        return b;
    }

    // The resource types in the order in which they first appear.
    std::vector<uint16_t> TypesInOrder(const std::vector<Resource>& resources)
    {
        std::vector<uint16_t> types;
        for (const Resource& r : resources) {
            bool known = false;
            for (uint16_t t : types)
                known = known || t == r.type;
            if (!known)
                types.push_back(r.type);
        }
        return types;
    }

} // namespace

// Only the low four bits count, so 17 gives the same colour as 1.
uint32_t Vga(int index) { return VGA[index & 15]; }

// Makes the image of an icon resource: header, palette for up to 8 bits, colour rows and then mask
// rows. The functions are asked with y counted from the top, although the rows are stored from the
// bottom up. A pixel value is a palette index up to 8 bits and a colour above that.
Bytes IconBitmap(int width, int height, int bits, const PixelFn& pixel, const MaskFn& mask)
{
    Bytes b(40, 0);
    Put32(b, 0, 40);
    Put32(b, 4, uint32_t(width));
    // The height covers the colour and mask rows together, so an icon of 32 rows says 64.
    Put32(b, 8, uint32_t(height * 2));
    Put16(b, 12, 1);
    Put16(b, 14, uint32_t(bits));
    // Rows are padded to whole groups of 4 bytes. At 48 pixels and 4 bits, a colour row takes (192
    // + 31) / 32 * 4 = 24 bytes and a mask row (48 + 31) / 32 * 4 = 8.
    size_t colorStride = ((size_t(width) * bits + 31) / 32) * 4;
    size_t maskStride = ((size_t(width) + 31) / 32) * 4;
    Put32(b, 20, uint32_t((colorStride + maskStride) * height));
    if (bits <= 8) {
        for (int i = 0; i < (1 << bits); i++) {
            // With 1 bit the two entries are black and white. From 16 on, where VGA has no more
            // entries, the palette is a grey ramp.
            uint32_t c = i < 16 ? VGA[bits == 1 ? (i ? 15 : 0) : i] : uint32_t(i * 0x010101);
            // Palette entries are stored blue first, with a zero as the fourth byte.
            b.push_back(uint8_t(c));
            b.push_back(uint8_t(c >> 8));
            b.push_back(uint8_t(c >> 16));
            b.push_back(0);
        }
    }
    for (int row = height - 1; row >= 0; row--) {
        Bytes line(colorStride, 0);
        for (int x = 0; x < width; x++) {
            uint32_t v = pixel(x, row);
            switch (bits) {
            case 1:
                // The leftmost pixel is the highest bit: x = 9 goes into byte 1, bit 6.
                line[x / 8] |= uint8_t((v & 1) << (7 - x % 8));
                break;
            case 4:
                // Two pixels share a byte, the even one in the high half.
                line[x / 2] |= uint8_t((v & 0xF) << (x % 2 ? 0 : 4));
                break;
            case 8:
                line[x] = uint8_t(v);
                break;
            case 24:
                line[3 * x] = uint8_t(v);
                line[3 * x + 1] = uint8_t(v >> 8);
                line[3 * x + 2] = uint8_t(v >> 16);
                break;
            case 32:
                // The top byte of v is kept, so a 32-bit image can carry alpha.
                Put32(line, 4 * size_t(x), v);
                break;
            }
        }
        Append(b, line);
    }
    // The mask is a bitmap of its own after all colour rows, also from the bottom up, with a set
    // bit for a transparent pixel.
    for (int row = height - 1; row >= 0; row--) {
        Bytes line(maskStride, 0);
        for (int x = 0; x < width; x++)
            if (mask(x, row))
                line[x / 8] |= uint8_t(1 << (7 - x % 8));
        Append(b, line);
    }
    return b;
}

// Makes a PNG from pixels given as 0xAARRGGBB, throwing when libpng reports a failure.
Bytes IconPng(int width, int height, const PixelFn& pixel)
{
    png_image image;
    // libpng expects the structure zeroed, apart from the fields set below.
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.format = PNG_FORMAT_RGBA;
    Bytes rgba(size_t(width) * height * 4);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint32_t v = pixel(x, y);
            uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            // PNG_FORMAT_RGBA wants the bytes as red, green, blue, alpha, so alpha moves from the
            // top of the value to the end.
            p[0] = uint8_t(v >> 16);
            p[1] = uint8_t(v >> 8);
            p[2] = uint8_t(v);
            p[3] = uint8_t(v >> 24);
        }
    // The first call has no buffer and only finds the size needed. The second writes into a buffer
    // of that size and reports the bytes used, to which the result is cut.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("png size");
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("png write");
    out.resize(size);
    return out;
}

// Makes a group resource: a header of 6 bytes with the item count, then 14 bytes for each item.
Bytes IconGroup(const std::vector<GroupItem>& items)
{
    Bytes b;
    Put16(b, 0, 0);
    Put16(b, 2, 1);
    Put16(b, 4, uint32_t(items.size()));
    for (const GroupItem& it : items) {
        size_t at = b.size();
        b.resize(at + 14, 0);
        // A byte cannot hold 256, so the format writes that size as 0.
        b[at] = uint8_t(it.width == 256 ? 0 : it.width);
        b[at + 1] = uint8_t(it.height == 256 ? 0 : it.height);
        b[at + 2] = uint8_t(it.colors);
        Put16(b, at + 4, 1);
        Put16(b, at + 6, uint32_t(it.bits));
        Put32(b, at + 8, it.bytes);
        // The id leads to the image resource with the same number. The group itself holds no
        // pixels.
        Put16(b, at + 12, it.id);
    }
    return b;
}

// Describes a finished image for IconGroup. The colour count is 16 for 4 bits, 2 for 1 bit and 0
// for other depths, and the byte count is taken from the image, which must not change afterwards.
GroupItem ItemFor(const Bytes& image, int width, int height, int bits, uint16_t id)
{
    return GroupItem { width, height, bits == 4 ? 16 : bits == 1 ? 2 : 0, bits, uint32_t(image.size()), id };
}

// Makes an NE file in two passes: first the resource table with empty places for offset and
// length, then the data, filling in each place as its resource is written.
Bytes MakeNe(const std::vector<Resource>& resources, int alignShift)
{
    Bytes b = MzStub();
    size_t ne = b.size();
    b.resize(ne + 0x40, 0);
    b[ne] = 'N';
    b[ne + 1] = 'E';
    size_t table = b.size();
    std::vector<uint16_t> types = TypesInOrder(resources);
    // The table starts with the shift, by which a reader turns its offsets and lengths into bytes.
    Put16(b, table, uint32_t(alignShift));
    std::vector<std::pair<size_t, const Resource*>> slots;
    for (uint16_t t : types) {
        size_t rec = b.size();
        uint32_t count = 0;
        b.resize(rec + 8, 0);
        for (const Resource& r : resources) {
            if (r.type != t)
                continue;
            size_t e = b.size();
            b.resize(e + 12, 0);
            // The high bit marks a number, as opposed to the offset of a name. The type below is
            // marked in the same way.
            Put16(b, e + 6, 0x8000u | r.id);
            // Keeps the entry as an offset, because b may move while it grows. The pointer stays
            // valid, as the input list is not changed.
            slots.push_back({ e, &r });
            count++;
        }
        Put16(b, rec, 0x8000u | t);
        Put16(b, rec + 2, count);
    }
    // A type of zero ends the table.
    Put16(b, b.size(), 0);
    size_t resident = b.size();
    b.push_back(0);
    // Both offsets count from the NE header and not from the start of the file.
    Put16(b, ne + 0x24, uint32_t(table - ne));
    Put16(b, ne + 0x26, uint32_t(resident - ne));
    size_t unit = size_t(1) << alignShift;
    for (auto& [e, r] : slots) {
        AlignTo(b, unit);
        // Offset and length are stored in units. With a shift of 4, file offset 0x130 becomes 0x13
        // and a length of 100 bytes is rounded up to 7 units. Each must fit into 16 bits.
        Put16(b, e, uint32_t(b.size() >> alignShift));
        Put16(b, e + 2, uint32_t((r->data.size() + unit - 1) >> alignShift));
        Append(b, r->data);
    }
    AlignTo(b, unit);
    return b;
}

// Makes a PE file with a single section that holds the resources. With plus set it is the 64-bit
// form, whose optional header is 16 bytes longer.
Bytes MakePe(const std::vector<Resource>& resources, bool plus)
{
    const uint32_t SECTION_RVA = 0x1000, SECTION_FILE = 0x200;
    Bytes b = MzStub();
    size_t pe = b.size();
    uint32_t optionalSize = plus ? 240 : 224;
    b.resize(pe + 24 + optionalSize + 40, 0);
    memcpy(&b[pe], "PE\0\0", 4);
    Put16(b, pe + 4, plus ? 0x8664 : 0x14C);
    Put16(b, pe + 6, 1);
    Put16(b, pe + 20, optionalSize);
    size_t opt = pe + 24;
    Put16(b, opt, plus ? 0x20B : 0x10B);
    size_t dirs = opt + (plus ? 112 : 96);
    // The count of data directories stands just before them. Sixteen of 8 bytes fill the optional
    // header exactly: 96 + 128 = 224, or 112 + 128 = 240.
    Put32(b, dirs - 4, 16);

    // The resource section: root, one directory per type, one per name
    // (with a single language entry), the data entries, then the data.
    std::vector<uint16_t> types = TypesInOrder(resources);
    Bytes s;
    // Adds an empty directory with room for its entries. It sets the size of s, so it has to be
    // called with the current end of s, or it would cut off what follows.
    auto dirHeader = [&](size_t at, uint32_t ids) {
        s.resize(at + 16 + 8 * ids, 0);
        Put16(s, at + 14, ids);
    };
    dirHeader(0, uint32_t(types.size()));
    std::vector<std::pair<size_t, const Resource*>> dataEntries;
    for (size_t t = 0; t < types.size(); t++) {
        std::vector<const Resource*> ofType;
        for (const Resource& r : resources)
            if (r.type == types[t])
                ofType.push_back(&r);
        size_t typeDir = s.size();
        Put32(s, 16 + 8 * t, types[t]);
        // The high bit says that the offset leads to another directory. The language entry further
        // down leaves it clear, because it leads to a data entry.
        Put32(s, 16 + 8 * t + 4, 0x80000000u | uint32_t(typeDir));
        dirHeader(typeDir, uint32_t(ofType.size()));
        for (size_t n = 0; n < ofType.size(); n++) {
            size_t langDir = s.size();
            Put32(s, typeDir + 16 + 8 * n, ofType[n]->id);
            Put32(s, typeDir + 16 + 8 * n + 4, 0x80000000u | uint32_t(langDir));
            dirHeader(langDir, 1);
            size_t data = s.size();
            Put32(s, langDir + 16, 0x409);
            Put32(s, langDir + 20, uint32_t(data));
            s.resize(data + 16, 0);
            dataEntries.push_back({ data, ofType[n] });
        }
    }
    for (auto& [entry, r] : dataEntries) {
        AlignTo(s, 8);
        // A data entry holds an address in the loaded image, unlike the directory offsets, which
        // count from the start of the section. Data at offset 0x100 is written as 0x1100.
        Put32(s, entry, SECTION_RVA + uint32_t(s.size()));
        Put32(s, entry + 4, uint32_t(r->data.size()));
        Append(s, r->data);
    }
    AlignTo(s, 0x200);

    // The third data directory is the one for resources, hence 2 * 8 bytes in.
    Put32(b, dirs + 16, SECTION_RVA);
    Put32(b, dirs + 20, uint32_t(s.size()));
    size_t sec = opt + optionalSize;
    memcpy(&b[sec], ".rsrc", 5);
    Put32(b, sec + 8, uint32_t(s.size()));
    Put32(b, sec + 12, SECTION_RVA);
    Put32(b, sec + 16, uint32_t(s.size()));
    Put32(b, sec + 20, SECTION_FILE);
    // The headers end at 368 bytes at most, so this only pads them up to the place where the
    // section begins.
    b.resize(SECTION_FILE, 0);
    Append(b, s);
    return b;
}

// Squares of 4 x 4 pixels whose colour index rises by one to the right and downwards. Within 32 x
// 32 it runs from 0 at the top left to 7 + 7 = 14 at the bottom right.
int SimpleIndex(int x, int y) { return (x / 4 + y / 4) % 16; }
// Transparent are the two left columns and the rows from 30 on, which differ from each other so
// that a flipped or turned mask is noticed.
bool SimpleMask(int x, int y) { return x < 2 || y >= 30; }

namespace {
    // One 32 x 32 image and one group that refers to it. Both may have the id 1, since ids are
    // counted within a type.
    std::vector<Resource> SimpleResources()
    {
        Bytes image = IconBitmap(
            32, 32, 4, [](int x, int y) { return uint32_t(SimpleIndex(x, y)); }, SimpleMask);
        return { { 3, 1, image }, { 14, 1, IconGroup({ ItemFor(image, 32, 32, 4, 1) }) } };
    }
}

Bytes SimpleNe() { return MakeNe(SimpleResources()); }
// Carries the same resources as the NE form, so one set of expected pixels serves for both
// formats.
Bytes SimplePe(bool plus) { return MakePe(SimpleResources(), plus); }

} // namespace fixtures

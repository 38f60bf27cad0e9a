/*
 * Reads the headers once in Open, then answers each lookup by walking the resource directories in
 * the file again. Open gathers the section table before it maps the resource root, because that
 * mapping searches the sections. Lookups go from the root to the type's directory, then through
 * each entry to its data. Directory offsets count from the root, while the data itself is given by
 * an RVA and goes through the section table once more.
 */
#include "platform/shell/pe_resources.h"

#include <algorithm>
#include <cstring>

namespace shell {

namespace {
    constexpr unsigned MAX_SECTIONS = 96;
    constexpr uint32_t MAX_DIR_ENTRIES = 4096;
    constexpr uint32_t SUBDIR = 0x80000000u;
    constexpr uint16_t PE32 = 0x10B;
    constexpr uint16_t PE32_PLUS = 0x20B;
}

PeResources::PeResources(ByteSource& src, uint64_t peHeader)
    : src(src)
    , pe(peHeader)
{
}

bool PeResources::Open()
{
    uint8_t sig[4];
    uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
    if (!src.Read(pe, 4, sig) || memcmp(sig, "PE\0\0", 4) != 0)
        return false;
    if (!src.U16(pe + 6, &sectionCount) || !src.U16(pe + 20, &optionalSize))
        return false;
    uint64_t optional = pe + 24;
    if (!src.U16(optional, &magic) || (magic != PE32 && magic != PE32_PLUS))
        return false;
    // The directory count lies 92 bytes into a PE32 optional header and 108 into a PE32+ one,
    // which has some wider fields before it.
    uint64_t countAt = optional + (magic == PE32 ? 92 : 108);
    uint64_t dirs = countAt + 4;
    uint32_t dirCount = 0;
    if (countAt + 4 > optional + optionalSize || !src.U32(countAt, &dirCount))
        return false;

    // The section table starts where the recorded optional header size ends, not at a fixed place.
    uint64_t table = optional + optionalSize;
    if (sectionCount > MAX_SECTIONS || !src.Contains(table, 40 * uint64_t(sectionCount)))
        return false;
    for (unsigned i = 0; i < sectionCount; i++) {
        uint64_t s = table + 40 * uint64_t(i);
        Section sec {};
        if (!src.U32(s + 12, &sec.address) || !src.U32(s + 16, &sec.rawSize) || !src.U32(s + 20, &sec.rawOffset))
            return false;
        sections.push_back(sec);
    }

    // No resource directory is a program without icons, not a broken file.
    uint32_t rva = 0, size = 0;
    // Resources are the third data directory: two 8-byte entries come before it, so its own lies
    // at dirs + 16 and ends at dirs + 24.
    if (dirCount <= 2 || dirs + 24 > optional + optionalSize || !src.U32(dirs + 16, &rva) || !src.U32(dirs + 20, &size))
        return true;
    if (rva != 0 && RvaToOffset(rva, 16, &root))
        hasRoot = true;
    return true;
}

// Finds the first section whose stored bytes hold the range. With address 0x3000 and rawOffset
// 0x800, RVA 0x3010 gives file offset 0x810.
bool PeResources::RvaToOffset(uint32_t rva, uint32_t length, uint64_t* offset) const
{
    for (const Section& s : sections) {
        if (rva < s.address)
            continue;
        uint64_t delta = uint64_t(rva) - s.address;
        // Compared with the size stored in the file, in 64 bits so the sum cannot wrap. A length
        // of 0 lets an RVA exactly at the section's end pass.
        if (delta + length > s.rawSize)
            continue;
        *offset = uint64_t(s.rawOffset) + delta;
        return src.Contains(*offset, length);
    }
    return false;
}

bool PeResources::Directory(uint64_t dir, uint32_t* count)
{
    // Named entries come first and integer ids after them in one array, so the sum covers both.
    uint16_t named = 0, ids = 0;
    if (!src.U16(dir + 12, &named) || !src.U16(dir + 14, &ids))
        return false;
    *count = std::min<uint32_t>(uint32_t(named) + ids, MAX_DIR_ENTRIES);
    return true;
}

bool PeResources::DirEntry(uint64_t dir, uint32_t i, uint32_t* name, uint32_t* target)
{
    uint64_t e = dir + 16 + 8 * uint64_t(i);
    return src.U32(e, name) && src.U32(e + 4, target);
}

bool PeResources::TypeDirectory(uint16_t type, uint64_t* dir)
{
    uint32_t count = 0;
    if (!hasRoot || !Directory(root, &count))
        return false;
    for (uint32_t i = 0; i < count; i++) {
        uint32_t name = 0, target = 0;
        if (!DirEntry(root, i, &name, &target))
            return false;
        // The high bit of name marks a string name and that of target a subdirectory. Only an
        // integer type that leads to a directory will do.
        if (!(name & SUBDIR) && (name & 0xFFFF) == type && (target & SUBDIR)) {
            *dir = root + (target & ~SUBDIR);
            return true;
        }
    }
    return false;
}

bool PeResources::NameData(uint32_t target, ResourceBlob* out)
{
    uint32_t dataAt = target;
    if (target & SUBDIR) {
        uint64_t langDir = root + (target & ~SUBDIR);
        uint32_t count = 0, name = 0;
        // Only the first language is taken. A target that is yet another directory is refused,
        // which keeps the depth fixed.
        if (!Directory(langDir, &count) || count == 0 || !DirEntry(langDir, 0, &name, &dataAt) || (dataAt & SUBDIR))
            return false;
    }
    uint32_t rva = 0, size = 0;
    uint64_t data = root + dataAt;
    if (!src.U32(data, &rva) || !src.U32(data + 4, &size))
        return false;
    uint64_t offset = 0;
    // The data may run to the end of the file, not past it: map its start.
    if (!RvaToOffset(rva, 0, &offset))
        return false;
    out->offset = offset;
    // The size is passed on as recorded; only the start was mapped.
    out->size = size;
    return true;
}

template <typename Visit> bool PeResources::ForEachEntry(uint16_t type, Visit visit)
{
    uint64_t dir = 0;
    uint32_t count = 0;
    if (!TypeDirectory(type, &dir) || !Directory(dir, &count))
        return false;
    for (uint32_t i = 0; i < count; i++) {
        uint32_t name = 0, target = 0;
        if (!DirEntry(dir, i, &name, &target))
            return false;
        if (visit(name, target))
            return true;
    }
    return false;
}

bool PeResources::NthOfType(uint16_t type, unsigned index, ResourceBlob* out)
{
    unsigned seen = 0;
    return ForEachEntry(type, [&](uint32_t, uint32_t target) {
        ResourceBlob blob;
        // The order matters: an entry without readable data is skipped before seen advances, so
        // indexes agree with CountOfType. If the first of three entries is bad, index 1 is the
        // third.
        if (!NameData(target, &blob) || seen++ != index)
            return false;
        *out = blob;
        return true;
    });
}

unsigned PeResources::CountOfType(uint16_t type)
{
    unsigned seen = 0;
    ForEachEntry(type, [&](uint32_t, uint32_t target) {
        ResourceBlob blob;
        seen += NameData(target, &blob) ? 1 : 0;
        return false;
    });
    return seen;
}

bool PeResources::ById(uint16_t type, uint16_t id, ResourceBlob* out)
{
    bool found = false;
    ForEachEntry(type, [&](uint32_t name, uint32_t target) {
        if ((name & SUBDIR) || (name & 0xFFFF) != id)
            return false;
        // The visitor returns true even when the data cannot be read, so the first entry with this
        // id decides; found carries the real result out.
        found = NameData(target, out);
        return true;
    });
    return found;
}

} // namespace shell

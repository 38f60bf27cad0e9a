// The icon reader: finds the NE or PE header behind the MZ stub, takes the
// first icon group and decodes its entry nearest to 32 x 32 in 16 colours.
#include "platform/shell/byte_source.h"
#include "platform/shell/icon_decoder.h"
#include "platform/shell/ne_resources.h"
#include "platform/shell/pe_resources.h"
#include "platform/shell/shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace shell {

namespace {

    // These limits bound the memory and work a single file can demand: the bytes of one image, the
    // entries read from a group, and the images tried before giving up.
    constexpr uint32_t MAX_IMAGE_BYTES = 1u << 20;
    constexpr size_t MAX_GROUP_ENTRIES = 256;
    constexpr size_t MAX_TRIES = 8;

    // One entry of an icon group: what the directory claims about an image, and the id under which
    // the image itself is stored.
    struct GroupEntry {
        int width;
        int height;
        int colors;
        int bits;
        uint32_t bytes;
        uint16_t id;
        size_t order;
    };

    // Lower is better: size first, then how close the depth is to 16 colours.
    int Score(const GroupEntry& e)
    {
        int distance = std::abs(e.width - 32) + std::abs(e.height - 32);
        int bits = e.bits;
        // Without a stated depth it is inferred from the colour count: 2 gives 1 bit, 16 gives 4,
        // anything else 8.
        if (bits == 0)
            bits = e.colors == 2 ? 1 : e.colors == 16 ? 4 : 8;
        int rank = bits == 4 ? 0 : bits == 8 ? 1 : bits == 32 ? 2 : bits == 24 ? 3 : bits == 1 ? 4 : 5;
        // The rank stays below 8, so depth decides only between equal distances. A 32 x 32 image
        // scores 0 at 4 bits and 2 at 32 bits; a 48 x 48 one at 4 bits scores 256.
        return distance * 8 + rank;
    }

    bool ReadGroup(ByteSource& src, const ResourceBlob& blob, std::vector<GroupEntry>* entries)
    {
        // A group is a 6-byte header followed by 14 bytes per entry.
        size_t length = std::min<size_t>(blob.size, 6 + 14 * MAX_GROUP_ENTRIES);
        if (length < 6)
            return false;
        std::vector<uint8_t> g(length);
        if (!src.Read(blob.offset, length, g.data()))
            return false;
        auto u16 = [&](size_t at) { return uint16_t(g[at] | (g[at + 1] << 8)); };
        // The first word is reserved as 0 and the second is the type, where 1 stands for icons.
        if (u16(0) != 0 || u16(2) != 1)
            return false;
        // The claimed count is cut to the entries actually present: a blob of 100 bytes holds at
        // most (100 - 6) / 14 = 6.
        size_t count = std::min<size_t>(u16(4), (length - 6) / 14);
        for (size_t i = 0; i < count; i++) {
            const uint8_t* p = &g[6 + 14 * i];
            GroupEntry e {};
            // The size is stored in one byte, so 256 is written as 0.
            e.width = p[0] ? p[0] : 256;
            e.height = p[1] ? p[1] : 256;
            e.colors = p[2];
            e.bits = p[6] | (p[7] << 8);
            e.bytes = uint32_t(p[8]) | (uint32_t(p[9]) << 8) | (uint32_t(p[10]) << 16) | (uint32_t(p[11]) << 24);
            e.id = uint16_t(p[12] | (p[13] << 8));
            e.order = i;
            entries->push_back(e);
        }
        return true;
    }

    bool ReadImage(
        ByteSource& src, ResourceFinder& finder, const GroupEntry& e, bool trustGroupBytes, gdi::IconImage* image)
    {
        ResourceBlob blob;
        if (!finder.ById(RT_ICON, e.id, &blob))
            return false;
        uint64_t length = blob.size;
        // NE lengths are rounded up to the alignment; the group's count is exact.
        if (trustGroupBytes && e.bytes != 0 && e.bytes < length)
            length = e.bytes;
        // An image that runs past the end of the file is cut there and left to the decoder to
        // judge. For an offset beyond the end the cut is skipped and src.Read refuses the range.
        if (blob.offset < src.Size())
            length = std::min<uint64_t>(length, src.Size() - blob.offset);
        // Tested before the buffer is allocated.
        if (length == 0 || length > MAX_IMAGE_BYTES)
            return false;
        std::vector<uint8_t> data(length);
        return src.Read(blob.offset, length, data.data()) && DecodeIconImage(data.data(), data.size(), image);
    }

    IconResult ReadFromFinder(ByteSource& src, ResourceFinder& finder, bool ne, unsigned index, gdi::IconImage* image)
    {
        ResourceBlob groupBlob;
        std::vector<GroupEntry> entries;
        // The index selects a group, not a single image; the images within the group are
        // candidates for the same icon.
        if (!finder.NthOfType(RT_GROUP_ICON, index, &groupBlob) || !ReadGroup(src, groupBlob, &entries))
            return IconResult::NO_ICON;
        // The sort is stable, so entries of equal score are tried in file order.
        std::stable_sort(entries.begin(), entries.end(),
            [](const GroupEntry& a, const GroupEntry& b) { return Score(a) < Score(b); });
        // A damaged image gives way to the next best one.
        for (size_t i = 0; i < entries.size() && i < MAX_TRIES; i++)
            if (ReadImage(src, finder, entries[i], ne, image))
                return IconResult::ICON;
        return IconResult::NO_ICON;
    }

} // namespace

namespace {

    // Calls use(finder, isNe) with the resource table behind the MZ stub;
    // false when the file is not an NE or PE file.
    template <typename Use> bool WithFinder(ByteSource& src, Use use)
    {
        uint8_t mz[2];
        uint32_t header = 0;
        // The word at 0x3C of the MZ header gives the file offset of the newer header.
        if (!src.Read(0, 2, mz) || mz[0] != 'M' || mz[1] != 'Z' || !src.U32(0x3C, &header))
            return false;
        uint8_t sig[2];
        if (!src.Read(header, 2, sig))
            return false;
        if (sig[0] == 'N' && sig[1] == 'E') {
            NeResources finder(src, header);
            // The finder is opened before it is passed on. It lives on this stack frame, so use
            // must not keep a reference to it.
            if (!finder.Open())
                return false;
            use(finder, true);
            return true;
        }
        if (sig[0] == 'P' && sig[1] == 'E') {
            PeResources finder(src, header);
            if (!finder.Open())
                return false;
            use(finder, false);
            return true;
        }
        return false;
    }

    // Calls use(reader, size) over a regular host file; false when it cannot be opened.
    template <typename Use> bool WithHostFile(const std::string& hostPath, Use use)
    {
        // Non-blocking open: a FIFO or device named like a program must not hang the scan.
        int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return false;
        struct stat st;
        // Checking the open descriptor rather than the path ensures that the file tested is the
        // file read.
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(fd);
            return false;
        }
        ByteReader read = [fd](uint64_t offset, size_t count, uint8_t* out) {
            size_t done = 0;
            while (done < count) {
                // pread may deliver less than asked, so the loop goes on until the count is met.
                // An interrupted call is repeated; end of file or another error fails the whole
                // read.
                ssize_t n = pread(fd, out + done, count - done, off_t(offset + done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    return false;
                done += size_t(n);
            }
            return true;
        };
        use(read, uint64_t(st.st_size));
        // The reader captured this descriptor, so it must not be used after use returns.
        close(fd);
        return true;
    }

} // namespace

IconResult ReadIcon(const ByteReader& read, uint64_t fileSize, unsigned index, gdi::IconImage* image)
{
    if (!read || !image)
        return IconResult::NOT_PROGRAM;
    // Each call starts with an empty cache and a full budget.
    ByteSource src(read, fileSize);
    // This value stands when WithFinder returns without calling back, so a file with no usable NE
    // or PE header reports NOT_PROGRAM, while a program without a readable icon reports NO_ICON.
    IconResult result = IconResult::NOT_PROGRAM;
    WithFinder(src, [&](ResourceFinder& finder, bool ne) { result = ReadFromFinder(src, finder, ne, index, image); });
    return result;
}

unsigned CountIcons(const ByteReader& read, uint64_t fileSize)
{
    if (!read)
        return 0;
    ByteSource src(read, fileSize);
    unsigned count = 0;
    // Groups are counted without decoding them, so a counted icon may still fail to read.
    WithFinder(src, [&](ResourceFinder& finder, bool) { count = finder.CountOfType(RT_GROUP_ICON); });
    return count;
}

IconResult ReadFirstIcon(const ByteReader& read, uint64_t fileSize, gdi::IconImage* image)
{
    return ReadIcon(read, fileSize, 0, image);
}

// The returned reader holds the pointer, not a copy, so the data must outlive it.
ByteReader MemoryReader(const uint8_t* data, size_t size)
{
    return [data, size](uint64_t offset, size_t count, uint8_t* out) {
        // Subtracting from the size avoids the overflow that offset + count could run into.
        if (count > size || offset > size - count)
            return false;
        // A zero-length read may come with a null pointer, which memcpy does not allow.
        if (count)
            memcpy(out, data + offset, count);
        return true;
    };
}

IconResult ReadIconFromMemory(const uint8_t* data, size_t size, unsigned index, gdi::IconImage* image)
{
    // Null with size 0 is let through as an empty file, which then fails the MZ check.
    if (!data && size)
        return IconResult::NOT_PROGRAM;
    // The temporary reader lives until ReadIcon returns, which covers the reference its ByteSource
    // holds.
    return ReadIcon(MemoryReader(data, size), size, index, image);
}

IconResult ReadFirstIconFromMemory(const uint8_t* data, size_t size, gdi::IconImage* image)
{
    return ReadIconFromMemory(data, size, 0, image);
}

IconResult ReadIconFromFile(const std::string& hostPath, unsigned index, gdi::IconImage* image)
{
    // Also the answer when the file cannot be opened or is not a regular file.
    IconResult result = IconResult::NOT_PROGRAM;
    WithHostFile(hostPath, [&](const ByteReader& read, uint64_t size) { result = ReadIcon(read, size, index, image); });
    return result;
}

unsigned CountIconsInFile(const std::string& hostPath)
{
    // Stays 0 for a file that cannot be opened, so the count alone does not tell that from a
    // program without icons.
    unsigned count = 0;
    WithHostFile(hostPath, [&](const ByteReader& read, uint64_t size) { count = CountIcons(read, size); });
    return count;
}

IconResult ReadFirstIconFromFile(const std::string& hostPath, gdi::IconImage* image)
{
    return ReadIconFromFile(hostPath, 0, image);
}

} // namespace shell

/*
 * Serves small reads from a cached stretch of the file and passes larger ones straight to the
 * reader. Read checks the range, then the cache, and calls Fetch for the rest, which charges the
 * budget; cache hits cost nothing. U8, U16 and U32 go through Read and assemble little-endian
 * values.
 */
#include "platform/shell/byte_source.h"

#include <algorithm>
#include <cstring>

namespace shell {

// The reader is kept by reference and must outlive this object.
ByteSource::ByteSource(const ByteReader& read, uint64_t size, uint64_t budget)
    : read(read)
    , size(size)
    , budget(budget)
{
}

bool ByteSource::Fetch(uint64_t offset, size_t count, uint8_t* out)
{
    if (count > budget)
        return false;
    // Charged before the read, so a failing reader uses up budget too.
    budget -= count;
    return read(offset, count, out);
}

bool ByteSource::Read(uint64_t offset, size_t count, uint8_t* out)
{
    if (!Contains(offset, count))
        return false;
    if (count == 0)
        return true;
    if (blockLength && offset >= blockStart && offset - blockStart + count <= blockLength) {
        memcpy(out, block.data() + (offset - blockStart), count);
        return true;
    }
    if (count > BLOCK / 4)
        return Fetch(offset, count, out);
    // Table walks read a few bytes at a time: fetch the aligned block around them.
    uint64_t start = offset - offset % BLOCK;
    // Two blocks are taken so that a small read across a block boundary still fits: 16 bytes at
    // 4090 lie within 0 to 8191.
    size_t length = size_t(std::min<uint64_t>(BLOCK * 2, size - start));
    if (offset - start + count > length)
        return false;
    block.resize(BLOCK * 2);
    // The cache is marked empty first, because a failed fetch may leave the buffer partly
    // overwritten.
    blockLength = 0;
    if (!Fetch(start, length, block.data()))
        return false;
    blockStart = start;
    blockLength = length;
    memcpy(out, block.data() + (offset - blockStart), count);
    return true;
}

bool ByteSource::U8(uint64_t offset, uint8_t* v) { return Read(offset, 1, v); }

bool ByteSource::U16(uint64_t offset, uint16_t* v)
{
    uint8_t b[2];
    if (!Read(offset, 2, b))
        return false;
    *v = uint16_t(b[0] | (b[1] << 8));
    return true;
}

bool ByteSource::U32(uint64_t offset, uint32_t* v)
{
    uint8_t b[4];
    if (!Read(offset, 4, b))
        return false;
    *v = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
    return true;
}

} // namespace shell

// Bounded reads over a program file: every read is checked against the file
// size, small reads come from a one-block cache, and the bytes fetched from
// the underlying reader are capped so no input can make the parser work
// without bound.
#pragma once

#include "platform/shell/shell.h"

#include <cstdint>
#include <vector>

namespace shell {

class ByteSource {
public:
    static constexpr uint64_t DEFAULT_BUDGET = 4u << 20;

    ByteSource(const ByteReader& read, uint64_t size, uint64_t budget = DEFAULT_BUDGET);

    uint64_t Size() const { return size; }
    // False when [offset, offset + count) is not inside the file, the reader
    // fails or the budget is spent.
    bool Read(uint64_t offset, size_t count, uint8_t* out);
    bool U8(uint64_t offset, uint8_t* v);
    bool U16(uint64_t offset, uint16_t* v);
    bool U32(uint64_t offset, uint32_t* v);
    bool Contains(uint64_t offset, uint64_t count) const { return count <= size && offset <= size - count; }

private:
    static constexpr size_t BLOCK = 4096;
    bool Fetch(uint64_t offset, size_t count, uint8_t* out);

    const ByteReader& read;
    uint64_t size;
    uint64_t budget;
    std::vector<uint8_t> block;
    uint64_t blockStart = 0;
    size_t blockLength = 0;
};

} // namespace shell

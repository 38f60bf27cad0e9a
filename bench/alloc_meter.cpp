#include "bench/alloc_meter.h"

#include <unordered_map>

namespace {

size_t live = 0;
size_t peak = 0;

std::unordered_map<void*, size_t>& Blocks()
{
    static std::unordered_map<void*, size_t> blocks;
    return blocks;
}

} // namespace

// The linker sends every call of DosAlloc and DosFree here (the names are
// their mangled ones), and the real ones under __real_.
extern "C" void* __real__Z8DosAllocm(unsigned long size);
extern "C" void __real__Z7DosFreePv(void* block);

extern "C" void* __wrap__Z8DosAllocm(unsigned long size)
{
    void* block = __real__Z8DosAllocm(size);
    if (block) {
        Blocks()[block] = size;
        live += size;
        if (live > peak)
            peak = live;
    }
    return block;
}

extern "C" void __wrap__Z7DosFreePv(void* block)
{
    auto it = Blocks().find(block);
    if (it != Blocks().end()) {
        live -= it->second;
        Blocks().erase(it);
    }
    __real__Z7DosFreePv(block);
}

namespace bench {

void ResetAllocPeak() { peak = live; }
size_t AllocPeak() { return peak; }
size_t AllocLive() { return live; }

} // namespace bench

// A map from short keys (at most 12 bytes, as 8.3 names are) to 32-bit
// values, in one flat array with linear probing: a lookup touches one or
// two cache lines where a node-based map takes three, and a folder of many
// entries costs no allocation per entry.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace dos {

class ShortKeyTable {
public:
    static constexpr size_t MAX_KEY = 12;
    static constexpr uint32_t NONE = UINT32_MAX; // never stored as a value

    void Clear();
    void Reserve(size_t count);
    // The value of key, stored as value when absent; second is true when it
    // was stored now. Keys longer than MAX_KEY are never stored: null.
    std::pair<uint32_t*, bool> TryEmplace(std::string_view key, uint32_t value);
    uint32_t Find(std::string_view key) const; // NONE when absent
    uint32_t* Lookup(std::string_view key); // the value to change in place; null when absent
    void Erase(std::string_view key);
    size_t Size() const { return used; }

private:
    struct Slot {
        char key[MAX_KEY];
        uint32_t value = NONE; // NONE: the slot is free
    };
    static uint64_t Hash(const char key[MAX_KEY]);
    size_t Home(const char key[MAX_KEY]) const { return size_t(Hash(key)) & (slots.size() - 1); }
    size_t Locate(const char key[MAX_KEY]) const; // its slot, or the free slot where it would go
    void Grow(size_t capacity);

    std::vector<Slot> slots; // a power of two in size, at most half used
    size_t used = 0;
};

} // namespace dos

/*
 * Pads each key to a fixed width, hashes it to a home slot and probes forward, wrapping round,
 * until the key or a free slot turns up. Insertion, lookup and removal share that probe, which
 * ends because insertion grows the array before it gets more than half full. A value pointer
 * handed out holds only until the next insertion, reserve, removal or clear, as these may move or
 * drop slots.
 */
#include "platform/dos/short_key_table.h"

#include <cstring>

namespace dos {

namespace {

    // The key padded with NULs, or false when it is too long.
    bool Pad(std::string_view key, char out[ShortKeyTable::MAX_KEY])
    {
        if (key.size() > ShortKeyTable::MAX_KEY)
            return false;
        std::memset(out, 0, ShortKeyTable::MAX_KEY);
        std::memcpy(out, key.data(), key.size());
        return true;
    }

} // namespace

uint64_t ShortKeyTable::Hash(const char key[MAX_KEY])
{
    // b starts at zero because only four of its eight bytes are filled from the key.
    uint64_t a, b = 0;
    std::memcpy(&a, key, 8);
    std::memcpy(&b, key + 8, 4);
    uint64_t h = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

void ShortKeyTable::Clear()
{
    slots.clear();
    used = 0;
}

void ShortKeyTable::Reserve(size_t count)
{
    size_t capacity = 16;
    while (capacity < 2 * count)
        capacity *= 2;
    if (capacity > slots.size())
        Grow(capacity);
}

size_t ShortKeyTable::Locate(const char key[MAX_KEY]) const
{
    size_t mask = slots.size() - 1;
    size_t i = Home(key);
    while (slots[i].value != NONE && std::memcmp(slots[i].key, key, MAX_KEY) != 0)
        i = (i + 1) & mask;
    return i;
}

void ShortKeyTable::Grow(size_t capacity)
{
    // A home slot depends on the array's size, so each used slot is placed again by a probe of the
    // new array.
    std::vector<Slot> old = std::move(slots);
    slots.assign(capacity, Slot());
    for (const Slot& slot : old)
        if (slot.value != NONE)
            slots[Locate(slot.key)] = slot;
}

std::pair<uint32_t*, bool> ShortKeyTable::TryEmplace(std::string_view key, uint32_t value)
{
    char padded[MAX_KEY];
    if (!Pad(key, padded) || value == NONE)
        return { nullptr, false };
    // Must come before the probe, as growing would leave the found slot dangling. With 16 slots,
    // the ninth key doubles them to 32.
    if (2 * (used + 1) > slots.size())
        Grow(slots.empty() ? 16 : 2 * slots.size());
    Slot& slot = slots[Locate(padded)];
    if (slot.value != NONE)
        return { &slot.value, false };
    std::memcpy(slot.key, padded, MAX_KEY);
    slot.value = value;
    ++used;
    return { &slot.value, true };
}

uint32_t ShortKeyTable::Find(std::string_view key) const
{
    char padded[MAX_KEY];
    if (slots.empty() || !Pad(key, padded))
        return NONE;
    return slots[Locate(padded)].value;
}

uint32_t* ShortKeyTable::Lookup(std::string_view key)
{
    char padded[MAX_KEY];
    if (slots.empty() || !Pad(key, padded))
        return nullptr;
    Slot& slot = slots[Locate(padded)];
    return slot.value == NONE ? nullptr : &slot.value;
}

// Removal shifts the later members of the run back, so no marks of removed
// keys pile up and lookups stay short.
void ShortKeyTable::Erase(std::string_view key)
{
    char padded[MAX_KEY];
    if (slots.empty() || !Pad(key, padded))
        return;
    size_t mask = slots.size() - 1;
    size_t hole = Locate(padded);
    if (slots[hole].value == NONE)
        return;
    slots[hole].value = NONE;
    --used;
    for (size_t j = (hole + 1) & mask; slots[j].value != NONE; j = (j + 1) & mask) {
        size_t home = Home(slots[j].key);
        // Moves back unless its home lies cyclically in (hole, j].
        bool stays = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
        // With 16 slots, hole 14 and j 1, an entry whose home is 15 stays, as its probe never
        // crosses the hole; one whose home is 14 moves there, and slot 1 becomes the hole.
        if (stays)
            continue;
        slots[hole] = slots[j];
        slots[j].value = NONE;
        hole = j;
    }
}

} // namespace dos

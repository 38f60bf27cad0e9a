/*
 * Checks the fast sorts against a plain bubble sort, and the comparison functions by themselves.
 * Each trial fills two lists with the same random entries, sorts one each way, and compares the
 * order of the whole list and the cursor left behind. Because keys repeat often, the sorts must
 * also keep equal entries in their original order.
 */
#include "entries/entry_sorts.h"
#include "tests/support/entries.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The straight bubble sort over the list, walking with Next and exchanging
// with SwapWithPrevious: the reference the fast sorts must match.
void BubbleSort(EntryList* list, int32_t s, int32_t n, bool (*before)(const FileEntry&, const FileEntry&))
{
    // Sorts the n entries from index s. Each pass carries the last entry in order to the end of
    // the run, so the next needs one comparison fewer: with n = 4 they make 3, 2 and 1.
    for (int32_t i = 1; i <= n - 1; ++i) {
        list->cursor = s;
        FileEntry* prev = list->Next();
        for (int32_t k = 0; k < n - i; ++k) {
            FileEntry* cur = list->Next();
            // After an exchange prev is still the entry just behind the cursor, so it is kept.
            // Equal keys are not exchanged, which makes the sort stable.
            if (before(*cur, *prev))
                list->SwapWithPrevious();
            else
                prev = cur;
        }
    }
}

// Entries with few distinct names, extensions and sizes, so keys repeat.
void Fill(EntryList* list, std::mt19937& rng, int count)
{
    const char* bases[] = { "A", "B", "README", "Z1", "AB" };
    const char* exts[] = { "", ".TXT", ".EXE", ".C", ".DB", ".BAT" };
    for (int i = 0; i < count; ++i) {
        std::string name = std::string(bases[rng() % 5]) + exts[rng() % 6];
        // Every entry is a file, even those standing in for folders, so the sorts are tested on
        // positions alone.
        FileEntry* e = MakeTestEntry(name.c_str(), int64_t(rng() % 4) * 1000, KIND_FILE);
        e->time = WORD(i); // identifies the entry
        list->Append(e);
    }
}

// Lists the identifying times instead of names, so two equal names in the wrong order still show
// up.
std::vector<int> Order(EntryList& list)
{
    std::vector<int> out;
    list.Rewind();
    while (FileEntry* e = list.Next())
        out.push_back(e->time);
    return out;
}

struct SortCase {
    const char* name;
    bool (*before)(const FileEntry&, const FileEntry&);
    // Also tells which of the two function pointers below is set; the other is null.
    bool files; // the run starts after the folders
    void (*folders)(EntryList*, int32_t);
    void (*fileSort)(EntryList*, int32_t, int32_t);
};

} // namespace

TEST(EntrySorts, MatchTheBubbleSortOnRandomLists)
{
    const SortCase cases[] = {
        { "folders by name", NameBefore, false, SortFoldersByName, nullptr },
        { "folders by type", TypeBefore, false, SortFoldersByType, nullptr },
        { "files by name", NameBefore, true, nullptr, SortFilesByName },
        { "files by type", TypeBefore, true, nullptr, SortFilesByType },
        { "files by size", SizeBefore, true, nullptr, SortFilesBySize },
    };
    std::mt19937 rng(1234);
    for (const SortCase& c : cases) {
        for (int trial = 0; trial < 20; ++trial) {
            int folders = int(rng() % 30);
            int files = int(rng() % 60);
            EntryList fast, slow;
            // Two copies in the same state give both lists equal contents. The generator itself
            // does not move, so it is advanced below by 1000, more than the 3 draws for each of at
            // most 88 entries.
            std::mt19937 a = rng, b = rng;
            Fill(&fast, a, folders + files);
            Fill(&slow, b, folders + files);
            rng.discard(1000);
            // With 5 folders and 8 files, a file sort covers indexes 5 to 12. Entries outside the
            // run must stay in place, as the whole order is compared.
            int32_t s = c.files ? folders : 0;
            int32_t n = c.files ? files : folders;
            BubbleSort(&slow, s, n, c.before);
            int32_t slowCursor = slow.cursor;
            if (c.files)
                c.fileSort(&fast, folders, files);
            else
                c.folders(&fast, folders);
            // The last bubble pass calls Next twice from s, so both cursors must end at s + 2.
            // With fewer than two entries no pass runs and the cursor is not compared.
            if (n >= 2) {
                EXPECT_EQ(fast.cursor, slowCursor) << c.name;
            }
            EXPECT_EQ(Order(fast), Order(slow)) << c.name << " trial " << trial;
        }
    }
}

TEST(EntrySorts, Comparisons)
{
    struct Case {
        const char* a;
        const char* b;
        bool nameBefore;
        bool typeBefore;
    };
    // In the first row B.BAT comes after A.EXE by name, but before it by type, as BAT precedes
    // EXE.
    const Case cases[] = {
        { "B.BAT", "A.EXE", false, true }, { "README", "A.TXT", false, true }, // no extension goes first
        { "AB", "ABC", true, false }, // a prefix goes first
        { "a.txt", "B.TXT", false, false }, // no case folding
        { "X.TXT", "A.TXT", false, false }, // equal extensions keep order
    };
    for (const Case& c : cases) {
        FileEntry a, b;
        std::strcpy(a.name, c.a);
        std::strcpy(b.name, c.b);
        EXPECT_EQ(NameBefore(a, b), c.nameBefore) << c.a << " " << c.b;
        EXPECT_EQ(TypeBefore(a, b), c.typeBefore) << c.a << " " << c.b;
    }
    FileEntry big, small;
    // 5 GiB does not fit in 32 bits, so sizes must be compared at full width. The larger one goes
    // first.
    big.size = int64_t(5) << 30; // over 2 GiB
    small.size = 1;
    EXPECT_TRUE(SizeBefore(big, small));
    EXPECT_FALSE(SizeBefore(small, big));
}

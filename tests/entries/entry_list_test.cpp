/*
 * Checks the entry list as a ring that closes on the list object itself, walked by a cursor that
 * is a plain number. Next returns the entry at the cursor and steps on, Append adds at the end
 * without moving it, and Clear empties the ring and sets it to 0. The last test follows the
 * selected and grabbed flags, the counts by kind and the list of marked entries, which have to
 * agree after each change.
 */
#include "entries/entry_list.h"
#include "tests/support/entries.h"

#include <gtest/gtest.h>

using Strings = std::vector<std::string>;

TEST(EntryList, EmptyListWalk)
{
    EntryList list;
    EXPECT_EQ(list.Next(), nullptr);
    // The cursor counts calls to Next, even those that find nothing.
    EXPECT_EQ(list.cursor, 1);
    EXPECT_EQ(list.Next(), nullptr);
    list.Clear();
    EXPECT_EQ(list.cursor, 0);
    EXPECT_EQ(list.next, &list);
    EXPECT_EQ(list.prev, &list);
}

TEST(EntryList, AppendWalkAndExhaust)
{
    EntryList list;
    ASSERT_EQ(list.Append(MakeTestEntry("X")), 1);
    EXPECT_EQ(list.next, list.prev); // first and last
    EXPECT_EQ(list.cursor, 0);
    list.Append(MakeTestEntry("Y"));
    list.Append(MakeTestEntry("Z"));
    EXPECT_EQ(Names(list), (Strings { "X", "Y", "Z" }));
    list.Rewind();
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(list.Next(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    // Three entries and two calls past the end: 3 + 2 = 5. Code that takes the cursor for a valid
    // index must allow for this.
    EXPECT_EQ(list.cursor, 5);
}

TEST(EntryList, SwapWithPreviousKeepsCursor)
{
    EntryList list;
    for (const char* n : { "X", "Y", "Z" })
        list.Append(MakeTestEntry(n));
    list.Rewind();
    list.Next();
    list.Next();
    // Exchanges the entry Next returned last, Y, with the one before it, X. The cursor stays at 2,
    // so a sort can go straight on to Z.
    list.SwapWithPrevious();
    EXPECT_EQ(list.cursor, 2);
    EXPECT_STREQ(list.Next()->name, "Z");
    EXPECT_EQ(Names(list), (Strings { "Y", "X", "Z" }));
    // The ring stays consistent both ways.
    EXPECT_STREQ(list.prev->data->name, "Z");
    EXPECT_STREQ(list.prev->prev->data->name, "X");
    EXPECT_STREQ(list.next->data->name, "Y");
}

TEST(EntryList, CursorSetByHandAndSavedAroundAWalk)
{
    EntryList list;
    for (int i = 0; i < 1000; ++i)
        list.Append(MakeTestEntry(std::to_string(i).c_str()));
    // The cursor is the zero-based index of the entry Next will return, and callers may set it
    // directly. The jumps here go both back (501 to 10) and forward (11 to 998), so a position
    // remembered from the last walk must not be trusted blindly.
    list.cursor = 499;
    EXPECT_STREQ(list.Next()->name, "499");
    // Names walks the same cursor, so a caller in the middle of a walk has to save and restore it.
    int32_t saved = list.cursor;
    EXPECT_EQ(Names(list).size(), 1000u);
    list.cursor = saved;
    EXPECT_STREQ(list.Next()->name, "500");
    list.cursor = 10;
    EXPECT_STREQ(list.Next()->name, "10");
    list.cursor = 998;
    EXPECT_STREQ(list.Next()->name, "998");
}

TEST(EntryList, ClearAfterWalkResetsCursorAndDestroysEntries)
{
    EntryList list;
    list.Append(MakeTestEntry("A"));
    list.Append(MakeTestEntry("B"));
    list.Rewind();
    list.Next();
    list.Clear();
    EXPECT_EQ(list.cursor, 0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Next(), nullptr);
    list.Append(MakeTestEntry("C"));
    EXPECT_EQ(Names(list), (Strings { "C" }));
}

TEST(EntryList, AppendWithoutMemoryLeavesListUnchanged)
{
    EntryList list;
    list.Append(MakeTestEntry("A"));
    FileEntry* e = MakeTestEntry("B");
    entries::FailAllocationsAfter(0);
    // A failed Append returns 0 and does not take the entry, so the caller still owns e and
    // destroys it below.
    EXPECT_EQ(list.Append(e), 0);
    // Ends the forced failure, which would otherwise stay on for later code.
    entries::FailAllocationsAfter(-1);
    EXPECT_EQ(Names(list), (Strings { "A" }));
    FileEntry::Destroy(e);
}

// Every way a mark changes, with the counts by kind and the marks after it.
TEST(EntryList, SelectionCountsAndMarksFollowEveryChange)
{
    EntryList list;
    FileEntry* a = MakeTestEntry("A.TXT");
    FileEntry* b = MakeTestEntry("B.TXT");
    FileEntry* dir = MakeTestEntry("DIR", 0, KIND_FOLDER);
    FileEntry* c = MakeTestEntry("C", 0, KIND_FIXED);
    for (FileEntry* e : { a, b, dir, c })
        list.Append(e);
    // Order of the counts: floppy, fixed, folder, file, network.
    auto counts = [&] {
        return std::vector<int32_t> { list.SelectedCount(KIND_FLOPPY), list.SelectedCount(KIND_FIXED),
            list.SelectedCount(KIND_FOLDER), list.SelectedCount(KIND_FILE), list.SelectedCount(KIND_NETWORK) };
    };
    using Counts = std::vector<int32_t>;
    list.Select(a, 1);
    list.Select(a, 1); // again: counted once
    list.Select(dir, 1);
    list.Select(c, 1);
    EXPECT_EQ(counts(), (Counts { 0, 1, 1, 1, 0 }));
    list.Select(a, 0);
    list.Grab(b, 1);
    // The file count falls to 0 because a was deselected and b is only grabbed; grabs are not
    // counted.
    EXPECT_EQ(counts(), (Counts { 0, 1, 1, 0, 0 }));
    // Marks keep the order in which entries were first marked, and a stays among them though it is
    // no longer selected. Code that walks Marked must therefore test the flags itself.
    EXPECT_EQ(list.Marked(), (std::vector<FileEntry*> { a, dir, c, b }));
    // A drag's end keeps the selection and its marks.
    list.Grab(dir, 1);
    // Also drops the marks that no longer stand for anything: a and b go, while dir stays because
    // it is still selected.
    list.ClearGrabs();
    EXPECT_EQ(b->grabbed + dir->grabbed, 0);
    EXPECT_EQ(dir->selected + c->selected, 2);
    EXPECT_EQ(list.Marked(), (std::vector<FileEntry*> { dir, c }));
    // Shift toggles many times: the marks do not grow.
    for (int i = 0; i < 100; ++i)
        list.Select(b, b->selected ? 0 : 1);
    // An even number of toggles leaves b unselected, yet still marked once beside dir and c.
    EXPECT_EQ(list.Marked().size(), 3u);
    EXPECT_EQ(counts(), (Counts { 0, 1, 1, 0, 0 }));
    // Resets the flags but keeps the entries, unlike Clear.
    list.ClearMarks();
    EXPECT_EQ(counts(), (Counts { 0, 0, 0, 0, 0 }));
    EXPECT_TRUE(list.Marked().empty());
    for (FileEntry* e : { a, b, dir, c })
        EXPECT_EQ(e->selected + e->grabbed + int(e->marked), 0) << e->name;
    // Marked again after a clear; a new reading forgets everything.
    list.Select(b, 1);
    EXPECT_EQ(list.Marked(), (std::vector<FileEntry*> { b }));
    list.Clear();
    EXPECT_EQ(counts(), (Counts { 0, 0, 0, 0, 0 }));
    EXPECT_TRUE(list.Marked().empty());
}

#include "platform/dos/kept_names.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using namespace dos;

namespace {

// Past their bound the names of the folders let go longest ago are
// forgotten, those of the latest stay; a folder taken back is forgotten.
TEST(KeptNames, TheLatestFoldersStayWithinTheBound)
{
    KeptNames kept(100);
    for (uint64_t folder = 1; folder <= 10; ++folder) {
        FolderMap map;
        std::vector<std::string> names;
        for (int i = 0; i < 30; ++i)
            names.push_back("file " + std::to_string(i) + ".txt");
        map.Build(names);
        kept.Keep(FolderId { 7, folder }, map);
        EXPECT_LE(kept.Names(), 100u) << folder;
    }
    EXPECT_EQ(kept.Take(FolderId { 7, 1 }).size(), 0u);
    std::vector<KeptAlias> latest = kept.Take(FolderId { 7, 10 });
    ASSERT_EQ(latest.size(), 30u);
    EXPECT_TRUE(std::is_sorted(
        latest.begin(), latest.end(), [](const KeptAlias& a, const KeptAlias& b) { return a.Hash() < b.Hash(); }));
    EXPECT_EQ(kept.Take(FolderId { 7, 10 }).size(), 0u);
    EXPECT_EQ(kept.Take(FolderId { 8, 9 }).size(), 0u);
    EXPECT_EQ(kept.Take(FolderId { 7, 9 }).size(), 30u);
}

} // namespace

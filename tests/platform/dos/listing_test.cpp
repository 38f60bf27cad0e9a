// A folder listed whole: the host names of a search.
#include "platform/dos/dos.h"
#include "tests/platform/dos/dos_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using dostest::TempDrive;

TEST(DosListing, HostNamesOfASearch)
{
    TempDrive drive;
    drive.MakeFolder("sub");
    drive.MakeFile("sub/A rather long host name.text");
    drive.MakeFile("sub/b.txt");
    std::vector<std::pair<std::string, std::string>> seen;
    FindData rec;
    for (int rc = FindFirst("C:\\SUB\\*.*", &rec, 0x37); rc == 0; rc = FindNext(&rec)) {
        std::string host;
        ASSERT_TRUE(FindHostName(&rec, &host));
        seen.emplace_back(rec.name, host);
    }
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(seen,
        (Pairs {
            { ".", "." }, { "..", ".." }, { "ARATHE~1.TEX", "A rather long host name.text" }, { "B.TXT", "b.txt" } }));
    std::string host;
    EXPECT_FALSE(FindHostName(&rec, &host)); // the search has ended
}

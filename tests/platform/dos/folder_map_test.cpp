// A folder's short names as its entries come and go: the entries already
// there keep theirs, new ones take the first free tail, and a folder read
// at another start gives tails in the order the entries were made.
#include "platform/dos/folder_map.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace dos;

namespace {

// A folder as the host has it: each name with when it was made.
struct HostFolder {
    std::map<std::string, int64_t> born;
    int64_t clock = 1000;

    void Make(const std::string& host) { born[host] = ++clock; }
    void Remove(const std::string& host) { born.erase(host); }
    // A rename keeps the entry's birth time.
    void Rename(const std::string& from, const std::string& to)
    {
        born[to] = born.at(from);
        born.erase(from);
    }
    // In an order of its own, as a directory is read.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (auto it = born.rbegin(); it != born.rend(); ++it)
            out.push_back(it->first);
        return out;
    }
    BirthReader Births(const FolderMap& map, std::vector<std::string>* asked = nullptr) const
    {
        return [this, &map, asked](const std::vector<uint32_t>& ids, std::vector<Birth>* out) {
            for (size_t i = 0; i < ids.size(); ++i) {
                const std::string& host = map.Entry(ids[i]).host;
                (*out)[i] = Birth { Birth::TIME, born.at(host), 0 };
                if (asked)
                    asked->push_back(host);
            }
        };
    }
};

std::map<std::string, std::string> AliasesOf(FolderMap& map)
{
    std::map<std::string, std::string> out;
    for (size_t pos = 0; pos < map.OrderSize(); ++pos) {
        const MapEntry& entry = map.Entry(map.OrderAt(pos));
        if (entry.alive)
            out[entry.host] = entry.alias;
    }
    return out;
}

struct Step {
    char op; // '+' made, '-' removed, '>' renamed to "to"
    std::string host, to = "";
};

struct Sequence {
    const char* what;
    std::vector<std::string> first; // made in this order
    std::vector<Step> steps;
    std::map<std::string, std::string> expected; // at the end
};

const Sequence SEQUENCES[] = {
    { "add before", { "My Documents.txt" }, { { '+', "My Document.txt" } },
        { { "My Documents.txt", "MYDOCU~1.TXT" }, { "My Document.txt", "MYDOCU~2.TXT" } } },
    { "add after", { "My Document.txt" }, { { '+', "My Documents.txt" } },
        { { "My Document.txt", "MYDOCU~1.TXT" }, { "My Documents.txt", "MYDOCU~2.TXT" } } },
    { "remove the first", { "project a.txt", "project b.txt", "project c.txt" },
        { { '-', "project a.txt" }, { '+', "project 0.txt" } },
        { { "project b.txt", "PROJEC~2.TXT" }, { "project c.txt", "PROJEC~3.TXT" },
            { "project 0.txt", "PROJEC~1.TXT" } } },
    { "rename", { "report one.txt", "report two.txt" },
        { { '>', "report one.txt", "Renamed.txt" }, { '+', "report four.txt" } },
        { { "report two.txt", "REPORT~2.TXT" }, { "Renamed.txt", "RENAMED.TXT" },
            { "report four.txt", "REPORT~1.TXT" } } },
    { "rename within the basis", { "photo album 1.jpeg", "photo album 2.jpeg" },
        { { '+', "photo album 3.jpeg" }, { '>', "photo album 2.jpeg", "photo album 0.jpeg" } },
        { { "photo album 1.jpeg", "PHOTOA~1.JPE" }, { "photo album 3.jpeg", "PHOTOA~3.JPE" },
            { "photo album 0.jpeg", "PHOTOA~2.JPE" } } },
    { "case twins", { "readme.txt" }, { { '+', "README.TXT" } },
        { { "readme.txt", "README.TXT" }, { "README.TXT", "README~1.TXT" } } },
    { "case twins the other way", { "README.TXT" }, { { '+', "readme.txt" } },
        { { "README.TXT", "README.TXT" }, { "readme.txt", "README~1.TXT" } } },
    { "an exact name another entry has", { "My Document.txt" }, { { '+', "MYDOCU~1.TXT" } },
        { { "My Document.txt", "MYDOCU~1.TXT" }, { "MYDOCU~1.TXT", "MYDOCU~2.TXT" } } },
    { "two made while away, one basis", { "long name a.txt" },
        { { '+', "long name c.txt" }, { '+', "long name b.txt" } },
        { { "long name a.txt", "LONGNA~1.TXT" }, { "long name c.txt", "LONGNA~2.TXT" },
            { "long name b.txt", "LONGNA~3.TXT" } } },
};

void ExpectKept(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after,
    const std::string& where)
{
    for (const auto& [host, alias] : before)
        if (after.count(host)) {
            EXPECT_EQ(after.at(host), alias) << where << ": " << host;
        }
}

// Each sequence seen two ways: as the view's own changes, one entry added
// or removed at a time, and as the host's, all seen at once when the folder
// is read again; both keep the names of the entries already there.
TEST(FolderMapNames, EntriesKeepTheirNamesWhileOthersComeAndGo)
{
    for (const Sequence& seq : SEQUENCES) {
        for (bool readAgain : { false, true }) {
            std::string where = std::string(seq.what) + (readAgain ? ", read again" : ", own changes");
            HostFolder host;
            for (const auto& name : seq.first)
                host.Make(name);
            FolderMap map;
            map.Build(host.Names(), host.Births(map));
            const auto atFirst = AliasesOf(map);
            for (const Step& step : seq.steps) {
                auto before = AliasesOf(map);
                if (step.op == '+')
                    host.Make(step.host);
                else if (step.op == '-')
                    host.Remove(step.host);
                else
                    host.Rename(step.host, step.to);
                if (readAgain)
                    continue;
                if (step.op != '+')
                    map.Remove(step.host);
                if (step.op != '-') {
                    ASSERT_NE(map.Add(step.op == '>' ? step.to : step.host), FolderMap::NONE) << where;
                }
                ExpectKept(before, AliasesOf(map), where);
            }
            if (readAgain)
                map.Merge(host.Names(), host.Births(map));
            ExpectKept(atFirst, AliasesOf(map), where);
            auto got = AliasesOf(map);
            EXPECT_EQ(got.size(), host.born.size()) << where;
            for (const auto& [name, alias] : seq.expected)
                EXPECT_EQ(got[name], alias) << where << ": " << name;
        }
    }
}

// Two starts are two maps: the same folder gives the same names whatever
// order it is read in, tails in the order the entries were made, and an
// entry made later takes no older one's tail.
TEST(FolderMapNames, EachStartGivesTailsInTheOrderTheEntriesWereMade)
{
    HostFolder host;
    for (const char* name : { "My Documents.txt", "Readme.txt", "My Document.txt", "README.TXT", "My Doc.txt" })
        host.Make(name);
    FolderMap first;
    first.Build(host.Names(), host.Births(first));
    const std::map<std::string, std::string> expected = {
        { "My Documents.txt", "MYDOCU~1.TXT" },
        { "My Document.txt", "MYDOCU~2.TXT" },
        { "My Doc.txt", "MYDOC~1.TXT" },
        { "Readme.txt", "README.TXT" },
        { "README.TXT", "README~1.TXT" },
    };
    EXPECT_EQ(AliasesOf(first), expected);
    FolderMap second;
    std::vector<std::string> names = host.Names();
    std::reverse(names.begin(), names.end());
    second.Build(names, host.Births(second));
    EXPECT_EQ(AliasesOf(second), expected);

    host.Make("My Document (copy).txt");
    host.Make("Aa readme.txt");
    FolderMap third;
    third.Build(host.Names(), host.Births(third));
    auto got = AliasesOf(third);
    ExpectKept(expected, got, "a start after two were made");
    EXPECT_EQ(got["My Document (copy).txt"], "MYDOCU~3.TXT");

    // Without a birth time the inode number tells, and what the host cannot
    // tell apart goes by host name.
    EXPECT_TRUE(MadeBefore(Birth { Birth::TIME, 5, 9 }, Birth { Birth::TIME, 6, 1 }));
    EXPECT_TRUE(MadeBefore(Birth { Birth::TIME, 5, 1 }, Birth { Birth::TIME, 5, 2 }));
    EXPECT_TRUE(MadeBefore(Birth { Birth::INODE, 0, 7 }, Birth { Birth::INODE, 0, 8 }));
    EXPECT_TRUE(MadeBefore(Birth { Birth::INODE, 0, 8 }, Birth { Birth::UNKNOWN, 0, 0 }));
    EXPECT_FALSE(MadeBefore(Birth {}, Birth {}));
}

// Only the entries that contend for a name are asked when they were made.
TEST(FolderMapNames, OnlyContendingEntriesAreAskedWhenMade)
{
    HostFolder host;
    for (const char* name :
        { "readme.txt", "My Document.txt", "report one.txt", "README.TXT", "report two.txt", "plain.txt", "a b" })
        host.Make(name);
    FolderMap map;
    std::vector<std::string> asked;
    map.Build(host.Names(), host.Births(map, &asked));
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string> { "README.TXT", "readme.txt", "report one.txt", "report two.txt" }));
}

// A mapping let go and built again from what it kept: every entry still
// there has its name back, whatever came and went meanwhile.
TEST(FolderMapNames, KeptAliasesComeBackWhenTheFolderIsReadAgain)
{
    HostFolder host;
    for (const char* name : { "project a.txt", "project b.txt", "project c.txt", "readme.txt" })
        host.Make(name);
    FolderMap before;
    before.Build(host.Names(), host.Births(before));
    before.Remove("project a.txt");
    host.Remove("project a.txt");
    std::vector<KeptAlias> kept = before.KeptAliases();
    host.Remove("project c.txt");
    host.Make("project 0.txt");
    host.Rename("readme.txt", "old readme.txt");
    host.Make("README.TXT");
    FolderMap after;
    after.Build(host.Names(), host.Births(after), &kept);
    EXPECT_EQ(AliasesOf(after),
        (std::map<std::string, std::string> { { "project b.txt", "PROJEC~2.TXT" }, { "project 0.txt", "PROJEC~1.TXT" },
            { "old readme.txt", "OLDREA~1.TXT" }, { "README.TXT", "README.TXT" } }));
}

} // namespace

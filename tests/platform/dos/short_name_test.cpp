/*
 * Checks the layer that turns host file names into DOS ones, along with the attribute values and
 * packed times kept beside them. Most name tests feed host names to a FolderMap through Build,
 * Merge or Add, then walk it by position or look entries up by host or alias, comparing with fixed
 * names or a standard container. The other tests call single conversion functions with tables of
 * input and expected output. The work is done in memory, but the time test changes the process's
 * TZ and puts it back at its end.
 */
#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_time.h"
#include "platform/dos/folder_map.h"
#include "platform/dos/short_key_table.h"
#include "platform/dos/short_name.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace dos;

namespace {

// The aliases of a folder of names; with made, each entry was made in the
// order of names, the first one first.
std::map<std::string, std::string> Aliases(const std::vector<std::string>& names, bool made = false)
{
    // The map is declared before the reader because the lambda holds it by reference: Build hands
    // the reader entry ids, and the reader asks this same map for their host names while Build is
    // still running.
    FolderMap map;
    BirthReader births;
    if (made)
        births = [&](const std::vector<uint32_t>& ids, std::vector<Birth>* out) {
            for (size_t i = 0; i < ids.size(); ++i) {
                // The position in names becomes the birth time, so names[0] is born at 1000 and
                // names[1] at 1001. Duplicate host names would all get the first one's time.
                auto at = std::find(names.begin(), names.end(), map.Entry(ids[i]).host) - names.begin();
                (*out)[i] = Birth { Birth::TIME, 1000 + at, 0 };
            }
        };
    // Without made, births is an empty function, and the aliases must then follow from the names
    // alone.
    map.Build(names, births);
    std::map<std::string, std::string> out;
    for (size_t i = 0; i < map.OrderSize(); ++i)
        out[map.Entry(map.OrderAt(i)).host] = map.Entry(map.OrderAt(i)).alias;
    return out;
}

// The two lists run in parallel and must have the same length, as the loop uses one index for
// both.
struct NameCase {
    std::vector<std::string> hosts; // in the order they were made
    std::vector<std::string> aliases; // in the order of hosts
};

TEST(ShortNames, FolderAssignsVfatAliases)
{
    // The birth order decides between equals: readme.txt, made first, takes README.TXT and the
    // later one gets a tail. A host name that is itself a valid short name still goes before a
    // tail, so MYDOCU~1.TXT keeps its name though made second, and the older long name moves on to
    // ~2. In x.y.z only the last dot starts the extension; the earlier one is dropped, giving
    // XY~1.Z.
    const NameCase cases[] = {
        { { "readme.txt" }, { "README.TXT" } },
        { { "readme.txt", "README.TXT" }, { "README.TXT", "README~1.TXT" } },
        { { "My Document.txt" }, { "MYDOCU~1.TXT" } },
        { { "My Document.txt", "MYDOCU~1.TXT" }, { "MYDOCU~2.TXT", "MYDOCU~1.TXT" } },
        { { "index.html" }, { "INDEX~1.HTM" } },
        { { "hot+cold" }, { "HOT_CO~1" } },
        { { "x.y.z" }, { "XY~1.Z" } },
        { { ".bashrc", "bashrc" }, { "BASHRC~1", "BASHRC" } },
        { { "file." }, { "FILE" } },
        { { "...", ". ." }, { "_~1", "_~2" } },
        { { " lead.txt" }, { "LEAD~1.TXT" } },
        { { "a b" }, { "AB~1" } },
        { { "archive.tar.gz" }, { "ARCHIV~1.GZ" } },
        { { "report.markdown" }, { "REPORT~1.MAR" } },
        { { "caf\xc3\xa9.txt" }, { "CAF_~1.TXT" } },
        { { "\xe6\x97\xa5\xe6\x9c\xac.txt" }, { "__~1.TXT" } },
        { { "\xff\xfe\x80.txt" }, { "___~1.TXT" } },
        { { "ok[1];=,.txt" }, { "OK_1__~1.TXT" } },
        { { "Tilde~9.c", "a-b_c{d}.e" }, { "TILDE~9.C", "A-B_C{D}.E" } },
    };
    for (const auto& c : cases) {
        auto got = Aliases(c.hosts, true);
        // An entry missing from the map reads as an empty string through operator[], so a lost
        // name fails here as well as a wrong one.
        for (size_t i = 0; i < c.hosts.size(); ++i)
            EXPECT_EQ(got[c.hosts[i]], c.aliases[i]) << "host name \"" << c.hosts[i] << "\"";
    }
}

// The base gives up one character for each digit the tail gains, so base and tail together stay
// within eight: six letters with ~9, five with ~10, four with ~100.
TEST(ShortNames, MoreThanNineTailsShortenTheBase)
{
    std::vector<std::string> names;
    // Padding to three digits makes the order by name the same as the order by number, so name n
    // can be expected to get tail n.
    for (int i = 1; i <= 120; ++i)
        names.push_back("longfilename" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i) + ".txt");
    auto got = Aliases(names);
    EXPECT_EQ(got["longfilename001.txt"], "LONGFI~1.TXT");
    EXPECT_EQ(got["longfilename009.txt"], "LONGFI~9.TXT");
    EXPECT_EQ(got["longfilename010.txt"], "LONGF~10.TXT");
    EXPECT_EQ(got["longfilename099.txt"], "LONGF~99.TXT");
    EXPECT_EQ(got["longfilename100.txt"], "LONG~100.TXT");
    std::set<std::string> unique;
    for (auto& [host, alias] : got)
        EXPECT_TRUE(unique.insert(alias).second) << alias;
}

// Numeric tails cut short stand in for a folder of a million names.
TEST(ShortNames, WhenTailsRunOutAHashNameKeepsEveryEntryVisible)
{
    // With the limit of 20 set below, 1000 to 1019 use up the numeric tails and the names from
    // 1020 on need hash names.
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("longfilename" + std::to_string(1000 + i) + ".txt");
    // An exact name where one of the hash names would fall: it keeps it.
    ShortBasis basis = MakeBasis("longfilename1299.txt");
    // This is a valid short name that equals a hash name of the last long one, so the two compete
    // for one alias.
    std::string planted = HashedShort(basis, "longfilename1299.txt", 0);
    names.push_back(planted);
    // The limit has to be set before Build, which is where the tails are handed out. The list is
    // taken by value so that the caller's names stay usable for the later checks.
    auto build = [&](std::vector<std::string> input) {
        FolderMap map;
        map.LimitTails(20);
        map.Build(std::move(input));
        return map;
    };
    FolderMap map = build(names);
    std::set<std::string> aliases;
    std::map<std::string, std::string> byHost;
    for (size_t pos = 0; pos < map.OrderSize(); ++pos) {
        const MapEntry& entry = map.Entry(map.OrderAt(pos));
        ASSERT_FALSE(entry.alias.empty()) << entry.host;
        // Twelve is the longest short name: eight characters, a dot and three more.
        EXPECT_LE(entry.alias.size(), 12u);
        EXPECT_TRUE(aliases.insert(entry.alias).second) << entry.alias;
        EXPECT_EQ(map.Entry(map.FindAlias(entry.alias)).host, entry.host);
        byHost[entry.host] = entry.alias;
    }
    EXPECT_EQ(aliases.size(), names.size());
    EXPECT_EQ(byHost["longfilename1019.txt"], "LONGF~20.TXT"); // the last numeric tail
    EXPECT_EQ(byHost[planted], planted);
    // The exact name has kept the alias, so the long name must have been given a different one
    // instead of being hidden.
    EXPECT_NE(byHost["longfilename1299.txt"], planted);
    const std::string& hashed = byHost["longfilename1020.txt"];
    ASSERT_EQ(hashed.size(), 12u);
    EXPECT_EQ(hashed.substr(0, 1), "L");
    // The character after the tilde is taken from the result itself, so the check fixes the
    // tilde's place and the extension but leaves that character open.
    EXPECT_EQ(hashed.substr(6), "~" + hashed.substr(7, 1) + ".TXT");
    // The same folder gives the same names, whatever order it is read in.
    std::vector<std::string> reversed(names.rbegin(), names.rend());
    FolderMap again = build(reversed);
    for (const auto& [host, alias] : byHost)
        EXPECT_EQ(again.Entry(again.FindHost(host)).alias, alias) << host;
    // A folder made there later shows too.
    uint32_t made = map.Add("longfilename new folder");
    // The set still holds the aliases from the walk, so the insert below fails if the added entry
    // repeats one of them.
    ASSERT_NE(made, FolderMap::NONE);
    EXPECT_TRUE(aliases.insert(map.Entry(made).alias).second) << map.Entry(made).alias;
}

TEST(ShortNames, OrderOfArrivalDoesNotMatterAndSurvivorsKeepTheirs)
{
    // These four differ only in case and want the same short name. With no birth times, something
    // other than the order of the list must settle who gets it, or the reversed list would give
    // other aliases.
    std::vector<std::string> a = { "Zeta.txt", "zeta.TXT", "ZETA.txt", "zeta.txt" };
    std::vector<std::string> b(a.rbegin(), a.rend());
    EXPECT_EQ(Aliases(a), Aliases(b));

    FolderMap map;
    map.Build({ "alpha long name", "alpha longer name", "alpha longest name" });
    std::string kept = map.Entry(map.FindHost("alpha longest name")).alias;
    // By name the order is long, longer, longest, since a space sorts before e and r before s. The
    // last one therefore gets tail 3.
    EXPECT_EQ(kept, "ALPHAL~3");
    map.Merge({ "alpha longest name", "alpha new name" }); // two gone, one new
    // Tails 1 and 2 are free by now, but an entry that survives a merge is not renumbered: a
    // program may still be using the alias it was shown.
    EXPECT_EQ(map.Entry(map.FindHost("alpha longest name")).alias, kept);
    EXPECT_EQ(map.Entry(map.FindHost("alpha new name")).alias, "ALPHAN~1");
    uint32_t added = map.Add("alpha long name");
    ASSERT_NE(added, FolderMap::NONE);
    EXPECT_EQ(map.Entry(added).alias, "ALPHAL~1"); // the first free tail again
    // Removing by host name must also drop the alias, without disturbing the lookup of the
    // neighbours.
    map.Remove("alpha new name");
    EXPECT_EQ(map.FindAlias("ALPHAN~1"), FolderMap::NONE);
    EXPECT_EQ(map.Entry(map.FindAlias(kept)).host, "alpha longest name");
}

TEST(ShortNames, SingleAddsAndRemovesKeepTheWalkSorted)
{
    std::vector<std::string> first;
    // The even numbers from 0 to 1998 go in at once, which leaves the odd ones to be added singly.
    for (int i = 0; i < 2000; i += 2)
        first.push_back("entry number " + std::to_string(i));
    FolderMap map;
    map.Build(first);
    std::set<std::string> expected(first.begin(), first.end());
    // Odd numbers in a scrambled order, enough to merge several times, with
    // removals and a walk in between.
    for (int k = 0; k < 1000; ++k) {
        // As 337 and 1000 share no factor, k * 337 % 1000 takes each value from 0 to 999 once, so
        // no odd number is added twice. For k = 1 it gives 675, for k = 2 it gives 1349.
        std::string host = "entry number " + std::to_string((k * 337) % 1000 * 2 + 1);
        ASSERT_NE(map.Add(host), FolderMap::NONE) << host;
        expected.insert(host);
        if (k % 7 == 0) {
            // Every seventh k removes the even number 2k, which was in the first build: 0, 14, 28
            // and so on up to 1988, 143 names in all.
            std::string gone = "entry number " + std::to_string(k * 2);
            map.Remove(gone);
            expected.erase(gone);
        }
        if (k == 500) {
            size_t alive = 0;
            // The order may still list removed entries, so OrderSize is no count of what is there;
            // the alive flag has to be asked.
            for (size_t pos = 0; pos < map.OrderSize(); ++pos)
                alive += map.Entry(map.OrderAt(pos)).alive;
            EXPECT_EQ(alive, expected.size()) << "a walk takes in what was added";
        }
    }
    EXPECT_EQ(map.LiveCount(), expected.size());
    std::vector<std::string> walked;
    std::set<std::string> aliases;
    for (size_t pos = 0; pos < map.OrderSize(); ++pos) {
        const MapEntry& entry = map.Entry(map.OrderAt(pos));
        if (!entry.alive)
            continue;
        walked.push_back(entry.host);
        EXPECT_TRUE(aliases.insert(entry.alias).second) << entry.alias;
        EXPECT_EQ(map.Entry(map.FindAlias(entry.alias)).host, entry.host);
    }
    // The set iterates in byte order, so this checks the sorting as well as the contents. In that
    // order "entry number 10" comes before "entry number 2".
    EXPECT_EQ(walked, std::vector<std::string>(expected.begin(), expected.end()));
    for (const auto& host : expected)
        EXPECT_NE(map.FindHost(host), FolderMap::NONE) << host;
    EXPECT_EQ(map.FindHost("entry number 0"), FolderMap::NONE);
}

// The same random steps are applied to the table and to a std::map, which serves as the reference
// for results, size and lookups.
TEST(ShortKeyTable, AgreesWithAnOrderedMapThroughInsertsAndRemovals)
{
    ShortKeyTable table;
    std::map<std::string, uint32_t> oracle;
    uint32_t seed = 12345;
    // A fixed seed repeats the same steps on each run. The unsigned product wraps by definition,
    // and the lowest eight bits are shifted out because they repeat soonest in such a generator.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
    for (int step = 0; step < 20000; ++step) {
        // Keys from a small set, so runs of probes form and removals split them.
        uint32_t n = next() % 3000;
        std::string key = "K" + std::to_string(n);
        // Key lengths run from 1 to 12. Cutting makes some numbers share a key: 12 and 24 both
        // become "K", and 145 becomes "K1". Number 5 is padded to "K5~~~~".
        key.resize(n % 12 + 1, '~');
        if (next() % 3 == 0) {
            table.Erase(key);
            oracle.erase(key);
        } else {
            auto [value, made] = table.TryEmplace(key, n);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(made, oracle.emplace(key, n).second) << key;
            // For a key already present the older value must stay, as emplace leaves it in the map
            // too. Shared keys make this matter, since the second number differs from the stored
            // one.
            EXPECT_EQ(*value, oracle[key]);
        }
    }
    EXPECT_EQ(table.Size(), oracle.size());
    for (uint32_t n = 0; n < 3000; ++n) {
        std::string key = "K" + std::to_string(n);
        key.resize(n % 12 + 1, '~');
        auto it = oracle.find(key);
        EXPECT_EQ(table.Find(key), it == oracle.end() ? ShortKeyTable::NONE : it->second) << key;
    }
    // Thirteen characters are one more than a short name can have. The insert is refused with a
    // null pointer, which callers must check before using the value.
    EXPECT_EQ(table.TryEmplace("THIRTEEN.LONG", 1).first, nullptr);
    EXPECT_EQ(table.Find("THIRTEEN.LONG"), ShortKeyTable::NONE);
    EXPECT_EQ(table.Find(""), ShortKeyTable::NONE);
    table.Clear();
    EXPECT_EQ(table.Find("K1"), ShortKeyTable::NONE);
}

TEST(ShortNames, ProgramNamesFollowDos)
{
    // Parts that are too long are cut silently to eight and three characters, and the case is
    // kept. A null second field marks a name that must be refused.
    const std::pair<const char*, const char*> cases[] = {
        { "newdir", "newdir" },
        { "LETTER.DOC", "LETTER.DOC" },
        { "longfilename.text", "longfile.tex" },
        { "FOO.", "FOO" },
        { "a~1.b", "a~1.b" },
        { "a.b.c", nullptr },
        { "", nullptr },
        { ".", nullptr },
        { "..", nullptr },
        { ".txt", nullptr },
        { "a\\b", nullptr },
        { "a/b", nullptr },
        { "bad name", nullptr },
        { "x+y", nullptr },
        { "what?", nullptr },
        { "star*", nullptr },
        { "caf\xc3\xa9", nullptr },
    };
    for (auto [given, expected] : cases) {
        std::string fitted;
        int err = FitDosName(given, &fitted);
        if (expected) {
            EXPECT_EQ(err, 0) << given;
            EXPECT_EQ(fitted, expected) << given;
        } else {
            EXPECT_EQ(err, DOSERR_INVALID_NAME) << given;
        }
    }
}

TEST(ShortNames, DosWildcards)
{
    // The extension is matched apart from the base, so "*" takes FOO but not FOO.TXT, while "*.*"
    // takes FOO although it has no extension.
    const std::tuple<const char*, const char*, bool> cases[] = {
        { "*.*", "README.TXT", true },
        { "*.*", "FOO", true },
        { "*", "FOO", true },
        { "*", "FOO.TXT", false },
        { "*.TXT", "A.TXT", true },
        { "*.txt", "A.TXT", true },
        { "*.TXT", "A.TX", false },
        { "R?ADME.*", "README.TXT", true },
        { "README", "README.TXT", false },
        { "REA*.T*", "README.TXT", true },
        { "*.?", "X.Z", true },
        { "*.?", "X.ZZ", false },
        { "????????.???", "ANYTHING.ABC", true },
    };
    for (auto [pattern, name, match] : cases) {
        // Eight characters for the base and three for the extension, with no room for a
        // terminator: these are not C strings.
        char p[11], n[11];
        ToPattern(pattern, p);
        ToPatternName(name, n);
        EXPECT_EQ(PatternMatches(p, n), match) << pattern << " against " << name;
    }
    char p[11];
    ToPattern("*.*", p);
    EXPECT_TRUE(PatternTakesAll(p));
    ToPattern("*.TXT", p);
    EXPECT_FALSE(PatternTakesAll(p));
}

std::string Bin(std::initializer_list<int> bytes)
{
    // The values hold zero bytes, at which a string made from a plain literal would end.
    std::string out;
    for (int b : bytes)
        out.push_back(char(b));
    return out;
}

TEST(DosAttrib, ReadsTextAndBinaryForms)
{
    // Text is read as hexadecimal with or without the 0x, and a zero byte at its end is accepted.
    // Unreadable or short values give 0 and no error.
    const std::pair<std::string, int> cases[] = {
        { "0x22", 0x22 }, { std::string("0x22\0", 5), 0x22 }, { "0X21", 0x21 }, { "26", 0x26 },
        { "0x31", 0x21 }, // the folder bit is never taken from here
        { "zz", 0 }, { "", 0 },
        { Bin({ 0, 0, 5, 0, 5, 0, 0, 0, 0x11, 0, 0, 0, 0x26, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8 }), 0x26 },
        { Bin({ 0, 0, 4, 0, 4, 0, 0, 0, 0x01, 0, 0, 0, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }), 0x03 },
        { Bin({ 0, 0, 5, 0, 5, 0, 0, 0, 0x10, 0, 0, 0, 0x26, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8 }), 0 },
        { Bin({ '0', 'x', '2', '0', 0, 0, 1, 0, 1, 0, 0, 0, 0x20, 0, 0, 0 }), 0x20 },
        { Bin({ 0, 0, 5, 0 }), 0 }, // cut short
    };
    for (const auto& [value, bits] : cases)
        EXPECT_EQ(ParseDosAttrib(value), bits) << "value of " << value.size() << " bytes";
}

TEST(DosAttrib, WritesTextAndPatchesBinaryInPlace)
{
    EXPECT_EQ(ComposeDosAttrib("", 0x22), std::string("0x22\0", 5));
    // The old text is replaced, not merged: the 0x1 is gone from the result.
    EXPECT_EQ(ComposeDosAttrib("0x1", 0x20), std::string("0x20\0", 5));
    std::string blob = Bin({ 0, 0, 5, 0, 5, 0, 0, 0, 0x11, 0, 0, 0, 0x30, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8 });
    std::string patched = ComposeDosAttrib(blob, 0x03);
    ASSERT_EQ(patched.size(), blob.size());
    // 0x30 becomes 0x13: 0x10 stays, 0x20 goes and the new 0x03 comes in.
    EXPECT_EQ(uint8_t(patched[12]), 0x13); // folder bit kept, stored bits replaced
    EXPECT_EQ(patched.substr(16), blob.substr(16)); // the creation time survives
    EXPECT_EQ(ParseDosAttrib(patched), 0x03);
}

TEST(DosTime, PacksLocalTimeWithClamps)
{
    const char* old = getenv("TZ");
    // The value is copied because setenv may invalidate the pointer. The pointer is afterwards
    // only tested for null, which tells an unset TZ from an empty one.
    std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    tzset();
    struct Case {
        time_t t;
        WORD date, time;
    };
    // A packed date holds the years since 1980 from bit 9, the month from bit 5 and the day below.
    // A packed time holds hours from bit 11, minutes from bit 5 and seconds halved. Seven bits of
    // years end at 1980 + 127 = 2107, hence the upper clamp.
    const Case cases[] = {
        { 946782245, (20 << 9) | (1 << 5) | 2, (3 << 11) | (4 << 5) | 2 }, // 2000-01-02 03:04:05
        { 946782299, (20 << 9) | (1 << 5) | 2, (3 << 11) | (4 << 5) | 29 }, // :59 halves to 29
        { 0, (1 << 5) | 1, 0 }, // 1970 clamps to 1980-01-01
        { 315532800, (1 << 5) | 1, 0 }, // 1980-01-01 00:00:00 itself
        { 4354819199, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29 }, // 2107-12-31 23:59:59
        { 7258118400, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29 }, // 2200 clamps
    };
    for (const auto& c : cases) {
        WORD date, time;
        PackTime(c.t, &date, &time);
        EXPECT_EQ(date, c.date) << c.t;
        EXPECT_EQ(time, c.time) << c.t;
    }
    // The trip back loses the odd second: 5 is stored as 2 and returns as 4, so the result is one
    // less than the time packed above.
    EXPECT_EQ(UnpackTime((20 << 9) | (1 << 5) | 2, (3 << 11) | (4 << 5) | 2), 946782244);

    // Runs of times in one day, days where the clock changes, and a change
    // of zone in between all agree with the host's own local time.
    auto expect = [](time_t t) {
        struct tm tm { };
        localtime_r(&t, &tm);
        return std::pair<WORD, WORD> { WORD(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday),
            WORD((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2)) };
    };
    // The reference for the way back is mktime, not the original time: an hour that occurs twice
    // in autumn packs to the same value both times. With tm_isdst at -1, mktime decides itself
    // whether summer time applies.
    auto unpack = [](WORD date, WORD time) {
        struct tm tm { };
        tm.tm_year = (date >> 9) + 80;
        tm.tm_mon = ((date >> 5) & 0x0F) - 1;
        tm.tm_mday = date & 0x1F;
        tm.tm_hour = time >> 11;
        tm.tm_min = (time >> 5) & 0x3F;
        tm.tm_sec = (time & 0x1F) * 2;
        tm.tm_isdst = -1;
        return mktime(&tm);
    };
    const time_t spring = 1711846800; // 2024-03-31 01:00 UTC, when CET turns to CEST
    const time_t autumn = 1729990800; // 2024-10-27 01:00 UTC, back again
    // The rules are spelled out in the TZ strings, so the test doesn't depend on the host's zone
    // files.
    for (const char* zone : { "CET-1CEST,M3.5.0,M10.5.0/3", "UTC", "EST5EDT,M3.2.0,M11.1.0" }) {
        setenv("TZ", zone, 1);
        tzset();
        // Thirty hours each way cross midnight on both sides of the base. Steps of 1799 seconds,
        // one short of half an hour, shift the seconds each time, so odd and even ones are both
        // met.
        for (time_t base : { spring, autumn, time_t(946782245) })
            for (time_t step = -30 * 3600; step <= 30 * 3600; step += 1799) {
                WORD date, time;
                PackTime(base + step, &date, &time);
                EXPECT_EQ(std::make_pair(date, time), expect(base + step)) << zone << " at " << base + step;
                // And back, the day just packed kept: as mktime has it.
                EXPECT_EQ(UnpackTime(date, time), unpack(date, time)) << zone << " at " << base + step;
            }
    }
    // TZ belongs to the whole process, so later tests would otherwise run in the last zone of the
    // loop.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace

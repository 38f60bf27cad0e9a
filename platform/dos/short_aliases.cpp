#include "platform/dos/short_aliases.h"

#include "platform/dos/short_name.h"
#include "platform/dos/spread_work.h"

#include <algorithm>
#include <unordered_map>

namespace dos {

namespace {

    constexpr size_t MAX_DIGITS = 6;

    unsigned FirstTail(size_t digits)
    {
        unsigned first = 1;
        while (--digits)
            first *= 10;
        return first;
    }

    // The bases that share the prefix kept before "~n" share one counter for
    // each width of n, so a folder of many similar names is numbered in one
    // sweep, not by trying every taken alias again.
    std::string TailKey(std::string_view prefix, size_t digits, std::string_view ext)
    {
        std::string key(prefix);
        key.push_back('|');
        key.push_back(char('0' + digits));
        key.push_back('|');
        key.append(ext);
        return key;
    }

    std::string TailKey(const ShortBasis& basis, size_t digits)
    {
        return TailKey(std::string_view(basis.base).substr(0, 7 - digits), digits, basis.ext);
    }

    // The entries of one call of Give, by their index in its ids, with what
    // the host told of when they were made.
    struct Batch {
        std::vector<MapEntry>& entries;
        const std::vector<uint32_t>& ids;
        const BirthReader& read;
        std::vector<Birth> births;
        std::vector<char> asked;
        std::unordered_map<uint32_t, uint32_t> indexOf; // id → index, made when first needed

        Batch(std::vector<MapEntry>& e, const std::vector<uint32_t>& i, const BirthReader& r)
            : entries(e)
            , ids(i)
            , read(r)
            , births(i.size())
            , asked(i.size(), 0)
        {
        }

        MapEntry& At(uint32_t index) { return entries[ids[index]]; }

        // The index of entry id in this batch, or -1 for an entry outside it.
        int64_t IndexOf(uint32_t id)
        {
            if (indexOf.empty())
                for (uint32_t i = 0; i < ids.size(); ++i)
                    indexOf.emplace(ids[i], i);
            auto it = indexOf.find(id);
            return it == indexOf.end() ? -1 : int64_t(it->second);
        }

        // Asks the host about the entries of indexes not asked yet, all in one go.
        void Ask(const std::vector<uint32_t>& indexes)
        {
            std::vector<uint32_t> wanted, where;
            for (uint32_t i : indexes)
                if (!asked[i]) {
                    asked[i] = 1;
                    wanted.push_back(ids[i]);
                    where.push_back(i);
                }
            if (!read || wanted.empty())
                return;
            std::vector<Birth> got(wanted.size());
            read(wanted, &got);
            for (size_t k = 0; k < where.size(); ++k)
                births[where[k]] = got[k];
        }

        // The order in which contending entries take their names.
        bool Before(uint32_t a, uint32_t b)
        {
            if (MadeBefore(births[a], births[b]))
                return true;
            if (MadeBefore(births[b], births[a]))
                return false;
            return At(a).host < At(b).host;
        }
    };

} // namespace

void ShortAliases::Clear()
{
    byAlias.Clear();
    nextTail.Clear();
}

bool ShortAliases::Restore(std::vector<MapEntry>& entries, uint32_t id, std::string_view alias)
{
    if (alias.empty() || !byAlias.TryEmplace(alias, id).second)
        return false;
    entries[id].alias.assign(alias);
    return true;
}

bool ShortAliases::TakeTail(MapEntry& entry, uint32_t id, const ShortBasis& basis, size_t digits, uint32_t* next)
{
    unsigned last = FirstTail(digits) * 10 - 1;
    for (unsigned n = *next; n <= last && n <= tailLimit; ++n) {
        std::string alias = WithTail(basis, n);
        if (byAlias.TryEmplace(alias, id).second) {
            entry.alias = std::move(alias);
            *next = n + 1;
            return true;
        }
    }
    *next = last + 1;
    return false;
}

bool ShortAliases::TakeTails(MapEntry& entry, uint32_t id, const ShortBasis& basis)
{
    for (size_t digits = 1; digits <= MAX_DIGITS; ++digits) {
        uint32_t* next = nextTail.TryEmplace(TailKey(basis, digits), FirstTail(digits)).first;
        if (next && TakeTail(entry, id, basis, digits, next))
            return true;
    }
    return false;
}

// The tails ran out: a name from a hash of the host name, so every entry
// still shows.
bool ShortAliases::TakeHashed(MapEntry& entry, uint32_t id, const ShortBasis& basis)
{
    for (unsigned attempt = 0; attempt < 4096; ++attempt) {
        std::string alias = HashedShort(basis, entry.host, attempt);
        if (byAlias.TryEmplace(alias, id).second) {
            entry.alias = std::move(alias);
            return true;
        }
    }
    return false;
}

bool ShortAliases::GiveOne(std::vector<MapEntry>& entries, uint32_t id)
{
    MapEntry& entry = entries[id];
    ShortBasis basis = MakeBasis(entry.host);
    if (!basis.lossy && Restore(entries, id, JoinShort(basis.base, basis.ext)))
        return true;
    if (TakeTails(entry, id, basis) || TakeHashed(entry, id, basis))
        return true;
    entry.alias.clear();
    return false;
}

// Exact names first, each to the entry made first among those that share
// it; then the tails width by width: the entries that share a tail's key
// take its tails in the order they were made, and those left over go on to
// the next width. The host is asked only about entries that contend.
void ShortAliases::Give(std::vector<MapEntry>& entries, const std::vector<uint32_t>& ids, const BirthReader& births)
{
    Batch batch(entries, ids, births);
    std::vector<ShortBasis> bases(ids.size());
    SpreadWork(ids.size(), [&](size_t i) { bases[i] = MakeBasis(batch.At(uint32_t(i)).host); });
    std::vector<uint32_t> todo; // indexes still without an alias
    std::vector<std::pair<uint32_t, uint32_t>> twins; // (holder, contender) of an exact name
    for (uint32_t i = 0; i < ids.size(); ++i) {
        if (bases[i].lossy) {
            todo.push_back(i);
            continue;
        }
        std::string alias = JoinShort(bases[i].base, bases[i].ext);
        auto [holder, made] = byAlias.TryEmplace(alias, ids[i]);
        if (made) {
            batch.At(i).alias = std::move(alias);
            continue;
        }
        int64_t index = holder ? batch.IndexOf(*holder) : -1;
        if (index < 0)
            todo.push_back(i); // an entry outside the batch keeps it
        else
            twins.emplace_back(uint32_t(index), i);
    }
    if (!twins.empty()) {
        std::vector<uint32_t> asked;
        for (auto [holder, contender] : twins) {
            asked.push_back(holder);
            asked.push_back(contender);
        }
        batch.Ask(asked);
        for (const auto& twin : twins) {
            uint32_t contender = twin.second;
            std::string alias = JoinShort(bases[contender].base, bases[contender].ext);
            uint32_t* holderId = byAlias.TryEmplace(alias, ids[contender]).first;
            uint32_t holder = uint32_t(batch.IndexOf(*holderId));
            if (!batch.Before(contender, holder)) {
                todo.push_back(contender);
                continue;
            }
            batch.At(holder).alias.clear();
            todo.push_back(holder);
            *holderId = ids[contender];
            batch.At(contender).alias = std::move(alias);
        }
    }

    // Each entry still without an alias with its group: those that share
    // the tails' key of the width. The groups of a width are made of those
    // of the width before, so only the first is made entry by entry.
    struct Waiting {
        uint32_t index, group;
    };
    std::vector<Waiting> waiting, left;
    std::vector<std::string> groupKey;
    std::vector<uint32_t> groupSize;
    ShortKeyTable groupOf;
    auto groupFor = [&](uint32_t index, size_t digits) {
        std::string key = TailKey(bases[index], digits);
        auto [g, made] = groupOf.TryEmplace(key, uint32_t(groupKey.size()));
        if (made) {
            groupKey.push_back(std::move(key));
            groupSize.push_back(0);
        }
        return *g;
    };
    for (uint32_t i : todo) {
        waiting.push_back({ i, groupFor(i, 1) });
        ++groupSize[waiting.back().group];
    }
    todo.clear();
    std::vector<uint32_t> contenders;
    for (size_t digits = 1; !waiting.empty(); ++digits) {
        contenders.clear();
        for (const Waiting& w : waiting)
            if (groupSize[w.group] > 1)
                contenders.push_back(w.index);
        batch.Ask(contenders);
        auto before = [&](const Waiting& a, const Waiting& b) {
            return a.group != b.group ? a.group < b.group : batch.Before(a.index, b.index);
        };
        // The entries left over from one width mostly stay in that order.
        if (!std::is_sorted(waiting.begin(), waiting.end(), before))
            std::sort(waiting.begin(), waiting.end(), before);
        left.clear();
        uint32_t* next = nullptr;
        for (size_t pos = 0; pos < waiting.size(); ++pos) {
            const Waiting& w = waiting[pos];
            if (pos == 0 || w.group != waiting[pos - 1].group)
                next = nextTail.TryEmplace(groupKey[w.group], FirstTail(digits)).first;
            if (!next || !TakeTail(batch.At(w.index), ids[w.index], bases[w.index], digits, next))
                left.push_back(w);
        }
        if (digits == MAX_DIGITS) {
            for (const Waiting& w : left)
                todo.push_back(w.index);
            break;
        }
        std::vector<uint32_t> regroup(groupKey.size(), ShortKeyTable::NONE);
        groupKey.clear();
        groupSize.clear();
        groupOf.Clear();
        for (Waiting& w : left) {
            uint32_t& g = regroup[w.group];
            if (g == ShortKeyTable::NONE)
                g = groupFor(w.index, digits + 1);
            w.group = g;
            ++groupSize[g];
        }
        waiting.swap(left);
    }
    for (uint32_t i : todo)
        if (!TakeHashed(batch.At(i), ids[i], bases[i]))
            batch.At(i).alias.clear();
}

void ShortAliases::Release(std::string_view alias)
{
    if (alias.empty())
        return;
    byAlias.Erase(alias);
    // A numeric tail is the first free one of its key again.
    size_t dot = alias.find('.');
    std::string_view base = alias.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : alias.substr(dot + 1);
    size_t tilde = base.rfind('~');
    if (tilde == std::string_view::npos)
        return;
    std::string_view digits = base.substr(tilde + 1);
    if (digits.empty() || digits.size() > MAX_DIGITS || digits[0] == '0')
        return;
    unsigned n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return;
        n = n * 10 + unsigned(c - '0');
    }
    if (uint32_t* next = nextTail.Lookup(TailKey(base.substr(0, tilde), digits.size(), ext)))
        *next = std::min(*next, n);
}

void ShortAliases::Renumber(const std::vector<MapEntry>& entries)
{
    byAlias.Clear();
    byAlias.Reserve(entries.size());
    for (uint32_t id = 0; id < entries.size(); ++id)
        if (entries[id].alive && !entries[id].alias.empty())
            byAlias.TryEmplace(entries[id].alias, id);
}

} // namespace dos

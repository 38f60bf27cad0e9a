// FindFirst and FindNext: one walk of a folder's mapping in host byte
// order, "." and ".." first except at a root, with DOS wildcards and the
// attribute mask (hidden, system and folder entries only when asked for).
#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_time.h"
#include "platform/dos/host_step_hook.h"
#include "platform/dos/info_prefetch.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/path_resolver.h"
#include "platform/dos/search_table.h"
#include "platform/dos/short_name.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

namespace {

    constexpr char MAGIC[4] = { 'T', 'v', 'F', 's' };

    // The name is cut to leave one byte, and the memset before the copy makes that byte the ending
    // zero.
    void FillRecord(FindData* rec, const std::string& name, const EntryInfo& info)
    {
        rec->attrib = info.attrib;
        rec->time = info.time;
        rec->date = info.date;
        rec->size = info.size;
        std::memset(rec->name, 0, sizeof rec->name);
        std::memcpy(rec->name, name.data(), std::min(name.size(), sizeof rec->name - 1));
        rec->isLink = info.link;
    }

    // The read-only bit comes from the owner's write permission. On false, rec is untouched and
    // Step goes on to the next phase.
    bool DotEntry(const std::string& folder, const char* name, FindData* rec)
    {
        struct stat st;
        if (stat(folder.c_str(), &st) != 0)
            return false;
        EntryInfo info;
        info.attrib = FA_DIREC | ((st.st_mode & S_IWUSR) ? 0 : FA_RDONLY);
        PackTime(st.st_mtim.tv_sec, &info.date, &info.time);
        FillRecord(rec, name, info);
        return true;
    }

    // Each of the three bits an entry has must also be in the mask: a hidden folder needs both
    // FA_HIDDEN and FA_DIREC. Other bits, such as FA_RDONLY, never keep an entry out.
    bool Admits(const Search& s, BYTE attrib) { return ((attrib & (FA_HIDDEN | FA_SYSTEM | FA_DIREC)) & ~s.mask) == 0; }

    // The alias whose 11-character form is pattern (without wildcards).
    std::string AliasOf(const char pattern[11])
    {
        // The pattern is padded with spaces to 8 + 3 characters, so "README  TXT" yields the base
        // "README" and the extension "TXT".
        size_t base = 8, ext = 3;
        while (base && pattern[base - 1] == ' ')
            --base;
        while (ext && pattern[8 + ext - 1] == ' ')
            --ext;
        return JoinShort(std::string_view(pattern, base), std::string_view(pattern + 8, ext));
    }

    // Phase 0 offers ".", 1 offers "..", 2 walks the map and 3 is finished. Returns true with rec
    // filled, or false when nothing is left.
    bool Step(Search* s, FindData* rec)
    {
        if (s->phase == 3)
            return false;
        if (s->phase == 0) {
            // The phase moves on before the attempt, so a folder that can't be read is skipped
            // rather than tried again.
            s->phase = 1;
            if (DotEntry(s->hostFolder, ".", rec))
                return true;
        }
        if (s->phase == 1) {
            s->phase = 2;
            if (DotEntry(s->parentFolder, "..", rec))
                return true;
        }
        FolderMap& map = *s->map;
        char name[11];
        int64_t now = MonotonicNs();
        for (;;) {
            size_t size = map.OrderSize(); // first: it may move positions
            // A new generation means pos may point at another entry. The place is found again by
            // name: if "b" was returned last and the order is now a, b, c, pos becomes 2 and "c"
            // follows.
            if (s->generation != map.Generation()) {
                s->pos = s->lastHost.empty() ? 0 : map.PositionAfter(s->lastHost);
                s->generation = map.Generation();
            }
            if (s->pos >= size)
                return false;
            MapEntry& entry = map.Entry(map.OrderAt(s->pos++));
            // Removed entries can stay in the order for a while, and an entry without an alias has
            // no name to show.
            if (!entry.alive || entry.alias.empty())
                continue;
            if (!s->takesAll) {
                ToPatternName(entry.alias, name);
                if (!PatternMatches(s->pattern, name)) {
                    if (s->exact)
                        return false;
                    continue;
                }
            }
            // Comes after the pattern test, so names that don't match cost no attribute lookup.
            // The alias alone decides the match.
            TakeInfo(*s, entry.host, &entry.info, now);
            if (s->exact)
                s->phase = 3; // nothing after the one name
            if (!entry.info.listed || !Admits(*s, entry.info.attrib)) {
                if (s->exact)
                    return false;
                continue;
            }
            // Only here can the map change before the next step.
            s->lastHost = entry.host;
            FillRecord(rec, entry.alias, entry.info);
            return true;
        }
    }

} // namespace

SearchTable& SearchTable::Instance()
{
    static SearchTable table;
    return table;
}

// Takes the first free slot, or else the one unused for longest. Callers may drop a search
// halfway, so old ones have to give way when the table is full.
Search* SearchTable::Open(FindData* rec)
{
    Search* pick = &slots[0];
    for (auto& slot : slots) {
        if (slot.serial == 0) {
            pick = &slot;
            break;
        }
        if (slot.lastUse < pick->lastUse)
            pick = &slot;
    }
    Close(pick);
    pick->serial = nextSerial++;
    // Serial 0 marks a free slot, so it is left out when the counter wraps.
    if (nextSerial == 0)
        nextSerial = 1;
    pick->lastUse = ++useClock;
    // The caller's record carries only a ticket: the mark in bytes 0 to 3, the slot index in 4 and
    // 5, the serial in 6 to 9. memcpy is used because the serial is not aligned there.
    std::memset(rec->reserved, 0, sizeof rec->reserved);
    std::memcpy(rec->reserved, MAGIC, 4);
    uint16_t index = uint16_t(pick - slots);
    std::memcpy(rec->reserved + 4, &index, 2);
    std::memcpy(rec->reserved + 6, &pick->serial, 4);
    return pick;
}

// The serial ties a record to one use of a slot. If serial 7 was pushed out and the slot now holds
// 8, the old record finds nothing instead of walking a stranger's search.
Search* SearchTable::Find(const FindData* rec)
{
    if (!rec || std::memcmp(rec->reserved, MAGIC, 4) != 0)
        return nullptr;
    uint16_t index;
    uint32_t serial;
    std::memcpy(&index, rec->reserved + 4, 2);
    std::memcpy(&serial, rec->reserved + 6, 4);
    if (index >= SLOTS || serial == 0 || slots[index].serial != serial)
        return nullptr;
    // Counts as a use, so a search still being stepped is not the first to be pushed out.
    slots[index].lastUse = ++useClock;
    return &slots[index];
}

// The slot owns dirFd, so it is closed here before the reset.
void SearchTable::Close(Search* s)
{
    if (s->dirFd >= 0)
        close(s->dirFd);
    *s = Search();
}

void SearchTable::CloseAll()
{
    for (auto& slot : slots)
        Close(&slot);
}

int SearchTable::InUse() const
{
    int n = 0;
    for (const auto& slot : slots)
        n += slot.serial != 0;
    return n;
}

} // namespace dos

using namespace dos;

int FindFirst(LPCSTR pattern, FindData* rec, int attribMask)
{
    BeforeHostStep(HostStep::Find, pattern);
    if (!rec)
        return Fail(DOSERR_INVALID_HANDLE);
    // Also wipes the reserved bytes, so after an early failure FindNext can't carry on with a
    // former search.
    std::memset(rec, 0, sizeof *rec);
    Resolved where;
    if (int err = Resolve(pattern, &where, false))
        return Fail(err == DOSERR_INVALID_DRIVE ? DOSERR_PATH_NOT_FOUND : err);
    // Only a mask of exactly FA_LABEL stops here; with other bits beside it the search goes on.
    if (where.isRoot || (attribMask & 0xFF) == FA_LABEL)
        return Fail(DOSERR_NO_MORE_FILES); // no volume labels here
    int fd = open(where.hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Fail(DOSERR_PATH_NOT_FOUND);
    SearchTable& table = SearchTable::Instance();
    Search* s = table.Open(rec);
    s->dirFd = fd;
    s->drive = where.drive;
    s->hostFolder = where.hostFolder;
    s->map = where.map;
    s->mask = attribMask & 0xFF;
    // Hidden and system decide what a narrower mask admits, so they are
    // read then even when the caller does not want them.
    constexpr int HS = FA_HIDDEN | FA_SYSTEM;
    // The stored bits are skipped only if the caller sets FIND_NO_STORED_BITS and also admits both
    // hidden and system entries.
    s->needsStored = !(attribMask & FIND_NO_STORED_BITS) || (attribMask & HS) != HS;
    ToPattern(where.lastPart, s->pattern);
    s->takesAll = PatternTakesAll(s->pattern);
    // OrderSize comes before Generation and PositionOf because it may move positions; the other
    // way round, the start would be out of date.
    size_t size = where.map->OrderSize();
    s->generation = where.map->Generation();
    if (!std::memchr(s->pattern, '?', sizeof s->pattern)) {
        // One name: looked up, not searched for.
        s->exact = true;
        uint32_t id = where.map->FindAlias(AliasOf(s->pattern));
        // An unknown alias starts at the end of the order, so Step stops at once.
        s->pos = id == FolderMap::NONE ? size : where.map->PositionOf(where.map->Entry(id).host);
    }
    // Attributes are fetched ahead only when the whole folder will be walked.
    if (s->takesAll && !s->exact) {
        s->listing = (attribMask & FIND_SAME_LISTING) ? where.map->Listing() : where.map->NewListing();
        PrefetchInfo(*s);
    }
    bool atRoot = where.parentAliases.empty();
    bool dots = !atRoot && (attribMask & FA_DIREC) && s->takesAll;
    s->phase = dots ? 0 : 2;
    if (dots) {
        // "/a/b" gives "/a". For "/a" the slash is at 0, and the cut would leave an empty path, so
        // "/" is set.
        size_t slash = where.hostFolder.rfind('/');
        s->parentFolder = slash == 0 ? "/" : where.hostFolder.substr(0, slash);
    }
    if (Step(s, rec)) {
        ClearError();
        return 0;
    }
    // Step found nothing, so the slot and its descriptor are given back now. The cleared ticket
    // makes a later FindNext report no more files.
    table.Close(s);
    std::memset(rec->reserved, 0, sizeof rec->reserved);
    return Fail(DOSERR_FILE_NOT_FOUND);
}

int FindNext(FindData* rec)
{
    BeforeHostStep(HostStep::Find, nullptr);
    SearchTable& table = SearchTable::Instance();
    Search* s = table.Find(rec);
    if (!s)
        return Fail(DOSERR_NO_MORE_FILES);
    if (Step(s, rec)) {
        ClearError();
        return 0;
    }
    // Reaching the end releases the slot, so a caller who reads to the end has nothing to close.
    table.Close(s);
    std::memset(rec->reserved, 0, sizeof rec->reserved);
    return Fail(DOSERR_NO_MORE_FILES);
}

// For entries the name comes from the search, not from rec: an older copy of the record yields the
// host name of the latest entry. Ask before the next FindNext.
bool FindHostName(const FindData* rec, std::string* hostName)
{
    Search* s = SearchTable::Instance().Find(rec);
    if (!s)
        return false;
    // No alias is "." or "..", and those come before any entry.
    bool dot = std::strcmp(rec->name, ".") == 0 || std::strcmp(rec->name, "..") == 0;
    *hostName = dot ? std::string(rec->name) : s->lastHost;
    return true;
}

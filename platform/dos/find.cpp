// FindFirst and FindNext: one walk of a folder's mapping in host byte
// order, "." and ".." first except at a root, with DOS wildcards and the
// attribute mask (hidden, system and folder entries only when asked for).
#include "platform/dos/attributes.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/dos_time.h"
#include "platform/dos/held_folder_table.h"
#include "platform/dos/host_step_hook.h"
#include "platform/dos/info_prefetch.h"
#include "platform/dos/name_cache.h"
#include "platform/dos/path_resolver.h"
#include "platform/dos/search_table.h"
#include "platform/dos/short_name.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

namespace {

    // Runs DOS searches whose state sits in a fixed set of slots, while the caller's record
    // carries a ticket in its reserved bytes: this tag, the slot index and a serial. FindFirst and
    // FindFirstIn open a slot and take the first step; FindNext finds the slot by the ticket and
    // takes another; FindClose, or a step that finds nothing, frees it. Step walks a FolderMap
    // that may change between calls, and HostOrderStep reads raw entries from a held folder's
    // descriptor. The caller must leave the reserved bytes alone between calls, and a new search
    // may push out the least recently used one.
    constexpr char MAGIC[4] = { 'T', 'v', 'F', 's' };

    // Leaves the reserved bytes untouched, so the ticket survives each step. A long name is cut to
    // one less than the field, which keeps its closing zero.
    void FillRecord(FindData* rec, const std::string& name, const EntryInfo& info)
    {
        rec->attrib = info.attrib;
        rec->time = info.time;
        rec->date = info.date;
        rec->size = info.size;
        std::memset(rec->name, 0, sizeof rec->name);
        std::memcpy(rec->name, name.data(), std::min(name.size(), sizeof rec->name - 1));
        rec->isLink = info.link;
        rec->special = BYTE(info.special);
    }

    // Built from the folder's own stat, as the mapping is not asked for these two. False when the
    // folder cannot be looked at; Step then goes on without the entry.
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

    // Hidden, system and folder bits must each be in the mask; read-only and archive bits never
    // keep an entry out. With mask FA_HIDDEN a hidden read-only file passes, but a hidden folder
    // leaves FA_DIREC over and is refused.
    bool Admits(const Search& s, BYTE attrib) { return ((attrib & (FA_HIDDEN | FA_SYSTEM | FA_DIREC)) & ~s.mask) == 0; }

    // The alias whose 11-character form is pattern (without wildcards).
    std::string AliasOf(const char pattern[11])
    {
        // Counts the padding off both parts: "README  TXT" gives base 6 and ext 3, and an
        // extension of three spaces gives ext 0.
        size_t base = 8, ext = 3;
        while (base && pattern[base - 1] == ' ')
            --base;
        while (ext && pattern[8 + ext - 1] == ' ')
            --ext;
        return JoinShort(std::string_view(pattern, base), std::string_view(pattern + 8, ext));
    }

    // The phase says what comes next: 0 is ".", 1 is "..", 2 the mapped entries, 3 nothing more.
    // It is moved on before an entry is given, so a dot entry that fails falls through to the next
    // phase.
    bool Step(Search* s, FindData* rec)
    {
        if (s->phase == 3)
            return false;
        if (s->phase == 0) {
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
            // The map changed since the last step, so pos may point elsewhere; the place is found
            // again from the last name given. With a, c, d and c just given, pos is 2; if b is
            // added, 2 is c again, while the position after c is 3, which is d.
            if (s->generation != map.Generation()) {
                s->pos = s->lastHost.empty() ? 0 : map.PositionAfter(s->lastHost);
                s->generation = map.Generation();
            }
            if (s->pos >= size)
                return false;
            // Moved on before the tests, so a skipped entry is not met again.
            MapEntry& entry = map.Entry(map.OrderAt(s->pos++));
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
            // Asked only after the pattern has matched, so names the search does not want cost no
            // look at the file.
            TakeInfo(*s, entry.host, &entry.info, now);
            if (s->exact)
                s->phase = 3; // nothing after the one name
            // Entries not marked listed appear only if they are special and the caller passed
            // FIND_SPECIAL.
            bool shown = entry.info.listed || (s->special && entry.info.special);
            if (!shown || !Admits(*s, entry.info.attrib)) {
                if (s->exact)
                    return false;
                continue;
            }
            // Only here can the map change before the next step.
            s->lastHost = entry.host;
            s->lastDev = entry.info.dev;
            s->lastIno = entry.info.ino;
            FillRecord(rec, entry.alias, entry.info);
            return true;
        }
    }

    constexpr int HOST_ORDER_BUFFER = 16384;

    // The next entry of a search in host order, "." and ".." left out.
    const dirent64* NextHostEntry(Search* s)
    {
        // The entry returned lies inside the search's buffer and is good only until the next
        // refill, so callers copy what they keep. Null means the end or a failed read; readError
        // tells which.
        for (;;) {
            if (s->bufferPos >= s->bufferLength) {
                if (s->atEnd)
                    return nullptr;
                if (!s->buffer)
                    s->buffer.reset(new char[HOST_ORDER_BUFFER]);
                ssize_t n = getdents64(s->dirFd, s->buffer.get(), HOST_ORDER_BUFFER);
                // A fault from the hook replaces the result, even of a read that worked.
                if (int fault = HostFault(HostStep::ReadFolder, s->hostFolder)) {
                    errno = fault;
                    n = -1;
                }
                // Nothing was buffered, so the next round reads again.
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    // Kept for FindFirstIn and FindNext, so a folder that broke off is not
                    // reported as simply finished. atEnd stops further reads in both cases.
                    s->readError = n < 0 ? errno : 0;
                    s->atEnd = true;
                    return nullptr;
                }
                s->bufferLength = int(n);
                s->bufferPos = 0;
            }
            auto* d = reinterpret_cast<dirent64*>(s->buffer.get() + s->bufferPos);
            // Records differ in length, so each one's own d_reclen leads to the next.
            s->bufferPos += d->d_reclen;
            const char* n = d->d_name;
            // Names such as ".x" or "..x" are ordinary entries and pass.
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            return d;
        }
    }

    // A regular file of a search that opens its files, as the listing
    // gives it: no look of its own.
    bool ListedFile(Search* s, const dirent64* d, FindData* rec)
    {
        // Size, date and time stay at their defaults, since the listing does not hold them.
        EntryInfo info;
        info.attrib = d->d_name[0] == '.' ? FA_HIDDEN : 0;
        if (!Admits(*s, info.attrib))
            return false;
        s->lastHost = d->d_name;
        s->lastDev = s->listedDev;
        s->lastIno = d->d_ino;
        s->lastMode = S_IFREG;
        // Marks that lastMode holds just the file type, without permission bits, and that device
        // and inode come from the listing.
        s->lastLooked = false;
        FillRecord(rec, "", info);
        return true;
    }

    // A step of a search in host order: each entry looked at once, as it
    // is reached, a link never followed.
    bool HostOrderStep(Search* s, FindData* rec)
    {
        while (const dirent64* d = NextHostEntry(s)) {
            const char* name = d->d_name;
            // Some file systems give DT_UNKNOWN here; such entries take the full look below, like
            // folders and links.
            if (s->opensFiles && d->d_type == DT_REG) {
                if (ListedFile(s, d, rec))
                    return true;
                continue;
            }
            struct stat st;
            // Looked up relative to the open folder, so a rename of the folder's path does not
            // disturb the walk.
            if (fstatat(s->dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue; // gone meanwhile
            EntryInfo info;
            info.link = S_ISLNK(st.st_mode);
            info.special = SpecialKind(st.st_mode);
            if (info.special && !s->special)
                continue;
            // A link's own mode bits say nothing of use on Linux, so its name alone decides. For
            // the rest the 0 stands for the stored bits, which this walk does not read.
            info.attrib = info.link ? BYTE(name[0] == '.' ? FA_HIDDEN : 0) : AttributesFrom(st, 0, name);
            if (info.special)
                info.attrib &= FA_RDONLY | FA_HIDDEN;
            info.size = S_ISREG(st.st_mode) ? int64_t(st.st_size) : 0;
            PackTime(st.st_mtim.tv_sec, &info.date, &info.time);
            if (!Admits(*s, info.attrib))
                continue;
            // Set only for an entry that is given, so FindHostName always speaks of the record's
            // entry and not of a skipped one.
            s->lastHost = name;
            s->lastDev = st.st_dev;
            s->lastIno = st.st_ino;
            s->lastMode = st.st_mode;
            s->lastLooked = true;
            FillRecord(rec, "", info);
            return true;
        }
        return false;
    }

    bool AnyStep(Search* s, FindData* rec) { return s->hostOrder ? HostOrderStep(s, rec) : Step(s, rec); }

    // The rest of a search's start over a folder's mapping: the pattern,
    // one name looked up, a whole folder's listing begun.
    void StartMapped(Search* s, const std::shared_ptr<FolderMap>& map, const std::string& lastPart, int attribMask)
    {
        s->map = map;
        // The low byte is the DOS attribute mask; the FIND_ options are tested on the full value.
        s->mask = attribMask & 0xFF;
        s->special = (attribMask & FIND_SPECIAL) != 0;
        // Hidden and system decide what a narrower mask admits, so they are
        // read then even when the caller does not want them.
        constexpr int HS = FA_HIDDEN | FA_SYSTEM;
        // With FIND_NO_STORED_BITS and a mask of FA_HIDDEN alone, the system bit is missing, so
        // the stored bits are still needed; with both bits in the mask they are not.
        s->needsStored = !(attribMask & FIND_NO_STORED_BITS) || (attribMask & HS) != HS;
        ToPattern(lastPart, s->pattern);
        s->takesAll = PatternTakesAll(s->pattern);
        // Comes before Generation, as in Step, because asking for the order may move positions.
        size_t size = map->OrderSize();
        s->generation = map->Generation();
        if (!std::memchr(s->pattern, '?', sizeof s->pattern)) {
            // One name: looked up, not searched for.
            s->exact = true;
            uint32_t id = map->FindAlias(AliasOf(s->pattern));
            // An unknown name starts at the end, so the first Step finds nothing and FindFirst
            // reports file not found.
            s->pos = id == FolderMap::NONE ? size : map->PositionOf(map->Entry(id).host);
        }
        if (s->takesAll && !s->exact) {
            s->listing = (attribMask & FIND_SAME_LISTING) ? map->Listing() : map->NewListing();
            PrefetchInfo(*s);
        }
    }

} // namespace

SearchTable& SearchTable::Instance()
{
    static SearchTable table;
    return table;
}

// Takes a free slot, else the one with the smallest lastUse: with 7, 3 and 9 all in use, the
// second is closed and its record stops matching. The caller fills in the descriptor and folder
// afterwards.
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
    // Serial 0 marks a free slot, so the count skips it when it wraps.
    if (nextSerial == 0)
        nextSerial = 1;
    pick->lastUse = ++useClock;
    std::memset(rec->reserved, 0, sizeof rec->reserved);
    std::memcpy(rec->reserved, MAGIC, 4);
    uint16_t index = uint16_t(pick - slots);
    // Tag in bytes 0 to 3, index in 4 and 5, serial in 6 to 9; FindSlot reads the same layout.
    // memcpy is used because the fields need not be aligned.
    std::memcpy(rec->reserved + 4, &index, 2);
    std::memcpy(rec->reserved + 6, &pick->serial, 4);
    return pick;
}

Search* SearchTable::Find(const FindData* rec)
{
    Search* s = FindSlot(rec);
    // A search in host order ends with the folder it reads, should its
    // walk have let that go first.
    if (s && !s->ownsFd && !HeldFolderOf(s->heldFolder)) {
        // The descriptor belonged to the held folder, so this frees the slot without closing it.
        Close(s);
        return nullptr;
    }
    return s;
}

// The serial tells an old record from the slot's present search: if slot 3 went from serial 41 to
// 52, a record with 41 gets null. The index is tested before it is used.
Search* SearchTable::FindSlot(const FindData* rec)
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

// Resetting the slot sets its serial to 0, which frees it and makes records that still point to it
// fail in FindSlot.
void SearchTable::Close(Search* s)
{
    if (s->dirFd >= 0 && s->ownsFd)
        close(s->dirFd);
    std::unique_ptr<char[]> buffer = std::move(s->buffer); // kept for the slot's next search
    *s = Search();
    s->buffer = std::move(buffer);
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

namespace {

// A search that found nothing (more): closed, its record cleared, the
// error told.
int EndSearch(Search* s, FindData* rec, int dosErr)
{
    // Close wipes readError too, so callers read it before they come here. With the ticket
    // cleared, a later FindNext reports no more files and FindClose has nothing to close.
    SearchTable::Instance().Close(s);
    std::memset(rec->reserved, 0, sizeof rec->reserved);
    return Fail(dosErr);
}

} // namespace

int FindFirst(LPCSTR pattern, FindData* rec, int attribMask)
{
    BeforeHostStep(HostStep::Find, pattern);
    if (!rec)
        return Fail(DOSERR_INVALID_HANDLE);
    std::memset(rec, 0, sizeof *rec);
    Resolved where;
    if (int err = Resolve(pattern, &where, false))
        return Fail(err == DOSERR_INVALID_DRIVE ? DOSERR_PATH_NOT_FOUND : err);
    if (where.isRoot || (attribMask & 0xFF) == FA_LABEL)
        return Fail(DOSERR_NO_MORE_FILES); // no volume labels here
    // Opened before a slot is taken, so a folder that cannot be read does not push out another
    // search.
    int fd = open(where.hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Fail(DOSERR_PATH_NOT_FOUND);
    SearchTable& table = SearchTable::Instance();
    Search* s = table.Open(rec);
    s->dirFd = fd;
    s->drive = where.drive;
    s->hostFolder = where.hostFolder;
    StartMapped(s, where.map, where.lastPart, attribMask);
    bool atRoot = where.parentAliases.empty();
    // Dot entries need a folder below the root, FA_DIREC in the mask and a pattern that takes
    // every name; otherwise the walk starts at phase 2.
    bool dots = !atRoot && (attribMask & FA_DIREC) && s->takesAll;
    s->phase = dots ? 0 : 2;
    if (dots) {
        size_t slash = where.hostFolder.rfind('/');
        // "/mnt/c" gives "/mnt"; for "/dos" the slash is at 0 and the cut would be empty, so the
        // parent is "/".
        s->parentFolder = slash == 0 ? "/" : where.hostFolder.substr(0, slash);
    }
    if (Step(s, rec)) {
        ClearError();
        return 0;
    }
    return EndSearch(s, rec, DOSERR_FILE_NOT_FOUND);
}

// With FIND_HOST_ORDER the pattern is ignored and the held folder is read directly; otherwise its
// mapping is searched, and a null pattern means "*.*". Neither way gives dot entries.
int FindFirstIn(int folder, LPCSTR pattern, FindData* rec, int attribMask)
{
    BeforeHostStep(HostStep::Find, nullptr);
    if (!rec)
        return Fail(DOSERR_INVALID_HANDLE);
    std::memset(rec, 0, sizeof *rec);
    HeldFolder* held = HeldFolderOf(folder);
    if (!held)
        return Fail(DOSERR_INVALID_HANDLE);
    if ((attribMask & 0xFF) == FA_LABEL)
        return Fail(DOSERR_NO_MORE_FILES);
    SearchTable& table = SearchTable::Instance();
    if (attribMask & FIND_HOST_ORDER) {
        // The held descriptor itself is read: the folder is opened once.
        if (held->searched && lseek(held->fd, 0, SEEK_SET) != 0)
            return FailHost();
        held->searched = true;
        Search* s = table.Open(rec);
        s->dirFd = held->fd;
        // Closing the search must leave the descriptor open for the holder of the folder.
        s->ownsFd = false;
        s->heldFolder = folder;
        s->hostOrder = true;
        s->drive = held->drive;
        s->hostFolder = held->hostFolder;
        s->mask = attribMask & 0xFF;
        s->special = (attribMask & FIND_SPECIAL) != 0;
        s->opensFiles = (attribMask & FIND_OPENS_FILES) != 0;
        s->listedDev = held->st.st_dev;
        s->phase = 2;
        if (HostOrderStep(s, rec)) {
            ClearError();
            return 0;
        }
        int err = s->readError;
        return EndSearch(s, rec, err ? FromHost(err) : DOSERR_FILE_NOT_FOUND);
    }
    if (int fault = HostFault(HostStep::ReadFolder, held->hostFolder))
        return Fail(FromHost(fault));
    std::shared_ptr<FolderMap> map = HeldMap(*held);
    if (!map)
        return FailHost();
    // A duplicate gives the search a descriptor of its own, which Close may close while the held
    // folder keeps the first.
    int fd = fcntl(held->fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return FailHost();
    Search* s = table.Open(rec);
    s->dirFd = fd;
    s->drive = held->drive;
    s->hostFolder = held->hostFolder;
    s->fresh = true;
    StartMapped(s, map, pattern ? pattern : "*.*", attribMask);
    s->phase = 2;
    if (Step(s, rec)) {
        ClearError();
        return 0;
    }
    return EndSearch(s, rec, DOSERR_FILE_NOT_FOUND);
}

// A stale, cleared or pushed-out record gives the same error as a search that has run out.
int FindNext(FindData* rec)
{
    BeforeHostStep(HostStep::Find, nullptr);
    SearchTable& table = SearchTable::Instance();
    Search* s = table.Find(rec);
    if (!s)
        return Fail(DOSERR_NO_MORE_FILES);
    if (AnyStep(s, rec)) {
        ClearError();
        return 0;
    }
    // A folder that could not be read to its end tells why.
    int err = s->readError;
    return EndSearch(s, rec, err ? FromHost(err) : DOSERR_NO_MORE_FILES);
}

// Can be called again on the same record, or after the search has ended: the ticket is zero by
// then and Find returns null.
void FindClose(FindData* rec)
{
    SearchTable& table = SearchTable::Instance();
    if (Search* s = table.Find(rec))
        table.Close(s);
    std::memset(rec->reserved, 0, sizeof rec->reserved);
}

// In host order the record's name is empty, so the name has to come from here. Ask before the next
// FindNext, which moves lastHost on or ends the search.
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

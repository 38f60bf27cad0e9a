/*
 * Maps the 26 drive letters to host folders, taken from drives.ini or a default pair, plus mounted
 * media and one drive for the Windows directory. Load empties the table, LoadText parses the lines
 * and has their folders checked together under one time limit, MapChecked enters the drives in
 * line order, and the media get their letters last. Map enters a single drive by the same final
 * step. Clear and MapChecked both end by placing the Windows drive again, since its letter depends
 * on which others are taken. Lookups of media drives first compare the mount generation, so a
 * medium that has gone is no longer handed out.
 */
#include "platform/dos/drive_table.h"

#include "platform/dos/dos.h"
#include "platform/dos/drive_worker.h"
#include "platform/dos/host_step_hook.h"
#include "platform/dos/mount_watch.h"
#include "platform/dos/name_cache.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

namespace {

    // The result is a view into the caller's text. Stripping "\r" lets files with CR LF line ends
    // parse like the others.
    std::string_view Trim(std::string_view s)
    {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
            s.remove_suffix(1);
        return s;
    }

    // Changes ASCII letters only, whatever the locale; bytes of UTF-8 characters pass through as
    // they are.
    std::string Lower(std::string_view s)
    {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = char(c + 32);
        return out;
    }

    // How long the drive table's load waits for all its folders together.
    constexpr int CHECK_MS = 500;

    // A drive table is a few lines: more than this is not one.
    constexpr size_t MAX_TABLE_BYTES = 64 * 1024;

    // The first MAX_TABLE_BYTES of a regular file, cut after its last whole
    // line; false when there is none. A FIFO or a device in its place is
    // never waited for or read without end.
    bool ReadConfigText(const std::string& path, std::string* text)
    {
        // O_NONBLOCK makes the open of a FIFO without a writer return at once; O_NOCTTY keeps a
        // terminal from becoming the controlling one.
        int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return false;
        struct stat st;
        // Asked of the open descriptor, so the file tested is the one read, even if the path is
        // replaced meanwhile.
        bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        text->clear();
        if (regular) {
            text->resize(MAX_TABLE_BYTES);
            size_t got = 0;
            // A read may return less than asked for, so it goes on until the end of the file or a
            // full buffer. A read error ends it too, and the text so far is kept.
            while (got < text->size()) {
                ssize_t n = read(fd, text->data() + got, text->size() - got);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                got += size_t(n);
            }
            text->resize(got);
            // A full buffer may end in the middle of a line. With no newline at all, rfind gives
            // npos, and npos + 1 wraps to 0, which leaves the text empty.
            if (got == MAX_TABLE_BYTES)
                text->resize(text->rfind('\n') + 1);
        }
        close(fd);
        return regular;
    }

} // namespace

// A relative or empty HOME is passed over for the user's password entry, and "/" is the last
// resort, so the result is never empty because of the environment.
std::string HomeFolder()
{
    const char* home = getenv("HOME");
    if (home && home[0] == '/')
        return home;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

// The device and inode of each folder above this one, nearest first, without the folder itself. It
// climbs by opening ".." from descriptor to descriptor, so symbolic links in the given path do not
// matter. Empty when the folder cannot be opened; a failure on the way up returns those found so
// far.
std::vector<std::pair<unsigned long long, unsigned long long>> ParentIdentities(const std::string& folder)
{
    std::vector<std::pair<unsigned long long, unsigned long long>> ids;
    // O_PATH needs no read permission on the folder itself.
    int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0)
            close(fd);
        return ids;
    }
    for (int depth = 0; depth < 4096; ++depth) {
        int up = openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        fd = up;
        struct stat parent;
        // The root's ".." is the root itself, so an unchanged identity marks the top. After a
        // failed openat fd is -1, hence the test before the last close.
        if (fd < 0 || fstat(fd, &parent) != 0 || (parent.st_dev == st.st_dev && parent.st_ino == st.st_ino))
            break;
        ids.push_back({ parent.st_dev, parent.st_ino });
        st = parent;
    }
    if (fd >= 0)
        close(fd);
    return ids;
}

// The identities of the path's nearest existing folder and of all those found above it. If
// "/home/u/.config/x" does not exist yet, the chain starts at "/home/u/.config". Empty when no
// part of the path can be found.
std::vector<FolderIdentity> FolderChain(const std::string& path)
{
    std::string at = path;
    struct stat st;
    while (stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        size_t slash = at.find_last_of('/');
        if (slash == std::string::npos || at == "/")
            return {};
        at = slash == 0 ? "/" : at.substr(0, slash);
    }
    std::vector<FolderIdentity> ids { { st.st_dev, st.st_ino } };
    for (const FolderIdentity& id : ParentIdentities(at))
        ids.push_back(id);
    return ids;
}

// Compares the texts only and asks the host nothing, so symbolic links are not followed. A folder
// counts as within itself.
bool PathWithin(const std::string& path, const std::string& folder)
{
    std::string p = std::filesystem::path(path).lexically_normal().string();
    std::string f = std::filesystem::path(folder).lexically_normal().string();
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    while (f.size() > 1 && f.back() == '/')
        f.pop_back();
    if (f.empty() || p.compare(0, f.size(), f) != 0)
        return false;
    // The prefix must end at a path separator: "/srv/cd/a" is within "/srv/cd", but "/srv/cdrom"
    // is not.
    return p.size() == f.size() || f == "/" || p[f.size()] == '/';
}

// Only "~" and "~/..." are expanded; "~name" stays as written, and LoadText then refuses it as not
// absolute. Trailing slashes go, except for "/" itself.
std::string ExpandHome(std::string_view path)
{
    std::string out;
    if (path == "~")
        out = HomeFolder();
    else if (path.substr(0, 2) == "~/")
        out = HomeFolder() + std::string(path.substr(1));
    else
        out = std::string(path);
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

DriveTable& DriveTable::Instance()
{
    static DriveTable table;
    return table;
}

// Clear, LoadText and Map also set the flag, so a table set up by hand is not replaced by the
// configured one later.
void DriveTable::EnsureLoaded()
{
    if (!loaded)
        Load();
}

bool DriveTable::Load()
{
    Clear();
    // Clear has just put a fresh MediaLetters in place, so this must follow it; an "auto" line
    // read below can still change the setting.
    media.TurnOn();
    std::string text;
    // The default drives stand in only when no regular file can be read. A file that is there but
    // empty adds none of them.
    if (!ReadConfigText(DosConfigFolder() + "/drives.ini", &text)) {
        Map('C', HomeFolder(), DRIVE_FIXED);
        Map('Z', "/", DRIVE_FIXED);
    } else {
        LoadText(text, std::cerr);
    }
    // Forced, because Clear has already noted the current mount generation and a plain rescan
    // would return at once. It comes last so that the configured drives already hold their
    // letters.
    RescanMedia(true);
    return true;
}

// Lines: "C = ~", "A = /media/usb0, removable", "N = /mnt/share, remote",
// "R = /srv/cd, fixed, readonly", "auto = D-M" or "auto = off" for the
// media mounts; ";" or "#" start a comment line.
void DriveTable::LoadText(std::string_view text, std::ostream& err)
{
    loaded = true;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") // the mark some editors put before UTF-8
        text.remove_prefix(3);
    // Lines before "[drives]" or under another section are passed over without a message.
    bool inDrives = false;
    int lineNo = 0;
    int autoLine = 0;
    // Each line as read: a message, or a drive to map once its folder has
    // answered. The folders are checked all at once, each on a thread of
    // its own: a share that does not answer holds up no start.
    struct Line {
        int lineNo;
        std::string skipped; // why, when the line is skipped
        // 0 marks an entry that only carries a message.
        char letter = 0;
        std::string folder;
        int type = 0;
    };
    std::vector<Line> lines;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = Trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        ++lineNo;
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        // Messages are queued with the drives and not written here, so that all come out in line
        // order, including those known only after the folder checks.
        auto skip = [&](const std::string& why) { lines.push_back(Line { lineNo, why, 0, "", 0 }); };
        // Only "[name]" starts a section; "[ = /srv" is a bad drive line.
        if (line.front() == '[' && line.back() == ']') {
            inDrives = Lower(line) == "[drives]";
            continue;
        }
        if (!inDrives) {
            // Reported even outside the drives, since a mistyped "[drives" would otherwise lose
            // every line below it in silence.
            if (line.front() == '[')
                skip("a section name must end with \"]\"");
            continue;
        }
        size_t eq = line.find('=');
        std::string_view key = Trim(line.substr(0, eq));
        if (eq != std::string_view::npos && Lower(key) == "auto") {
            std::string why;
            // Only an accepted line is remembered, so a correct "auto" after a faulty one still
            // counts.
            if (autoLine)
                skip("auto is already given on line " + std::to_string(autoLine));
            else if (!media.SetFrom(Trim(line.substr(eq + 1)), &why))
                skip(why);
            else
                autoLine = lineNo;
            continue;
        }
        if (eq == std::string_view::npos || key.size() != 1 || !std::isalpha(static_cast<unsigned char>(key[0]))) {
            skip("expected a drive letter, \"=\" and a folder");
            continue;
        }
        std::string_view value = Trim(line.substr(eq + 1));
        int type = 0;
        bool readOnly = false;
        bool bad = false;
        // Options stand after the last commas; the folder keeps any other comma.
        for (;;) {
            // Options are taken from the right: "/srv/cd, fixed, readonly" gives up "readonly",
            // then "fixed", and leaves "/srv/cd". One unknown option drops the whole line.
            size_t comma = value.rfind(',');
            if (comma == std::string_view::npos)
                break;
            std::string option = Lower(Trim(value.substr(comma + 1)));
            int given = option == "fixed" ? DRIVE_FIXED
                : option == "removable"   ? DRIVE_REMOVABLE
                : option == "remote"      ? DRIVE_REMOTE
                                          : 0;
            if (option == "readonly")
                readOnly = true;
            else if (!given) {
                skip("unknown drive type \"" + option + "\"");
                bad = true;
                break;
            } else if (type) {
                skip("more than one drive type");
                bad = true;
                break;
            } else
                type = given;
            value = Trim(value.substr(0, comma));
        }
        if (bad)
            continue;
        std::string folder = ExpandHome(value);
        if (folder.empty() || folder[0] != '/') {
            skip("the folder must be absolute or start with ~");
            continue;
        }
        lines.push_back(Line { lineNo, "", char(std::toupper(static_cast<unsigned char>(key[0]))), folder,
            (type ? type : DRIVE_FIXED) | (readOnly ? DRIVE_READONLY : 0) });
    }

    struct Check {
        bool folder = false;
        struct stat st;
        std::vector<std::pair<unsigned long long, unsigned long long>> parents;
    };
    // Shared with the steps, because a step that overruns the time limit may still write to its
    // Check after this function has returned. For the same reason the steps capture copies of the
    // strings.
    std::vector<std::shared_ptr<Check>> checks;
    std::vector<std::function<void()>> steps;
    for (const Line& line : lines) {
        auto check = std::make_shared<Check>();
        // Message lines get an entry too, which keeps checks[i] in step with lines[i]; steps holds
        // drive lines only.
        checks.push_back(check);
        if (!line.letter)
            continue;
        std::string folder = line.folder;
        std::string what = std::string(1, line.letter) + ":\\";
        steps.push_back([check, folder, what] {
            BeforeHostStep(HostStep::Check, what.c_str());
            check->folder = stat(folder.c_str(), &check->st) == 0 && S_ISDIR(check->st.st_mode);
            if (check->folder)
                check->parents = ParentIdentities(folder);
        });
    }
    std::vector<bool> answered = RunTogether(std::move(steps), CHECK_MS);

    // 0 means not given, as line numbers start at 1. Only mapped lines are entered, so a line
    // skipped for its missing folder leaves the letter to a later one.
    int mappedOn[26] = {}; // the line that gave each letter
    size_t step = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        auto skip = [&](const std::string& why) {
            err << "tarvolin: drives.ini line " << line.lineNo << ": " << why << "; line skipped\n";
        };
        if (!line.letter) {
            skip(line.skipped);
            continue;
        }
        // A folder that did not answer in time is kept, unchecked.
        bool inTime = answered[step++];
        if (inTime && !checks[i]->folder) {
            skip("no folder " + line.folder);
            continue;
        }
        int letter = line.letter - 'A';
        if (mappedOn[letter]) {
            skip(std::string("drive ") + line.letter + " is already given on line " + std::to_string(mappedOn[letter]));
            continue;
        }
        if (MapChecked(line.letter, line.folder, line.type, err, inTime ? &checks[i]->st : nullptr,
                inTime ? checks[i]->parents : std::vector<std::pair<unsigned long long, unsigned long long>> {}))
            mappedOn[letter] = line.lineNo;
    }
}

bool DriveTable::Map(char letter, const std::string& folder, int type) { return Map(letter, folder, type, std::cerr); }

// Maps one drive at once. The stat runs on the calling thread, so unlike LoadText this waits for a
// slow folder. False for a bad letter, type or folder, with the drives left as they were.
bool DriveTable::Map(char letter, const std::string& folder, int type, std::ostream& err)
{
    // Set first: otherwise a later EnsureLoaded would run Load, whose Clear drops the drive mapped
    // here.
    loaded = true;
    if (letter >= 'a' && letter <= 'z')
        letter = char(letter - 32);
    int base = type & ~DRIVE_READONLY;
    if (letter < 'A' || letter > 'Z' || (base != DRIVE_FIXED && base != DRIVE_REMOVABLE && base != DRIVE_REMOTE))
        return false;
    std::string path = ExpandHome(folder);
    struct stat st;
    if (path.empty() || path[0] != '/' || stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    TakeOwnFolders();
    return MapChecked(letter, path, type, err, &st, ParentIdentities(path));
}

// The common last step of Map and LoadText. The letter must already be "A" to "Z", as it indexes
// the table unchecked. A null identity means the folder did not answer, and the drive is then
// known by its path alone.
bool DriveTable::MapChecked(char letter, const std::string& path, int type, std::ostream& err,
    const struct stat* identity, std::vector<std::pair<unsigned long long, unsigned long long>> parents)
{
    int base = type & ~DRIVE_READONLY;
    Drive& drive = drives[letter - 'A'];
    drive = Drive();
    ForgetDriveWork(letter - 'A');
    if (identity) {
        drive.identityKnown = true;
        drive.dev = identity->st_dev;
        drive.ino = identity->st_ino;
        drive.parents = std::move(parents);
    }
    drive.present = true;
    drive.type = base;
    drive.readOnly = (type & DRIVE_READONLY) != 0;
    drive.folder = path;
    // Must be set before PlaceWindowsDrive, which takes this letter when none is free.
    lastMapped = letter - 'A';
    NameCache::Instance().Clear();
    // The new drive may hold the configuration folder or have taken the Windows drive's letter. If
    // W is mapped while the hidden drive sits there, that one moves to the highest free letter.
    PlaceWindowsDrive(err);
    return true;
}

// With the table's drives, the identities of the program's own folders,
// waited for as long as the drives' are.
void DriveTable::TakeOwnFolders()
{
    own = OwnFolders();
    own.home = HomeFolder();
    own.config = DosConfigFolder();
    // Owned jointly with the step, which may finish after the wait has ended; own.ids then stays
    // empty.
    auto ids = std::make_shared<std::vector<FolderIdentity>>();
    std::string home = own.home;
    std::string config = own.config;
    std::vector<std::function<void()>> steps;
    steps.push_back([ids, home, config] {
        *ids = FolderChain(home);
        std::vector<FolderIdentity> more = FolderChain(config);
        ids->insert(ids->end(), more.begin(), more.end());
    });
    if (RunTogether(std::move(steps), CHECK_MS)[0]) {
        own.ids = std::move(*ids);
        // The two chains usually share their upper folders, at least the root, and unique removes
        // only neighbouring duplicates.
        std::sort(own.ids.begin(), own.ids.end());
        own.ids.erase(std::unique(own.ids.begin(), own.ids.end()), own.ids.end());
    }
}

void DriveTable::Clear()
{
    // An emptied table counts as loaded, so EnsureLoaded does not fill it again.
    loaded = true;
    TakeOwnFolders();
    for (auto& drive : drives)
        drive = Drive();
    media = MediaLetters();
    mediaRead = mediaChecked = MountGeneration();
    ForgetDriveWork(-1);
    windowsDrive = -1;
    lastMapped = -1;
    // Counted from A = 0, so this is C.
    current = 2;
    NameCache::Instance().Clear();
    PlaceWindowsDrive(std::cerr);
}

// Null for an index out of range, a free letter or a medium that has gone. The pointer leads into
// the table itself, so mapping the letter anew changes what it shows.
Drive* DriveTable::Get(int index)
{
    if (index < 0 || index >= 26 || !drives[index].present)
        return nullptr;
    if (drives[index].media) {
        CheckMedia();
        if (drives[index].vanished)
            return nullptr;
    }
    return &drives[index];
}

// True for a letter in the media range that is free or already held by a medium. A configured
// drive or the hidden Windows drive rules it out.
bool DriveTable::MediaLetter(int index) const
{
    return index >= 0 && index < 26 && media.InRange(index) && (!drives[index].present || drives[index].media);
}

// Hands the current mounts to the media letters and returns whether that changed anything. Unless
// forced, it does nothing while the mount generation is the one last read.
bool DriveTable::RescanMedia(bool force)
{
    uint64_t generation = MountGeneration();
    if (!force && generation == mediaRead)
        return false;
    mediaRead = mediaChecked = generation;
    // With media switched off there is still work while a media drive remains: Apply then gets an
    // empty list.
    bool any = media.On() || std::any_of(std::begin(drives), std::end(drives), [](const Drive& d) { return d.media; });
    if (!any || !media.Apply(drives, media.On() ? ReadMediaMounts(true) : std::vector<MediaMount>(), std::cerr))
        return false;
    NameCache::Instance().Drop();
    return true;
}

// Only marks media drives as gone or back and leaves the letters alone. It notes mediaChecked but
// not mediaRead: after a change from 5 to 6, the next RescanMedia still sees 5 and does its full
// pass.
void DriveTable::CheckMedia()
{
    uint64_t generation = MountGeneration();
    if (generation == mediaChecked)
        return;
    // The generation was taken before the list is read, so a mount that changes in between is
    // noticed on the next call.
    mediaChecked = generation;
    std::vector<MediaMount> mounts = ReadMediaMounts(false);
    for (Drive& d : drives)
        if (d.present && d.media)
            d.vanished = std::none_of(mounts.begin(), mounts.end(),
                [&](const MediaMount& m) { return m.id == d.mountId && m.folder == d.folder; });
}

bool DriveTable::OnVanishedMedia(unsigned long long dev, const std::string& hostPath)
{
    CheckMedia();
    // By the device and the folder both: a medium bound from a folder of
    // another disk shares that disk's device.
    return std::any_of(std::begin(drives), std::end(drives), [&](const Drive& d) {
        // The path must lie below the folder: with "/media/usb0", "/media/usb0/a" matches, but
        // "/media/usb01/a" and the folder itself do not.
        return d.present && d.media && d.vanished && d.mediaDev == dev && hostPath.size() > d.folder.size()
            && hostPath.compare(0, d.folder.size(), d.folder) == 0 && hostPath[d.folder.size()] == '/';
    });
}

// The Windows directory is a configured drive whose folder is the
// configuration folder, else a letter kept for it: W, or the highest free.
// With every letter taken the drive configured last gives way, so the
// settings never land in a user's drive.
void DriveTable::PlaceWindowsDrive(std::ostream& err)
{
    // The earlier placement goes first, so that its letter counts as free again. A configured
    // drive serving as the Windows drive is not hidden and stays.
    if (windowsDrive >= 0 && drives[windowsDrive].hidden)
        drives[windowsDrive] = Drive();
    windowsDrive = -1;
    std::string config = DosConfigFolder();
    // By the identities found at load: no drive's folder is asked again,
    // so one that stopped answering holds nothing up here.
    struct stat cs;
    bool configKnown = stat(config.c_str(), &cs) == 0;
    // Device and inode also match a folder reached by another path. If either side's identity is
    // unknown, the path texts must be equal.
    auto same = [&](const Drive& d) {
        if (d.identityKnown && configKnown)
            return d.dev == cs.st_dev && d.ino == cs.st_ino;
        return d.folder == config;
    };
    // A medium is never the place of the settings.
    for (int i = 0; i < 26; ++i)
        if (drives[i].present && !drives[i].media && same(drives[i])) {
            windowsDrive = i;
            return;
        }
    // W if free, else the search runs down from Z to A.
    int letter = !drives['W' - 'A'].present ? 'W' - 'A' : -1;
    for (int i = 25; letter < 0 && i >= 0; --i)
        if (!drives[i].present)
            letter = i;
    if (letter < 0) {
        letter = lastMapped >= 0 ? lastMapped : 25;
        err << "tarvolin: all 26 drive letters are taken; drive " << char('A' + letter)
            << ": gives way to the Windows directory\n";
    }
    Drive& drive = drives[letter];
    // Clears whatever the drive that gives way had set, such as its identity and read-only mark.
    drive = Drive();
    drive.present = true;
    // Marks the drive as placed here, which is how the next call knows it may remove it.
    drive.hidden = true;
    drive.type = DRIVE_FIXED;
    drive.folder = config;
    windowsDrive = letter;
}

} // namespace dos

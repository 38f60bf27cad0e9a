/*
 * Turns the text of the kernel's mount table into a list of media mounts and finds their names.
 * MediaFolders gives the parent folders to look below, and MediaMountsIn parses each line, keeps
 * mounts directly below one of those parents and settles which mount is on top.
 * NameFromDeviceLinks is a separate step that fills in the UUID and label by searching links for
 * the mount's block device. Until it has run, both of those fields are empty. A line that does not
 * parse is skipped.
 */
#include "platform/dos/media_mounts.h"

#include <cstdlib>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace dos {

namespace {

    std::string UserName()
    {
        // A user id without a passwd entry gives null here; the USER variable is then the
        // fallback, and an empty result means no name is known.
        if (passwd* pw = getpwuid(getuid()); pw && pw->pw_name && pw->pw_name[0])
            return pw->pw_name;
        const char* user = getenv("USER");
        return user ? user : "";
    }

    // The fields of one line, split at spaces (escaped spaces stay inside).
    std::vector<std::string_view> Fields(std::string_view line)
    {
        std::vector<std::string_view> out;
        size_t at = 0;
        while (at < line.size()) {
            size_t space = line.find(' ', at);
            if (space == std::string_view::npos)
                space = line.size();
            if (space > at)
                out.push_back(line.substr(at, space - at));
            at = space + 1;
        }
        return out;
    }

    // Accepts plain decimal digits only and leaves out untouched on failure.
    bool ParseNumber(std::string_view text, unsigned* out)
    {
        // Nine digits reach at most 999999999, which fits a 32-bit unsigned, so the sum below
        // cannot overflow.
        if (text.empty() || text.size() > 9)
            return false;
        unsigned n = 0;
        for (char c : text) {
            if (c < '0' || c > '9')
                return false;
            n = n * 10 + unsigned(c - '0');
        }
        *out = n;
        return true;
    }

    // Compares whole options between commas, so "ro" is not found in "errors=remount-ro".
    bool HasOption(std::string_view options, std::string_view name)
    {
        size_t at = 0;
        while (at <= options.size()) {
            size_t comma = options.find(',', at);
            if (comma == std::string_view::npos)
                comma = options.size();
            if (options.substr(at, comma - at) == name)
                return true;
            at = comma + 1;
        }
        return false;
    }

    // The folder holding a path ("/media/alice" of "/media/alice/STICK").
    std::string_view Parent(std::string_view path)
    {
        size_t slash = path.rfind('/');
        if (slash == std::string_view::npos)
            return {};
        return slash == 0 ? std::string_view("/") : path.substr(0, slash);
    }

    // One mountinfo line: "36 35 98:0 / /media/alice/STICK rw,nosuid
    // shared:1 - vfat /dev/sdb1 rw,uid=1000"; false when it is none.
    bool ParseLine(std::string_view line, MediaMount* out)
    {
        std::vector<std::string_view> f = Fields(line);
        // The first six fields are fixed, but a varying number of optional ones may stand before
        // the lone "-". Starting at 6 also keeps an earlier field that happens to be "-" from
        // being taken for it. In the example above, shared:1 is field 6 and the dash is field 7,
        // so the type is field 8 and the source field 9.
        size_t dash = 6;
        while (dash < f.size() && f[dash] != "-")
            ++dash;
        // The type and the source must follow the dash; the options after them may be absent.
        if (f.size() < 6 || dash + 3 > f.size())
            return false;
        unsigned id = 0;
        size_t colon = f[2].find(':');
        // out may already hold a major number when this fails, so a caller must discard it on
        // false.
        if (!ParseNumber(f[0], &id) || colon == std::string_view::npos
            || !ParseNumber(f[2].substr(0, colon), &out->major) || !ParseNumber(f[2].substr(colon + 1), &out->minor))
            return false;
        out->id = int(id);
        out->folder = UnescapeMountField(f[4]);
        out->fsType = UnescapeMountField(f[dash + 1]);
        out->source = UnescapeMountField(f[dash + 2]);
        // Either the mount itself (field 5) or the file system under it (the options after the
        // source) can be read-only, and one of them is enough.
        out->readOnly = HasOption(f[5], "ro") || (dash + 3 < f.size() && HasOption(f[dash + 3], "ro"));
        return true;
    }

    // udev's "\x20" escapes of a link name.
    std::string UnescapeLinkName(std::string_view name)
    {
        std::string out;
        auto hex = [](char c) {
            int lower = c | 0x20;
            // Setting bit 0x20 turns "A" to "F" into lower case, so both cases are read; -1 marks
            // a character that is no hex digit.
            return c >= '0' && c <= '9' ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
        };
        for (size_t i = 0; i < name.size(); ++i) {
            if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && hex(name[i + 2]) >= 0
                && hex(name[i + 3]) >= 0) {
                // "\x20" gives 2 * 16 + 0 = 32, a space. An incomplete or malformed escape is
                // copied as it stands.
                out.push_back(char(hex(name[i + 2]) * 16 + hex(name[i + 3])));
                i += 3;
            } else {
                out.push_back(name[i]);
            }
        }
        return out;
    }

    // The name of the link in folder that leads to the block device dev.
    std::string LinkTo(const std::string& folder, dev_t dev)
    {
        DIR* dir = opendir(folder.c_str());
        if (!dir)
            return "";
        std::string found;
        while (dirent* e = readdir(dir)) {
            struct stat st;
            // With flags 0 fstatat follows the link, so st describes the device it leads to.
            // Dangling links fail here and are passed over.
            if (e->d_name[0] == '.' || fstatat(dirfd(dir), e->d_name, &st, 0) != 0)
                continue;
            if (S_ISBLK(st.st_mode) && st.st_rdev == dev) {
                found = e->d_name;
                break;
            }
        }
        closedir(dir);
        return found;
    }

} // namespace

std::string UnescapeMountField(std::string_view field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // The first digit stops at 3 because "\377" is 255, the largest value a byte holds.
        bool octal = field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3'
            && field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7';
        if (octal) {
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a space.
            out.push_back(char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

std::vector<std::string> MediaFolders()
{
    if (const char* given = getenv("TARVOLIN_MEDIA_DIR")) {
        std::string folder = given;
        // Parent gives paths without a trailing slash and the comparison is exact, so
        // "/media/test/" has to become "/media/test" to match. A lone "/" is kept.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (folder.empty() || folder[0] != '/')
            return {};
        return { folder };
    }
    std::string user = UserName();
    std::vector<std::string> folders;
    // A name containing a slash would not stand for a folder directly below /media.
    if (!user.empty() && user.find('/') == std::string::npos) {
        folders.push_back("/media/" + user);
        folders.push_back("/run/media/" + user);
    }
    folders.push_back("/media");
    return folders;
}

std::vector<MediaMount> MediaMountsIn(std::string_view mountInfo, const std::vector<std::string>& folders)
{
    auto listed = [&](std::string_view path) {
        for (const std::string& folder : folders)
            if (path == folder)
                return true;
        return false;
    };
    std::vector<MediaMount> mounts;
    while (!mountInfo.empty()) {
        size_t eol = mountInfo.find('\n');
        std::string_view line = mountInfo.substr(0, eol);
        mountInfo = eol == std::string_view::npos ? std::string_view() : mountInfo.substr(eol + 1);
        MediaMount mount;
        // The first test on the folder is needed because the parents nest: a file system mounted
        // at /media/alice lies directly below /media, yet is itself a parent and no medium.
        if (!ParseLine(line, &mount) || listed(mount.folder) || !listed(Parent(mount.folder)))
            continue;
        // A later mount on the same folder hides the earlier one.
        for (size_t i = 0; i < mounts.size(); ++i)
            if (mounts[i].folder == mount.folder) {
                // The newer mount is appended below, so it takes its place by its own line and not
                // by that of the mount it hides.
                mounts.erase(mounts.begin() + long(i));
                break;
            }
        mounts.push_back(std::move(mount));
    }
    // An automount point shows a medium only once it is mounted over.
    std::vector<MediaMount> out;
    // This waits until the hiding is settled. Were autofs lines skipped while parsing, a mount
    // covered by an automount point would wrongly stay in the list.
    for (MediaMount& mount : mounts)
        if (mount.fsType != "autofs")
            out.push_back(std::move(mount));
    return out;
}

void NameFromDeviceLinks(MediaMount* mount, const std::string& diskFolder)
{
    dev_t dev = makedev(mount->major, mount->minor);
    struct stat st;
    // Some file systems, such as btrfs, show a device number in mountinfo that no block device
    // has. The source's own number is then the one the links lead to; a source that is no block
    // device keeps the number from mountinfo.
    if (mount->source.compare(0, 5, "/dev/") == 0 && stat(mount->source.c_str(), &st) == 0 && S_ISBLK(st.st_mode))
        dev = st.st_rdev;
    mount->uuid = UnescapeLinkName(LinkTo(diskFolder + "/by-uuid", dev));
    mount->label = UnescapeLinkName(LinkTo(diskFolder + "/by-label", dev));
    if (mount->label.empty()) {
        size_t slash = mount->folder.rfind('/');
        mount->label = slash == std::string::npos ? mount->folder : mount->folder.substr(slash + 1);
    }
}

} // namespace dos

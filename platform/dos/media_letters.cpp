/*
 * Keeps the media entries of a 26-drive table in step with the list of current mounts. Apply first
 * clears the drives whose mount has gone and then looks for letters for the fresh mounts, so a
 * letter freed in a call can be given out again in that same call. SetFrom decides whether letters
 * are given at all and from which range. The map had outlives a drive's removal, which is how a
 * returning medium finds its old letter. Folder identities come from stat calls run through
 * RunTogether under one shared time limit.
 */
#include "platform/dos/media_letters.h"

#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/drive_worker.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace dos {

namespace {

    // How long new mounts are given, all together, to answer their stat.
    constexpr int MOUNT_CHECK_MS = 250;

    int Letter(char c)
    {
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
        return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
    }

    // The prefix keeps the two kinds of key apart in had, so a folder can never be taken for a
    // UUID.
    std::string Key(const MediaMount& mount)
    {
        return mount.uuid.empty() ? "folder " + mount.folder : "uuid " + mount.uuid;
    }

    // While known is false, st holds only zeros and must not be compared.
    struct Identity {
        bool known = false;
        struct stat st { };
    };

    // Each mount folder's stat, for those that answer in time.
    std::vector<Identity> Identities(const std::vector<const MediaMount*>& mounts)
    {
        // Each step shares ownership of its answer and has its own copy of the folder, so a stat
        // that hangs past the limit still writes to live memory after this function has returned.
        std::vector<std::shared_ptr<Identity>> answers;
        std::vector<std::function<void()>> steps;
        for (const MediaMount* mount : mounts) {
            auto answer = std::make_shared<Identity>();
            answers.push_back(answer);
            std::string folder = mount->folder;
            steps.push_back([answer, folder] {
                answer->known = stat(folder.c_str(), &answer->st) == 0 && S_ISDIR(answer->st.st_mode);
            });
        }
        std::vector<bool> inTime = RunTogether(std::move(steps), MOUNT_CHECK_MS);
        std::vector<Identity> out;
        // A late answer is replaced by a blank one instead of being read, as its step may still be
        // writing to it.
        for (size_t i = 0; i < answers.size(); ++i)
            out.push_back(inTime[i] ? *answers[i] : Identity());
        return out;
    }

} // namespace

bool MediaLetters::SetFrom(std::string_view value, std::string* why)
{
    std::string lower(value);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    if (lower == "off") {
        // The range stays as it was, so TurnOn later brings back the same letters.
        on = false;
        return true;
    }
    // The size is checked before any character is read. "D-M" and "d-m" both give 3 and 12, and
    // "D-D" is a range of one; "M-D" is refused below, and a refusal leaves the old settings
    // untouched.
    int from = value.size() == 3 && value[1] == '-' ? Letter(value[0]) : -1;
    int to = value.size() == 3 ? Letter(value[2]) : -1;
    if (from < 0 || to < 0 || from > to) {
        *why = "auto takes \"off\" or a range of letters such as D-M";
        return false;
    }
    on = true;
    first = from;
    last = to;
    return true;
}

bool MediaLetters::Apply(Drive* drives, const std::vector<MediaMount>& mounts, std::ostream& err)
{
    bool moved = false;
    // The folder is compared as well as the id, since the kernel may use an id again after an
    // unmount.
    auto sameMount = [](const Drive& d, const MediaMount& m) { return d.mountId == m.id && d.folder == m.folder; };
    for (int i = 0; i < 26; ++i) {
        Drive& d = drives[i];
        if (!d.present || !d.media)
            continue;
        auto now = std::find_if(mounts.begin(), mounts.end(), [&](const MediaMount& m) { return sameMount(d, m); });
        if (!on || now == mounts.end()) {
            d = Drive();
            ForgetDriveWork(i);
            moved = true;
            continue;
        }
        // A mount can be remounted read-only in place. That updates the drive but does not count
        // as moved.
        d.readOnly = now->readOnly;
        d.vanished = false;
    }
    if (!on)
        return moved;

    std::vector<const MediaMount*> fresh;
    for (const MediaMount& m : mounts)
        if (std::none_of(drives, drives + 26, [&](const Drive& d) { return d.present && d.media && sameMount(d, m); }))
            fresh.push_back(&m);
    // A medium coming back takes its old letter before a new one can.
    std::stable_partition(fresh.begin(), fresh.end(), [&](const MediaMount* m) { return had.count(Key(*m)) != 0; });
    // Must follow the partition: identities[n] belongs to fresh[n].
    std::vector<Identity> identities = Identities(fresh);

    for (size_t n = 0; n < fresh.size(); ++n) {
        const MediaMount& m = *fresh[n];
        const Identity& id = identities[n];
        // A folder the table maps already has its letter.
        bool mapped = std::any_of(drives, drives + 26, [&](const Drive& d) {
            // The device and inode also catch a table folder that reaches the mount by another
            // path, such as a symbolic link. Without an answer in time only the folder names are
            // compared.
            return d.present && !d.media
                && (d.folder == m.folder
                    || (id.known && d.identityKnown && d.dev == id.st.st_dev && d.ino == id.st.st_ino));
        });
        if (mapped)
            continue;
        int letter = -1;
        auto old = had.find(Key(m));
        // The old letter must still lie in the range, which may have changed since. With D-M and
        // an old letter F (5), F is taken if free; otherwise the loop below starts at D.
        if (old != had.end() && old->second >= first && old->second <= last && !drives[old->second].present)
            letter = old->second;
        for (int i = first; letter < 0 && i <= last; ++i)
            if (!drives[i].present)
                letter = i;
        if (letter < 0) {
            // Apply may meet the same mount on many calls; insert succeeds only the first time, so
            // the message appears once per mount id.
            if (unplaced.insert(m.id).second)
                err << "tarvolin: no free drive letter for " << m.folder << "\n";
            continue;
        }
        Drive& d = drives[letter];
        d = Drive();
        ForgetDriveWork(letter);
        d.present = true;
        d.media = true;
        d.type = DRIVE_REMOVABLE;
        d.readOnly = m.readOnly;
        d.folder = m.folder;
        d.label = m.label;
        d.mountId = m.id;
        d.mediaDev = makedev(m.major, m.minor);
        if (id.known) {
            d.identityKnown = true;
            d.dev = id.st.st_dev;
            d.ino = id.st.st_ino;
            // The numbers in mountinfo can differ from st_dev, as on btrfs, so the device stat
            // gave is preferred when there is one.
            d.mediaDev = id.st.st_dev;
        }
        had[Key(m)] = letter;
        moved = true;
    }
    return moved;
}

} // namespace dos

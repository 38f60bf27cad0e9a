/*
 * Puts an in-memory mount table behind the DOS layer's MountSource interface. Mount and Unmount
 * edit the entries and then announce a change; the source holds only a pointer to its FakeMounts,
 * so each read renders the table afresh through Text. Name fills in uuid and label by matching the
 * mount's id.
 */
#include "tests/support/fake_mounts.h"

#include "platform/dos/mount_watch.h"

#include <filesystem>
#include <memory>

namespace support {

namespace {

    // A folder as mountinfo writes it: spaces and backslashes escaped.
    std::string Escaped(const std::string& folder)
    {
        std::string out;
        for (char c : folder)
            out += c == ' ' ? std::string("\\040") : c == '\\' ? std::string("\\134") : std::string(1, c);
        return out;
    }

} // namespace

class FakeMountSource : public dos::MountSource {
public:
    explicit FakeMountSource(const FakeMounts* mounts)
        : mounts(mounts)
    {
    }
    std::string MountInfo() override { return mounts->Text(); }
    void Name(dos::MediaMount* mount) override
    {
        for (const FakeMounts::Entry& e : mounts->entries)
            if (e.id == mount->id) {
                mount->uuid = e.uuid;
                mount->label = e.label;
            }
    }

private:
    const FakeMounts* mounts;
};

FakeMounts::FakeMounts() { dos::SetMountSource(std::make_shared<FakeMountSource>(this)); }

// The source points into this object, so it is replaced here, before the entries are destroyed.
FakeMounts::~FakeMounts() { dos::SetMountSource(nullptr); }

void FakeMounts::Mount(
    const std::string& folder, const std::string& uuid, const std::string& label, bool readOnly, bool quiet)
{
    std::filesystem::create_directories(folder);
    entries.push_back(Entry { nextId++, folder, uuid, label, readOnly });
    if (!quiet)
        dos::NoteMountsChanged();
}

void FakeMounts::Unmount(const std::string& folder)
{
    // Newest first: of two mounts on one folder, the later goes. An unknown folder removes
    // nothing, yet a change is still told.
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i].folder == folder) {
            entries.erase(entries.begin() + long(i));
            break;
        }
    dos::NoteMountsChanged();
}

std::string FakeMounts::Text() const
{
    // The root and /proc first, as on every host; the media after them.
    std::string text = "21 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                       "22 21 0:5 / /proc rw,nosuid - proc proc rw\n";
    // A read-only entry 100 gives "100 21 8:100 / folder ro,nosuid,nodev"; the options after the
    // device stay rw.
    for (const Entry& e : entries)
        text += std::to_string(e.id) + " 21 8:" + std::to_string(e.id) + " / " + Escaped(e.folder)
            + (e.readOnly ? " ro" : " rw") + ",nosuid,nodev shared:9 - vfat /dev/sdz" + std::to_string(e.id)
            + " rw,uid=1000\n";
    return text;
}

} // namespace support

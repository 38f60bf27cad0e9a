// A mount table of a test's own in the host's place: media mounted and
// taken out by a call, each change told as the host's watch tells one.
// The folders are the test's (real folders, so the drives can be used);
// the table goes back to the host's when the holder goes.
#pragma once

#include <string>
#include <vector>

namespace support {

class FakeMounts {
public:
    FakeMounts();
    ~FakeMounts();
    FakeMounts(const FakeMounts&) = delete;
    FakeMounts& operator=(const FakeMounts&) = delete;

    // A medium mounted on folder (made when missing); each mount gets an
    // id of its own, as the kernel gives them. No change is told while
    // quiet is set, for a table set up before the drives are loaded.
    void Mount(const std::string& folder, const std::string& uuid, const std::string& label, bool readOnly = false,
        bool quiet = false);
    void Unmount(const std::string& folder);
    // The mount table as mountinfo would give it.
    std::string Text() const;

private:
    struct Entry {
        int id;
        std::string folder;
        std::string uuid;
        std::string label;
        bool readOnly;
    };
    friend class FakeMountSource;
    std::vector<Entry> entries;
    int nextId = 100;
};

} // namespace support

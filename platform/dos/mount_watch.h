// The mount table and its changes. A thread of its own waits in poll() on
// /proc/self/mountinfo for POLLPRI, which the kernel raises when a mount
// comes, goes or changes: nothing runs while nothing changes. Each change
// counts one generation, so the drive table reads the table again only
// when it moved, and the watcher given to DosWatchMounts is told. A test
// puts a source of its own in the host's place and tells its changes
// itself.
#pragma once

#include "platform/dos/media_mounts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dos {

class MountSource {
public:
    virtual ~MountSource() = default;
    // The mount table in mountinfo's format.
    virtual std::string MountInfo() = 0;
    // Fills in the UUID and label of a mount.
    virtual void Name(MediaMount* mount) = 0;
    // The host's own: its changes are watched by the thread.
    virtual bool FromHost() const { return false; }
};

// The source in use; null puts the host's back.
void SetMountSource(std::shared_ptr<MountSource> source);
// The media mounts as the source lists them now, named when named is set.
std::vector<MediaMount> ReadMediaMounts(bool named);
// How many changes were seen so far.
uint64_t MountGeneration();
// A change of the mount table: counted, and the watcher told.
void NoteMountsChanged();
// Starts the thread for the host's source, once.
void StartMountThread();

} // namespace dos

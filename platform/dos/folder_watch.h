// Whether anything in one folder changed since the watch was armed, for a
// drive watch that would otherwise read a whole folder to find it as it
// was. inotify tells where the host offers it for the folder's file
// system; on a remote drive and on a network or FUSE file system, where
// inotify sees only this machine's own changes, the change times of the
// folder and of its entries are compared instead, on a thread of the
// drive's own within the time given.
#pragma once

#include "platform/base/types.h"

#include <cstdint>
#include <memory>
#include <string>

class DosFolderWatch {
public:
    enum Answer { UNCHANGED, CHANGED, NOT_READY };

    DosFolderWatch() = default;
    ~DosFolderWatch();
    DosFolderWatch(const DosFolderWatch&) = delete;
    DosFolderWatch& operator=(const DosFolderWatch&) = delete;

    // Watches the folder of a pane path ("C:\DOCS\*.*") from now on; arm it
    // before the folder is read, so a change during the read is seen. A
    // folder that cannot be watched counts as changed at every look.
    void Arm(LPCSTR panePath, int waitMs);
    void Disarm();
    // Whether anything changed since Arm; NOT_READY when the drive did not
    // answer within waitMs (change times only).
    Answer Changed(int waitMs);
    // For tests and the benchmark: whether change times stand in for inotify.
    bool ByChangeTimes() const { return byTimes; }

private:
    void DrainEvents();

    int notifyFd = -1;
    int watchId = -1;
    int drive = -1; // 0 = A
    bool armed = false;
    bool byTimes = false;
    bool changed = false;
    std::string hostFolder;
    std::shared_ptr<uint64_t> baseline; // the change-time digest at Arm; null when unknown
};

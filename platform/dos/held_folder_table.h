// The folders the walks hold open, by handle: a handle is an id that is
// never given again, so a closed one fails cleanly.
#pragma once

#include "platform/dos/folder_map.h"
#include "platform/dos/path_resolver.h"

#include <memory>
#include <string>
#include <sys/stat.h>

namespace dos {

struct HeldFolder {
    int fd = -1;
    int drive = -1; // 0 = A
    std::string hostFolder; // what it was reached as, for the mappings and the handles' paths
    struct stat st { }; // as it was opened
    bool searched = false; // read by a search in host order: its offset moved
    signed char readOnlyMount = -1; // asked at the first create in it (-1: not yet)
};

// The held folder of a handle; null for none.
HeldFolder* HeldFolderOf(int handle);
// Registers fd (closed here on failure) as a held folder: its handle, or -1.
int HoldFolder(int fd, int drive, std::string hostFolder);
// The folder's mapping, read through its descriptor.
std::shared_ptr<FolderMap> HeldMap(const HeldFolder& held);
// A Resolved for creates in the folder: its drive, host folder and mapping
// (withMap false: no mapping, for a create that mirrors nothing into it).
bool HeldWhere(const HeldFolder& held, Resolved* where, bool withMap = true);
// Whether the folder's mount takes no writes, asked once per hold.
bool HeldOnReadOnlyMount(HeldFolder& held);
// hostFolder + "/" + name.
std::string HostPathIn(const std::string& hostFolder, const std::string& name);

// Whether a folder (its stat and host path) is one a walk that removes
// entries must leave: the home, configuration or another drive's folder,
// or a folder that holds one of them. Nothing is asked of the host.
bool KeptFolder(const struct stat& st, const std::string& hostFolder);

} // namespace dos

// DOS paths to host paths: a drive letter, then aliases looked up in each
// folder's mapping. ".." is taken by name and stops at the root, and no
// part may hold a separator, so no path leaves its drive's folder.
#pragma once

#include "platform/dos/drive_table.h"
#include "platform/dos/folder_map.h"

#include <memory>
#include <string>
#include <vector>

namespace dos {

struct Resolved {
    int drive = -1; // 0 = A
    Drive* driveInfo = nullptr;
    std::vector<std::string> parentAliases; // the folder holding the last part, below the root
    std::string hostFolder; // host path of that folder
    std::string lastPart; // as given, not yet looked up; empty for the root
    std::string hostName; // host name of the last part when it exists
    std::shared_ptr<FolderMap> map; // of hostFolder
    bool isRoot = false; // the path names the drive's root itself

    bool Exists() const { return isRoot || !hostName.empty(); }
    std::string HostPath() const; // of the last part, or the root
    std::string HostPathOf(const std::string& name) const;
    std::string DosPath() const; // canonical, with the alias of the last part when it exists
};

// Resolves all but the last part, and looks the last part up unless
// lookupLast is false (patterns). Returns 0 or a DOS error.
int Resolve(const char* dosPath, Resolved* out, bool lookupLast = true);
// The alias a DOS part is looked up by: upper case, cut as DOS cuts it.
std::string LookupKey(const std::string& part);
// Whether a host path fits what the host takes.
bool HostPathFits(const std::string& hostPath);

} // namespace dos

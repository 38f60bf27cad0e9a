/*
 * Finds a folder's mount by matching its device number, written as major:minor, against
 * /proc/self/mountinfo, then reads the file system type and the discard option from that line.
 */
#include "bench/host_disk.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

namespace bench {

HostDisk DiskOf(const std::string& folder)
{
    HostDisk disk { "?", false };
    struct stat st;
    if (stat(folder.c_str(), &st) != 0)
        return disk;
    std::string device = std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
    // mountinfo: id parent major:minor root point options [tags] - type source super-options
    std::ifstream in("/proc/self/mountinfo");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string w; fields >> w;)
            words.push_back(w);
        if (words.size() < 3 || words[2] != device)
            continue;
        // The number of optional tags varies, so the fields after them are found from the lone
        // dash.
        size_t dash = 0;
        while (dash < words.size() && words[dash] != "-")
            ++dash;
        if (dash + 3 >= words.size())
            continue;
        disk.type = words[dash + 1];
        // Commas at both ends make the search match whole options: ",discard," is not found in
        // ",rw,discard=async,".
        std::string options = "," + words[5] + "," + words[dash + 3] + ",";
        disk.syncDiscards = options.find(",discard,") != std::string::npos;
    }
    return disk;
}

} // namespace bench

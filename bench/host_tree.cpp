/*
 * Checks for entries and removes whole trees with nftw, which hands each entry to RemoveEntry.
 */
#include "bench/host_tree.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

namespace {

    int RemoveEntry(const char* path, const struct stat*, int type, FTW*)
    {
        // FTW_DEPTH gives a folder after its contents, so rmdir finds it empty.
        return type == FTW_DP ? rmdir(path) : unlink(path);
    }

} // namespace

bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

void RemoveTree(const std::string& path)
{
    if (Exists(path))
        nftw(path.c_str(), RemoveEntry, 64, FTW_DEPTH | FTW_PHYS);
}

} // namespace bench

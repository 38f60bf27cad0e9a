/*
 * Times a plain listing through MedianMs, with opening, reading, stat, sorting and closing all
 * inside the timed function.
 */
#include "bench/listing_floor.h"

#include "bench/bench_timer.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace bench {

double ListingFloorMs(const std::string& folder, int runs, size_t* seen)
{
    *seen = 0;
    return MedianMs(
        [&] {
            DIR* dir = opendir(folder.c_str());
            if (!dir)
                return;
            int fd = dirfd(dir);
            // Made afresh in each pass, so the growth of the list is timed too.
            std::vector<std::string> names;
            long long bytes = 0;
            while (dirent* d = readdir(dir)) {
                if (d->d_name[0] == '.' && (d->d_name[1] == 0 || (d->d_name[1] == '.' && d->d_name[2] == 0)))
                    continue;
                struct stat st;
                // Flags of 0 follow links; a dangling one fails here, yet its name is still listed
                // and counted.
                if (fstatat(fd, d->d_name, &st, 0) == 0)
                    bytes += st.st_size;
                names.emplace_back(d->d_name);
            }
            std::sort(names.begin(), names.end());
            closedir(dir);
            *seen = names.size() + size_t(bytes & 0);
        },
        runs);
}

} // namespace bench

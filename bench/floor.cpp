// bench_floor FOLDER ENTRIES: the floor of any listing, readdir and fstatat
// of every entry and a sort of the names.
#include "bench/bench_timer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_floor FOLDER ENTRIES\n");
        return 2;
    }
    const char* folder = argv[1];
    long entries = std::strtol(argv[2], nullptr, 10);
    size_t seen = 0;
    // entries only picks the number of timed runs: 1,000,000 or more gives one, fewer gives five.
    // It is not compared with what was seen.
    double ms = bench::MedianMs(
        [&] {
            DIR* dir = opendir(folder);
            if (!dir)
                return;
            int fd = dirfd(dir);
            std::vector<std::string> names;
            long long bytes = 0;
            while (dirent* d = readdir(dir)) {
                if (d->d_name[0] == '.' && (d->d_name[1] == 0 || (d->d_name[1] == '.' && d->d_name[2] == 0)))
                    continue;
                struct stat st;
                // Flag 0 follows symbolic links, so a dangling one fails here and adds no bytes,
                // though its name is still listed.
                if (fstatat(fd, d->d_name, &st, 0) == 0)
                    bytes += st.st_size;
                names.emplace_back(d->d_name);
            }
            std::sort(names.begin(), names.end());
            closedir(dir);
            // The masked term is always 0, so seen is the count of names alone.
            seen = names.size() + size_t(bytes & 0);
        },
        bench::RunsFor(entries));
    // seen stays 0 when opendir fails, and an empty folder leaves it 0 too, so both end here.
    if (seen == 0) {
        std::fprintf(stderr, "bench_floor: cannot list %s\n", folder);
        return 1;
    }
    std::printf("floor: readdir + fstatat + sort\t%.2f\t-\n", ms);
    return 0;
}

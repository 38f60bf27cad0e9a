// bench_floor FOLDER ENTRIES: the floor of any listing, readdir and fstatat
// of every entry and a sort of the names.
#include "bench/bench_timer.h"
#include "bench/listing_floor.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_floor FOLDER ENTRIES\n");
        return 2;
    }
    size_t seen = 0;
    double ms = bench::ListingFloorMs(argv[1], bench::RunsFor(std::strtol(argv[2], nullptr, 10)), &seen);
    if (seen == 0) {
        std::fprintf(stderr, "bench_floor: cannot list %s\n", argv[1]);
        return 1;
    }
    std::printf("floor: readdir + fstatat + sort\t%.2f\t-\n", ms);
    return 0;
}

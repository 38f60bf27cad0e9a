// bench_dos_listing FOLDER ENTRIES: a folder read as the program's reader
// reads it, a folder pass and a file pass of FindFirst/FindNext with the
// mask 0x37, first when the folder is new to the view and then as a rescan.
#include "bench/bench_timer.h"
#include "platform/dos/dos.h"
#include "platform/dos/name_cache.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

size_t ReadLikeTheProgram()
{
    size_t folders = 0, files = 0;
    FindData rec;
    for (int rc = FindFirst("C:\\*.*", &rec, 0x37); rc == 0; rc = FindNext(&rec))
        folders += (rec.attrib & FA_DIREC) != 0;
    for (int rc = FindFirst("C:\\*.*", &rec, 0x37 | FIND_SAME_LISTING); rc == 0; rc = FindNext(&rec))
        files += (rec.attrib & FA_DIREC) == 0;
    return folders + files;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_dos_listing FOLDER ENTRIES\n");
        return 2;
    }
    size_t expected = std::strtoul(argv[2], nullptr, 10);
    DosClearDrives();
    if (!DosMapDrive('C', argv[1], DRIVE_FIXED)) {
        std::fprintf(stderr, "bench_dos_listing: cannot map %s\n", argv[1]);
        return 1;
    }
    size_t seen = 0;
    // Forgetting the last run's mapping is no part of reading the folder.
    double first = bench::MedianMs([] { dos::NameCache::Instance().Clear(); }, [&] { seen = ReadLikeTheProgram(); });
    double rescan
        = bench::MedianMs([] { dos::NameCache::Instance().DropInfo(); }, [&] { seen = ReadLikeTheProgram(); });
    if (seen != expected) {
        std::fprintf(stderr, "bench_dos_listing: saw %zu entries, not %zu\n", seen, expected);
        return 1;
    }
    std::printf("dos listing, two passes, folder new to the view\t%.2f\t2\n", first);
    std::printf("dos listing, two passes, rescan\t%.2f\t2\n", rescan);
    return 0;
}

// bench_directory_reader FOLDER ENTRIES: ReadDirectory into a pane's list in
// each sort order, through the DOS view over the folder, with the program's
// own icons, beside "ls -l" on the same folder; at 100,000 entries also a
// folder of as many names on one 8.3 basis; and the peak memory.
#include "bench/bench_timer.h"
#include "bench/host_command.h"
#include "bench/listing_floor.h"
#include "entries/directory_reader.h"
#include "platform/dos/dos.h"
#include "platform/dos/name_cache.h"
#include "res/program_instance.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_directory_reader FOLDER ENTRIES\n");
        return 2;
    }
    int32_t expected = int32_t(std::strtol(argv[2], nullptr, 10));
    int runs = bench::RunsFor(expected);
    DosClearDrives();
    if (!DosMapDrive('C', argv[1], DRIVE_FIXED)) {
        std::fprintf(stderr, "bench_directory_reader: cannot map %s\n", argv[1]);
        return 1;
    }
    bool lsOk = true;
    double ls = bench::MedianMs([&] { lsOk = bench::Run({ "ls", "-l", argv[1] }) && lsOk; }, runs);

    EntryList list;
    const PanePath root = PanePath::Root('C');
    ReadContext context;
    context.module = res::ProgramInstance();
    static const char* const ORDERS[] = { "name", "type", "size" };
    double first = bench::MedianMs(
        [] { dos::NameCache::Instance().Clear(); }, [&] { ReadDirectory(context, &list, root); }, runs);
    // The goal is for large folders; a small one pays more of its fixed costs.
    const char* goal = expected >= 100000 ? "1.3" : "2";
    std::printf("ReadDirectory by name, folder new to the view\t%.2f\t%s\n", first, goal);
    double byName = 0;
    for (int16_t order = 0; order < 3; ++order) {
        context.sortOrder = SortOrder(order);
        // As a rescan finds the view after a change: names kept, file
        // information read again.
        double ms = bench::MedianMs(
            [] { dos::NameCache::Instance().DropInfo(); }, [&] { ReadDirectory(context, &list, root); }, runs);
        if (list.Count() != expected) {
            std::fprintf(stderr, "bench_directory_reader: listed %d entries, not %d\n", list.Count(), expected);
            return 1;
        }
        std::printf("ReadDirectory by %s, rescan\t%.2f\t%s\n", ORDERS[order], ms, goal);
        if (order == 0)
            byName = ms;
    }
    if (lsOk) {
        std::printf("ReadDirectory by name, new to the view, against ls -l\t%.2f\t0.5\t%.2f\n", first, ls);
        std::printf("ReadDirectory by name, rescan, against ls -l\t%.2f\t0.5\t%.2f\n", byName, ls);
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Memory: MiB against what is allowed, in the figure columns.
    double mib = double(usage.ru_maxrss) / 1024.0;
    double allowed = expected > 100000 ? 512 : 64;
    std::printf("ReadDirectory peak memory in MiB, against the MiB allowed\t%.1f\t1\t%.0f\n", mib, allowed);

    // Beside the fixture's 100,000 entries, a folder of as many whose names
    // all have one 8.3 basis: every tail contended, so each entry's birth
    // is asked for.
    std::string oneBasis = std::filesystem::path(argv[1]).parent_path() / "one-basis";
    if (expected == 100000 && std::filesystem::is_directory(oneBasis)) {
        size_t seen = 0;
        double floor = bench::ListingFloorMs(oneBasis, runs, &seen);
        if (!DosMapDrive('D', oneBasis, DRIVE_FIXED)) {
            std::fprintf(stderr, "bench_directory_reader: cannot map %s\n", oneBasis.c_str());
            return 1;
        }
        const PanePath d = PanePath::Root('D');
        double ms = bench::MedianMs(
            [] { dos::NameCache::Instance().Clear(); }, [&] { ReadDirectory(context, &list, d); }, runs);
        if (size_t(list.Count()) != seen) {
            std::fprintf(stderr, "bench_directory_reader: listed %d entries, not %zu\n", list.Count(), seen);
            return 1;
        }
        std::printf("ReadDirectory, new, 100,000 names on one basis\t%.2f\t2\t%.2f\n", ms, floor);
    }
    return 0;
}

// bench_dos_listing FOLDER ENTRIES: a folder read as the program's reader
// reads it, a folder pass and a file pass of FindFirst/FindNext with the
// mask 0x37, first when the folder is new to the view and then as a rescan;
// and "tarvolin-dos dir" of the folder as a whole process.
#include "bench/bench_timer.h"
#include "bench/host_command.h"
#include "platform/dos/dos.h"
#include "platform/dos/name_cache.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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
    int runs = bench::RunsFor(long(expected));
    DosClearDrives();
    if (!DosMapDrive('C', argv[1], DRIVE_FIXED)) {
        std::fprintf(stderr, "bench_dos_listing: cannot map %s\n", argv[1]);
        return 1;
    }
    size_t seen = 0;
    // Forgetting the last run's mapping is no part of reading the folder.
    double first
        = bench::MedianMs([] { dos::NameCache::Instance().Clear(); }, [&] { seen = ReadLikeTheProgram(); }, runs);
    double rescan
        = bench::MedianMs([] { dos::NameCache::Instance().DropInfo(); }, [&] { seen = ReadLikeTheProgram(); }, runs);
    if (seen != expected) {
        std::fprintf(stderr, "bench_dos_listing: saw %zu entries, not %zu\n", seen, expected);
        return 1;
    }
    std::printf("dos listing, two passes, folder new to the view\t%.2f\t2\n", first);
    std::printf("dos listing, two passes, rescan\t%.2f\t2\n", rescan);

    // The tool beside the benchmarks, with a drive table of its own.
    namespace fs = std::filesystem;
    fs::path tool = fs::path(argv[0]).parent_path().parent_path() / "tarvolin-dos";
    fs::path config = fs::temp_directory_path() / ("tarvolin-dos-bench-" + std::to_string(::getpid()));
    fs::create_directories(config / "tarvolin");
    std::ofstream(config / "tarvolin" / "drives.ini") << "[drives]\nC = " << argv[1] << "\n";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    bool ok = true;
    double dir = bench::MedianMs([&] { ok = bench::Run({ tool.string(), "dir", "C:\\" }) && ok; }, runs);
    fs::remove_all(config);
    if (!ok) {
        std::fprintf(stderr, "bench_dos_listing: %s dir failed\n", tool.c_str());
        return 1;
    }
    // Below 100,000 entries the start of the process weighs more than the folder.
    std::printf("tarvolin-dos dir, whole process\t%.2f\t%s\n", dir, expected >= 100000 ? "1.5" : "-");
    return 0;
}

// bench_directory_reader FOLDER ENTRIES: ReadDirectory into a pane's list in
// each sort order, through the DOS view over the folder, with the program's
// own icons, beside "ls -l" on the same folder; and the peak memory.
#include "bench/bench_timer.h"
#include "pane/directory_reader.h"
#include "platform/dos/dos.h"
#include "platform/dos/name_cache.h"
#include "res/program_instance.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// One "ls -l FOLDER" with its output thrown away; started directly, no shell.
void RunLs(const char* folder)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char ls[] = "ls";
    char dashL[] = "-l";
    std::string path(folder);
    char* argv[] = { ls, dashL, path.data(), nullptr };
    pid_t pid;
    if (posix_spawnp(&pid, "ls", &actions, nullptr, argv, environ) == 0) {
        int status;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_directory_reader FOLDER ENTRIES\n");
        return 2;
    }
    int32_t expected = int32_t(std::strtol(argv[2], nullptr, 10));
    DosClearDrives();
    if (!DosMapDrive('C', argv[1], DRIVE_FIXED)) {
        std::fprintf(stderr, "bench_directory_reader: cannot map %s\n", argv[1]);
        return 1;
    }
    double ls = bench::MedianMs([&] { RunLs(argv[1]); });

    EntryList list;
    ReadContext context;
    context.module = res::ProgramInstance();
    static const char* const ORDERS[] = { "name", "type", "size" };
    double first = bench::MedianMs([&] {
        dos::NameCache::Instance().Clear();
        ReadDirectory(context, &list, "C:\\*.*");
    });
    std::printf(
        "ReadDirectory by name, folder new to the view (ls -l %.0f ms: x%.2f)\t%.2f\t2\n", ls, first / ls, first);
    for (int16_t order = 0; order < 3; ++order) {
        context.sortOrder = order;
        // As a rescan finds the view after a change: names kept, file
        // information read again.
        double ms = bench::MedianMs([&] {
            dos::NameCache::Instance().DropInfo();
            ReadDirectory(context, &list, "C:\\*.*");
        });
        if (list.Count() != expected) {
            std::fprintf(stderr, "bench_directory_reader: listed %d entries, not %d\n", list.Count(), expected);
            return 1;
        }
        std::printf("ReadDirectory by %s, rescan (ls -l %.0f ms: x%.2f)\t%.2f\t2\n", ORDERS[order], ls, ms / ls, ms);
    }
    std::printf("ls -l\t%.2f\t-\n", ls);
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    double mib = double(usage.ru_maxrss) / 1024.0;
    std::printf("ReadDirectory peak memory %.1f MiB (goal < 64 MiB%s)\t-\t-\n", mib, mib < 64 ? "" : ", OVER");
    return 0;
}

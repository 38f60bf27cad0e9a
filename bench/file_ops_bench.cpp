// bench_file_ops ROOT: the file operations over ROOT/ops (made by
// bench_fixture), each beside the host command that does the same work,
// timed in turns in one run: a 2 GiB file copied (dd bs=65534, cp), a tree
// of 20,000 files copied (cp -r --preserve=mode,timestamps), counted (du -s),
// deleted (rm -rf) and moved within one drive (cp -a then rm -rf, mv, and
// the move's own steps on bare host calls), the system calls per file of
// the tree's copy and move beside cp -a's (strace -c -f), and the most
// bytes the copies held through DosAlloc. C: is ROOT/ops, D: the work
// folder beside the fixture. Prints
// "label<TAB>entries<TAB>ms<TAB>floor ms<TAB>goal" lines. Figures named after
// ROOT (big, tree, count, delete, move, calls) are the only ones run, for
// profiling. "ROOT --traced copy|move|delete|none WORK" runs one step
// alone in the work folder WORK: the calls figure's run under strace, or a
// profiler's.
#include "bench/alloc_meter.h"
#include "bench/host_command.h"
#include "bench/host_disk.h"
#include "bench/host_move.h"
#include "bench/host_tree.h"
#include "bench/op_engine.h"
#include "fileops/op_worker.h"
#include "platform/dos/dos.h"
#include "platform/dos/name_cache.h"
#include "platform/win/user.h"
#include "tests/support/harness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int RUNS = 3; // after one warm-up
constexpr int UNLINK_RUNS = 5; // the delete and the move wait on the disk's unlinks, which vary most
constexpr long long BIG_SIZE = 2LL << 30;
constexpr unsigned long COPY_BUFFER = 65534;

std::string failures; // what the harness saw: any message box is one

struct TreeStats {
    long long files = 0;
    long long folders = 0;
    long long bytes = 0;
    bool operator==(const TreeStats&) const = default;
};

TreeStats* statsTarget = nullptr;

int CountEntry(const char*, const struct stat* st, int type, FTW*)
{
    if (type == FTW_D || type == FTW_DP)
        ++statsTarget->folders;
    else {
        ++statsTarget->files;
        statsTarget->bytes += st->st_size;
    }
    return 0;
}

// What a host folder holds, the folder itself not counted.
TreeStats Stats(const std::string& folder)
{
    TreeStats s;
    statsTarget = &s;
    nftw(folder.c_str(), CountEntry, 64, FTW_PHYS);
    if (s.folders > 0)
        --s.folders;
    return s;
}

double Millis(const std::function<bool()>& fn, bool* ok)
{
    auto start = std::chrono::steady_clock::now();
    bool done = fn();
    auto end = std::chrono::steady_clock::now();
    if (!done)
        *ok = false;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Contenders of one figure, timed in turns so that the cache and the disk
// treat them alike: each run sets up, then times each contender after its
// own setup. The first run warms up and is not kept. Every other run takes
// them in the reverse order, so none always follows the same neighbour on
// a disk whose speed drifts.
struct Contender {
    Contender(std::string what, std::function<void()> before, std::function<bool()> work, std::function<bool()> after)
        : name(std::move(what))
        , setup(std::move(before))
        , run(std::move(work))
        , check(std::move(after))
    {
    }
    std::string name;
    std::function<void()> setup;
    std::function<bool()> run;
    std::function<bool()> check; // after a run, outside the timing
    std::vector<double> times;
    bool ok = true;
    double Median()
    {
        std::sort(times.begin(), times.end());
        return times.empty() ? 0 : times[times.size() / 2];
    }
};

void Race(std::vector<Contender*> contenders, int runs = RUNS)
{
    for (int run = 0; run <= runs; ++run) {
        std::vector<Contender*> turn = contenders;
        if (run % 2)
            std::reverse(turn.begin(), turn.end());
        for (Contender* c : turn) {
            c->setup();
            sync();
            double ms = Millis(c->run, &c->ok);
            if (c->check && !c->check())
                c->ok = false;
            if (run > 0)
                c->times.push_back(ms);
        }
    }
    for (Contender* c : contenders)
        if (!c->ok)
            std::fprintf(stderr, "bench_file_ops: %s did not do its work%s%s\n", c->name.c_str(),
                failures.empty() ? "" : ": ", failures.c_str());
}

int status = 0;

void Row(const std::string& label, const char* entries, double ms, double floorMs, const char* goal)
{
    std::printf("%s\t%s\t%.1f\t%.1f\t%s\n", label.c_str(), entries, ms, floorMs, goal);
}

void Floor(Contender& c, const char* entries) { Row(c.name, entries, c.Median(), c.Median(), "-"); }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (argc > 2 && std::string(argv[2]) == "--traced" && argc != 5)) {
        std::fprintf(stderr, "usage: bench_file_ops ROOT [big|tree|count|delete|move|calls]...\n");
        return 2;
    }
    // One step under strace, in the work folder of the run that traces it.
    const bool traced = argc == 5 && std::string(argv[2]) == "--traced";
    auto wanted = [&](const char* figure) {
        if (argc == 2)
            return true;
        for (int i = 2; i < argc && !traced; ++i)
            if (std::string(argv[i]) == figure)
                return true;
        return false;
    };
    const std::string ops = std::string(argv[1]) + "/ops";
    const std::string big = ops + "/big.bin", tree = ops + "/tree";
    // A work folder of its own, so runs side by side never touch each other's.
    const std::string work = traced ? argv[4] : ops + "/work-" + std::to_string(getpid());
    const std::string out = work + "/out", victim = work + "/victim";
    if (!bench::Exists(ops + "/big.bin") || !bench::Exists(tree)) {
        std::fprintf(stderr, "bench_file_ops: no fixture in %s (run bench_fixture)\n", ops.c_str());
        return 1;
    }
    if (!traced) {
        bench::RemoveTree(work);
        mkdir(work.c_str(), 0755);
        mkdir((work + "/config").c_str(), 0755);
    }
    setenv("XDG_CONFIG_HOME", (work + "/config").c_str(), 1);
    setenv("HOME", work.c_str(), 1);
    DosClearDrives();
    DosMapDrive('C', ops, DRIVE_FIXED);
    DosMapDrive('D', work, DRIVE_FIXED);
    const TreeStats treeStats = traced ? TreeStats() : Stats(tree);

    support::Harness harness(1024, 768, [](const std::string& m) { failures += m + "; "; });
    HWND owner = bench::MakeOwner(harness);
    // Real time, so that a copy with its progress on pumps as it would.
    harness.Backend().FollowSteadyClock();
    bench::OpEngine engine(owner);
    if (traced) {
        std::string step = argv[3];
        bool ok = step == "copy" ? engine.CopyTree("TREE", "C:\\", "D:\\OUT\\")
            : step == "move"     ? engine.MoveTree("VICTIM", "D:\\", "D:\\OUT\\")
            : step == "delete"   ? engine.DeleteTree("VICTIM", "D:\\")
                                 : step == "none";
        return ok && failures.empty() ? 0 : 1;
    }

    // A fresh destination and a view that has not seen the folders yet.
    auto freshOut = [&] {
        bench::RemoveTree(out);
        mkdir(out.c_str(), 0755);
        dos::NameCache::Instance().Clear();
    };
    auto freshVictim = [&] {
        freshOut();
        bench::RemoveTree(victim);
        bench::Run({ "cp", "-a", tree, victim });
        dos::NameCache::Instance().Clear();
    };
    auto bigCopied = [&] {
        struct stat st;
        return stat((out + "/big.bin").c_str(), &st) == 0 && st.st_size == BIG_SIZE;
    };
    auto treeCopied = [&](const std::string& at) { return Stats(at) == treeStats; };
    size_t peak = 0;

    // The 2 GiB file.
    Contender dd { "dd bs=65534, 2 GiB file", freshOut,
        [&] {
            return bench::Run({ "dd", "if=" + big, "of=" + out + "/big.bin", "bs=65534", "status=none" });
        },
        bigCopied };
    Contender cp { "cp, 2 GiB file", freshOut, [&] { return bench::Run({ "cp", big, out + "/big.bin" }); }, bigCopied };
    Contender copyOne { "CopyOneFile, 2 GiB file", freshOut,
        [&] {
            bench::ResetAllocPeak();
            bool ok = engine.CopyFile("BIG.BIN", "C:\\", "D:\\OUT\\");
            peak = std::max(peak, bench::AllocPeak());
            return ok && failures.empty();
        },
        bigCopied };
    // The progress's cost is small beside the disk's noise: more turns.
    Contender copyPlain { "CopyOneFile without progress, 2 GiB file", freshOut,
        [&] { return engine.CopyFile("BIG.BIN", "C:\\", "D:\\OUT\\") && failures.empty(); }, bigCopied };
    Contender copyAlive { "CopyOneFile with progress and host events, 2 GiB file", freshOut,
        [&] {
            // A liveness check waits; only a copy that reads the host answers it.
            host::HeadlessBackend& host = harness.Backend();
            int answered = host.pingsAnswered;
            host.Ping();
            bool ok = engine.CopyFile("BIG.BIN", "C:\\", "D:\\OUT\\", true);
            return ok && failures.empty() && host.pingsAnswered > answered;
        },
        bigCopied };
    // The same on the operations' worker, the bench's thread serving it.
    Contender copyWorker { "CopyOneFile on the worker, 2 GiB file", freshOut,
        [&] {
            bool ok = false;
            bool ended = OpWorker::Run(owner, 'D', [&] { ok = engine.CopyFile("BIG.BIN", "C:\\", "D:\\OUT\\", true); });
            return ended && ok && failures.empty();
        },
        bigCopied };
    if (wanted("big")) {
        Race({ &dd, &cp, &copyOne });
        if (copyOne.ok && !bench::Run({ "cmp", "-s", big, out + "/big.bin" })) {
            std::fprintf(stderr, "bench_file_ops: the copy of the 2 GiB file differs from it\n");
            copyOne.ok = false;
        }
        Floor(dd, "2 GiB");
        Floor(cp, "2 GiB");
        Row("CopyOneFile, 2 GiB file, to dd bs=65534", "2 GiB", copyOne.Median(), dd.Median(), "1.1");
        Row("CopyOneFile, 2 GiB file, to cp", "2 GiB", copyOne.Median(), cp.Median(), "1.05");
        Race({ &copyAlive, &copyPlain }, 7);
        Floor(copyPlain, "2 GiB");
        Row("CopyOneFile with progress and host events, to without", "2 GiB", copyAlive.Median(), copyPlain.Median(),
            "1.02");
        Race({ &copyWorker, &copyAlive }, 7);
        Row("CopyOneFile on the worker, to without the worker", "2 GiB", copyWorker.Median(), copyAlive.Median(),
            "1.02");
    }

    // The tree: copied.
    Contender cpr { "cp -r --preserve=mode,timestamps, tree", freshOut,
        [&] {
            return bench::Run({ "cp", "-r", "--preserve=mode,timestamps", tree, out + "/tree" });
        },
        [&] { return treeCopied(out + "/tree"); } };
    Contender copyTree { "CopyTree, tree", freshOut,
        [&] {
            bench::ResetAllocPeak();
            bool ok = engine.CopyTree("TREE", "C:\\", "D:\\OUT\\");
            peak = std::max(peak, bench::AllocPeak());
            return ok && failures.empty();
        },
        [&] { return treeCopied(out + "/tree"); } };
    if (wanted("tree")) {
        Race({ &cpr, &copyTree });
        Floor(cpr, "20000");
        Row("CopyTree, tree, to cp -r --preserve=mode,timestamps", "20000", copyTree.Median(), cpr.Median(), "1.1");
    }

    // Counted.
    int64_t files = 0, folders = 0, bytes = 0;
    auto noCache = [] { dos::NameCache::Instance().Clear(); };
    Contender du { "du -s, tree", noCache, [&] { return bench::Run({ "du", "-s", tree }); }, nullptr };
    Contender count { "CountTree, tree", noCache,
        [&] { return engine.CountTree("TREE", "C:\\*.*", &files, &folders, &bytes); },
        [&] { return files == treeStats.files && folders == treeStats.folders && bytes == treeStats.bytes; } };
    if (wanted("count")) {
        Race({ &du, &count });
        Floor(du, "20000");
        Row("CountTree, tree, to du -s", "20000", count.Median(), du.Median(), "1.2");
    }

    // Deleted.
    auto victimGone = [&] { return !bench::Exists(victim); };
    Contender rm { "rm -rf, tree", freshVictim, [&] { return bench::Run({ "rm", "-rf", victim }); }, victimGone };
    Contender del { "DeleteTree, tree", freshVictim,
        [&] { return engine.DeleteTree("VICTIM", "D:\\") && failures.empty(); }, victimGone };
    if (wanted("delete")) {
        Race({ &rm, &del }, UNLINK_RUNS);
        Floor(rm, "20000");
        Row("DeleteTree, tree, to rm -rf", "20000", del.Median(), rm.Median(), "1.05");
    }

    // Moved within one drive.
    auto moved = [&] { return !bench::Exists(victim) && treeCopied(out + "/victim"); };
    Contender cpRm { "cp -a then rm -rf, tree", freshVictim,
        [&] {
            return bench::Run({ "cp", "-a", victim, out + "/victim" }) && bench::Run({ "rm", "-rf", victim });
        },
        moved };
    Contender mv { "mv, tree", freshVictim, [&] { return bench::Run({ "mv", victim, out + "/victim" }); }, moved };
    Contender hostMove { "the move's own steps on host calls, tree", freshVictim,
        [&] { return bench::HostMove(victim, out + "/victim"); }, moved };
    Contender move { "move, tree", freshVictim,
        [&] { return engine.MoveTree("VICTIM", "D:\\", "D:\\OUT\\") && failures.empty(); }, moved };
    if (wanted("move")) {
        Race({ &cpRm, &mv, &hostMove, &move }, UNLINK_RUNS);
        Floor(cpRm, "20000");
        Floor(mv, "20000");
        Floor(hostMove, "20000");
        Row("move, tree, to its own steps on host calls", "20000", move.Median(), hostMove.Median(), "1.05");
        // Where each unlink waits for its discards, the disk decides the
        // figure more than the move does: shown, not judged.
        bench::HostDisk disk = bench::DiskOf(work);
        std::string against
            = "move, tree, to cp -a then rm -rf (" + disk.type + (disk.syncDiscards ? ", discard: not judged)" : ")");
        Row(against, "20000", move.Median(), cpRm.Median(), disk.syncDiscards ? "-" : "1.1");
        Row("move, tree, to mv", "20000", move.Median(), mv.Median(), "-");
    }

    // The system calls per file, each step run once under strace in a
    // process of its own; what a run makes before and after its step (an
    // empty folder's copy for cp, a run without the step for the program)
    // is taken off.
    if (wanted("calls")) {
        char self[4096] = {};
        ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        auto ours = [&](const char* step) {
            return bench::CountCalls({ std::string(self, size_t(n > 0 ? n : 0)), argv[1], "--traced", step, work });
        };
        const std::string empty = work + "/empty";
        mkdir(empty.c_str(), 0755);
        freshOut();
        long long cpBase = bench::CountCalls({ "cp", "-a", empty, out + "/empty" });
        long long rmBase = bench::CountCalls({ "rm", "-rf", out + "/empty" });
        long long ourBase = ours("none");
        freshOut();
        long long cpCalls = bench::CountCalls({ "cp", "-a", tree, out + "/tree" });
        bool ok = treeCopied(out + "/tree");
        freshOut();
        long long copyCalls = ours("copy");
        ok = ok && treeCopied(out + "/tree");
        freshVictim();
        long long cpRmCalls = bench::CountCalls({ "cp", "-a", victim, out + "/victim" });
        cpRmCalls = cpRmCalls < 0 ? -1 : cpRmCalls - cpBase + bench::CountCalls({ "rm", "-rf", victim });
        ok = ok && moved();
        freshVictim();
        long long moveCalls = ours("move");
        ok = ok && moved();
        const long long all[] = { cpBase, rmBase, ourBase, cpCalls, copyCalls, cpRmCalls, moveCalls };
        if (!ok || std::any_of(std::begin(all), std::end(all), [](long long c) { return c < 0; })) {
            std::fprintf(stderr, "bench_file_ops: the system calls could not be counted (strace)\n");
            status = 1;
        } else {
            double files = double(treeStats.files);
            Row("system calls per file, cp -a, tree", "20000", double(cpCalls - cpBase) / files,
                double(cpCalls - cpBase) / files, "-");
            Row("system calls per file, CopyTree, to cp -a", "20000", double(copyCalls - ourBase) / files,
                double(cpCalls - cpBase) / files, "1");
            Row("system calls per file, move, to cp -a then rm -rf", "20000", double(moveCalls - ourBase) / files,
                double(cpRmCalls - rmBase) / files, "1");
        }
    }

    if (wanted("big") || wanted("tree")) {
        char label[160];
        std::snprintf(label, sizeof label, "copies: most bytes held through DosAlloc, %zu (goal %lu: %s)", peak,
            COPY_BUFFER, peak <= COPY_BUFFER ? "ok" : "OVER");
        std::printf("%s\t2 GiB + 20000\t-\t-\t-\n", label);
    }
    for (Contender* c : { &dd, &cp, &copyOne, &copyPlain, &copyAlive, &cpr, &copyTree, &du, &count, &rm, &del, &cpRm,
             &mv, &hostMove, &move })
        status |= c->ok ? 0 : 1;
    status |= peak <= COPY_BUFFER || !(wanted("big") || wanted("tree")) ? 0 : 1;
    bench::RemoveTree(work);
    return status;
}

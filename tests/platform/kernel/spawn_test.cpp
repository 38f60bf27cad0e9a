// The one test that really starts processes: a script whose name is full
// of shell metacharacters, and a program the host refuses.
#include "platform/base/constants.h"
#include "platform/kernel/kernel.h"
#include "tests/platform/kernel/kernel_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

bool NoChildren()
{
    errno = 0;
    return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

} // namespace

TEST(WinExecStart, RunsTheScriptAsItselfAndLeavesNothingBehind)
{
    KernelWorld w;
    ASSERT_TRUE(NoChildren());
    std::string readme = w.WriteFile("c/docs/readme.txt", "hello");
    // The script reports its folder and arguments, then renames its report
    // into place so the test never reads half of it.
    std::string script = w.WriteFile("c/tools/a;b$(touch x)'\"&|.sh",
        "#!/bin/sh\nPATH=/usr/bin:/bin\n{ pwd; printf '%s\\n' \"$0\" \"$@\"; } > report.tmp && mv report.tmp "
        "report.txt\n",
        0755);
    std::string cmd = w.Dos(script) + " C:\\DOCS\\README.TXT $(touch y) ;touch z";
    UINT result = WinExec(cmd.c_str(), SW_SHOWNORMAL);
    EXPECT_GT(result, 31);
    // The started program is not our child: nothing to reap, no zombie.
    EXPECT_TRUE(NoChildren());

    std::string report = w.Host("c/work/report.txt");
    for (int i = 0; i < 500 && !fs::exists(report); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(report)) << "the script did not run";
    std::ifstream in(report);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string> { w.Host("c/work"), script, readme, "$(touch", "y)", ";touch", "z" }));
    for (const char* name : { "x", "y", "z" }) {
        EXPECT_FALSE(fs::exists(w.Host("c/work/") + name)) << name;
        EXPECT_FALSE(fs::exists(w.Host("c/tools/") + name)) << name;
        EXPECT_FALSE(fs::exists(fs::current_path() / name)) << name;
    }

    // A program file with the execute bit that the host cannot run fails
    // cleanly: an error value, and no process left.
    w.WriteFile("c/tools/game.exe", std::string("MZ\x90\0", 4), 0755);
    EXPECT_EQ(WinExec("C:\\TOOLS\\GAME.EXE", SW_SHOWNORMAL), WINEXEC_BAD_FORMAT);
    EXPECT_TRUE(NoChildren());
}

TEST(WinExecStart, ClosedStandardStreamsBecomeNullAndFailuresStillShow)
{
    KernelWorld w;
    std::string script = w.WriteFile("c/tools/fds.sh",
        "#!/bin/sh\nPATH=/usr/bin:/bin\no=$(readlink /proc/$$/fd/1); i=$(readlink /proc/$$/fd/0)\n"
        "printf '%s\\n' \"$o\" \"$i\" > fds.tmp && mv fds.tmp fds.txt\n",
        0755);
    kernel::ExecPlan plan;
    plan.argv = { script };
    plan.cwd = w.Host("c/work");
    kernel::ExecPlan missing;
    missing.argv = { w.Host("c/tools/none") };
    // A process started without stdin and stdout, as a desktop launcher may leave it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(0);
        close(1);
        bool started = kernel::SpawnDetached(plan) == WINEXEC_STARTED;
        bool refused = kernel::SpawnDetached(missing) == WINEXEC_FILE_NOT_FOUND;
        _exit((started ? 0 : 1) | (refused ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not started, 2: the failure passed for a start";

    std::string report = w.Host("c/work/fds.txt");
    for (int i = 0; i < 500 && !fs::exists(report); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(report)) << "the script did not run";
    std::ifstream in(report);
    std::string out, in0;
    std::getline(in, out);
    std::getline(in, in0);
    EXPECT_EQ(out, "/dev/null");
    EXPECT_EQ(in0, "/dev/null");
}

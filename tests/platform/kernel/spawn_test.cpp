// The one test that really starts processes: a script whose name is full
// of shell metacharacters, and a program the host refuses.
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

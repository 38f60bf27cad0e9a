/*
 * Starts a host program directly by posix_spawnp and waits for it, judging it by its exit status
 * alone. Counting system calls goes the same way with strace put before the command, then takes
 * the total from the report strace wrote to a temporary file.
 */
#include "bench/host_command.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

bool Run(const std::vector<std::string>& argv)
{
    std::vector<std::string> args(argv);
    std::vector<char*> pointers;
    // The pointers lead into the strings of args, so args must stay unchanged until the spawn.
    for (std::string& a : args)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    bool started = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started || waitpid(pid, &status, 0) != pid)
        return false;
    // Death by a signal is no exit, so it counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

long long CountCalls(const std::vector<std::string>& argv)
{
    char report[] = "/tmp/tarvolin-calls-XXXXXX";
    int fd = mkstemp(report);
    if (fd < 0)
        return -1;
    close(fd);
    std::vector<std::string> traced { "strace", "-f", "-c", "-o", report, "--" };
    traced.insert(traced.end(), argv.begin(), argv.end());
    long long calls = -1;
    if (Run(traced)) {
        // The summary's last line: "100.00 seconds usecs/call calls [errors] total".
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::vector<std::string> words;
            for (std::string w; fields >> w;)
                words.push_back(w);
            // The errors column may be absent, giving 5 words or 6, but calls is words[3] either
            // way: "100.00 0.01 2 450 7 total" gives 450.
            if (words.size() >= 5 && words.back() == "total")
                calls = std::atoll(words[3].c_str());
        }
    }
    unlink(report);
    return calls;
}

} // namespace bench

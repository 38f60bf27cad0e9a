/*
 * Runs a host command, looked up through PATH, with its standard output discarded, and blocks
 * until it ends.
 */
#include "bench/host_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace bench {

bool Run(std::initializer_list<std::string> argv)
{
    std::vector<std::string> args(argv);
    std::vector<char*> pointers;
    // These pointers aim into the strings of args, which must stay unchanged until the spawn
    // returns.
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
    // A command killed by a signal counts as failed, as does a nonzero exit status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace bench

// Starting a planned program: fork, a new session, fork again so the
// program is nobody's child here and leaves no zombie, then execve with the
// argument vector. A pipe closed on exec tells the caller whether the exec
// itself worked.
#include "platform/kernel/kernel.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace kernel {

namespace {

    SpawnHook& Hook()
    {
        static SpawnHook hook;
        return hook;
    }

    UINT ErrorFromErrno(int e)
    {
        switch (e) {
        case ENOENT:
            return WINEXEC_FILE_NOT_FOUND;
        case ENOTDIR:
            return WINEXEC_PATH_NOT_FOUND;
        case ENOMEM:
        case EAGAIN:
            return WINEXEC_NO_MEMORY;
        case EACCES:
        case EPERM:
            return 5;
        default:
            return WINEXEC_BAD_FORMAT;
        }
    }

    // Runs in the grandchild, between fork and exec: async-signal-safe calls only.
    [[noreturn]] void RunChild(char* const* argv, const char* cwd, int report)
    {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction dfl = {};
        dfl.sa_handler = SIG_DFL;
        for (int sig : { SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM })
            sigaction(sig, &dfl, nullptr);
        // With standard streams closed here the pipe may sit on 1 or 2: lift it
        // above them, then give every closed one /dev/null, so the program's
        // first file never becomes its output. Stdin is never ours.
        if (report < 3) {
            int lifted = fcntl(report, F_DUPFD_CLOEXEC, 3);
            if (lifted < 0)
                _exit(127);
            close(report);
            report = lifted;
        }
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            if (null != 0)
                dup2(null, 0);
            for (int fd = 1; fd <= 2; fd++)
                if (fd != null && fcntl(fd, F_GETFD) < 0)
                    dup2(null, fd);
            if (null > 2)
                close(null);
        }
        // Keep only stdin, stdout, stderr and the report pipe (moved to 3).
        if (report != 3) {
            dup2(report, 3);
            report = 3;
        }
        fcntl(report, F_SETFD, FD_CLOEXEC);
        close_range(4, ~0U, 0);
        int e = 0;
        if (cwd[0] && chdir(cwd) != 0)
            e = errno;
        if (!e) {
            execve(argv[0], argv, environ);
            e = errno;
        }
        ssize_t ignored = write(report, &e, sizeof e);
        (void)ignored;
        _exit(127);
    }

} // namespace

UINT SpawnDetached(const ExecPlan& plan, int* hostError)
{
    if (plan.error)
        return plan.error;
    if (plan.argv.empty() || plan.argv[0].empty())
        return WINEXEC_FILE_NOT_FOUND;
    // Everything the child needs is built before the fork.
    std::vector<char*> argv;
    for (const std::string& a : plan.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const char* cwd = plan.cwd.c_str();

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return WINEXEC_NO_MEMORY;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return WINEXEC_NO_MEMORY;
    }
    if (child == 0) {
        close(fds[0]);
        setsid();
        pid_t grandchild = fork();
        if (grandchild < 0) {
            int e = errno;
            ssize_t ignored = write(fds[1], &e, sizeof e);
            (void)ignored;
            _exit(1);
        }
        if (grandchild > 0)
            _exit(0);
        RunChild(argv.data(), cwd, fds[1]);
    }
    close(fds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    int e = 0;
    ssize_t n;
    do
        n = read(fds[0], &e, sizeof e);
    while (n < 0 && errno == EINTR);
    close(fds[0]);
    if (n == ssize_t(sizeof e)) {
        if (hostError)
            *hostError = e;
        return ErrorFromErrno(e);
    }
    return WINEXEC_STARTED;
}

void SetSpawnHook(SpawnHook hook) { Hook() = std::move(hook); }

} // namespace kernel

UINT WinExec(LPCSTR cmdLine, UINT show)
{
    kernel::ExecPlan plan = kernel::PlanExec(cmdLine);
    if (plan.error) {
        std::fprintf(stderr, "tarvolin: %s\n", plan.why.c_str());
        return plan.error;
    }
    if (kernel::Hook())
        return kernel::Hook()(plan);
    int hostError = 0;
    UINT result = kernel::SpawnDetached(plan, &hostError);
    if (result <= 31)
        std::fprintf(stderr, "tarvolin: %s did not start: %s\n", plan.argv.empty() ? "" : plan.argv[0].c_str(),
            hostError ? std::strerror(hostError) : "the host refused");
    return result;
}

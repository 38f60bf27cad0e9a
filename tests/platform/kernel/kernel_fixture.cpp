/*
 * Builds the temporary folder tree the kernel tests run in, and points the process's PATH and the
 * DOS current directory into it. The file helpers take paths relative to that root, while Dos
 * turns a full host path back into a DOS one and throws if there is none.
 */
#include "tests/platform/kernel/kernel_fixture.h"

#include "platform/dos/dos.h"
#include "platform/kernel/kernel.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

KernelWorld::KernelWorld()
    : root(drives.Base())
{
    for (const char* dir : { "c/work", "c/tools", "c/docs", "bin" })
        fs::create_directories(Host(dir));
    setenv("PATH", Host("bin").c_str(), 1);
    unsetenv("VISUAL");
    DosChDir("C:\\WORK");
}

// A hook set by one test must not carry over into the next.
KernelWorld::~KernelWorld() { kernel::SetSpawnHook(nullptr); }

std::string KernelWorld::WriteFile(const std::string& relative, const std::string& text, int mode) const
{
    std::string path = Host(relative);
    std::ofstream(path, std::ios::binary) << text;
    // Set after writing, because a stream creates files without the execute bit that stubs need.
    chmod(path.c_str(), mode_t(mode));
    return path;
}

std::string KernelWorld::Stub(const std::string& name) const
{
    return WriteFile("bin/" + name, "#!/bin/sh\nexit 0\n", 0755);
}

void KernelWorld::WriteProgramsIni(const std::string& text) const
{
    fs::create_directories(Host("config/tarvolin"));
    WriteFile("config/tarvolin/programs.ini", text);
}

std::string KernelWorld::Dos(const std::string& hostPath) const
{
    std::string dos;
    if (!DosPathFromHost(hostPath, &dos))
        throw std::runtime_error("no DOS path for " + hostPath);
    return dos;
}

#include "tests/platform/kernel/kernel_fixture.h"

#include "platform/dos/dos.h"
#include "platform/kernel/kernel.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
void Save(const char* name, std::string* value, bool* had)
{
    const char* v = getenv(name);
    *had = v != nullptr;
    if (v)
        *value = v;
}
void Restore(const char* name, const std::string& value, bool had)
{
    if (had)
        setenv(name, value.c_str(), 1);
    else
        unsetenv(name);
}
}

KernelWorld::KernelWorld()
{
    char tmpl[] = "/tmp/tarvolin-kernel-XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp");
    root = fs::canonical(tmpl).string();
    for (const char* dir : { "c/work", "c/tools", "c/docs", "bin", "home" })
        fs::create_directories(Host(dir));
    savedPath = getenv("PATH") ? getenv("PATH") : "";
    Save("VISUAL", &savedVisual, &hadVisual);
    Save("XDG_CONFIG_HOME", &savedConfig, &hadConfig);
    Save("HOME", &savedHome, &hadHome);
    setenv("PATH", Host("bin").c_str(), 1);
    unsetenv("VISUAL");
    setenv("XDG_CONFIG_HOME", Host("config").c_str(), 1);
    setenv("HOME", Host("home").c_str(), 1);
    DosClearDrives();
    DosMapDrive('C', Host("c"), DRIVE_FIXED);
    DosSetDrive(3);
    DosChDir("C:\\WORK");
}

KernelWorld::~KernelWorld()
{
    kernel::SetSpawnHook(nullptr);
    DosClearDrives();
    setenv("PATH", savedPath.c_str(), 1);
    Restore("VISUAL", savedVisual, hadVisual);
    Restore("XDG_CONFIG_HOME", savedConfig, hadConfig);
    Restore("HOME", savedHome, hadHome);
    std::error_code ec;
    fs::remove_all(root, ec);
}

std::string KernelWorld::WriteFile(const std::string& relative, const std::string& text, int mode) const
{
    std::string path = Host(relative);
    std::ofstream(path, std::ios::binary) << text;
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

/*
 * Builds a throwaway folder tree, points the environment at it and maps C: onto its c folder. The
 * SavedEnv members are initialised before the constructor body, so they record the old values
 * before setenv replaces them; they restore them after the destructor body has unmapped the drives
 * and deleted the tree.
 */
#include "tests/support/temp_drives.h"

#include "platform/dos/dos.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace support {

TempDrives::TempDrives()
{
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvolin-test-XXXXXX";
    // mkdtemp fills in the X's in place, so pattern then names the real folder.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp " + pattern);
    // The canonical form, so host paths read back compare equal.
    base = fs::canonical(pattern).string();
    // mkdtemp creates the folder with mode 0700; this lets other users read and enter it.
    chmod(base.c_str(), 0755);
    fs::create_directories(Root());
    fs::create_directories(base + "/home");
    fs::create_directories(base + "/config");
    setenv("HOME", (base + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("TARVOLIN_MEDIA_DIR", MediaFolder().c_str(), 1);
    DosClearDrives();
    DosMapDrive('C', Root(), DRIVE_FIXED);
    // Drives count from 1 for A:, so 3 is C:.
    DosSetDrive(3);
}

TempDrives::~TempDrives()
{
    DosClearDrives();
    // Immutable and read-only entries left by a test must not keep it from
    // cleaning up; links are removed, never followed.
    std::string command
        = "chattr -R -i '" + base + "' 2>/dev/null; chmod -R u+rwx '" + base + "' 2>/dev/null; rm -rf '" + base + "'";
    if (system(command.c_str()) != 0) { }
}

std::string TempDrives::Root(char letter) const
{
    return base + "/" + char(std::tolower(static_cast<unsigned char>(letter)));
}

bool TempDrives::Map(char letter, int type) const
{
    fs::create_directories(Root(letter));
    return DosMapDrive(letter, Root(letter), type);
}

void TempDrives::MakeFile(const std::string& relative, const std::string& content) const
{
    fs::create_directories(fs::path(Host(relative)).parent_path());
    // Opening truncates, so an existing file loses its old content.
    std::ofstream out(Host(relative), std::ios::binary);
    out << content;
}

void TempDrives::MakeFolder(const std::string& relative) const { fs::create_directories(Host(relative)); }

} // namespace support

// Temporary folders as drives. A fresh folder (Base) holds one host folder
// per drive, named by its letter (c/ for C:), home/ as HOME and config/ as
// XDG_CONFIG_HOME. C: is a fixed disk and the current drive. The destructor unmaps every drive, restores HOME and
// XDG_CONFIG_HOME and removes the folder, read-only and immutable entries
// too, so a test that fails halfway leaves nothing behind. Removable media
// are looked for in media/, which only a test that mounts one makes.
#pragma once

#include "tests/support/saved_env.h"

#include <string>

namespace support {

class TempDrives {
public:
    TempDrives();
    ~TempDrives();
    TempDrives(const TempDrives&) = delete;
    TempDrives& operator=(const TempDrives&) = delete;

    const std::string& Base() const { return base; }
    // The host folder of a drive (made or not).
    std::string Root(char letter = 'C') const;
    // A host path inside C:.
    std::string Host(const std::string& relative) const { return Root() + "/" + relative; }
    // The program's settings folder, config/tarvolin (not made here: the
    // program makes it when it is missing).
    std::string ConfigFolder() const { return base + "/config/tarvolin"; }
    // Where removable media are looked for (TARVOLIN_MEDIA_DIR).
    std::string MediaFolder() const { return base + "/media"; }

    // Maps a drive of the given type (DRIVE_FIXED, DRIVE_REMOVABLE ...) on
    // its folder, made when missing.
    bool Map(char letter, int type) const;

    // Files and folders inside C:, their parent folders made as needed.
    void MakeFile(const std::string& relative, const std::string& content = "") const;
    void MakeFolder(const std::string& relative) const;

private:
    SavedEnv home { "HOME" };
    SavedEnv config { "XDG_CONFIG_HOME" };
    SavedEnv media { "TARVOLIN_MEDIA_DIR" };
    std::string base;
};

} // namespace support

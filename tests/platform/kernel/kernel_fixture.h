// A temporary world for the kernel services: drive C on a temp folder with
// WORK, TOOLS and DOCS, a private configuration folder, a PATH of stubs.
#pragma once

#include "tests/support/temp_drives.h"

#include <string>

class KernelWorld {
public:
    KernelWorld();
    ~KernelWorld();

    std::string Host(const std::string& relative) const { return root + "/" + relative; }
    // Writes a host file (mode as given) and returns its path.
    std::string WriteFile(const std::string& relative, const std::string& text, int mode = 0644) const;
    // A stub program in the PATH folder.
    std::string Stub(const std::string& name) const;
    void WriteProgramsIni(const std::string& text) const;
    // The DOS path of a host path on drive C.
    std::string Dos(const std::string& hostPath) const;

    support::TempDrives drives; // before root, which is its folder
    std::string root; // drives.Base(): c/ is drive C:, bin/ the PATH

private:
    support::SavedEnv path { "PATH" };
    support::SavedEnv visual { "VISUAL" };
};

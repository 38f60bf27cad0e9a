// Temporary drives for the DOS view's tests: a temp folder mapped as C:,
// HOME and XDG_CONFIG_HOME inside it, and helpers for what root cannot
// see directly (an unprivileged child, a private mount).
#pragma once

#include <functional>
#include <string>

namespace dostest {

class TempDrive {
public:
    TempDrive();
    ~TempDrive();
    const std::string& Root() const { return root; } // the folder of C:
    const std::string& Base() const { return base; }
    std::string Host(const std::string& relative) const { return root + "/" + relative; }
    void MakeFile(const std::string& relative, const std::string& content = "") const;
    void MakeFolder(const std::string& relative) const;

private:
    std::string base;
    std::string root;
};

// A host file's whole content ("" when unreadable), and whether an entry
// (a dangling link too) is there.
std::string Read(const std::string& hostPath);
bool Exists(const std::string& hostPath);

// Runs fn as the unprivileged user 65534 in a child process (or right here
// when not root) and returns what it returns; -100 when that cannot be done.
int AsNobody(const std::function<int()>& fn);
// Mounts a file system of its own over dir, private to this test process.
bool PrivateMount(const std::string& dir, const char* type, const char* options);
void Unmount(const std::string& dir);
// Whether the folder's file system keeps user extended attributes.
bool HasUserXattr(const std::string& dir);

} // namespace dostest

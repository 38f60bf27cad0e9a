// An environment variable as it was, put back (or unset again) when the
// holder goes, so a test's settings do not leak into the next one.
#pragma once

#include <cstdlib>
#include <string>

namespace support {

class SavedEnv {
public:
    explicit SavedEnv(const char* name)
        : name(name)
    {
        const char* v = getenv(name);
        had = v != nullptr;
        if (v)
            value = v;
    }
    ~SavedEnv()
    {
        if (had)
            setenv(name.c_str(), value.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    SavedEnv(const SavedEnv&) = delete;
    SavedEnv& operator=(const SavedEnv&) = delete;

private:
    std::string name;
    std::string value;
    bool had = false;
};

} // namespace support

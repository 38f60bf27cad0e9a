// The destination folder of a walk, held open for the files made in it
// (DosOpenFolder); -1 when it could not be held, and the files then go by
// their paths.
#pragma once

#include "platform/dos/dos.h"

class HeldFolder {
public:
    explicit HeldFolder(LPCSTR path)
        : handle(DosOpenFolder(path))
    {
    }
    ~HeldFolder()
    {
        if (handle >= 0)
            DosCloseFolder(handle);
    }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    int Handle() const { return handle; }

private:
    int handle;
};

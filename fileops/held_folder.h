// A folder of a walk held open for as long as the walk is in it, and
// closed as it leaves, also when it stops early: by its path (the walk's
// first folder), from the entry its parent's search found, or as made by
// a copy. Invalid (Handle() -1) when it could not be held; DosErrno() then
// tells why.
#pragma once

#include "platform/dos/dos.h"

#include <utility>

class HeldFolder {
public:
    explicit HeldFolder(LPCSTR path)
        : handle(DosOpenFolder(path))
    {
    }
    // Adopts a handle of the DOS view's (or -1).
    static HeldFolder Adopt(int handle) { return HeldFolder(handle, 0); }
    // Stands for a folder another holds (WalkRoots): never closed here.
    static HeldFolder Borrow(int handle)
    {
        HeldFolder folder(handle, 0);
        folder.owned = false;
        return folder;
    }
    static HeldFolder Found(const FindData& entry, int flags = 0)
    {
        return HeldFolder(DosOpenFoundFolder(&entry, flags), 0);
    }
    ~HeldFolder() { Close(); }
    HeldFolder(HeldFolder&& other) noexcept
        : handle(std::exchange(other.handle, -1))
        , owned(other.owned)
    {
    }
    HeldFolder& operator=(HeldFolder&& other) noexcept
    {
        if (this != &other) {
            Close();
            handle = std::exchange(other.handle, -1);
            owned = other.owned;
        }
        return *this;
    }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    int Handle() const { return handle; }
    bool Valid() const { return handle >= 0; }
    void Close()
    {
        if (handle >= 0 && owned)
            DosCloseFolder(handle);
        handle = -1;
    }

private:
    HeldFolder(int h, int)
        : handle(h)
    {
    }
    int handle;
    bool owned = true;
};

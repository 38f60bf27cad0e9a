/*
 * Keeps the last DOS error number and translates host errno values into DOS ones, so a failing
 * call can record its error and return -1 in one statement.
 */
#include "platform/dos/dos_error.h"

#include "platform/dos/dos.h"

#include <cerrno>

namespace {
int lastError = DOSERR_NONE;
}

int DosErrno() { return lastError; }

namespace dos {

int Fail(int dosError)
{
    lastError = dosError;
    return -1;
}

int FromHost(int hostErrno)
{
    switch (hostErrno) {
    case 0:
        return DOSERR_NONE;
    case ENOENT:
        // ENOENT does not tell a missing folder on the way from a missing last part: both give 2.
        return DOSERR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP:
        return DOSERR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
        return DOSERR_TOO_MANY_OPEN;
    case ENOMEM:
        return DOSERR_NO_MEMORY;
    case EEXIST:
        return DOSERR_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DOSERR_DISK_FULL;
    case ENAMETOOLONG:
        return DOSERR_PATH_TOO_LONG;
    case EXDEV:
        return DOSERR_NOT_SAME_DEVICE;
    case EBADF:
        return DOSERR_INVALID_HANDLE;
    default: // EACCES, EPERM, EROFS, ENOTEMPTY, EBUSY, EISDIR and the rest
        return DOSERR_ACCESS_DENIED;
    }
}

// Reads errno as it stands, so call it before anything else, even a close, can change it.
int FailHost() { return Fail(FromHost(errno)); }

void ClearError() { lastError = DOSERR_NONE; }

} // namespace dos

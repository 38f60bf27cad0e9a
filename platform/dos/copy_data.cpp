// The data of a copy between two open handles. The host's copy inside the
// kernel holds no buffer, and on file systems that share extents makes a
// reflinked copy; the caller's buffer serves where the host refuses it.
// Holes are found only in a file that has fewer blocks than its size asks
// for, so a plain file costs no seeks.
#include "platform/dos/copy_data.h"

#include "platform/dos/dos.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/host_ops.h"
#include "platform/dos/host_step_hook.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>
#include <unistd.h>

namespace dos {

namespace {

    KernelCopy& Kernel()
    {
        static KernelCopy copy;
        return copy;
    }

    ssize_t CopyInKernel(int in, off_t* inAt, int out, off_t* outAt, size_t count)
    {
        if (Kernel())
            return Kernel()(in, inAt, out, outAt, count);
        return copy_file_range(in, inAt, out, outAt, count, 0);
    }

    // Errors that end the copy: the destination cannot take the data. Any
    // other error of the kernel copy sends the rest through the buffer,
    // which tells a failed read from a failed write.
    bool DestinationFull(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

    // The last pair of devices between which the host refused to copy at
    // all (EXDEV, ENOSYS, EOPNOTSUPP): not asked again for every file.
    struct Refusal {
        bool known = false;
        dev_t from = 0, to = 0;
    };
    Refusal refusal;

    bool RefusesEveryFile(int err) { return err == EXDEV || err == ENOSYS || err == EOPNOTSUPP || err == ENOTSUP; }

    class DataCopy {
    public:
        DataCopy(OpenFile& source, OpenFile& dest, void* room, unsigned long roomSize, const DosCopyProgress& told)
            : in(source)
            , out(dest)
            , buffer(static_cast<char*>(room))
            , bufferSize(roomSize)
            , copied(told)
        {
            inKernel = !(refusal.known && refusal.from == in.st.st_dev && refusal.to == out.st.st_dev);
        }

        // Copies [from, to), or up to the source's end should it come first
        // (*ended is then set). False once the copy failed or was stopped.
        bool Stretch(off_t from, off_t to, bool* ended)
        {
            off_t at = from;
            while (at < to) {
                size_t want = size_t(std::min<off_t>(to - at, inKernel ? off_t(DOS_COPY_STEP) : off_t(bufferSize)));
                long got = inKernel ? KernelStep(at, want) : BufferStep(at, want);
                if (got < 0)
                    return false;
                if (got == 0) {
                    if (inKernel) {
                        // Some file systems answer nothing for data they
                        // hold: the buffer tells whether the source ended.
                        inKernel = false;
                        continue;
                    }
                    *ended = true;
                    reached = std::max(reached, at);
                    return true;
                }
                at += got;
                reached = std::max(reached, at);
                if (copied && !copied(got))
                    return Stop();
            }
            return true;
        }

        // For a source whose size the host does not tell: read to its end.
        void ThroughBuffer() { inKernel = false; }

        // A hole passed counts as copied for the progress.
        bool Passed(off_t bytes)
        {
            while (bytes > 0) {
                long n = long(std::min<off_t>(bytes, LONG_MAX));
                if (copied && !copied(n))
                    return Stop();
                bytes -= n;
            }
            return true;
        }

        DosCopyEnd end = DosCopyEnd::Done;
        off_t reached = 0; // the end of the data written

    private:
        bool Stop()
        {
            end = DosCopyEnd::Stopped;
            ClearError();
            return false;
        }

        // The checks before a step: a read fault, a medium taken out.
        bool MayRead()
        {
            BeforeHostStep(HostStep::Read, nullptr);
            if (int fault = HostFault(HostStep::Read, in.hostPath)) {
                end = DosCopyEnd::ReadFailed;
                errno = fault;
                FailHost();
                return false;
            }
            return true;
        }
        bool MayWrite()
        {
            BeforeHostStep(HostStep::Write, nullptr);
            if (DriveTable::Instance().OnVanishedMedia(out.st.st_dev, out.hostPath)) {
                end = DosCopyEnd::WriteFailed;
                Fail(DOSERR_NOT_READY);
                return false;
            }
            return true;
        }

        long KernelStep(off_t at, size_t want)
        {
            if (!MayRead() || !MayWrite())
                return -1;
            off_t inAt = at, outAt = at;
            ssize_t n;
            do
                n = CopyInKernel(in.fd, &inAt, out.fd, &outAt, want);
            while (n < 0 && errno == EINTR);
            if (n >= 0)
                return long(n);
            int err = errno;
            if (DestinationFull(err)) {
                end = DosCopyEnd::WriteFailed;
                return FailHost();
            }
            if (RefusesEveryFile(err))
                refusal = Refusal { true, in.st.st_dev, out.st.st_dev };
            // The step is done again through the buffer, and so is the rest.
            inKernel = false;
            return BufferStep(at, std::min<size_t>(want, bufferSize), true);
        }

        // checked: the step's checks were made for the kernel copy.
        long BufferStep(off_t at, size_t want, bool checked = false)
        {
            if (!checked && !MayRead())
                return -1;
            ssize_t got;
            do
                got = pread(in.fd, buffer, want, at);
            while (got < 0 && errno == EINTR);
            if (got < 0) {
                end = DosCopyEnd::ReadFailed;
                return FailHost();
            }
            if (got > 0 && !checked && !MayWrite())
                return -1;
            size_t done = 0;
            while (done < size_t(got)) {
                ssize_t n = pwrite(out.fd, buffer + done, size_t(got) - done, at + off_t(done));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    // A short write stores less than was read: a failed copy.
                    end = DosCopyEnd::WriteFailed;
                    return n < 0 ? FailHost() : Fail(DOSERR_DISK_FULL);
                }
                done += size_t(n);
            }
            return long(got);
        }

        OpenFile& in;
        OpenFile& out;
        char* buffer;
        unsigned long bufferSize;
        const DosCopyProgress& copied;
        bool inKernel = true;
    };

    // Where the next data of the source begins at or after from, and where
    // it ends: false when none is left. A host that tells no holes has
    // data to the end.
    bool NextData(int fd, off_t from, off_t size, off_t* data, off_t* hole)
    {
        *data = lseek(fd, from, SEEK_DATA);
        if (*data < 0) {
            if (errno == ENXIO)
                return false;
            *data = from;
            *hole = size;
            return true;
        }
        *hole = lseek(fd, *data, SEEK_HOLE);
        if (*hole < 0 || *hole > size)
            *hole = size;
        return *data < size;
    }

} // namespace

void SetKernelCopy(KernelCopy copy)
{
    Kernel() = std::move(copy);
    refusal = Refusal();
}

} // namespace dos

using namespace dos;

int DosCopyData(int sourceHandle, int destHandle, void* buffer, unsigned long bufferSize, const DosCopyProgress& copied,
    DosCopyEnd* end)
{
    if (end)
        *end = DosCopyEnd::ReadFailed;
    OpenFile* in = OpenedFile(sourceHandle);
    OpenFile* out = OpenedFile(destHandle);
    if (!in || !out || !buffer || bufferSize == 0)
        return Fail(DOSERR_INVALID_HANDLE);
    if (!out->written) {
        out->written = true;
        NoteChanged(out->hostPath);
    }
    DataCopy copy(*in, *out, buffer, bufferSize, copied);
    const off_t size = in->st.st_size;
    bool ended = false, ok = true;
    if (size == 0) {
        copy.ThroughBuffer();
        ok = copy.Stretch(0, std::numeric_limits<off_t>::max(), &ended);
    } else if (in->st.st_blocks * 512 >= size) {
        ok = copy.Stretch(0, size, &ended);
    } else {
        off_t at = 0, data = 0, hole = 0;
        while (ok && !ended && at < size && NextData(in->fd, at, size, &data, &hole)) {
            ok = copy.Passed(data - at) && copy.Stretch(data, hole, &ended);
            at = hole;
        }
        // A hole at the end is made by the size alone.
        if (ok && !ended && copy.reached < size) {
            if (ftruncate(out->fd, size) != 0) {
                copy.end = DosCopyEnd::WriteFailed;
                FailHost();
                ok = false;
            } else if (at < size) {
                ok = copy.Passed(size - at);
            }
        }
    }
    if (end)
        *end = copy.end;
    if (!ok)
        return -1;
    ClearError();
    return 0;
}

// DosCopyData on real files: the bytes and the holes arrive, the kernel
// copy goes in steps of at most a MiB, the buffer takes over where the host
// refuses it, and short, failed and stopped copies end as they must.
#include "platform/dos/copy_data.h"
#include "platform/dos/dos.h"
#include "tests/platform/dos/dos_test_support.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using dostest::Read;
using dostest::TempDrive;

namespace {

// The size of a full step through the buffer, against one MiB for a kernel copy. The tests tell
// from the size of the steps which of the two did the work.
constexpr unsigned long BUFFER = 65534;
constexpr off_t MIB = off_t(1) << 20;

using Extents = std::vector<std::pair<off_t, off_t>>; // offset, length

// A file of size bytes with data only in the extents given.
void MakeSparse(const std::string& path, off_t size, const Extents& data)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    for (auto [at, length] : data) {
        std::string bytes(size_t(length), 0);
        // The value depends on the position and is never 0, so data cannot be mistaken for a hole,
        // which reads as zeros. Byte 0 is 8 and byte 1 is 139. The pattern repeats every 251
        // bytes, which divides neither BUFFER nor MIB, so a block stored one step off shows up.
        for (off_t i = 0; i < length; ++i)
            bytes[size_t(i)] = char(((at + i) * 131 + 7) % 251 + 1);
        // Writing at an offset beyond the end leaves the bytes in between unwritten, and that is
        // what makes the holes.
        ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), at), ssize_t(bytes.size()));
    }
    // Sets the full size without writing, which gives the hole at the end, or a file that is
    // nothing but a hole when there are no extents.
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
}

// Where the host says a file has data.
Extents DataMap(const std::string& path)
{
    Extents map;
    int fd = open(path.c_str(), O_RDONLY);
    off_t at = 0;
    for (;;) {
        // The call fails when no data follows the offset, which ends the loop; an empty file or
        // one that is all hole therefore gives an empty map.
        off_t data = lseek(fd, at, SEEK_DATA);
        if (data < 0)
            break;
        // The end of a file counts as a hole, so an extent that runs up to the end is closed as
        // well.
        off_t hole = lseek(fd, data, SEEK_HOLE);
        map.push_back({ data, hole - data });
        at = hole;
    }
    close(fd);
    return map;
}

class CopyDataTest : public ::testing::Test {
protected:
    // The replacement is shared by the whole process and several of them capture the fixture or a
    // test's locals, so it must not outlive the test. A null function brings the host's own copy
    // back.
    void TearDown() override { dos::SetKernelCopy(nullptr); }

    // Copies C:\SRC.BIN into a new C:\DST.BIN; the steps heard are kept.
    int Copy(DosCopyEnd* end, const std::function<bool(long)>& also = nullptr)
    {
        // Some tests copy more than once, and creating a new file needs the name to be free.
        DosUnlink("C:\\DST.BIN");
        int in = DosOpen("C:\\SRC.BIN", DOS_O_RDONLY | DOS_O_BINARY, 0);
        int out = DosCreateNew("C:\\DST.BIN", 0);
        EXPECT_GE(in, 0);
        EXPECT_GE(out, 0);
        steps.clear();
        std::vector<char> buffer(BUFFER);
        int rc = DosCopyData(
            in, out, buffer.data(), BUFFER,
            [&](long bytes) {
                // The step is noted before the caller's function is asked, so the step that stops
                // the copy is counted too.
                steps.push_back(bytes);
                return !also || also(bytes);
            },
            end);
        // Read before the files are closed, since closing is a DOS call of its own and could
        // change the error.
        error = DosErrno();
        EXPECT_EQ(DosClose(out), 0);
        DosClose(in);
        return rc;
    }
    // Counts the kernel copies and lets them through.
    void CountKernelCopies()
    {
        dos::SetKernelCopy([this](int in, off_t* inAt, int out, off_t* outAt, size_t n) {
            ++kernelCalls;
            // With offsets passed by pointer, the system call advances those and leaves the
            // positions of the two descriptors alone.
            return copy_file_range(in, inAt, out, outAt, n, 0);
        });
    }

    TempDrive drive;
    std::vector<long> steps;
    int error = DOSERR_NONE; // DosErrno after the copy
    int kernelCalls = 0;
};

TEST_F(CopyDataTest, BytesAndHolesArriveInStepsOfAtMostAMiB)
{
    struct Row {
        const char* what;
        off_t size;
        Extents data;
    };
    const Row rows[] = {
        { "empty", 0, {} },
        { "one byte", 1, { { 0, 1 } } },
        { "one step", MIB, { { 0, MIB } } },
        { "a step and a byte", MIB + 1, { { 0, MIB + 1 } } },
        { "three and a half steps", 7 * MIB / 2, { { 0, 7 * MIB / 2 } } },
        { "holes between", 8 * MIB, { { 0, 64 << 10 }, { 3 * MIB, 2 * MIB + 4096 }, { 8 * MIB - 4096, 4096 } } },
        { "a hole at the end", 6 * MIB, { { MIB, 128 << 10 } } },
        { "nothing but a hole", 5 * MIB, {} },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        MakeSparse(drive.Host("SRC.BIN"), r.size, r.data);
        kernelCalls = 0;
        CountKernelCopies();
        // The variable starts with a value other than the expected one, so the copy has to set it.
        DosCopyEnd end = DosCopyEnd::Stopped;
        EXPECT_EQ(Copy(&end), 0);
        EXPECT_EQ(end, DosCopyEnd::Done);
        EXPECT_TRUE(Read(drive.Host("DST.BIN")) == Read(drive.Host("SRC.BIN")));
        // The two maps are compared with each other and not with the row, because the host may
        // keep data in whole blocks and report longer extents than were written.
        EXPECT_EQ(DataMap(drive.Host("DST.BIN")), DataMap(drive.Host("SRC.BIN")));
        off_t heard = 0;
        for (long s : steps) {
            EXPECT_GT(s, 0);
            heard += s;
        }
        EXPECT_EQ(heard, r.size) << "holes count for the progress too";
        // Each extent needs its length in MiB, rounded up. For the row with holes between, 64 KiB,
        // 2 MiB and 4 KiB, and 4 KiB give 1 + 3 + 1 = 5 kernel copies.
        off_t data = 0;
        for (auto [at, length] : r.data)
            data += (length + MIB - 1) / MIB;
        EXPECT_EQ(kernelCalls, int(data)) << "one kernel copy per MiB of data, no more";
    }
}

TEST_F(CopyDataTest, WhereTheHostRefusesTheBufferCopiesEverything)
{
    MakeSparse(drive.Host("SRC.BIN"), 4 * MIB, { { 0, 200000 }, { 2 * MIB, MIB } });
    // Even EBADF and EIO from the kernel copy do not end the copy: it starts over through the
    // buffer, which then succeeds or fails by itself.
    for (int refusal : { EXDEV, EINVAL, ENOSYS, EOPNOTSUPP, EBADF, EIO }) {
        SCOPED_TRACE(refusal);
        kernelCalls = 0;
        dos::SetKernelCopy([&](int, off_t*, int, off_t*, size_t) {
            ++kernelCalls;
            errno = refusal;
            return ssize_t(-1);
        });
        DosCopyEnd end = DosCopyEnd::Stopped;
        EXPECT_EQ(Copy(&end), 0);
        EXPECT_EQ(end, DosCopyEnd::Done);
        EXPECT_TRUE(Read(drive.Host("DST.BIN")) == Read(drive.Host("SRC.BIN")));
        EXPECT_EQ(DataMap(drive.Host("DST.BIN")), DataMap(drive.Host("SRC.BIN")));
        EXPECT_EQ(kernelCalls, 1) << "asked once, then the buffer for the rest";
        for (long s : steps)
            EXPECT_LE(s, long(2 * MIB)); // the holes; data goes in buffers
    }
    // A refusal for every file of two file systems is not asked again.
    dos::SetKernelCopy([&](int, off_t*, int, off_t*, size_t) {
        ++kernelCalls;
        errno = EXDEV;
        return ssize_t(-1);
    });
    // The first copy asks and is refused, the second does not ask. As EXDEV was already returned
    // in the loop above and one call is still expected here, SetKernelCopy has to clear what was
    // remembered.
    kernelCalls = 0;
    DosCopyEnd end;
    EXPECT_EQ(Copy(&end), 0);
    EXPECT_EQ(Copy(&end), 0);
    EXPECT_EQ(kernelCalls, 1);

    // A real refusal: the source on a file system of its own.
    dos::SetKernelCopy(nullptr);
    std::string mnt = drive.Base() + "/other";
    mkdir(mnt.c_str(), 0755);
    // GTEST_SKIP leaves the test at once, so the part that needs the right to mount comes last,
    // after the checks that run everywhere.
    if (!dostest::PrivateMount(mnt, "tmpfs", "size=16m"))
        GTEST_SKIP() << "cannot mount here";
    MakeSparse(mnt + "/SRC.BIN", 3 * MIB, { { 0, 3 * MIB } });
    ASSERT_TRUE(DosMapDrive('T', mnt, DRIVE_FIXED));
    int in = DosOpen("T:\\SRC.BIN", DOS_O_RDONLY, 0);
    int out = DosCreateNew("C:\\CROSS.BIN", 0);
    std::vector<char> buffer(BUFFER);
    long largest = 0;
    EXPECT_EQ(DosCopyData(in, out, buffer.data(), BUFFER,
                  [&](long bytes) {
                      largest = std::max(largest, bytes);
                      return true;
                  }),
        0);
    DosClose(out);
    DosClose(in);
    EXPECT_TRUE(Read(drive.Host("CROSS.BIN")) == Read(mnt + "/SRC.BIN"));
    // This is how the test sees that the buffer did the work: kernel copies of a 3 MiB file would
    // report steps larger than a buffer.
    EXPECT_LE(largest, long(BUFFER));
    // Both files are closed by now; an open one would keep the file system busy.
    dostest::Unmount(mnt);
}

TEST_F(CopyDataTest, ShortKernelCopiesGoOnAndFailedOnesEndTheCopy)
{
    MakeSparse(drive.Host("SRC.BIN"), 3 * MIB, { { 0, 3 * MIB } });
    struct Row {
        const char* what;
        int failAt; // the kernel copy that fails, 0 for none
        int err;
        DosCopyEnd end;
    };
    // failAt counts from 1, and the counter is raised before the comparison, so 0 matches no call.
    // With 3, two short copies have been stored before the disk is full.
    const Row rows[] = {
        { "short counts only", 0, 0, DosCopyEnd::Done },
        { "a full disk after a short count", 3, ENOSPC, DosCopyEnd::WriteFailed },
        { "over the file size limit", 2, EFBIG, DosCopyEnd::WriteFailed },
        { "over the quota", 1, EDQUOT, DosCopyEnd::WriteFailed },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        kernelCalls = 0;
        // Each copy stores a third of what it was asked for.
        dos::SetKernelCopy([&](int in, off_t* inAt, int out, off_t* outAt, size_t n) {
            if (++kernelCalls == r.failAt) {
                errno = r.err;
                return ssize_t(-1);
            }
            // Adding 1 keeps the request above zero even for a single byte, since a count of 0
            // would mean the end of the file. For a full MiB it is 349526 bytes.
            return copy_file_range(in, inAt, out, outAt, n / 3 + 1, 0);
        });
        DosCopyEnd end = DosCopyEnd::Stopped;
        EXPECT_EQ(Copy(&end), r.failAt ? -1 : 0);
        EXPECT_EQ(end, r.end);
        // After a failure the destination keeps what was stored. When the first call fails that is
        // nothing, and the comparison with an empty start of the source still holds.
        std::string made = Read(drive.Host("DST.BIN")), source = Read(drive.Host("SRC.BIN"));
        if (r.failAt)
            EXPECT_TRUE(made == source.substr(0, made.size())) << "what was written is the source's start";
        else
            EXPECT_TRUE(made == source);
        // The DOS error is the same for all three: a file size limit and a quota are reported as a
        // full disk too.
        EXPECT_EQ(error, r.failAt ? DOSERR_DISK_FULL : DOSERR_NONE);
    }

    // A real full disk: source and destination on one small file system.
    dos::SetKernelCopy(nullptr);
    std::string mnt = drive.Base() + "/small";
    mkdir(mnt.c_str(), 0755);
    if (!dostest::PrivateMount(mnt, "tmpfs", "size=1m"))
        GTEST_SKIP() << "cannot mount here";
    // Two files of 600000 bytes need more than the 1048576 the file system offers, so the source
    // fits and the copy runs out of room partway.
    MakeSparse(mnt + "/SRC.BIN", 600000, { { 0, 600000 } });
    ASSERT_TRUE(DosMapDrive('S', mnt, DRIVE_FIXED));
    int in = DosOpen("S:\\SRC.BIN", DOS_O_RDONLY, 0);
    int out = DosCreateNew("S:\\DST.BIN", 0);
    std::vector<char> buffer(BUFFER);
    DosCopyEnd end = DosCopyEnd::Done;
    EXPECT_EQ(DosCopyData(in, out, buffer.data(), BUFFER, nullptr, &end), -1);
    EXPECT_EQ(end, DosCopyEnd::WriteFailed);
    EXPECT_EQ(DosErrno(), DOSERR_DISK_FULL);
    DosClose(out);
    DosClose(in);
    dostest::Unmount(mnt);
}

TEST_F(CopyDataTest, AFailedReadAndAStopEndTheCopy)
{
    // The process's own memory: its size is not told, and its first read fails.
    ASSERT_TRUE(DosMapDrive('P', "/proc/self", DRIVE_FIXED));
    // The host's name is the lower-case mem; DosOpen finds it in capitals.
    int in = DosOpen("P:\\MEM", DOS_O_RDONLY, 0);
    ASSERT_GE(in, 0);
    int out = DosCreateNew("C:\\MEM.BIN", 0);
    std::vector<char> buffer(BUFFER);
    DosCopyEnd end = DosCopyEnd::Done;
    EXPECT_EQ(DosCopyData(in, out, buffer.data(), BUFFER, nullptr, &end), -1);
    EXPECT_EQ(end, DosCopyEnd::ReadFailed);
    DosClose(out);
    DosClose(in);
    // A file of the same kind that reads well is read to its end.
    in = DosOpen("P:\\STATUS", DOS_O_RDONLY, 0);
    out = DosCreateNew("C:\\STATUS.TXT", 0);
    // The host reports a size of 0 for this file, so the copy cannot go by the size and has to
    // read until nothing more comes.
    EXPECT_EQ(DosCopyData(in, out, buffer.data(), BUFFER, nullptr, &end), 0);
    DosClose(out);
    DosClose(in);
    EXPECT_NE(Read(drive.Host("STATUS.TXT")).find("Name:"), std::string::npos);

    // Stopped at the second step, in the kernel and through the buffer.
    MakeSparse(drive.Host("SRC.BIN"), 4 * MIB, { { 0, 4 * MIB } });
    // The first pass uses the host's kernel copy, as no replacement has been set in this test; the
    // second sets one that refuses.
    for (bool refused : { false, true }) {
        SCOPED_TRACE(refused);
        if (refused)
            dos::SetKernelCopy([](int, off_t*, int, off_t*, size_t) {
                errno = ENOSYS;
                return ssize_t(-1);
            });
        int heard = 0;
        EXPECT_EQ(Copy(&end, [&](long) { return ++heard < 2; }), -1);
        EXPECT_EQ(end, DosCopyEnd::Stopped);
        EXPECT_EQ(steps.size(), 2u);
        // A step is reported after its bytes are written, so the one that stops the copy is in the
        // file: 2 MiB from the kernel, or 2 * 65534 = 131068 bytes through the buffer.
        EXPECT_EQ(off_t(Read(drive.Host("DST.BIN")).size()), refused ? off_t(2 * BUFFER) : 2 * MIB);
    }
}

} // namespace

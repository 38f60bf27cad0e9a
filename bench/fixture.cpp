// bench_fixture ROOT: makes ROOT/n1000, ROOT/n10000, ROOT/n100000 and
// ROOT/n1000001, folders of that many entries (the last one more than the
// DOS view's name cache holds by its bound) (about 1% folders, the rest files of mixed names,
// extensions and sparse sizes), ROOT/one-basis (100,000 names on one 8.3
// basis), and for the file operations ROOT/ops/big.bin
// (2 GiB of data, no holes) and ROOT/ops/tree (20,000 files with data in 20
// folders of 10 subfolders each, sizes from empty to half a megabyte, most
// of them small). What is already complete is kept. "ROOT ops" makes only
// the file operations' part.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const PATTERNS[] = {
    "Report %06d.txt",
    "IMG_%06d.JPG",
    "data.%06d.tar.gz",
    "notes-%06d.md",
    "%06d",
    "lib%06d.so.1",
    "readme%06d",
    "photo %06d (copy).jpeg",
    "S%06d.C",
    "Budget_%06d.xlsx",
};
const long long SIZES[] = { 0, 17, 1234, 65534, 65535, 1 << 20, 5LL << 30 };

bool Make(const std::string& root, int count)
{
    std::string folder = root + "/n" + std::to_string(count);
    std::string done = root + "/n" + std::to_string(count) + ".done";
    struct stat st;
    if (stat(done.c_str(), &st) == 0)
        return true;
    mkdir(folder.c_str(), 0755);
    char name[128];
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            std::snprintf(name, sizeof name, "Folder %06d", i);
            mkdir((folder + "/" + name).c_str(), 0755);
            continue;
        }
        std::snprintf(name, sizeof name, PATTERNS[i % 10], i);
        int fd = open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            std::perror(name);
            return false;
        }
        if (ftruncate(fd, SIZES[(i / 10) % 7]) != 0)
            std::perror(name);
        close(fd);
    }
    int fd = open(done.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0)
        close(fd);
    return true;
}

// ROOT/one-basis: 100,000 empty files whose names all have one 8.3 basis
// (MYDOCUME.TXT), made in their names' order.
bool MakeOneBasis(const std::string& root)
{
    std::string folder = root + "/one-basis";
    std::string done = folder + ".done";
    struct stat st;
    if (stat(done.c_str(), &st) == 0)
        return true;
    mkdir(folder.c_str(), 0755);
    char name[64];
    for (int i = 0; i < 100000; ++i) {
        std::snprintf(name, sizeof name, "/My Document %06d.txt", i);
        int fd = open((folder + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            std::perror(name);
            return false;
        }
        close(fd);
    }
    int fd = open(done.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0)
        close(fd);
    return true;
}

// A cheap stream of bytes that no file system stores as holes or
// compresses away.
struct Noise {
    uint64_t state;
    void Fill(char* buf, size_t n)
    {
        for (size_t i = 0; i + 8 <= n; i += 8) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            std::memcpy(buf + i, &state, 8);
        }
    }
};

bool WriteData(const std::string& path, long long size, Noise& noise, std::vector<char>& buf)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        std::perror(path.c_str());
        return false;
    }
    bool ok = true;
    for (long long done = 0; ok && done < size;) {
        size_t n = size_t(std::min<long long>(size - done, (long long)buf.size()));
        noise.Fill(buf.data(), n);
        ok = write(fd, buf.data(), n) == ssize_t(n);
        done += (long long)n;
    }
    if (close(fd) != 0 || !ok) {
        std::perror(path.c_str());
        return false;
    }
    return true;
}

// Sizes as a home folder has them: half under 4 KB, most under 32 KB, a
// few up to half a megabyte (about 21 KB on average, 420 MB in all).
long long TreeFileSize(int i)
{
    uint32_t h = uint32_t(i) * 2654435761u;
    int bucket = int(h % 100);
    uint32_t r = (h >> 8) % 1000;
    if (bucket < 55)
        return 4096LL * r / 1000;
    if (bucket < 85)
        return 4096 + 28672LL * r / 1000;
    if (bucket < 99)
        return 32768 + 98304LL * r / 1000;
    return 131072 + 393216LL * r / 1000;
}

constexpr long long BIG_SIZE = 2LL << 30;

bool MakeOps(const std::string& root)
{
    std::string ops = root + "/ops";
    std::string done = ops + ".done";
    Noise noise { 0x9E3779B97F4A7C15ull };
    std::vector<char> buf(1 << 20);
    struct stat st;
    // An older fixture's big file was smaller.
    bool bigMade = stat((ops + "/big.bin").c_str(), &st) == 0 && st.st_size == BIG_SIZE;
    if (stat(done.c_str(), &st) == 0 && bigMade)
        return true;
    mkdir(ops.c_str(), 0755); // a half-made one is written over
    if (!bigMade && !WriteData(ops + "/big.bin", BIG_SIZE, noise, buf))
        return false;
    if (stat(done.c_str(), &st) == 0)
        return true;
    std::string tree = ops + "/tree";
    mkdir(tree.c_str(), 0755);
    char name[128];
    int file = 0;
    for (int top = 0; top < 20; ++top) {
        std::snprintf(name, sizeof name, "/Project %02d", top);
        std::string topFolder = tree + name;
        mkdir(topFolder.c_str(), 0755);
        for (int sub = 0; sub < 10; ++sub) {
            std::snprintf(name, sizeof name, "/src-%d", sub);
            std::string folder = topFolder + name;
            mkdir(folder.c_str(), 0755);
            for (int k = 0; k < 100; ++k, ++file) {
                std::snprintf(name, sizeof name, PATTERNS[file % 10], file);
                if (!WriteData(folder + "/" + name, TreeFileSize(file), noise, buf))
                    return false;
            }
        }
    }
    int fd = open(done.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0)
        close(fd);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bool opsOnly = argc == 3 && std::strcmp(argv[2], "ops") == 0;
    if (argc != 2 && !opsOnly) {
        std::fprintf(stderr, "usage: bench_fixture ROOT [ops]\n");
        return 2;
    }
    std::string root = argv[1];
    mkdir(root.c_str(), 0755);
    for (int count : { 1000, 10000, 100000, 1000001 })
        if (!opsOnly && !Make(root, count))
            return 1;
    if (!opsOnly && !MakeOneBasis(root))
        return 1;
    return MakeOps(root) ? 0 : 1;
}

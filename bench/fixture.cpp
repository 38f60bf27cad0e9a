// bench_fixture ROOT: makes ROOT/n1000, ROOT/n10000 and ROOT/n100000, folders
// of that many entries (about 1% folders, the rest files of mixed names,
// extensions and sparse sizes). A folder already complete is kept.
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_fixture ROOT\n");
        return 2;
    }
    std::string root = argv[1];
    mkdir(root.c_str(), 0755);
    for (int count : { 1000, 10000, 100000 })
        if (!Make(root, count))
            return 1;
    return 0;
}

// tarvolin-dos free LETTER: the free-space record and the free bytes.
#include "platform/dos/dos.h"
#include "tools/tarvolin_dos/subcommands.h"

#include <cinttypes>
#include <cstdio>

int RunFree(int argc, char** argv)
{
    if (argc != 2)
        return ToolError("usage: tarvolin-dos free LETTER");
    // An empty argument gives the terminating zero here, which the range test below refuses.
    char letter = argv[1][0];
    if (letter >= 'a' && letter <= 'z')
        letter = char(letter - 32);
    // The third character is read only after a colon, so the test never runs past the end of a
    // short argument. "c" and "c:" pass; "c:\" does not.
    bool shape = (argv[1][1] == 0 || (argv[1][1] == ':' && argv[1][2] == 0));
    if (letter < 'A' || letter > 'Z' || !shape)
        return ToolError("%s: not a drive letter", argv[1]);
    DiskFree free;
    // Drives are numbered from 1 here: A is 1 and C is 3.
    if (DosGetDiskFree(letter - 'A' + 1, &free) != 0)
        return ToolError("%c: no such drive", letter);
    // The 64-bit cluster count comes first, so the whole product is computed in 64 bits: 1000
    // clusters of 8 sectors of 512 bytes give 4096000.
    uint64_t bytes = free.availClusters * free.bytesPerSector * free.sectorsPerCluster;
    std::printf("availClusters\t%" PRIu64 "\n", free.availClusters);
    std::printf("totalClusters\t%" PRIu64 "\n", free.totalClusters);
    std::printf("bytesPerSector\t%u\n", free.bytesPerSector);
    std::printf("sectorsPerCluster\t%u\n", free.sectorsPerCluster);
    std::printf("free bytes\t%" PRIu64 "\n", bytes);
    return 0;
}

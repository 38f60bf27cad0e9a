// tarvolin-dos: shows how the host's files appear through the DOS view,
// using the same drive table as the program.
#include "platform/dos/dos.h"
#include "tools/tarvolin_dos/subcommands.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

struct Subcommand {
    const char* name;
    int (*run)(int, char**);
    const char* usage;
};

// The list is included here to build the table, and in subcommands.h to declare the handlers, so
// one line there serves both. Its order is the order of the usage text.
const Subcommand SUBCOMMANDS[] = {
#define SUBCOMMAND(name, handler, usage) { name, handler, usage },
#include "tools/tarvolin_dos/subcommand_list.h"
#undef SUBCOMMAND
};

int Usage()
{
    std::fprintf(stderr, "usage:\n");
    for (const auto& sub : SUBCOMMANDS)
        std::fprintf(stderr, "  tarvolin-dos %s\n", sub.usage);
    // Bad usage of the tool itself exits with 2, while ToolError gives 1.
    return 2;
}

} // namespace

int ToolError(const char* format, ...)
{
    std::fputs("tarvolin-dos: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    return 1;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    for (const auto& sub : SUBCOMMANDS)
        if (std::strcmp(argv[1], sub.name) == 0) {
            // The table is loaded before the handler runs, because handlers ask about drives and
            // paths straight away.
            DosLoadDriveTable();
            // Dropping the program's name makes argv[0] the subcommand, so "free C" arrives with
            // argc 2.
            return sub.run(argc - 1, argv + 1);
        }
    ToolError("unknown subcommand \"%s\"", argv[1]);
    return Usage();
}

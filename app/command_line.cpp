/*
 * Turns the arguments into either a go-ahead for the main window or a finished run with an exit
 * status. HandleCommandLine decides on the first argument alone and sends its texts through Print,
 * whose result becomes the status of a help or version run.
 */
#include "app/command_line.h"

#include <cstring>

#ifndef TARVOLIN_VERSION
#error "the build gives the version"
#endif

namespace {

constexpr int STATUS_USAGE = 2;

const char USAGE[] = "Usage: tarvolin [--help | --version]\n";

const char HELP[] = "Tarvolin is a two-pane file manager: two folders, one above the other,\n"
                    "as grids of icons with their 8.3 names.\n"
                    "\n"
                    "  --help     show this text and exit\n"
                    "  --version  show the version and exit\n"
                    "\n"
                    "drives.ini and programs.ini in $XDG_CONFIG_HOME/tarvolin (by default\n"
                    "~/.config/tarvolin) give the drives and the programs that open files;\n"
                    "TARVOLIN_SCALE=1 to 8 sets the pixel scale. See tarvolin(1).\n";

// A text that could not be written (a full disk, a closed pipe) is a failure.
int Print(std::FILE* to, const char* first, const char* second = "")
{
    // The results of fputs can go unread: a failed write sets the stream's error flag, which is
    // still set at the check below, and the flush brings out errors that buffering held back.
    std::fputs(first, to);
    std::fputs(second, to);
    return std::fflush(to) == 0 && !std::ferror(to) ? 0 : 1;
}

} // namespace

CommandLineResult HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err)
{
    if (argc < 2)
        return { true, 0 };
    const char* arg = argv[1];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)
        return { false, Print(out, USAGE, HELP) };
    if (std::strcmp(arg, "--version") == 0)
        return { false, Print(out, "tarvolin " TARVOLIN_VERSION "\n") };
    std::fprintf(err, arg[0] == '-' ? "tarvolin: unknown option '%s'\n" : "tarvolin: unexpected argument '%s'\n", arg);
    Print(err, USAGE, "Try 'tarvolin --help' for more.\n");
    // A usage error gives 2 even when the complaint could not be written, which keeps it apart
    // from the 1 of a failed help or version text.
    return { false, STATUS_USAGE };
}

// The program's command line. --help and --version answer and end the
// program before any display is opened, so they work on a console too;
// any other argument is a usage error. Tarvolin itself takes no arguments.
#pragma once

#include <cstdio>

// What a run of the program does with its arguments.
struct CommandLineResult {
    bool openWindow = false; // no arguments: go on and open the main window
    int status = 0; // otherwise the exit status
};

// Prints the answer to out (help, version) or the complaint and the usage
// to err, as the arguments ask.
CommandLineResult HandleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

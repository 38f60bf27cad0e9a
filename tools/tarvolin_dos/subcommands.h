// The handlers of the tool's subcommands: argv[0] is the subcommand's name.
// Each returns the exit status.
#pragma once

#define SUBCOMMAND(name, handler, usage) int handler(int argc, char** argv);
#include "tools/tarvolin_dos/subcommand_list.h"
#undef SUBCOMMAND

// "tarvolin-dos: <message>" on standard error; returns 1.
int ToolError(const char* format, ...) __attribute__((format(printf, 1, 2)));

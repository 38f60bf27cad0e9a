// The subcommands of tarvolin-dos, one line each: name, handler, usage.
// A new subcommand is its own source file and one line here.
SUBCOMMAND("drives", RunDrives, "drives")
SUBCOMMAND("dir", RunDir, "dir DOSPATH")
SUBCOMMAND("free", RunFree, "free LETTER")
SUBCOMMAND("icon", RunIcon, "icon HOSTFILE OUT.png")

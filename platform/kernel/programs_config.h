// How program starts reach host programs: the text editor that stands for
// Notepad and the runners for files the host cannot run itself, from the
// [programs] section of programs.ini in the configuration folder.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kernel {

struct ProgramsConfig {
    std::vector<std::string> notepad; // empty: the default editor
    std::map<std::string, std::vector<std::string>> runners; // by lower-case extension, without the dot
};

// Missing or unreadable file: an empty configuration.
ProgramsConfig LoadProgramsConfig(const std::string& path);

// Words separated by blanks; no quoting, no expansion.
std::vector<std::string> SplitWords(const std::string& text);

// A program name as a host path: an absolute path that is an executable
// regular file, or a bare name found in an absolute folder of $PATH.
// Empty when there is none.
std::string FindProgram(const std::string& name);

} // namespace kernel

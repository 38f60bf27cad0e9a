// tarvolin-rc: compiles a resource script and its XPM pictures into a C++
// source holding one resource::Module.
//   tarvolin-rc SCRIPT.rc OUTPUT.cpp SYMBOL [DEPFILE]
// A fault prints "file:line: message" and exits with 1; the output is then
// left untouched.
#include "tools/rc/rc_error.h"
#include "tools/rc/script_parser.h"
#include "tools/rc/source_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// An unchanged file keeps its bytes but is marked as made now: left older
// than an input (the compiler itself, a header), it would have the build
// run the compiler again on every build.
bool WriteIfChanged(const std::string& path, const std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == text) {
            std::error_code ec;
            std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
            return !ec;
        }
    }
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

std::string DepEscape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '#')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: tarvolin-rc SCRIPT.rc OUTPUT.cpp SYMBOL [DEPFILE]\n";
        return 2;
    }
    std::string scriptPath = argv[1];
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) {
        std::cerr << scriptPath << ": cannot read the script\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        rc::Script script = rc::ParseScript(scriptPath, text.str());
        std::string source = rc::WriteSource(script, argv[3], std::filesystem::path(scriptPath).filename().string());
        if (!WriteIfChanged(argv[2], source)) {
            std::cerr << argv[2] << ": cannot write the output\n";
            return 1;
        }
        if (argc == 5) {
            std::string dep = DepEscape(argv[2]) + ":";
            for (const std::string& input : script.inputs)
                dep += " " + DepEscape(std::filesystem::absolute(input).lexically_normal().string());
            if (!WriteIfChanged(argv[4], dep + "\n")) {
                std::cerr << argv[4] << ": cannot write the dependency file\n";
                return 1;
            }
        }
    } catch (const rc::RcError& e) {
        std::cerr << e.Text() << "\n";
        return 1;
    }
    return 0;
}

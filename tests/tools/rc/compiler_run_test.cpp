// The compiler as the build runs it: a good script gives a source and a
// dependency list; a bad one exits with 1 and the message on stderr.
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The whole file as text; a file that cannot be opened reads as "".
std::string Read(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the compiler directly (no shell), stderr into a file; the exit code.
int RunCompiler(const std::vector<std::string>& args, const fs::path& errFile)
{
    // Tests run in the build folder, where the tools are.
    std::string tool = "./tarvolin-rc";
    std::vector<char*> argv;
    argv.push_back(tool.data());
    // execv wants pointers to writable characters, so the arguments are copied. argv points into
    // these strings, which must not be changed or moved before the call.
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        execv(tool.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers or
        // flushing the buffers the child inherited from the test program, and 127 differs from the
        // 0 and 1 the tests expect.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A compiler ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class CompilerRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("rc_run_" + std::to_string(getpid()));
        fs::create_directories(dir / "pictures");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(CompilerRun, GoodScriptWritesSourceAndDependencies)
{
    // One red pixel: its #FF0000 is looked for below as 0x00FF0000 in the written source.
    std::ofstream(dir / "pictures" / "dot.xpm") << "/* XPM */\nstatic char *d[] = {\n\"1 1 1 1\",\n"
                                                   "\". c #FF0000\",\n\".\"};\n";
    std::ofstream(dir / "ok.rc") << "DOT BITMAP \"pictures/dot.xpm\"\n";
    int rc = RunCompiler(
        { (dir / "ok.rc").string(), (dir / "ok.cpp").string(), "ns::mod", (dir / "ok.d").string() }, dir / "err.txt");
    EXPECT_EQ(rc, 0) << Read(dir / "err.txt");
    std::string source = Read(dir / "ok.cpp");
    // The argument ns::mod is split: ns becomes the namespace and mod the variable in it.
    EXPECT_NE(source.find("const resource::Module mod"), std::string::npos);
    EXPECT_NE(source.find("namespace ns {"), std::string::npos);
    EXPECT_NE(source.find("0x00FF0000"), std::string::npos);
    std::string deps = Read(dir / "ok.d");
    EXPECT_NE(deps.find("ok.rc"), std::string::npos);
    EXPECT_NE(deps.find("dot.xpm"), std::string::npos);
}

TEST_F(CompilerRun, TypoStopsWithTheLine)
{
    std::ofstream(dir / "bad.rc") << "// a dialog\nD DIALOG 1, 2, 3, 4\nSTYLE WS_POPUP | WS_VISIBL\nBEGIN\nEND\n";
    std::string script = (dir / "bad.rc").string();
    int rc = RunCompiler({ script, (dir / "bad.cpp").string(), "mod" }, dir / "err.txt");
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(Read(dir / "err.txt"), script + ":3: unknown style 'WS_VISIBL'\n");
    // A failed run must leave no source behind for a build to pick up.
    EXPECT_FALSE(fs::exists(dir / "bad.cpp"));
}

} // namespace

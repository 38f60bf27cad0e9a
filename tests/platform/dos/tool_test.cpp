/*
 * Runs the command line tool as a child process and checks what it prints and how it exits. Each
 * test first prepares a temporary drive and writes a drives.ini, because the child loads its own
 * drive table when it starts. Tool() then returns the exit status and the output, which the tests
 * search for tab-separated fields or compare with the names found in this process.
 */
#include "platform/dos/dos.h"
#include "tests/platform/dos/dos_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

using dostest::TempDrive;

namespace {

// The status is the exit code, or -1 if the tool couldn't be started or didn't exit normally.
// Error messages are in text too, as the command joins both streams.
struct Output {
    int status;
    std::string text;
};

// Runs the tool with fixed arguments (no shell input from outside).
Output Tool(const std::string& args)
{
    // Tests run in the build folder, where the tools are.
    std::string command = "./tarvolin-dos " + args + " 2>&1";
    Output out { -1, {} };
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buf[512];
    // The pipe is read to its end before pclose, so a tool with much output neither blocks on a
    // full pipe nor loses its reader.
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        out.text.append(buf, n);
    int status = pclose(pipe);
    // pclose returns a wait status, from which the exit code must be taken out.
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(DosTool, DrivesDirAndFree)
{
    TempDrive drive;
    std::string config = drive.Base() + "/config/tarvolin";
    mkdir(config.c_str(), 0755);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the tool reads it.
    std::ofstream(config + "/drives.ini")
        << "[drives]\nC = " << drive.Root() << "\nA = " << drive.Root() << ", removable\n";
    drive.MakeFile("My Document.txt", "hello");
    drive.MakeFolder("sub");

    Output drives = Tool("drives");
    EXPECT_EQ(drives.status, 0);
    EXPECT_NE(drives.text.find("A:\tremovable\t" + drive.Root() + "\n"), std::string::npos) << drives.text;
    EXPECT_NE(drives.text.find("C:\tfixed\t" + drive.Root() + "\n"), std::string::npos) << drives.text;

    // The command goes through a shell, where the single quotes keep the backslash as it is.
    Output dir = Tool("dir 'C:\\'");
    EXPECT_EQ(dir.status, 0);
    // The fields are short name, attributes in hex and size; "hello" makes the 5. What follows
    // depends on the time of the run and is left out.
    EXPECT_NE(dir.text.find("MYDOCU~1.TXT\t00\t5\t"), std::string::npos) << dir.text;
    EXPECT_NE(dir.text.find("\tMy Document.txt\n"), std::string::npos) << dir.text;
    EXPECT_NE(dir.text.find("SUB\t10\t0\t"), std::string::npos) << dir.text;
    Output sub = Tool("dir 'C:\\SUB'");
    EXPECT_EQ(sub.status, 0);
    // rfind from position 0 can match only at the start, so the folder's own entry must be the
    // first line.
    EXPECT_EQ(sub.text.rfind(".\t10\t0\t", 0), 0u) << sub.text;

    Output bad = Tool("dir 'C:\\NOPE\\*.*'");
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.text.find("tarvolin-dos: "), std::string::npos);
    EXPECT_NE(Tool("dir 'Q:\\'").status, 0);
    Output missing = Tool("dir 'C:\\NOPE.TXT'");
    // A plain name that isn't there is an error, while a pattern without matches, tried below, is
    // an empty success.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.text.find("NOPE.TXT: no such file or folder"), std::string::npos) << missing.text;
    EXPECT_EQ(Tool("dir 'C:\\*.XYZ'").status, 0) << "nothing matching is no error";

    Output free = Tool("free C");
    EXPECT_EQ(free.status, 0);
    EXPECT_NE(free.text.find("free bytes\t"), std::string::npos) << free.text;
    EXPECT_NE(Tool("free Q").status, 0);
    EXPECT_NE(Tool("free 7").status, 0);
    EXPECT_NE(Tool("nosuch").status, 0);
}

// The tool is another start: it shows the names this one shows, though the
// entries made later sort first.
TEST(DosTool, AnotherStartShowsTheSameShortNames)
{
    TempDrive drive;
    std::filesystem::create_directories(drive.ConfigFolder());
    std::ofstream(drive.ConfigFolder() + "/drives.ini") << "[drives]\nC = " << drive.Root() << "\n";
    // "My Document.txt" sorts before "My Documents.txt" but is made after it. Going by name alone
    // would give it the ~1, so the names agree only if both processes see the order of creation.
    for (const char* host : { "My Documents.txt", "readme.txt", "My Document.txt", "README.TXT" }) {
        drive.MakeFile(host);
        dostest::AfterBirthOf(drive.Host(host));
    }
    std::map<std::string, std::string> here, there;
    FindData rec;
    // The search keeps its place in rec, so FindNext must be given the same record. Any result but
    // 0 ends the loop.
    for (int rc = FindFirst("C:\\*.*", &rec, 0x37); rc == 0; rc = FindNext(&rec)) {
        std::string host;
        ASSERT_TRUE(FindHostName(&rec, &host));
        here[host] = rec.name;
    }
    EXPECT_EQ(here["My Documents.txt"], "MYDOCU~1.TXT");
    EXPECT_EQ(here["readme.txt"], "README.TXT");
    Output dir = Tool("dir 'C:\\'");
    ASSERT_EQ(dir.status, 0) << dir.text;
    std::istringstream lines(dir.text);
    // The short name stands before the first tab and the host name after the last one. Spaces in
    // names do no harm.
    for (std::string line; std::getline(lines, line);)
        there[line.substr(line.rfind('\t') + 1)] = line.substr(0, line.find('\t'));
    // Comparing whole maps also catches an entry that only one side shows.
    EXPECT_EQ(there, here);
}

TEST(DosTool, DrivesShowsAMountedMediumWithItsLabel)
{
    TempDrive drive;
    // The mount table writes the space in this name as an escape, and the output must show it as a
    // plain space again.
    std::string stick = drive.MediaFolder() + "/MY STICK";
    std::filesystem::create_directories(stick);
    if (!dostest::PrivateMount(stick, "tmpfs", "size=1m"))
        GTEST_SKIP() << "no private mount here";
    std::filesystem::create_directories(drive.ConfigFolder());
    std::ofstream(drive.ConfigFolder() + "/drives.ini") << "[drives]\nC = " << drive.Root() << "\n";
    // The child inherits this process's mount namespace, so it sees the private mount as long as
    // that is in place.
    Output drives = Tool("drives");
    // Unmounted before the checks, so the mount is gone whatever they find.
    dostest::Unmount(stick);
    EXPECT_EQ(drives.status, 0);
    EXPECT_NE(drives.text.find("C:\tfixed\t" + drive.Root() + "\n"), std::string::npos) << drives.text;
    EXPECT_NE(drives.text.find("D:\tremovable\t" + stick + "\tMY STICK\n"), std::string::npos) << drives.text;
}
} // namespace

/*
 * Checks how a DOS command line is turned into an ExecPlan, which holds a host argument list, a
 * working folder and an error code, and how WinExec acts on that plan. Each test first creates a
 * KernelWorld, fills its host folders that stand for drive C: and, where needed, installs stub
 * programs and writes the programs settings. PlanExec is then called directly and starts nothing;
 * the WinExec tests put a spawn hook where the real start would be. Tests change settings, stubs
 * and files between calls and expect the next plan to follow, so a plan must not rest on values
 * remembered from an earlier call.
 */
#include "platform/base/constants.h"
#include "platform/dos/dos.h"
#include "platform/kernel/kernel.h"
#include "tests/platform/kernel/kernel_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

using kernel::ExecPlan;
using kernel::PlanExec;
using Argv = std::vector<std::string>;

namespace {

// The bytes include zeros, so callers pass sizeof MZ; as a plain C string it would end after three
// bytes.
const char MZ[] = "MZ\x90\0\3\0\0\0";

// The name carries no extension and the arguments are appended unquoted, so PlanExec has to
// recognise the program and split off the file itself.
std::string Notepad(const std::string& args)
{
    char windir[300];
    GetWindowsDirectory(windir, sizeof windir);
    // Built as the panes build it: the directory, "\notepad", a space, the file.
    return std::string(windir) + "\\notepad " + args;
}

} // namespace

TEST(ExecPlan, RunsHostProgramsWithHostPathArguments)
{
    KernelWorld w;
    // Files are created in lower case and named in upper case by the commands: lookup ignores
    // case, and the plan carries the host's spelling.
    std::string script = w.WriteFile("c/tools/run.sh", "#!/bin/sh\n", 0755);
    // The literal is split because the E of ELF is a hex digit and would extend the \x7f escape.
    // The length 7 counts that byte, three letters and three numbers.
    std::string elf = w.WriteFile("c/tools/tool",
        std::string("\x7f"
                    "ELF\2\1\1",
            7),
        0755);
    std::string readme = w.WriteFile("c/docs/readme.txt", "hello");
    std::string docs = w.Host("c/docs");
    // In the second row the extra blanks vanish, README.TXT and the folder become host paths, and
    // MISSING.TXT is translated too, keeping its spelling, because its folder exists. Words such
    // as plain, /S and -x pass unchanged.
    struct Case {
        std::string cmd;
        Argv argv;
    } cases[] = {
        { "C:\\TOOLS\\RUN.SH", { script } },
        { "  C:\\TOOLS\\RUN.SH   C:\\DOCS\\README.TXT plain C:\\DOCS C:\\DOCS\\MISSING.TXT /S -x ",
            { script, readme, "plain", docs, w.Host("c/docs/MISSING.TXT"), "/S", "-x" } },
        { "c:\\tools\\tool README.TXT", { elf, "README.TXT" } }, // not in the current folder C:\WORK
        { "C:\\TOOLS\\TOOL ..\\DOCS\\README.TXT", { elf, readme } },
    };
    for (const Case& c : cases) {
        ExecPlan plan = PlanExec(c.cmd.c_str());
        EXPECT_EQ(plan.error, 0) << c.cmd;
        EXPECT_EQ(plan.argv, c.argv) << c.cmd;
        // The working folder is the host side of the current folder C:\WORK, not the folder the
        // program lies in.
        EXPECT_EQ(plan.cwd, w.Host("c/work")) << c.cmd;
    }
}

TEST(ExecPlan, KeepsShellMetacharactersInsideOneName)
{
    KernelWorld w;
    std::string script = w.WriteFile("c/tools/a;b$(touch x)'\"&|.sh", "#!/bin/sh\n", 0755);
    std::string dos = w.Dos(script);
    ExecPlan plan = PlanExec((dos + " $(id) `id` ;rm").c_str());
    ASSERT_EQ(plan.error, 0);
    // Each word between blanks arrives as one untouched argument. Had a shell seen the line, $(id)
    // and `id` would have been replaced by output and ;rm would have begun a second command.
    EXPECT_EQ(plan.argv, (Argv { script, "$(id)", "`id`", ";rm" }));
}

TEST(ExecPlan, OtherProgramsNeedARunner)
{
    KernelWorld w;
    std::string game = w.WriteFile("c/tools/game.exe", std::string(MZ, sizeof MZ), 0644);
    std::string flagged = w.WriteFile("c/tools/flagged.exe", std::string(MZ, sizeof MZ), 0755);
    w.WriteFile("c/tools/menu.bat", "@echo off\r\n");
    w.WriteFile("c/tools/old.com", "\xcd\x20");

    ExecPlan plan = PlanExec("C:\\TOOLS\\GAME.EXE");
    // The file exists but nothing can run it, which is reported differently from a missing file.
    EXPECT_EQ(plan.error, WINEXEC_BAD_FORMAT);
    EXPECT_TRUE(plan.argv.empty());
    EXPECT_EQ(PlanExec("C:\\TOOLS\\MENU.BAT").error, WINEXEC_BAD_FORMAT);
    // An execute bit alone hands the file to the host, which reports the refusal when starting.
    EXPECT_EQ(PlanExec("C:\\TOOLS\\FLAGGED.EXE").argv, (Argv { flagged }));
    // A host program without its execute bit is not run: the bit is the owner's
    // consent, and a file copied from a stick or a download lacks it.
    w.WriteFile("c/tools/tool.exe",
        std::string("\x7f"
                    "ELF\2\1\1",
            7),
        0644);
    EXPECT_EQ(PlanExec("C:\\TOOLS\\TOOL.EXE").error, WINEXEC_BAD_FORMAT);

    std::string wine = w.Stub("wine");
    // The section and key are matched in any case and with blanks around them, while the comment
    // line and the exe entry under [other] must have no effect.
    w.WriteProgramsIni("; runners\n[other]\nexe = nothing\n[Programs]\n  EXE = wine --quiet \ncom=missing-runner\n");
    // The order is the runner, its own options, the program's host path, then the translated
    // arguments.
    EXPECT_EQ(PlanExec("C:\\TOOLS\\GAME.EXE C:\\DOCS").argv, (Argv { wine, "--quiet", game, w.Host("c/docs") }));
    // Once exe has a runner, it takes this file too, although its execute bit alone sent it to the
    // host above.
    EXPECT_EQ(PlanExec("C:\\TOOLS\\FLAGGED.EXE").argv, (Argv { wine, "--quiet", flagged }));
    // A runner that is configured but not installed gives "file not found", unlike the "bad
    // format" of having no runner at all.
    EXPECT_EQ(PlanExec("C:\\TOOLS\\OLD.COM").error, WINEXEC_FILE_NOT_FOUND);
}

TEST(ExecPlan, AFileWithoutTheExecuteBitGoesToItsRunnerOnly)
{
    KernelWorld w;
    const std::string script = "#!/bin/sh\necho hi\n";
    std::string noexec = w.WriteFile("c/tools/noexec.bat", script, 0644);
    std::string flagged = w.WriteFile("c/tools/flagged.bat", script, 0755);
    // The extension picks the runner whatever the content: this ELF file named .bat goes to dosbox
    // when it lacks the execute bit.
    std::string elf = w.WriteFile("c/tools/tool.bat", std::string("\x7f\x45LF\2\1\1", 7), 0644);
    w.WriteFile("c/tools/noexec.sh", script, 0644);
    struct Case {
        const char* cmd;
        Argv withRunner; // bat = dosbox -c
        Argv without; // empty: not started
    };
    std::string dosbox = w.Stub("dosbox");
    const Case cases[] = {
        { "C:\\TOOLS\\NOEXEC.BAT", { dosbox, "-c", noexec }, {} }, { "C:\\TOOLS\\TOOL.BAT", { dosbox, "-c", elf }, {} },
        { "C:\\TOOLS\\FLAGGED.BAT", { flagged }, { flagged } }, // the host runs it as it is
        { "C:\\TOOLS\\NOEXEC.SH", {}, {} }, // "#!" alone never makes it run
    };
    for (bool runner : { true, false }) {
        // dosbox stays installed in both passes, so the bat setting is the only difference between
        // them.
        w.WriteProgramsIni(runner ? "[programs]\nbat = dosbox -c\n" : "");
        for (const Case& c : cases) {
            const Argv& want = runner ? c.withRunner : c.without;
            ExecPlan plan = PlanExec(c.cmd);
            EXPECT_EQ(plan.argv, want) << c.cmd << (runner ? " with" : " without") << " a runner";
            // Error and argument list must agree: a plan has arguments exactly when its error is
            // 0.
            EXPECT_EQ(plan.error == 0, !want.empty()) << c.cmd;
        }
    }
    // A runner that is not installed starts nothing either.
    w.WriteProgramsIni("[programs]\nbat = no-such-runner\n");
    EXPECT_EQ(PlanExec("C:\\TOOLS\\NOEXEC.BAT").error, WINEXEC_FILE_NOT_FOUND);
}

TEST(ExecPlan, ADosPathArgumentIsAlwaysItsHostPath)
{
    KernelWorld w;
    std::string editor = w.Stub("stub-editor");
    w.WriteProgramsIni("[programs]\nnotepad = stub-editor\n");
    std::string script = w.WriteFile("c/tools/run.sh", "#!/bin/sh\n", 0755);
    // A DOS path either becomes a host path or stops the whole command; it is never passed on as
    // written. From C:\WORK, ..\DOCS\NEW.TXT gives c/docs/NEW.TXT, and C:NEW.TXT, having no
    // backslash after the colon, is relative to the current folder and gives c/work/NEW.TXT. The
    // last name may be missing, but its folder must exist.
    struct Case {
        std::string cmd;
        Argv argv; // empty: not started
    } cases[] = {
        { Notepad("C:\\RUN\\VANISH.TXT"), {} }, // no folder C:\RUN
        { Notepad("C:\\DOCS\\VANISH.TXT"), { editor, w.Host("c/docs/VANISH.TXT") } },
        { "C:\\TOOLS\\RUN.SH ..\\DOCS\\NEW.TXT", { script, w.Host("c/docs/NEW.TXT") } },
        { "C:\\TOOLS\\RUN.SH C:NEW.TXT", { script, w.Host("c/work/NEW.TXT") } },
        { "C:\\TOOLS\\RUN.SH C:\\", { script, w.Host("c") } }, { "C:\\TOOLS\\RUN.SH Q:\\X.TXT", {} }, // no drive Q:
        { "C:\\TOOLS\\RUN.SH C:\\DOCS\\A+B.TXT", {} }, // not a DOS name
        { "C:\\TOOLS\\RUN.SH C:\\NO\\X.TXT", {} },
        { "C:\\TOOLS\\RUN.SH NEW.TXT /S", { script, "NEW.TXT", "/S" } }, // a plain word stays a word
    };
    for (const Case& c : cases) {
        ExecPlan plan = PlanExec(c.cmd.c_str());
        EXPECT_EQ(plan.argv, c.argv) << c.cmd;
        EXPECT_EQ(plan.error == 0, !c.argv.empty()) << c.cmd;
    }
}

TEST(WinExec, StartingNothingLeavesOneLine)
{
    KernelWorld w;
    w.WriteFile("c/tools/noexec.bat", "#!/bin/sh\n", 0644);
    w.WriteFile("c/tools/run.sh", "#!/bin/sh\n", 0755);
    int started = 0;
    // Counts starts without running anything, and returns the success value that WinExec is
    // expected to hand on.
    kernel::SetSpawnHook([&](const ExecPlan&) {
        ++started;
        return UINT(WINEXEC_STARTED);
    });
    // Three different failures: a file with neither execute bit nor runner, a missing program, and
    // a good program with an argument in a missing folder.
    for (const char* cmd : { "C:\\TOOLS\\NOEXEC.BAT", "C:\\TOOLS\\NONE.EXE", "C:\\TOOLS\\RUN.SH C:\\NO\\X" }) {
        testing::internal::CaptureStderr();
        // WinExec signals success only by values above 31.
        EXPECT_LE(WinExec(cmd, SW_SHOWNORMAL), 31u) << cmd;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << cmd << ": " << said;
        // rfind with position 0 can match only at the start, so this tests for the prefix.
        EXPECT_EQ(said.rfind("tarvolin: ", 0), 0u) << said;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinExec("C:\\TOOLS\\RUN.SH", SW_SHOWNORMAL), WINEXEC_STARTED);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Only the last command reached the hook; the three failures ended before it.
    EXPECT_EQ(started, 1);
    // The lambda refers to the local counter, so the hook is removed before that goes out of
    // scope.
    kernel::SetSpawnHook(nullptr);
}

TEST(ExecPlan, FailsForWhatCannotBeFound)
{
    KernelWorld w;
    // A null or blank command and a folder named as the program all count as file not found, while
    // an unknown drive is path not found.
    struct Case {
        const char* cmd;
        UINT error;
    } cases[] = {
        { nullptr, WINEXEC_FILE_NOT_FOUND },
        { "", WINEXEC_FILE_NOT_FOUND },
        { "    ", WINEXEC_FILE_NOT_FOUND },
        { "C:\\TOOLS\\NONE.EXE", WINEXEC_FILE_NOT_FOUND },
        { "C:\\TOOLS", WINEXEC_FILE_NOT_FOUND },
        { "Q:\\TOOLS\\RUN.SH", WINEXEC_PATH_NOT_FOUND },
    };
    for (const Case& c : cases) {
        ExecPlan plan = PlanExec(c.cmd);
        EXPECT_EQ(plan.error, c.error) << (c.cmd ? c.cmd : "(null)");
        EXPECT_TRUE(plan.argv.empty());
    }
    // No way out of the drive's folder: whether the DOS view stops ".." at
    // the root or refuses it, the host's /bin/sh is not what runs.
    ExecPlan escape = PlanExec("C:\\..\\..\\..\\..\\..\\..\\bin\\sh");
    EXPECT_TRUE(escape.error == WINEXEC_FILE_NOT_FOUND || escape.error == WINEXEC_PATH_NOT_FOUND) << escape.error;
    EXPECT_TRUE(escape.argv.empty());
}

TEST(ExecPlan, NotepadOpensTheFileInTheConfiguredEditor)
{
    KernelWorld w;
    std::string readme = w.WriteFile("c/docs/readme.txt", "hello");
    std::string editor = w.Stub("stub-editor");
    w.WriteProgramsIni("[programs]\nnotepad = stub-editor --new-window\n");
    // The full path, the bare name and a trailing blank must give the same plan; the blank must
    // not add an empty argument.
    for (std::string cmd : { Notepad("C:\\DOCS\\README.TXT"), std::string("notepad C:\\DOCS\\README.TXT"),
             Notepad("C:\\DOCS\\README.TXT") + " " }) {
        ExecPlan plan = PlanExec(cmd.c_str());
        EXPECT_EQ(plan.error, 0) << cmd;
        EXPECT_EQ(plan.argv, (Argv { editor, "--new-window", readme })) << cmd;
    }
    // Written in lower case and with the root's backslash doubled, it is still Notepad.
    std::string windir = DosWindowsDirectory();
    // Lower-casing the folder while the program name is in capitals with .EXE shows that the match
    // ignores case and accepts the extension.
    for (char& c : windir)
        c = char(tolower(c));
    EXPECT_EQ(PlanExec((windir + "\\NOTEPAD.EXE C:\\DOCS\\README.TXT").c_str()).argv,
        (Argv { editor, "--new-window", readme }));
}

TEST(ExecPlan, NotepadDefaultsToVisualThenADesktopEditorThenXdgOpen)
{
    KernelWorld w;
    std::string readme = w.WriteFile("c/docs/readme.txt", "hello");
    std::string cmd = Notepad("C:\\DOCS\\README.TXT");

    EXPECT_EQ(PlanExec(cmd.c_str()).error, WINEXEC_FILE_NOT_FOUND); // nothing at all on PATH
    // Candidates are installed from the least preferred upwards, so each new plan shows the
    // newcomer beating those already there.
    std::string xdg = w.Stub("xdg-open");
    EXPECT_EQ(PlanExec(cmd.c_str()).argv, (Argv { xdg, readme }));
    std::string mousepad = w.Stub("mousepad");
    EXPECT_EQ(PlanExec(cmd.c_str()).argv, (Argv { mousepad, readme }));
    // A VISUAL whose program is not installed is passed over, and the choice falls to the next
    // candidate instead of failing.
    setenv("VISUAL", "not-installed --flag", 1);
    EXPECT_EQ(PlanExec(cmd.c_str()).argv, (Argv { mousepad, readme }));
    std::string visual = w.Stub("my-editor");
    // VISUAL is split at blanks only: -w;rm stays one argument, and the file comes last.
    setenv("VISUAL", " my-editor  -w;rm ", 1);
    EXPECT_EQ(PlanExec(cmd.c_str()).argv, (Argv { visual, "-w;rm", readme }));
}

TEST(ExecPlan, RunsInTheProgramsFolderWhenTheCurrentOneIsGone)
{
    KernelWorld w;
    std::string script = w.WriteFile("c/tools/run.sh", "#!/bin/sh\n", 0755);
    // C:\WORK is still the current DOS folder, but its host folder is gone, and a process cannot
    // be started in a folder that does not exist. The plan therefore uses the program's own
    // folder.
    std::filesystem::remove_all(w.Host("c/work"));
    ExecPlan plan = PlanExec("C:\\TOOLS\\RUN.SH");
    ASSERT_EQ(plan.error, 0);
    EXPECT_EQ(plan.argv, (Argv { script }));
    EXPECT_EQ(plan.cwd, w.Host("c/tools"));
}

TEST(WinExecHook, RecordsInsteadOfStarting)
{
    KernelWorld w;
    std::string script = w.WriteFile("c/tools/run.sh", "#!/bin/sh\n", 0755);
    std::vector<ExecPlan> seen;
    // The hook gets the finished plan, and its return value becomes WinExec's result, hence the 42
    // below.
    kernel::SetSpawnHook([&](const ExecPlan& plan) {
        seen.push_back(plan);
        return UINT(42);
    });
    EXPECT_EQ(WinExec("C:\\TOOLS\\RUN.SH x", SW_SHOWNORMAL), 42);
    EXPECT_EQ(WinExec("C:\\TOOLS\\NONE.EXE", SW_SHOWNORMAL), WINEXEC_FILE_NOT_FOUND);
    // The missing program failed in planning, so only the first command was recorded.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].argv, (Argv { script, "x" }));
}

TEST(ExecPlan, FilesNamedLikeOptionsReachTheProgramAsAbsolutePaths)
{
    KernelWorld w;
    std::string editor = w.Stub("stub-editor");
    w.WriteProgramsIni("[programs]\nnotepad = stub-editor\n");
    std::string script = w.WriteFile("c/tools/run.sh", "#!/bin/sh\n", 0755);
    std::string dashed = w.WriteFile("c/work/-e.txt", "x");
    std::string plus = w.WriteFile("c/work/--help", "x");
    // -E.TXT and --HELP match files in the current folder, so they become absolute paths even
    // though they look like options.
    struct Case {
        std::string cmd;
        Argv argv;
    } cases[] = {
        { "notepad -E.TXT", { editor, dashed } }, { Notepad("C:\\WORK\\-E.TXT"), { editor, dashed } },
        { "C:\\TOOLS\\RUN.SH -E.TXT --HELP -x", { script, dashed, plus, "-x" } }, // -x names nothing: an option
    };
    for (const Case& c : cases) {
        ExecPlan plan = PlanExec(c.cmd.c_str());
        EXPECT_EQ(plan.error, 0) << c.cmd;
        EXPECT_EQ(plan.argv, c.argv) << c.cmd;
        // Starts at 1 to skip the program itself. A leading slash keeps a file named --help from
        // being taken as an option by the program that receives it.
        for (size_t i = 1; i < plan.argv.size(); ++i)
            EXPECT_TRUE(plan.argv[i] == "-x" || plan.argv[i][0] == '/') << plan.argv[i];
    }
}

TEST(ExecPlan, ProgramsIniIsReadWithinBoundsAndNeverWaitedFor)
{
    KernelWorld w;
    std::string readme = w.WriteFile("c/docs/readme.txt", "hello");
    std::string editor = w.Stub("stub-editor");
    std::string other = w.Stub("other-editor");
    // xdg-open is the fallback when no editor is configured, so seeing it below proves that the
    // settings were taken as empty.
    std::string xdg = w.Stub("xdg-open");
    std::string cmd = Notepad("C:\\DOCS\\README.TXT");
    std::string ini = kernel::ProgramsIniPath();

    // Settings first, then a line without end far past any sane size: read
    // up to the bound, and a setting beyond it is not taken.
    w.WriteProgramsIni(
        "[programs]\nnotepad = stub-editor\n" + std::string(200 * 1024, 'x') + "\nnotepad = other-editor\n");
    // Both editors are installed, so the result tells which setting counted: the first one, not
    // the one behind 204800 bytes of filler.
    EXPECT_EQ(PlanExec(cmd.c_str()).argv, (Argv { editor, readme }));

    // In the file's place, a FIFO nobody writes to and an endless device:
    // an empty configuration, at once.
    std::filesystem::remove(ini);
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // hang this test rather than fail it.
    ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
    EXPECT_EQ(PlanExec(cmd.c_str()).argv, (Argv { xdg, readme }));
    std::filesystem::remove(ini);
    // /dev/zero never reaches an end of file, so reading until the end would not return.
    std::filesystem::create_symlink("/dev/zero", ini);
    EXPECT_EQ(PlanExec(cmd.c_str()).argv, (Argv { xdg, readme }));
}

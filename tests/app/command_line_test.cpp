/*
 * Calls HandleCommandLine with made-up argument lists and checks its three results: whether the
 * window opens, the exit status, and the text on each output stream. Handle puts the program name
 * in front, lends two temporary files as the streams and reads them back through Contents into an
 * Outcome. The last test calls HandleCommandLine directly, because it needs an output stream whose
 * writes fail.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Outcome {
    CommandLineResult result;
    std::string out;
    std::string err;
};

// Takes over f: it is rewound, because writing left the position at the end, and closed after
// reading.
std::string Contents(std::FILE* f)
{
    std::string text;
    std::rewind(f);
    // c is an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += char(c);
    std::fclose(f);
    return text;
}

Outcome Handle(std::vector<const char*> args)
{
    args.insert(args.begin(), "tarvolin");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Outcome run;
    run.result = HandleCommandLine(int(args.size()), args.data(), out, err);
    run.out = Contents(out);
    run.err = Contents(err);
    return run;
}

} // namespace

TEST(CommandLine, NoArgumentsOpenTheWindowSilently)
{
    Outcome run = Handle({});
    EXPECT_TRUE(run.result.openWindow);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST(CommandLine, EachArgumentEndsWithItsTextAndStatus)
{
    const std::string usage = "Usage: tarvolin [--help | --version]\n";
    struct Case {
        std::vector<const char*> args;
        int status;
        std::string outStart; // what standard output begins with
        std::string err; // all of standard error
    } cases[] = {
        { { "--version" }, 0, "tarvolin 1.01\n", "" },
        { { "--help" }, 0, usage + "Tarvolin is a two-pane file manager", "" },
        { { "-h" }, 0, usage, "" },
        { { "--version", "--bogus" }, 0, "tarvolin 1.01\n", "" },
        { { "--bogus" }, 2, "", "tarvolin: unknown option '--bogus'\n" + usage + "Try 'tarvolin --help' for more.\n" },
        { { "-v" }, 2, "", "tarvolin: unknown option '-v'\n" + usage + "Try 'tarvolin --help' for more.\n" },
        { { "/tmp" }, 2, "", "tarvolin: unexpected argument '/tmp'\n" + usage + "Try 'tarvolin --help' for more.\n" },
        { { "--bogus", "--help" }, 2, "",
            "tarvolin: unknown option '--bogus'\n" + usage + "Try 'tarvolin --help' for more.\n" },
    };
    for (const Case& c : cases) {
        Outcome run = Handle(c.args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_FALSE(run.result.openWindow);
        EXPECT_EQ(run.result.status, c.status);
        EXPECT_EQ(run.out.substr(0, c.outStart.size()), c.outStart);
        // With an empty outStart the prefix check above passes for any output; this one demands
        // that there is none.
        EXPECT_EQ(run.out.empty(), c.outStart.empty());
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CommandLine, HelpIsShortAndEndsInANewline)
{
    Outcome run = Handle({ "--help" });
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.back(), '\n');
    size_t lines = 0;
    size_t start = 0;
    for (size_t nl; (nl = run.out.find('\n', start)) != std::string::npos; start = nl + 1) {
        ++lines;
        EXPECT_LE(nl - start, 79u) << run.out.substr(start, nl - start);
    }
    EXPECT_LE(lines, 24u);
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenFails)
{
    // Writes to /dev/full fail for lack of space, but buffering can delay that error until a
    // flush. Status 1 therefore depends on the answer being flushed before the result is settled.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    const char* args[] = { "tarvolin", "--version" };
    CommandLineResult result = HandleCommandLine(2, args, full, stderr);
    std::fclose(full);
    EXPECT_FALSE(result.openWindow);
    EXPECT_EQ(result.status, 1);
}

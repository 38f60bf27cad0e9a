// A real 32- and 64-bit program with icons, from the python3-distlib
// package that the set-up installs.
#include "platform/shell/shell.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// Needs the installed package; the stat check turns its absence into a clear message instead of a
// puzzling icon failure.
TEST(IconReaderRealFile, ReadsTheLaunchersIcons)
{
    for (const char* path :
        { "/usr/lib/python3/dist-packages/distlib/t32.exe", "/usr/lib/python3/dist-packages/distlib/t64.exe" }) {
        SCOPED_TRACE(path);
        struct stat st;
        ASSERT_EQ(stat(path, &st), 0) << "python3-distlib is not installed (scripts/install-deps.sh)";
        gdi::IconImage image;
        ASSERT_EQ(shell::ReadFirstIconFromFile(path, &image), shell::IconResult::ICON);
        EXPECT_EQ(image.width, 32);
        EXPECT_EQ(image.height, 32);
        size_t clear = 0, colored = 0;
        for (size_t i = 0; i < image.mask.size(); i++) {
            // Mask entries are 0 or 1, so their sum counts the transparent pixels. The checks
            // below want some but not all pixels transparent and at least one visible pixel that
            // is not black, which rules out blank results.
            clear += image.mask[i];
            colored += !image.mask[i] && image.color[i] != 0;
        }
        EXPECT_GT(clear, 0u);
        EXPECT_LT(clear, image.mask.size());
        EXPECT_GT(colored, 0u);
    }
}

// A host executable, a missing path and a directory all give the same result code, so callers need
// no separate file error.
TEST(IconReaderRealFile, OtherHostFilesAreNotPrograms)
{
    gdi::IconImage image;
    EXPECT_EQ(shell::ReadFirstIconFromFile("/bin/sh", &image), shell::IconResult::NOT_PROGRAM);
    EXPECT_EQ(shell::ReadFirstIconFromFile("/nonexistent/X.EXE", &image), shell::IconResult::NOT_PROGRAM);
    EXPECT_EQ(shell::ReadFirstIconFromFile("/", &image), shell::IconResult::NOT_PROGRAM);
}

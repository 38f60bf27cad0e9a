// The grouped byte counts, the date texts and the type names.
#include "info/file_type_name.h"
#include "info/info_formats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Packs a date the DOS way: years since 1980 from bit 9, the month in bits 5 to 8, the day in bits
// 0 to 4. May 7 1993 is 13 << 9 | 5 << 5 | 7 = 6823.
WORD PackDate(int year, int month, int day) { return WORD(((year - 1980) << 9) | (month << 5) | day); }
// Seconds are kept in steps of two, so an odd second loses one; the cases below use even seconds
// for that reason. 9:03:08 packs to 9 << 11 | 3 << 5 | 4 = 18532.
WORD PackTime(int h, int m, int s) { return WORD((h << 11) | (m << 5) | (s / 2)); }

} // namespace

TEST(GroupedNumber, GroupsOfThreeEachFollowedByABlank)
{
    struct Case {
        int64_t value;
        const char* text;
    };
    // Zero is the exception, with no blank behind it. In the other rows the last group has one
    // too, so 1234 ends in a blank.
    const Case cases[] = {
        { 0, "0" },
        { 5, "5 " },
        { 42, "42 " },
        { 999, "999 " },
        { 1000, "1 000 " },
        { 1234, "1 234 " },
        { 123456, "123 456 " },
        { 1234567, "1 234 567 " },
        { int64_t(5) << 30, "5 368 709 120 " }, // past 32 bits
        { INT64_MAX, "9 223 372 036 854 775 807 " },
    };
    for (const Case& c : cases) {
        char out[GROUPED_NUMBER_SIZE];
        // Filling the buffer first makes a missing terminator visible, as the '#' characters would
        // then follow the digits.
        std::memset(out, '#', sizeof out);
        FormatGroupedNumber(c.value, out);
        EXPECT_STREQ(out, c.text) << c.value;
    }
    // The widest value fills the buffer but for its terminator.
    char widest[GROUPED_NUMBER_SIZE];
    // The magnitude of INT64_MIN is one more than INT64_MAX, so it cannot be negated within 64
    // bits. Only the length is checked here, which ties GROUPED_NUMBER_SIZE to the longest text.
    FormatGroupedNumber(INT64_MIN, widest);
    EXPECT_EQ(std::strlen(widest), size_t(GROUPED_NUMBER_SIZE - 1));
}

TEST(EntryDate, MonthDayYearAndTimeWithoutLeadingZeros)
{
    struct Case {
        WORD date;
        WORD time;
        const char* text;
    };
    // Masking with ~0x01E0 clears the month bits so that another month can be put in. With
    // September, the longest name, and the other bits all set, the year is 1980 + 127, the day 31
    // and the seconds 31 * 2 = 62: 32 characters that DATE_TEXT_SIZE must hold. Four month bits
    // reach 15, so 0 and 13 to 15 have no name and give "?", while the other fields are printed as
    // they stand.
    const Case cases[] = {
        { PackDate(1993, 5, 7), PackTime(9, 3, 8), "May 7 1993 at 9h 3m 8s" },
        { PackDate(1992, 9, 29), PackTime(23, 55, 54), "September 29 1992 at 23h 55m 54s" },
        { PackDate(1980, 1, 1), PackTime(0, 0, 0), "January 1 1980 at 0h 0m 0s" },
        { PackDate(2107, 12, 31), PackTime(23, 59, 58), "December 31 2107 at 23h 59m 58s" },
        // Every field at its packed maximum: the longest text there is.
        { WORD((0xFFFF & ~0x01E0) | (9 << 5)), 0xFFFF, "September 31 2107 at 31h 63m 62s" },
        // Damaged months never index outside the names.
        { WORD(PackDate(2000, 1, 15) & ~0x01E0), PackTime(12, 0, 0), "? 15 2000 at 12h 0m 0s" },
        { WORD((PackDate(2000, 1, 15) & ~0x01E0) | (13 << 5)), PackTime(12, 0, 0), "? 15 2000 at 12h 0m 0s" },
        { WORD((PackDate(2000, 1, 15) & ~0x01E0) | (15 << 5)), PackTime(12, 0, 0), "? 15 2000 at 12h 0m 0s" },
        { 0, 0, "? 0 1980 at 0h 0m 0s" },
    };
    for (const Case& c : cases) {
        char out[DATE_TEXT_SIZE];
        FormatEntryDate(c.date, c.time, out);
        EXPECT_STREQ(out, c.text) << std::hex << c.date << " " << c.time;
    }
}

TEST(EntryDate, MonthNamesInOrder)
{
    const char* names[12] = { "January", "February", "March", "April", "May", "June", "July", "August", "September",
        "October", "November", "December" };
    // Only the month changes from turn to turn, so a failure points at one name. Months count from
    // 1 and the array from 0.
    for (int m = 1; m <= 12; ++m) {
        char out[DATE_TEXT_SIZE];
        FormatEntryDate(PackDate(2001, m, 2), PackTime(1, 2, 4), out);
        EXPECT_EQ(std::string(out), std::string(names[m - 1]) + " 2 2001 at 1h 2m 4s");
    }
}

TEST(FileType, TheTextAfterTheFirstDotMatchedExactly)
{
    struct Case {
        const char* name;
        const char* type;
    };
    // The whole rest after the first dot has to match, so neither "EX" nor "EXEC" passes for
    // "EXE". IconResourceName goes by the last three characters instead, so a name can have a
    // special icon and still be a plain "File" here.
    const Case cases[] = {
        { "PROGRAM.EXE", "Executable" },
        { "COMMAND.COM", "Executable" },
        { "AUTOEXEC.BAT", "Executable" },
        { "README.TXT", "Text" },
        { "LETTER.DOC", "Text" },
        { "NOTE.SAM", "Document" },
        { "NOTE.WRI", "Document" },
        { "WIN.INI", "Settings" },
        { "GDI.DLL", "DLL" },
        { "BUDGET.XLS", "Spread sheet" },
        { "A.BMP", "Image" },
        { "A.GIF", "Image" },
        { "A.PCX", "Image" },
        { "A.WAV", "Sound" },
        { "A.SND", "Sound" },
        { "A.VOC", "Sound" },
        { "A.MOD", "Sound" },
        { "MOUSE.DRV", "Driver" },
        { "WIN.386", "Driver" },
        { "README", "File" }, // no dot
        { "FOO.XYZ", "File" },
        { "PICTURE.TGA", "File" }, // an image icon in the pane, yet no type here
        { "DATA.DB", "File" },
        { "a.exe", "File" }, // letter case counts
        { "A.EX", "File" },
        { "A.EXEC", "File" },
        { "TAR.GZ.EXE", "File" }, // after the first dot: "GZ.EXE"
        { "A.", "File" },
        { "", "File" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FileTypeName(c.name), c.type) << c.name;
}

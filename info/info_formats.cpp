/*
 * Builds the number and date texts of the information dialogs in buffers whose sizes are fixed by
 * the parameter types.
 */
#include "info/info_formats.h"

#include <cstdio>
#include <cstring>

const char MonthNames[12][10] = { "January", "February", "March", "April", "May", "June", "July", "August", "September",
    "October", "November", "December" };

void FormatGroupedNumber(int64_t value, char (&out)[GROUPED_NUMBER_SIZE])
{
    if (value == 0) {
        std::strcpy(out, "0");
        return;
    }
    char digits[24];
    int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
    // Length of the leading short group: "1234567" has n = 7 and r = 1, so blanks follow
    // characters 1, 4 and 7. With r = 0 the groups start at once.
    int r = n % 3;
    char* o = out;
    for (int i = 0; i < n; ++i) {
        *o++ = digits[i];
        // A blank closes the leading short group and each group of three.
        if (i + 1 == r || (i + 1 > r && (i + 1 - r) % 3 == 0))
            *o++ = ' ';
    }
    *o = 0;
}

void FormatEntryDate(WORD date, WORD time, char (&out)[DATE_TEXT_SIZE])
{
    // The day takes bits 0 to 4, the month 5 to 8 and the year since 1980 the rest: 0x1AA7 is May
    // 7 1993.
    int month = (date >> 5) & 0x0F;
    int day = date & 0x1F;
    int year = (date >> 9) + 1980;
    int hours = time >> 11;
    int minutes = (time >> 5) & 0x3F;
    // DOS stores seconds in steps of two.
    int seconds = (time & 0x1F) * 2;
    const char* monthName = month >= 1 && month <= 12 ? MonthNames[month - 1] : "?";
    std::snprintf(out, sizeof out, "%s %d %d at %dh %dm %ds", monthName, day, year, hours, minutes, seconds);
}

// The texts of the information dialogs: byte counts grouped by thousands
// and the packed DOS date and time in words.
#pragma once

#include "platform/base/types.h"

#include <cstdint>

// Room for the widest 64-bit value grouped: 20 characters, 7 blanks, NUL.
constexpr int GROUPED_NUMBER_SIZE = 28;
// Room for the longest date text, "September 31 2107 at 31h 63m 62s".
constexpr int DATE_TEXT_SIZE = 34;

// Index 0 to 11, January to December.
extern const char MonthNames[12][10];

// "1 234 567 ": each group of three digits followed by one blank; 0 alone
// is "0".
void FormatGroupedNumber(int64_t value, char (&out)[GROUPED_NUMBER_SIZE]);

// "May 7 1993 at 9h 3m 8s". A month field outside 1 to 12, possible only
// in a damaged entry, reads "?".
void FormatEntryDate(WORD date, WORD time, char (&out)[DATE_TEXT_SIZE]);

#include "platform/dos/dos_time.h"

namespace dos {

void PackTime(time_t t, WORD* date, WORD* time)
{
    struct tm tm { };
    if (!localtime_r(&t, &tm)) {
        *date = t < 0 ? WORD((1 << 5) | 1) : WORD((127 << 9) | (12 << 5) | 31);
        *time = t < 0 ? 0 : WORD((23 << 11) | (59 << 5) | 29);
        return;
    }
    int year = tm.tm_year + 1900;
    if (year < 1980) {
        *date = WORD((1 << 5) | 1);
        *time = 0;
        return;
    }
    if (year > 2107) {
        *date = WORD((127 << 9) | (12 << 5) | 31);
        *time = WORD((23 << 11) | (59 << 5) | 29);
        return;
    }
    int sec = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    *date = WORD(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    *time = WORD((tm.tm_hour << 11) | (tm.tm_min << 5) | (sec / 2));
}

time_t UnpackTime(WORD date, WORD time)
{
    struct tm tm { };
    tm.tm_year = ((date >> 9) & 0x7F) + 80;
    tm.tm_mon = ((date >> 5) & 0x0F) - 1;
    tm.tm_mday = date & 0x1F;
    tm.tm_hour = (time >> 11) & 0x1F;
    tm.tm_min = (time >> 5) & 0x3F;
    tm.tm_sec = (time & 0x1F) * 2;
    tm.tm_isdst = -1;
    return mktime(&tm);
}

} // namespace dos

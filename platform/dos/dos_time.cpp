#include "platform/dos/dos_time.h"

#include <cstdlib>
#include <string>

namespace dos {

namespace {

    // localtime_r takes a lock and searches the zone's rules per call, and a
    // folder's entries mostly come from a few days. The day of the last
    // time looked up is kept as a candidate; when a second time falls in it
    // and both ends of the day share one offset from UTC, its times are
    // computed from then on.
    struct LocalDay {
        bool valid = false;
        enum { UNCHECKED, GOOD, MIXED } state = UNCHECKED; // MIXED: the offset changes within
        time_t start = 0; // local midnight
        long offset = 0;
        int year = 0, month = 0, day = 0;
        bool hasZone = false;
        std::string zone; // TZ when the day was taken
    };
    thread_local LocalDay lastDay; // the listing's threads keep one each

    bool Holds(const LocalDay& d, time_t t)
    {
        if (!d.valid || t < d.start || t - d.start >= 86400)
            return false;
        const char* tz = getenv("TZ");
        return tz ? d.hasZone && d.zone == tz : !d.hasZone;
    }

    bool SameDay(time_t t, const LocalDay& d, int hour, int minute, int second)
    {
        struct tm tm { };
        return localtime_r(&t, &tm) && tm.tm_gmtoff == d.offset && tm.tm_mday == d.day && tm.tm_hour == hour
            && tm.tm_min == minute && tm.tm_sec == second;
    }

    void Pack(int year, int month, int day, int hour, int minute, int second, WORD* date, WORD* time)
    {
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
        int sec = second > 59 ? 59 : second;
        *date = WORD(((year - 1980) << 9) | (month << 5) | day);
        *time = WORD((hour << 11) | (minute << 5) | (sec / 2));
    }

    // Whether the kept day has one offset throughout; checked once.
    bool DayIsGood()
    {
        if (lastDay.state == LocalDay::UNCHECKED)
            lastDay.state
                = SameDay(lastDay.start, lastDay, 0, 0, 0) && SameDay(lastDay.start + 86399, lastDay, 23, 59, 59)
                ? LocalDay::GOOD
                : LocalDay::MIXED;
        return lastDay.state == LocalDay::GOOD;
    }

} // namespace

void PackTime(time_t t, WORD* date, WORD* time)
{
    bool inDay = Holds(lastDay, t);
    if (inDay && DayIsGood()) {
        int secs = int(t - lastDay.start);
        Pack(lastDay.year, lastDay.month, lastDay.day, secs / 3600, secs / 60 % 60, secs % 60, date, time);
        return;
    }
    struct tm tm { };
    if (!localtime_r(&t, &tm)) {
        *date = t < 0 ? WORD((1 << 5) | 1) : WORD((127 << 9) | (12 << 5) | 31);
        *time = t < 0 ? 0 : WORD((23 << 11) | (59 << 5) | 29);
        return;
    }
    Pack(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, date, time);
    if (inDay)
        return; // a day whose offset changes: each time looked up
    const char* tz = getenv("TZ");
    lastDay.valid = tm.tm_sec < 60;
    lastDay.state = LocalDay::UNCHECKED;
    lastDay.start = t - (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
    lastDay.offset = tm.tm_gmtoff;
    lastDay.year = tm.tm_year + 1900;
    lastDay.month = tm.tm_mon + 1;
    lastDay.day = tm.tm_mday;
    lastDay.hasZone = tz != nullptr;
    lastDay.zone = tz ? tz : "";
}

time_t UnpackTime(WORD date, WORD time)
{
    // A copy sets the date it has just read: the kept day answers without
    // mktime, which looks the zone up again on every call.
    int year = ((date >> 9) & 0x7F) + 1980, month = (date >> 5) & 0x0F, day = date & 0x1F;
    int hour = (time >> 11) & 0x1F, minute = (time >> 5) & 0x3F, second = (time & 0x1F) * 2;
    if (lastDay.valid && year == lastDay.year && month == lastDay.month && day == lastDay.day && hour < 24
        && minute < 60 && second < 60 && Holds(lastDay, lastDay.start) && DayIsGood())
        return lastDay.start + hour * 3600 + minute * 60 + second;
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

/*
 * Fills a DateStamp either from the system clock or from values the caller supplies.
 */
#include "game/date_stamp.h"

#include "platform/dos/clock.h"

void datestamp_now(DateStamp& stamp) {
    DosDate d{};
    dos_get_date(d);
    DosTime t{};
    dos_get_time(t);
    stamp.year = d.year;
    stamp.month = d.month;
    stamp.day = d.day;
    stamp.weekday = d.weekday;
    stamp.hour = t.hour;
    stamp.minute = t.minute;
    stamp.second = t.second;
}

// Takes the values as given: the casts narrow them to 16 bits, and nothing checks that the day
// exists in the month.
void datestamp_make(DateStamp& stamp, int year, int month, int day, int hour, int minute, int second) {
    stamp.year = static_cast<std::int16_t>(year);
    stamp.month = static_cast<std::int16_t>(month);
    stamp.day = static_cast<std::int16_t>(day);
    stamp.hour = static_cast<std::int16_t>(hour);
    stamp.minute = static_cast<std::int16_t>(minute);
    stamp.second = static_cast<std::int16_t>(second);
}

#pragma once
// A moment as the program keeps it: the date fields of a game and the clock.
#include <cstdint>

struct DateStamp {
    std::int16_t year;     // full year, e.g. 1996
    std::int16_t month;    // 1..12
    std::int16_t day;      // 1..31
    std::int16_t weekday;  // 0 = Sunday .. 6 = Saturday
    std::int16_t hour;     // 0..23
    std::int16_t minute;   // 0..59
    std::int16_t second;   // 0..59
};

// Every field from the system clock (hundredths dropped).
void datestamp_now(DateStamp& stamp);
// Sets the six fields; weekday stays as it was.
void datestamp_make(DateStamp& stamp, int year, int month, int day, int hour, int minute, int second);

#pragma once
// The date and time services of MS-DOS, or a clock that stands still (--clock).
#include <cstdint>

struct DosDate {
    std::int16_t year, month, day, weekday;  // weekday 0 = Sunday
};
struct DosTime {
    std::int16_t hour, minute, second, hundredths;
};

void dos_get_date(DosDate& d);
void dos_get_time(DosTime& t);

// Makes the clock stand still at "YYYY-MM-DD HH:MM:SS"; false (clock unchanged)
// when the text is not such a moment.
bool clock_fix(const char* text);
// Back to the system clock.
void clock_unfix();
// Milliseconds until the clock's next second begins (a whole second for a
// clock that stands still), a little past the turn, so that the time read
// then is the new second's.
int clock_ms_to_next_second();

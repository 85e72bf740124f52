/*
 * Supplies the date and time either from the system's local time or from one fixed moment shared
 * by all the functions here. Fixing the clock switches every reader to that moment until it is
 * unfixed. Date and time are separate readings, so on the running clock a pair of calls can
 * straddle midnight.
 */
#include "platform/dos/clock.h"

#include <cstdio>
#include <ctime>

namespace {

struct FixedClock {
    bool fixed = false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
FixedClock fixed_clock;

bool is_leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1..12, since it indexes the table; clock_fix tests it before calling.
int month_days(int y, int m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : days[m - 1];
}

// 0 = Sunday, for any Gregorian date (Sakamoto's method).
int weekday_of(int y, int m, int d) {
    static const int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts the leap day at the year's end.
    // For 2000-03-01 the sum is 2000 + 500 - 20 + 5 + 2 + 1 = 2488, and 2488 % 7 = 3, a Wednesday.
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

std::tm local_now() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return tm;
}

}  // namespace

void dos_get_date(DosDate& d) {
    if (fixed_clock.fixed) {
        d.year = static_cast<std::int16_t>(fixed_clock.year);
        d.month = static_cast<std::int16_t>(fixed_clock.month);
        d.day = static_cast<std::int16_t>(fixed_clock.day);
        d.weekday = static_cast<std::int16_t>(weekday_of(fixed_clock.year, fixed_clock.month, fixed_clock.day));
        return;
    }
    std::tm tm = local_now();
    d.year = static_cast<std::int16_t>(tm.tm_year + 1900);
    d.month = static_cast<std::int16_t>(tm.tm_mon + 1);
    d.day = static_cast<std::int16_t>(tm.tm_mday);
    d.weekday = static_cast<std::int16_t>(tm.tm_wday);
}

void dos_get_time(DosTime& t) {
    if (fixed_clock.fixed) {
        t.hour = static_cast<std::int16_t>(fixed_clock.hour);
        t.minute = static_cast<std::int16_t>(fixed_clock.minute);
        t.second = static_cast<std::int16_t>(fixed_clock.second);
        t.hundredths = 0;
        return;
    }
    // Seconds and hundredths come from one reading, so they belong together.
    struct timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    t.hour = static_cast<std::int16_t>(tm.tm_hour);
    t.minute = static_cast<std::int16_t>(tm.tm_min);
    t.second = static_cast<std::int16_t>(tm.tm_sec);
    t.hundredths = static_cast<std::int16_t>(ts.tv_nsec / 10000000);
}

bool clock_fix(const char* text) {
    if (!text) return false;
    int y, mo, d, h, mi, s, used = 0;
    // %n stores the characters consumed but does not add to the six conversions counted.
    if (std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return false;
    // Rejects trailing text after the seconds.
    if (text[used] != '\0') return false;
    // The DOS clock covers 1980 to 2099.
    if (y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1 || d > month_days(y, mo)) return false;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    // Reached only when every field has passed, so a refused text leaves the earlier setting
    // alone.
    fixed_clock = FixedClock{true, y, mo, d, h, mi, s};
    return true;
}

void clock_unfix() { fixed_clock.fixed = false; }

int clock_ms_to_next_second() {
    constexpr int kPastTheTurnMs = 2;
    if (fixed_clock.fixed) return 1000;
    struct timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    // At 250 ms into a second this gives 1000 - 250 + 2 = 752.
    return 1000 - static_cast<int>(ts.tv_nsec / 1000000) + kPastTheTurnMs;
}

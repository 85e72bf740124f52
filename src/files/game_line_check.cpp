#include "files/game_line_check.h"

#include <cstring>

#include "game/game_table.h"
#include "game/ordering.h"

namespace {

// One number as the program writes it, ended by a comma: false for anything
// else. `p` moves past the comma; the value is kept while it fits 6 digits.
bool take_number(const char*& p, long& value) {
    bool negative = *p == '-';
    if (negative) ++p;
    const char* digits = p;
    value = 0;
    while (*p >= '0' && *p <= '9') {
        if (p - digits < 6) value = value * 10 + (*p - '0');
        ++p;
    }
    if (p == digits || p - digits > 6 || *p != ',') return false;
    ++p;
    if (negative) value = -value;
    return true;
}

bool in_range(long v, long lowest, long highest) { return v >= lowest && v <= highest; }

bool sound_date(const long d[3]) {
    return in_range(d[0], 1, 9999) && in_range(d[1], 1, 12) && in_range(d[2], 1, days_in_month(static_cast<int>(d[0]), static_cast<int>(d[1])));
}

// An entry's first ball, second ball and split flag.
bool sound_entry(const long b[3]) {
    return in_range(b[0], 0, 10) && in_range(b[1], 0, 10 - b[0]) && in_range(b[2], 0, 1);
}

}  // namespace

static_assert(3 + 3 * (kBallEntries - 1) == 39, "a game line holds 39 numbers");

bool read_sound_game_line(const char* line, SoundGameLine& out) {
    const char* p = line;
    long* date = out.number;
    for (int k = 0; k < 3; ++k)
        if (!take_number(p, date[k])) return false;
    if (!sound_date(date)) return false;
    for (int f = 1; f < kBallEntries; ++f) {
        long* entry = out.number + 3 * f;
        for (int k = 0; k < 3; ++k)
            if (!take_number(p, entry[k])) return false;
        if (!sound_entry(entry)) return false;
    }
    std::size_t n = std::strcspn(p, "\n");
    if (n > 0 && p[n - 1] == ',') --n;
    out.comment = p;
    return n <= static_cast<std::size_t>(kCommentBytes);
}

bool is_sound_game_line(const char* line) {
    SoundGameLine read;
    return read_sound_game_line(line, read);
}

#include "files/game_line_check.h"

#include <cstring>

#include "game/game_table.h"
#include "game/ordering.h"

namespace {

// One number as the program writes it, ended by a comma: null for anything
// else, else the byte after the comma; the value is kept while it fits 6 digits.
[[gnu::noinline]] const char* take_any_number(const char* p, long& value) {
    bool negative = *p == '-';
    if (negative) ++p;
    const char* digits = p;
    value = 0;
    while (*p >= '0' && *p <= '9') {
        if (p - digits < 6) value = value * 10 + (*p - '0');
        ++p;
    }
    if (p == digits || p - digits > 6 || *p != ',') return nullptr;
    if (negative) value = -value;
    return p + 1;
}

// take_any_number, the common numbers taken at once: one or two digits and
// the comma (a pin count, a flag, a strike, a month, a day).
inline const char* take_number(const char* p, long& value) {
    const unsigned d0 = static_cast<unsigned char>(p[0]) - unsigned{'0'};
    if (d0 <= 9) {
        if (p[1] == ',') {
            value = d0;
            return p + 2;
        }
        const unsigned d1 = static_cast<unsigned char>(p[1]) - unsigned{'0'};
        if (d1 <= 9 && p[2] == ',') {
            value = d0 * 10 + d1;
            return p + 3;
        }
    }
    return take_any_number(p, value);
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
    // The numbers first, then their ranges: one tight loop for the common line.
    const char* p = line;
    for (long& number : out.number)
        if (!(p = take_number(p, number))) return false;
    if (!sound_date(out.number)) return false;
    for (int f = 1; f < kBallEntries; ++f)
        if (!sound_entry(out.number + 3 * f)) return false;
    std::size_t n = std::strcspn(p, "\n");  // the comment runs to the line feed or the end
    out.comment = p;
    out.comment_end = p + n;
    if (n > 0 && p[n - 1] == ',') --n;
    return n <= static_cast<std::size_t>(kCommentBytes);
}

bool is_sound_game_line(const char* line) {
    SoundGameLine read;
    return read_sound_game_line(line, read);
}

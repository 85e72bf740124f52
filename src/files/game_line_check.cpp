#include "files/game_line_check.h"

#include <cstring>

#include "game/current_games.h"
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

// take_any_number, the common numbers taken at once: one, two or four
// digits and the comma (a pin count, a flag, a strike, a month, a day, a year).
inline const char* take_number(const char* p, long& value) {
    const auto digit = [p](int k) { return static_cast<unsigned>(static_cast<unsigned char>(p[k])) - unsigned{'0'}; };
    const unsigned d0 = digit(0);
    if (d0 <= 9) {
        if (p[1] == ',') {
            value = d0;
            return p + 2;
        }
        const unsigned d1 = digit(1);
        if (d1 <= 9) {
            if (p[2] == ',') {
                value = d0 * 10 + d1;
                return p + 3;
            }
            const unsigned d2 = digit(2);  // never read past the terminator
            if (d2 <= 9 && digit(3) <= 9 && p[4] == ',') {
                value = ((d0 * 10 + d1) * 10 + d2) * 10 + digit(3);
                return p + 5;
            }
        }
    }
    return take_any_number(p, value);
}

// An entry of three one-digit numbers, "F,S,X,", the commonest form of all,
// taken at once: the byte after it, or null for any other form (each byte is
// looked at only after the one before it was a digit or a comma, so never
// past the terminator).
inline const char* take_digit_entry(const char* p, long number[3]) {
    const auto digit = [p](int k) { return static_cast<unsigned>(static_cast<unsigned char>(p[k])) - unsigned{'0'}; };
    const unsigned first = digit(0);
    if (first > 9 || p[1] != ',') return nullptr;
    const unsigned second = digit(2);
    if (second > 9 || p[3] != ',') return nullptr;
    const unsigned split = digit(4);
    if (split > 9 || p[5] != ',') return nullptr;
    number[0] = first;
    number[1] = second;
    number[2] = split;
    return p + 6;
}

bool in_range(long v, long lowest, long highest) { return v >= lowest && v <= highest; }

bool sound_date(const long d[3]) {
    // Every month has 28 days: the month's length is looked up only past them.
    return in_range(d[0], 1, 9999) && in_range(d[1], 1, 12) &&
           (in_range(d[2], 1, 28) || in_range(d[2], 1, days_in_month(static_cast<int>(d[0]), static_cast<int>(d[1]))));
}

// An entry's first ball, second ball and split flag.
bool sound_entry(const long b[3]) {
    return in_range(b[0], 0, 10) && in_range(b[1], 0, 10 - b[0]) && in_range(b[2], 0, 1);
}

}  // namespace

static_assert(3 + 3 * (kBallEntries - 1) == 39, "a game line holds 39 numbers");

namespace {

// The numbers of a line in groups of three, the date and then each entry's
// first ball, second ball and split flag, each group judged as soon as it is
// read and handed to keep(group, numbers). Where the comment starts, or null
// for a line whose numbers are not sound.
template <class Keep>
const char* read_sound_numbers(const char* p, Keep keep) {
    long number[3];
    for (int group = 0; group < kBallEntries; ++group) {
        if (const char* after = group > 0 ? take_digit_entry(p, number) : nullptr) p = after;
        else if (!(p = take_number(p, number[0])) || !(p = take_number(p, number[1])) || !(p = take_number(p, number[2])))
            return nullptr;
        if (!(group == 0 ? sound_date(number) : sound_entry(number))) return nullptr;
        keep(group, number);
    }
    return p;
}

// Whether the comment starting at p is sound; where it ends (line feed or terminator).
bool sound_comment(const char* p, const char*& end) {
    std::size_t n = std::strcspn(p, "\n");
    end = p + n;
    if (n > 0 && p[n - 1] == ',') --n;
    return n <= static_cast<std::size_t>(kCommentBytes);
}

}  // namespace

bool read_sound_game_line(const char* line, GameRecord& game, const char*& comment, const char*& comment_end) {
    comment = read_sound_numbers(line, [&game](int group, const long number[3]) {
        const auto low16 = [](long v) { return static_cast<std::int16_t>(v); };  // a sound number fits
        if (group == 0) {
            game.date.year = low16(number[0]);
            game.date.month = low16(number[1]);
            game.date.day = low16(number[2]);
        } else {
            game.ball[group] = BallPair{low16(number[0]), low16(number[1])};
            game.split[group] = low16(number[2]);
        }
    });
    return comment && sound_comment(comment, comment_end);
}

bool is_sound_game_line(const char* line) {
    GameRecord scratch;
    const char* comment = nullptr;
    const char* comment_end = nullptr;
    return read_sound_game_line(line, scratch, comment, comment_end);
}

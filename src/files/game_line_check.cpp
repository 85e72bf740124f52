#include "files/game_line_check.h"

#include <bit>
#include <cstdint>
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

// An entry's first ball, second ball and split flag the general way: the
// byte after it, or null when it is not sound.
[[gnu::noinline]] const char* take_sound_entry_slowly(const char* p, BallPair& ball, std::int16_t& split) {
    long number[3];
    if (const char* after = take_digit_entry(p, number)) p = after;
    else if (!(p = take_number(p, number[0])) || !(p = take_number(p, number[1])) || !(p = take_number(p, number[2])))
        return nullptr;
    if (!sound_entry(number)) return nullptr;
    ball = BallPair{static_cast<std::int16_t>(number[0]), static_cast<std::int16_t>(number[1])};
    split = static_cast<std::int16_t>(number[2]);
    return p;
}

// A sound entry into ball and split: the byte after it, or null. With eight
// bytes readable at p they are looked at as one number, where the two forms
// nearly every entry has are told at once: a strike's "10,0,0," and three
// digits "F,S,X," (the bytes XORed with "0,0,0," leave the commas 0 and the
// digits their values, every other byte something with a bit the masks see).
inline const char* take_sound_entry(const char* p, const char* limit, BallPair& ball, std::int16_t& split) {
    if constexpr (std::endian::native == std::endian::little) {
        if (limit - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, sizeof w);
            if ((w & 0x00FFFFFFFFFFFFFFu) == 0x002C302C302C3031u) {  // "10,0,0,"
                ball = BallPair{10, 0};
                split = 0;
                return p + 7;
            }
            const std::uint64_t x = w ^ 0x00002C302C302C30u;
            // Bytes 1, 3, 5 commas; bytes 0 and 2 below 16 and, with 6 added,
            // still so (a digit); byte 4 a split flag, 0 or 1.
            if ((x & 0x0000FFFEFFF0FFF0u) == 0 && ((x + 0x00060006u) & 0x00100010u) == 0) {
                const unsigned first = static_cast<unsigned>(x & 0x0F);
                const unsigned second = static_cast<unsigned>((x >> 16) & 0x0F);
                if (first + second <= 10) {
                    ball = BallPair{static_cast<std::int16_t>(first), static_cast<std::int16_t>(second)};
                    split = static_cast<std::int16_t>((x >> 32) & 0x01);
                    return p + 6;
                }
                return nullptr;
            }
        }
    }
    return take_sound_entry_slowly(p, ball, split);
}

// The numbers of a line, the date and then each entry's first ball, second
// ball and split flag, each judged as it is read and stored into `game`
// (which holds some of them when they are not sound). Bytes before `limit`
// are readable. Where the comment starts, or null.
const char* store_sound_numbers(const char* p, const char* limit, GameRecord& game) {
    long date[3];
    if (!(p = take_number(p, date[0])) || !(p = take_number(p, date[1])) || !(p = take_number(p, date[2])) ||
        !sound_date(date))
        return nullptr;
    game.date.year = static_cast<std::int16_t>(date[0]);  // a sound number fits
    game.date.month = static_cast<std::int16_t>(date[1]);
    game.date.day = static_cast<std::int16_t>(date[2]);
#pragma GCC unroll 12
    for (int f = 1; f < kBallEntries; ++f)
        if (!(p = take_sound_entry(p, limit, game.ball[f], game.split[f]))) return nullptr;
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
    comment = store_sound_numbers(line, line + std::strlen(line) + 1, game);
    return comment && sound_comment(comment, comment_end);
}

const char* read_sound_game_numbers(const char* line, std::size_t length, GameRecord& game) {
    return store_sound_numbers(line, line + length + 1, game);
}

bool is_sound_game_line(const char* line) {
    GameRecord scratch;
    const char* comment = nullptr;
    const char* comment_end = nullptr;
    return read_sound_game_line(line, scratch, comment, comment_end);
}

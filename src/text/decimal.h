#pragma once
// Decimal numbers in the program's text files.
#include <cstdint>
#include <cstring>

// Leading white space, an optional sign, then digits up to the first other
// byte; no digits give 0. The low 16 bits of the value, as a signed number.
// Null reads as 0.
std::int16_t decimal_low16(const char* text);

#include <string>

// value in decimal, as "%d" writes it.
void append_decimal(std::string& out, long value);
// value right-aligned in width places, as "%<width>d" writes it, or with
// leading zeros after the sign as "%0<width>d" does when zero_fill is set.
void append_padded(std::string& out, long value, int width, bool zero_fill);

// The same written at `at`, which has room for max(width, 20) bytes; the end
// of what was written. For texts built in a buffer of their own.
char* put_padded(char* at, long value, int width, bool zero_fill);
// "00" .. "99": the two digits of each number below 100.
extern const char kDigitPairs[200];
// value as "%d" writes it.
inline char* put_decimal(char* at, long value) {
    if (value < 0 || value > 9999) return put_padded(at, value, 0, false);
    auto v = static_cast<unsigned>(value);  // the common numbers: a pin count, a score, a game number
    if (v < 10) {
        *at = static_cast<char>('0' + v);
        return at + 1;
    }
    if (v >= 100) {
        const unsigned high = v / 100;
        if (high >= 10) {
            std::memcpy(at, kDigitPairs + 2 * high, 2);
            at += 2;
        } else {
            *at++ = static_cast<char>('0' + high);
        }
        v -= high * 100;
    }
    std::memcpy(at, kDigitPairs + 2 * v, 2);
    return at + 2;
}
// put_padded for a width fixed where it is called: a value that fits in the
// places (0 .. 10^Width - 1) is written place by place.
template <int Width>
char* put_places(char* at, long value, bool zero_fill) {
    static_assert(Width >= 1 && Width <= 4);
    constexpr long kLimit = Width == 1 ? 10 : Width == 2 ? 100 : Width == 3 ? 1000 : 10000;
    if (value < 0 || value >= kLimit) return put_padded(at, value, Width, zero_fill);
    auto v = static_cast<unsigned>(value);
    const char fill = zero_fill ? '0' : ' ';
    // From the last place: a digit while the value lasts, then the fill.
    auto next_place = [&v, fill](char* place) {
        v /= 10;
        *place = v ? static_cast<char>('0' + v % 10) : fill;
    };
    at[Width - 1] = static_cast<char>('0' + v % 10);
    if constexpr (Width >= 2) next_place(at + Width - 2);
    if constexpr (Width >= 3) next_place(at + Width - 3);
    if constexpr (Width >= 4) next_place(at + Width - 4);
    return at + Width;
}

// The next field of a text split at `delimiter` as strtok takes it apart:
// delimiters before it are skipped, the one after it becomes a terminator
// and cursor moves past it. Null, with cursor at the end, when none is left.
char* next_field(char*& cursor, char delimiter);

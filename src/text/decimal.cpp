/*
 * Converts between decimal text and numbers for the program's file lines, and splits such lines
 * into fields. Reading tries a short path for one or two digits before the general scan. Writing
 * does the same: put_padded has two quick cases and a general one, and the two append functions
 * build their text in a local buffer before adding it to the string. No state is kept between
 * calls; next_field leaves its position in the caller's cursor and changes the text itself.
 */
#include "text/decimal.h"

#include <cstring>

std::int16_t decimal_low16(const char* text) {
    if (!text) return 0;
    // The common field: one or two digits alone (a pin count, a month, a day).
    if (text[0] >= '0' && text[0] <= '9') {
        if (text[1] == '\0') return static_cast<std::int16_t>(text[0] - '0');
        if (text[1] >= '0' && text[1] <= '9' && text[2] == '\0')
            return static_cast<std::int16_t>((text[0] - '0') * 10 + (text[1] - '0'));
    }
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    std::uint32_t value = 0;  // wraps without harm: only the low 16 bits count
    for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + static_cast<std::uint32_t>(*p - '0');
    // Wrapping is modulo 2^32, a multiple of 2^16, so the low half stays exact through overflow
    // and negation alike.
    if (negative) value = 0u - value;
    // The low half is read as signed: 40000 gives -25536, 65537 gives 1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFFu));
}

// The pair of v starts at index 2 * v, so 47 is at 94. put_decimal writes 1234 as the pairs 12 and
// 34.
const char kDigitPairs[200] = {
    '0', '0', '0', '1', '0', '2', '0', '3', '0', '4', '0', '5', '0', '6', '0', '7', '0', '8', '0', '9',
    '1', '0', '1', '1', '1', '2', '1', '3', '1', '4', '1', '5', '1', '6', '1', '7', '1', '8', '1', '9',
    '2', '0', '2', '1', '2', '2', '2', '3', '2', '4', '2', '5', '2', '6', '2', '7', '2', '8', '2', '9',
    '3', '0', '3', '1', '3', '2', '3', '3', '3', '4', '3', '5', '3', '6', '3', '7', '3', '8', '3', '9',
    '4', '0', '4', '1', '4', '2', '4', '3', '4', '4', '4', '5', '4', '6', '4', '7', '4', '8', '4', '9',
    '5', '0', '5', '1', '5', '2', '5', '3', '5', '4', '5', '5', '5', '6', '5', '7', '5', '8', '5', '9',
    '6', '0', '6', '1', '6', '2', '6', '3', '6', '4', '6', '5', '6', '6', '6', '7', '6', '8', '6', '9',
    '7', '0', '7', '1', '7', '2', '7', '3', '7', '4', '7', '5', '7', '6', '7', '7', '7', '8', '7', '9',
    '8', '0', '8', '1', '8', '2', '8', '3', '8', '4', '8', '5', '8', '6', '8', '7', '8', '8', '8', '9',
    '9', '0', '9', '1', '9', '2', '9', '3', '9', '4', '9', '5', '9', '6', '9', '7', '9', '8', '9', '9',
};

namespace {

// The number of decimal digits of a magnitude.
int digit_count(unsigned long magnitude) {
    int n = 1;
    // Four digits a step: 12345 leaves 1 with n at 5, and the comparisons add nothing more.
    for (; magnitude >= 10000; magnitude /= 10000) n += 4;
    return n + (magnitude >= 10) + (magnitude >= 100) + (magnitude >= 1000);
}

}  // namespace

char* put_padded(char* at, long value, int width, bool zero_fill) {
    if (value >= 0 && value <= 9 && width <= 1) {  // the common number: a pin count, a flag
        *at = static_cast<char>('0' + value);
        return at + 1;
    }
    if (value >= 0 && value <= 9999 && width >= 0 && width <= 4) {  // a score, a date, a game number
        auto v = static_cast<unsigned>(value);
        const int digits = 1 + (v >= 10) + (v >= 100) + (v >= 1000);
        // Four bytes are written whatever the width, so the buffer needs that room even for a
        // shorter result; bytes from end onward are leftovers.
        std::memcpy(at, zero_fill ? "0000" : "    ", 4);  // the places in front of the digits
        char* const end = at + (width > digits ? width : digits);
        char* p = end;
        do *--p = static_cast<char>('0' + v % 10);
        while (v /= 10);
        return end;
    }
    const bool negative = value < 0;
    // Negating as unsigned also works for the lowest long, whose positive value a long can't hold.
    unsigned long magnitude = negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    const int digits = digit_count(magnitude);
    int pad = width - digits - (negative ? 1 : 0);
    if (pad < 0) pad = 0;
    // Spaces go before the sign and zeros after it: -5 in 4 places is "  -5" or "-005".
    if (!zero_fill)
        for (; pad > 0; --pad) *at++ = ' ';
    if (negative) *at++ = '-';
    for (; pad > 0; --pad) *at++ = '0';
    char* end = at + digits;
    for (char* p = end; p != at; magnitude /= 10) *--p = static_cast<char>('0' + magnitude % 10);
    return end;
}

void append_padded(std::string& out, long value, int width, bool zero_fill) {
    char text[64];  // width is a column of a file line: at most a few places
    // A width above 40 is cut to 40, which keeps the text inside the buffer.
    out.append(text, put_padded(text, value, width < 40 ? width : 40, zero_fill));
}

void append_decimal(std::string& out, long value) {
    char text[24];
    out.append(text, put_decimal(text, value));
}

char* next_field(char*& cursor, char delimiter) {
    char* p = cursor;
    while (*p == delimiter) ++p;
    if (*p == '\0') {
        // Cursor rests on the terminator, so further calls return null again.
        cursor = p;
        return nullptr;
    }
    char* start = p;
    while (*p && *p != delimiter) ++p;
    // The last field has no delimiter to overwrite, and cursor must not pass the text's own
    // terminator.
    if (*p) *p++ = '\0';
    cursor = p;
    return start;
}

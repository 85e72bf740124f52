#include "files/decimal.h"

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
    if (negative) value = 0u - value;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFFu));
}

namespace {

// Digits of the magnitude, last first, into buf; their count.
int reversed_digits(unsigned long magnitude, char* buf) {
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    return n;
}

}  // namespace

void append_padded(std::string& out, long value, int width, bool zero_fill) {
    if (value >= 0 && value <= 9 && width <= 1) {  // the common number: a pin count, a flag
        out += static_cast<char>('0' + value);
        return;
    }
    char digits[24];
    unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    int n = reversed_digits(magnitude, digits);
    int pad = width - n - (value < 0 ? 1 : 0);
    if (pad < 0) pad = 0;
    char text[64];  // width is a column of a file line: at most a few places
    int len = 0;
    if (!zero_fill)
        while (pad > 0 && len < 32) text[len++] = ' ', --pad;
    if (value < 0) text[len++] = '-';
    while (pad > 0 && len < 32) text[len++] = '0', --pad;
    while (n > 0) text[len++] = digits[--n];
    out.append(text, static_cast<std::size_t>(len));
}

void append_decimal(std::string& out, long value) { append_padded(out, value, 0, false); }

char* next_field(char*& cursor, char delimiter) {
    char* p = cursor;
    while (*p == delimiter) ++p;
    if (*p == '\0') {
        cursor = p;
        return nullptr;
    }
    char* start = p;
    while (*p && *p != delimiter) ++p;
    if (*p) *p++ = '\0';
    cursor = p;
    return start;
}

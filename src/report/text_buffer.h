#pragma once
// A line of text formed in a fixed buffer, for the exports' many short fields.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

struct TextBuffer {
    char text[1024];
    std::size_t len = 0;  // 0..sizeof text; what does not fit is dropped

    void put(char ch) {
        if (len < sizeof text) text[len++] = ch;
    }
    void put(std::string_view s) {
        const std::size_t n = s.size() < sizeof text - len ? s.size() : sizeof text - len;
        std::memcpy(text + len, s.data(), n);
        len += n;
    }
    // A whole number in decimal, as "%ld" writes it.
    void number(long v) {
        char digits[24];
        int n = 0;
        const bool negative = v < 0;
        unsigned long u = negative ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
        do digits[n++] = static_cast<char>('0' + u % 10);
        while ((u /= 10) != 0);
        if (negative) put('-');
        while (n > 0) put(digits[--n]);
    }
    // A number of at least width digits, zeros in front ("%0*ld").
    void zero_padded(long v, int width) {
        if (v >= 0)
            for (long limit = 10; --width > 0; limit *= 10)
                if (v < limit) put('0');
        number(v);
    }
    std::string_view view() const { return {text, len}; }
};

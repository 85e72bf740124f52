/*
 * Holds the number formatting and field splitting of text/decimal.h against the C library:
 * snprintf supplies the wanted text for the writers and strtok_r the wanted fields. The reader
 * decimal_low16 is checked against a table instead. The tests share no state, and the random texts
 * come from a fixed seed, so a failure repeats.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "text/decimal.h"

TEST(Decimal, ReadsLow16Bits) {
    // The result is the low 16 bits taken as signed: 70000 - 65536 = 4464, and -32769 + 65536 =
    // 32767. Reading stops at the first character that is no digit, and a text without digits
    // gives 0.
    const std::pair<const char*, int> cases[] = {
        {"12", 12}, {"  -7x", -7}, {"+5", 5}, {"", 0}, {"abc", 0}, {"65536", 0}, {"70000", 4464},
        {"-32769", 32767}, {"-1", -1}, {"\t9", 9}, {"7", 7}, {"09", 9}, {"123", 123}, {"1 ", 1}, {"5x", 5},
        {"10,", 10},
    };
    for (auto [text, want] : cases) EXPECT_EQ(decimal_low16(text), want) << text;
    EXPECT_EQ(decimal_low16(nullptr), 0);
    decimal_low16("99999999999999999999999999");  // wraps without overflow
}

// The formatting the files use gives what printf gives.
TEST(Decimal, FormatsAsPrintf) {
    const long values[] = {0, 5, 9, 10, -5, 42, -42, 300, -300, 1996, 32767, -32768, 123456};
    for (long v : values) {
        for (int width : {0, 1, 2, 3, 4}) {
            for (bool zero : {false, true}) {
                char want[32];
                std::snprintf(want, sizeof want, zero ? "%0*ld" : "%*ld", width, v);
                std::string got;
                append_padded(got, v, width, zero);
                EXPECT_EQ(got, want) << v << " width " << width << " zero " << zero;
            }
        }
    }
}

// Splitting at a delimiter takes a text apart as strtok does.
TEST(Decimal, FieldsAsStrtok) {
    std::mt19937 rng(7);
    const char alphabet[] = ",,\n1a ";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int len = static_cast<int>(rng() % 12);
        // The index stays below 6, so the array's terminating zero is never picked. The comma
        // stands twice to make empty fields frequent.
        for (int i = 0; i < len; ++i) text += alphabet[rng() % 6];
        // Both splitters write into the text, so each gets its own copy.
        std::string a = text, b = text;
        char* ra = nullptr;
        char* rb = b.data();
        for (int k = 0; k < 6; ++k) {
            // Five fields are split at commas and the sixth at the newline, so a change of
            // delimiter within one text is covered too.
            const char delim = k == 5 ? '\n' : ',';
            const char delims[2] = {delim, '\0'};
            char* fa = strtok_r(k == 0 ? a.data() : nullptr, delims, &ra);
            char* fb = next_field(rb, delim);
            ASSERT_EQ(fa == nullptr, fb == nullptr) << "'" << text << "' field " << k;
            if (fa) {
                ASSERT_STREQ(fa, fb) << "'" << text << "' field " << k;
            }
        }
    }
}

// The writers into a buffer give what printf gives, for the numbers their
// fast paths take (a pin count, a score, a date) and for every other.
TEST(Decimal, BufferWritersAsPrintf) {
    const long values[] = {0,    1,    9,     10,    99,     100,    999,    1000,   1996,  9999,
                           10000, 32767, -1,   -9,    -10,    -999,   -1000,  -32768, 123456, -123456,
                           2147483647L, -2147483647L - 1};
    auto printf_of = [](const char* format, int width, long v) {
        char text[64];
        std::snprintf(text, sizeof text, format, width, v);
        return std::string(text);
    };
    for (long v = -20; v <= 10020; ++v) {  // every number of the fast path, and its edges
        char text[64];
        ASSERT_EQ(std::string(text, put_decimal(text, v)), printf_of("%*ld", 0, v)) << v;
    }
    for (long v : values) {
        char text[64];
        EXPECT_EQ(std::string(text, put_decimal(text, v)), printf_of("%*ld", 0, v)) << v;
        for (bool zero : {false, true}) {
            const char* format = zero ? "%0*ld" : "%*ld";
            // The width is a template argument here, so the four are written out. A sign counts in
            // the width and comes before the zeros: -9 at width 4 gives -009.
            EXPECT_EQ(std::string(text, put_places<1>(text, v, zero)), printf_of(format, 1, v)) << v << " zero " << zero;
            EXPECT_EQ(std::string(text, put_places<2>(text, v, zero)), printf_of(format, 2, v)) << v << " zero " << zero;
            EXPECT_EQ(std::string(text, put_places<3>(text, v, zero)), printf_of(format, 3, v)) << v << " zero " << zero;
            EXPECT_EQ(std::string(text, put_places<4>(text, v, zero)), printf_of(format, 4, v)) << v << " zero " << zero;
            for (int width : {0, 5, 8, 12, 20}) {
                EXPECT_EQ(std::string(text, put_padded(text, v, width, zero)), printf_of(format, width, v))
                    << v << " width " << width << " zero " << zero;
                // The x shows that text already in the string is kept.
                std::string appended = "x";
                append_padded(appended, v, width, zero);
                EXPECT_EQ(appended, "x" + printf_of(format, width, v));
            }
        }
    }
}

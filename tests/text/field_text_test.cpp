/*
 * Checks padding a text to a byte count and trimming its end, with Shift-JIS text that a cut could
 * split.
 */
#include "text/field_text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Shift-JIS bytes of the characters used below.
#define A_ "\x82\xa0"   // あ
#define AA "\x88\x9f"   // 亜 (second byte with a lead value)

// A cut leaves no half character: at 8 bytes, 1234567 followed by a two-byte character loses both
// of its bytes and stays 7 long, with no space added.
TEST(TextHelpers, PadField) {
    struct Case {
        const char* text;
        int n;
        const char* result;
    } cases[] = {
        {"5 NewData", 8, "5 NewDat"}, {"", 3, "   "},           {"ab", 4, "ab  "},
        {"1234567" A_, 8, "1234567"},  {"123456" A_, 8, "123456" A_}, {"123456" AA, 8, "123456" AA},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s", c.text);
        pad_field(buf, c.n);
        EXPECT_STREQ(buf, c.result) << c.text << " " << c.n;
    }
}

TEST(TextHelpers, TrimRight) {
    char a[] = "abc \n ";
    EXPECT_STREQ(trim_right(a), "abc");
    char b[] = " \n ";
    EXPECT_STREQ(trim_right(b), "");
}

}  // namespace

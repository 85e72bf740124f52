#include <gtest/gtest.h>

#include "platform/dos/sjis.h"

TEST(Sjis, RoundTripsTextWithNecRow13) {
    const std::string utf8 = "ＸＹＺ ①⑨ ｶﾅ 日本 A\\~";
    std::string sjis = utf8_to_sjis(utf8);
    EXPECT_EQ(sjis_to_utf8(sjis), utf8);
    EXPECT_EQ(unicode_to_sjis_code(U'①'), 0x8740);
    EXPECT_EQ(sjis_code_to_unicode(0x8748), U'⑨');
    EXPECT_EQ(sjis_code_to_unicode(0x824F), U'０');
}

TEST(Sjis, BadBytesNeverReadPastTheEnd) {
    EXPECT_EQ(sjis_to_utf8(std::string("\x82", 1)), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8_to_sjis("\xE3\x81"), "??");
    EXPECT_EQ(utf8_to_sjis("\xF0\x9F\x98\x80"), "?");
}

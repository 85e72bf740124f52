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

// Other Unicode forms of characters Shift-JIS holds reach their code when
// typed; reading the code gives the CP932 form as before.
TEST(Sjis, OneWayFormsReachTheirCode) {
    struct Case {
        char32_t typed;
        std::uint16_t code;
        char32_t read;
    };
    const Case cases[] = {
        {U'〜', 0x8160, U'～'}, {U'～', 0x8160, U'～'}, {U'−', 0x817C, U'－'}, {U'－', 0x817C, U'－'},
        {U'‖', 0x8161, U'∥'},   {U'∥', 0x8161, U'∥'},   {U'¢', 0x8191, U'￠'},  {U'￠', 0x8191, U'￠'},
        {U'£', 0x8192, U'￡'},   {U'￡', 0x8192, U'￡'},  {U'¬', 0x81CA, U'￢'},  {U'￢', 0x81CA, U'￢'},
        {U'—', 0x815C, U'―'},   {U'―', 0x815C, U'―'},   {U'¯', 0x8150, U'￣'},  {U'￣', 0x8150, U'￣'},
        {U'¥', 0x5C, U'\\'},    {U'\\', 0x5C, U'\\'},   {U'‾', 0x7E, U'~'},    {U'~', 0x7E, U'~'},
        {U'￥', 0x818F, U'￥'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unicode_to_sjis_code(c.typed), c.code) << "U+" << std::hex << static_cast<std::uint32_t>(c.typed);
        EXPECT_EQ(sjis_code_to_unicode(c.code), c.read) << "code " << std::hex << c.code;
    }
    std::string sjis;
    EXPECT_TRUE(utf8_to_sjis_exact("〜¥−", sjis));
    EXPECT_EQ(sjis, "\x81\x60\x5C\x81\x7C");
    EXPECT_FALSE(utf8_to_sjis_exact("a€b", sjis)) << "no Shift-JIS form";
    EXPECT_EQ(sjis, "a?b");
    EXPECT_EQ(unicode_to_sjis_code(U'€'), 0);
    EXPECT_EQ(unicode_to_sjis_code(U'¦'), 0) << "its only form is an IBM extension the PC-98 lacks";
}

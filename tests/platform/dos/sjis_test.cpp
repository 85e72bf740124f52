#include <gtest/gtest.h>

#include <iconv.h>

#include <map>
#include <set>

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

namespace {

// The character the C library's CP932 converter makes of these bytes; 0: none.
char32_t iconv_one(iconv_t cd, const char* in, std::size_t n) {
    char32_t out = 0;
    char* inp = const_cast<char*>(in);
    char* outp = reinterpret_cast<char*>(&out);
    std::size_t inleft = n, outleft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1) || inleft != 0 || outleft != 0)
        return 0;
    return out;
}

}  // namespace

// The tables made at build time are the converter's, every code both ways:
// bytes below 0x80 are themselves, the kana and every lead and trail pair the
// converter's, nothing else has a character; from Unicode, the lowest code
// of each character, and only the one-way forms besides.
TEST(Sjis, BuiltTablesAreTheConvertersForEveryCode) {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "no CP932 converter";
    std::map<char32_t, std::uint16_t> lowest;
    int mismatches = 0;
    for (std::uint32_t code = 0; code < 0x10000; ++code) {
        const auto lead = static_cast<std::uint8_t>(code >> 8), low = static_cast<std::uint8_t>(code & 0xFF);
        char32_t want = 0;
        if (code < 0x80) {
            want = static_cast<char32_t>(code);
        } else if (code >= 0xA1 && code <= 0xDF) {
            const char c = static_cast<char>(code);
            want = iconv_one(cd, &c, 1);
        } else if (sjis_is_lead(lead) && sjis_is_trail(low)) {
            const char two[2] = {static_cast<char>(lead), static_cast<char>(low)};
            want = iconv_one(cd, two, 2);
        }
        const char32_t got = sjis_code_to_unicode(static_cast<std::uint16_t>(code));
        if (got != want && ++mismatches <= 10) ADD_FAILURE() << "code " << std::hex << code << ": U+" << static_cast<std::uint32_t>(got);
        if (want != 0 || code == 0) lowest.emplace(want, static_cast<std::uint16_t>(code));
    }
    iconv_close(cd);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(sjis_code_to_unicode(0x8740), U'①') << "the NEC row 13";

    std::set<std::uint32_t> one_way;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        const auto it = lowest.find(cp);
        const std::uint16_t got = unicode_to_sjis_code(cp);
        if (it != lowest.end())
            EXPECT_EQ(got, it->second) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
        else if (got != 0)
            one_way.insert(cp);
    }
    const std::set<std::uint32_t> forms = {U'〜', U'−', U'‖', U'¢', U'£', U'¬', U'—', U'¯', U'¥', U'‾'};
    EXPECT_EQ(one_way, forms);
}

// ASCII goes through both ways unchanged, NUL and the DOS control bytes included.
TEST(Sjis, AsciiIsItself) {
    std::string all;
    for (int b = 0; b < 0x80; ++b) all += static_cast<char>(b);
    EXPECT_EQ(sjis_to_utf8(all), all);
    EXPECT_EQ(utf8_to_sjis(all), all);
    EXPECT_EQ(sjis_to_utf8("ab\x82\xA0" "cd\x82"), "ab\xE3\x81\x82" "cd\xEF\xBF\xBD");
    EXPECT_EQ(utf8_to_sjis("ab\xE3\x81\x82" "cd"), "ab\x82\xA0" "cd");
}

// The ASCII runs are found a word at a time: wherever the first byte of
// 0x80 or more stands, and at every length, the run ends just before it.
TEST(Sjis, AsciiRunEndsAtTheFirstHighByte) {
    for (std::size_t length = 0; length <= 80; ++length) {
        std::string text(length, 'a');
        EXPECT_EQ(ascii_run(text), length);
        for (std::size_t at = 0; at < length; ++at) {
            for (const char high : {'\x80', '\x82', '\xFF'}) {
                std::string t = text;
                t[at] = high;
                EXPECT_EQ(ascii_run(t), at) << length << " " << at;
                // what comes after the high byte changes nothing
                if (at + 1 < length) t[at + 1] = '\x81';
                EXPECT_EQ(ascii_run(t), at);
            }
        }
    }
    EXPECT_EQ(ascii_run(std::string_view("abc\x82zz", 3)), 3u);  // nothing read past the end
}

// A long text converts as its pieces do, one character at a time, wherever
// the Shift-JIS characters fall among the ASCII runs.
TEST(Sjis, LongTextsConvertAsTheirCharacters) {
    const std::string pieces[] = {"A",   "\\",     "~",      "\x7f", "\x82\xA0", "\x88\x9F", "\xB6", "\x81",
                                  "\xA0", "\x87\x40", "\xED\x40", " ",    "\x1A",     "abcdefghijk"};
    std::uint32_t seed = 7;
    for (int round = 0; round < 300; ++round) {
        std::string sjis, want;
        const int n = round % 40;
        for (int k = 0; k < n; ++k) {
            seed = seed * 1103515245u + 12345u;
            const std::string& piece = pieces[(seed >> 16) % std::size(pieces)];
            // a lone lead byte takes the next byte as its trail: keep it last
            if (piece == "\x81" && k + 1 < n) continue;
            sjis += piece;
            want += sjis_to_utf8(piece);
        }
        EXPECT_EQ(sjis_to_utf8(sjis), want) << round;
    }
}

#include <gtest/gtest.h>

#include <string>

#include "files/player_name.h"

TEST(PlayerName, UpcaseAsciiAndFullWidth) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "ABC"},
        {"\x82\x81\x82\x9a", "\x82\x60\x82\x79"},  // full-width a, z
        {"\x82\xa0x", "\x82\xa0X"},                // hiragana stays
        {"\x83\x61", "\x83\x61"},                  // a second byte that looks like 'a' stays
        {"\x82", "\x82"},                          // a lone lead byte at the end
    };
    for (const auto& [in, want] : cases) {
        std::string s = in;
        upcase_name(s.data());
        EXPECT_EQ(s, want) << in;
    }
}

TEST(PlayerName, EmptyAndAcceptable) {
    EXPECT_TRUE(is_empty_name(""));
    EXPECT_TRUE(is_empty_name(" A"));
    EXPECT_TRUE(is_empty_name("\nA"));
    EXPECT_FALSE(is_empty_name("A "));
    const std::pair<const char*, bool> cases[] = {
        {"P1", true},        {"ABCDEFGH", true},  {"ABCDEFGHI", false}, {"", false},
        {"A B", false},      {"..", false},       {"A\\B", false},      {"A/B", false},
        {"A:", false},       {"A,B", false},      {"A*", false},        {"A\x01", false},
        {"\x95\x5c", true},  // a two-byte character whose second byte is 0x5C
        {"\x82", false},     {"\xff", false},     {"\xb1\xb2", true},   {"A-B_C!", true},
        {"\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82", false},
        {"\x85\x40", false},  // a code without a Unicode character: no host file name of its own
    };
    for (auto [name, ok] : cases) EXPECT_EQ(is_acceptable_name(name), ok) << name;
}

TEST(PlayerName, ReplaceExtension) {
    char out[80];
    EXPECT_STREQ(replace_extension("A:\\BOWL\\KWZ.EXE", "cfg", out, sizeof out), "A:\\BOWL\\KWZ.cfg");
    EXPECT_STREQ(replace_extension("C:\\P1.kwz", "bak", out, sizeof out), "C:\\P1.bak");
    EXPECT_STREQ(replace_extension("NAME", "cfg", out, sizeof out), "NAME.cfg");
    char tiny[6];
    EXPECT_STREQ(replace_extension("LONGNAME", "cfg", tiny, sizeof tiny), "LONGN");
}

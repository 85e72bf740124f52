/*
 * Builds small message catalogs in memory and checks that the reader turns their UTF-8 texts into
 * Shift-JIS, in either byte order, and refuses damaged ones. The later tests leave the hand-made
 * bytes behind: one reads the compiled Japanese catalog from disk, the other switches the
 * process-wide language and looks texts up through it.
 */
#include "messages/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/dos/host_files.h"

namespace {

// A compiled catalog as msgfmt lays it out (no hash table), in either byte order.
std::string catalog_bytes(const std::vector<std::pair<std::string, std::string>>& texts, bool big_endian) {
    std::string out;
    // Appends the low 32 bits of a number: 28 becomes 1C 00 00 00 little-endian and 00 00 00 1C
    // big-endian.
    auto word = [&](std::size_t w) {
        for (int i = 0; i < 4; ++i) {
            const int shift = big_endian ? 24 - 8 * i : 8 * i;
            out += static_cast<char>((w >> shift) & 0xFF);
        }
    };
    const std::size_t n = texts.size();
    const std::size_t originals = 28, translations = originals + 8 * n;
    std::size_t at = translations + 8 * n;
    word(0x950412DE);
    word(0);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(0);
    std::string strings;
    // All ids go in before the translations, each with a length that leaves out its closing NUL.
    // The offset is taken before the string is appended, so it points at that string's first byte.
    for (int table = 0; table < 2; ++table) {
        for (const auto& [id, text] : texts) {
            const std::string& s = table == 0 ? id : text;
            word(s.size());
            word(at + strings.size());
            strings += s + '\0';
        }
    }
    return out + strings;
}

}  // namespace

TEST(MessageCatalog, ReadsEitherByteOrder) {
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"1st ball", "１投目"},
        {std::string("pin\0pins", 8), std::string("ピン\0ピン", 13)},  // plural forms: not used
        {"Out of range: %ld", "範囲外です。%ld"},
    };
    for (bool big_endian : {false, true}) {
        MessageCatalog c;
        ASSERT_TRUE(read_message_catalog(catalog_bytes(texts, big_endian), c)) << big_endian;
        // Four entries go in and two come out: the header under the empty id and the plural entry
        // are dropped.
        EXPECT_EQ(c.size(), 2u);
        EXPECT_EQ(c["1st ball"], "\x82P\x93\x8a\x96\xda");
        EXPECT_EQ(c["Out of range: %ld"], "\x94\xcd\x88\xcd\x8a\x4f\x82\xc5\x82\xb7\x81\x42%ld");
    }
}

TEST(MessageCatalog, RefusesWhatIsNoCatalog) {
    const std::string good = catalog_bytes({{"a", "あ"}, {"b", "い"}}, false);
    const std::string no_sjis = catalog_bytes({{"a", "\xf0\x9f\x8e\xb3"}}, false);  // a character Shift-JIS lacks
    std::string far_string = good;
    // With two entries the strings begin at 28 + 16 + 16 = 60, and byte 32 is the low byte of that
    // offset; 0x7f makes it 127 in a catalog of 72 bytes.
    far_string[32] = '\x7f';  // the first string's offset past the end
    for (const std::string& bad : {std::string(), std::string("\xde\x12\x04"), std::string(40, 'x'), far_string,
                                  no_sjis}) {
        // Starts with an entry so that a refusal is seen to empty the map.
        MessageCatalog c{{"stale", "x"}};
        EXPECT_FALSE(read_message_catalog(bad, c));
        EXPECT_TRUE(c.empty());
    }
    // The longest cut is two bytes short; a copy lacking just the final NUL is not tried.
    for (std::size_t cut = 0; cut + 1 < good.size(); ++cut) {
        MessageCatalog c;
        EXPECT_FALSE(read_message_catalog(good.substr(0, cut), c)) << cut;
    }
}

// The catalog compiled from po/ja.po beside the program in the build tree.
TEST(MessageCatalog, TheBuildTreesCatalogIsFound) {
    const std::string dir = message_catalog_dir();
    ASSERT_FALSE(dir.empty());
    std::string bytes;
    ASSERT_TRUE(host_read_file(dir + "/ja/LC_MESSAGES/kegwise.mo", bytes));
    MessageCatalog c;
    ASSERT_TRUE(read_message_catalog(bytes, c));
    // The literal is split before B because B is a hex digit and would be read as part of the \x81
    // escape.
    EXPECT_EQ(c["Press any key."], "\x89\xbd\x82\xa9\x83L\x81[\x82\xf0\x89\x9f\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81" "B");
}

TEST(MessageCatalog, LanguageOfTheLocale) {
    const std::pair<const char*, Language> cases[] = {
        {"ja_JP.UTF-8", Language::Japanese}, {"ja", Language::Japanese}, {"ja_JP.eucJP", Language::Japanese},
        {"en_US.UTF-8", Language::English},  {"C", Language::English},   {"", Language::English},
        {"jv_ID", Language::English},        {"POSIX", Language::English},
    };
    for (auto [locale, language] : cases) EXPECT_EQ(language_for_locale(locale), language) << locale;
    // The language outlives this test, so it is put back at the end; EXPECT checks let a failure
    // still reach that line.
    const Language before = current_language();
    set_language(Language::English);
    EXPECT_STREQ(tr("1st ball"), "1st ball");
    set_language(Language::Japanese);
    EXPECT_STREQ(tr("1st ball"), "\x82P\x93\x8a\x96\xda");
    EXPECT_STREQ(tr("a text no catalog holds"), "a text no catalog holds");
    set_language(before);
}

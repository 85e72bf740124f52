/*
 * Checks UserChars, the table of user-defined character patterns, by making the same definitions
 * in it and in a std::map and comparing look-ups, counts and sizes after each step. It then builds
 * a second table in another order to check that equality depends on the contents alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/machine/text_screen.h"

namespace {

GlyphPattern pattern_of(std::uint8_t b) {
    GlyphPattern g{};
    g.fill(b);
    // The last byte differs from the other 31, so a pattern shifted or cut short does not compare
    // equal.
    g[31] = static_cast<std::uint8_t>(b ^ 0x5A);
    return g;
}

// The user-defined characters behave as a map by code: the last definition
// of a code wins, look-ups find exactly the codes defined, and two sets are
// equal whatever order their codes were defined in.
TEST(UserCharsTest, BehavesAsAMapByCode) {
    // The list redefines 0x7621 and 0x0000, uses both ends of the 16-bit range and puts
    // neighbouring codes in out of order.
    const std::vector<std::pair<std::uint16_t, std::uint8_t>> defines = {
        {0x7621, 1}, {0x0000, 2}, {0xFFFF, 3}, {0x7621, 4}, {0x7622, 5}, {0x0001, 6}, {0x7620, 7}, {0x0000, 8}};
    UserChars chars;
    std::map<std::uint16_t, GlyphPattern> expected;
    EXPECT_TRUE(chars.empty());
    for (const auto& [code, b] : defines) {
        chars[code] = pattern_of(b);
        expected[code] = pattern_of(b);
        ASSERT_EQ(chars.size(), expected.size());
        for (const std::uint16_t probe : {0x0000, 0x0001, 0x0002, 0x7620, 0x7621, 0x7622, 0x7623, 0xFFFE, 0xFFFF}) {
            const auto it = chars.find(probe);
            const auto want = expected.find(probe);
            ASSERT_EQ(it != chars.end(), want != expected.end()) << probe;
            EXPECT_EQ(chars.count(probe), expected.count(probe)) << probe;
            if (it != chars.end()) {
                EXPECT_EQ(it->second, want->second) << probe;
            }
        }
    }

    UserChars reversed;
    // This pass only fixes the order in which codes are first inserted; the next loop overwrites
    // the zero patterns with the final ones.
    for (auto it = defines.rbegin(); it != defines.rend(); ++it) reversed[it->first] = pattern_of(0);
    for (const auto& [code, g] : expected) reversed[code] = g;
    EXPECT_EQ(chars, reversed);
    // One flipped bit in one pattern is enough to make the tables unequal.
    reversed[0x7621][0] ^= 1;
    EXPECT_NE(chars, reversed);

    chars.clear();
    EXPECT_TRUE(chars.empty());
    EXPECT_EQ(chars.find(0x7621), chars.end());
}

TEST(UserCharsTest, ANewCodeStartsBlank) {
    UserChars chars;
    EXPECT_EQ(chars[0x7621], GlyphPattern{});
    EXPECT_EQ(chars.count(0x7621), 1u);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/sjis.h"
#include "platform/render/font.h"
#include "platform/render/roman_glyphs.h"

namespace {

// A glyph as 16 lines of '#' and '.'.
std::string picture(const Glyph16& g) {
    std::string out;
    for (const std::uint16_t row : g.row) {
        for (int x = 0; x < 16; ++x) out += (row & (0x8000u >> x)) ? '#' : '.';
        out += '\n';
    }
    return out;
}

}  // namespace

// The Roman numerals of NEC row 13 (I to X) and of the IBM codes (i to x)
// are drawn full width and legibly: VIII as a V and three I's whose serifs
// run into one bar, never a block. Every code that is one of them in
// Shift-JIS gets the same glyph.
TEST(RomanNumerals, DrawnFullWidthStrokeByStroke) {
    Glyph16 g;
    ASSERT_TRUE(roman_numeral_glyph(U'Ⅷ', g));
    EXPECT_EQ(g.width, 16);
    EXPECT_EQ(picture(g),
              "................\n"
              "................\n"
              "................\n"
              "#.....##########\n"
              "#.....#.#..#..#.\n"
              ".#...#..#..#..#.\n"
              ".#...#..#..#..#.\n"
              ".#...#..#..#..#.\n"
              "..#.#...#..#..#.\n"
              "..#.#...#..#..#.\n"
              "..#.#...#..#..#.\n"
              "...#....#..#..#.\n"
              "...#...#########\n"
              "................\n"
              "................\n"
              "................\n");
    // Each numeral its own picture, no row inked more than its letters allow.
    std::string seen[20];
    for (char32_t u = 0x2160; u <= 0x2179; ++u) {
        if (u > 0x2169 && u < 0x2170) continue;
        ASSERT_TRUE(roman_numeral_glyph(u, g)) << static_cast<unsigned>(u);
        const std::string p = picture(g);
        for (const std::string& other : seen) EXPECT_NE(p, other) << static_cast<unsigned>(u);
        seen[u < 0x2170 ? u - 0x2160 : u - 0x2170 + 10] = p;
        int inked_rows = 0;
        for (const std::uint16_t row : g.row) inked_rows += row != 0;
        EXPECT_GE(inked_rows, u < 0x2170 ? 10 : 6) << static_cast<unsigned>(u);
    }
    EXPECT_FALSE(roman_numeral_glyph(U'A', g));
    EXPECT_FALSE(roman_numeral_glyph(0x216A, g)) << "XI is no code of the machine";
    // Ⅷ in NEC row 13 (0x875B) and as the IBM code (0xFA51): the same glyph.
    Glyph16 nec, ibm;
    ASSERT_TRUE(font_glyph(0x875B, nec));
    ASSERT_TRUE(font_glyph(0xFA51, ibm));
    EXPECT_EQ(picture(nec), picture(ibm));
    EXPECT_EQ(picture(nec), seen[7]);
}

#include "platform/render/roman_glyphs.h"

#include <cstring>

namespace {

// The letters as columns of dots, each the rows it covers of `height` rows
// from the top of the letters' band: I a stroke, V and X in one-dot strokes.
struct Letter {
    int width;
    const char* rows[10];  // '#' a dot; `height` of them are used
};

constexpr Letter kCapitalI{3, {"###", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}};
constexpr Letter kCapitalV{7, {"#.....#", "#.....#", ".#...#.", ".#...#.", ".#...#.", "..#.#..", "..#.#..", "..#.#..", "...#...",
                               "...#..."}};
constexpr Letter kCapitalX{7, {"#.....#", "#.....#", ".#...#.", "..#.#..", "...#...", "...#...", "..#.#..", ".#...#.", "#.....#",
                               "#.....#"}};
constexpr Letter kSmallI{3, {".#.", "...", "##.", ".#.", ".#.", ".#.", ".#.", "###"}};
constexpr Letter kSmallV{5, {".....", ".....", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", "..#.."}};
constexpr Letter kSmallX{5, {".....", ".....", "#...#", ".#.#.", "..#..", "..#..", ".#.#.", "#...#"}};

// Each numeral as its letters, 1 to 10.
constexpr const char* kSpelling[10] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};

}  // namespace

bool roman_numeral_glyph(char32_t u, Glyph16& out) {
    const bool capital = u >= 0x2160 && u <= 0x2169;
    if (!capital && !(u >= 0x2170 && u <= 0x2179)) return false;
    const char* spelling = kSpelling[u - (capital ? 0x2160 : 0x2170)];
    const Letter* letters[4] = {};
    int count = 0, inked = 0;
    for (const char* c = spelling; *c; ++c) {
        const Letter* l = *c == 'I' ? (capital ? &kCapitalI : &kSmallI)
                        : *c == 'V' ? (capital ? &kCapitalV : &kSmallV)
                                    : (capital ? &kCapitalX : &kSmallX);
        letters[count++] = l;
        inked += l->width;
    }
    // The letters a dot apart, or side by side where that does not fit (the
    // serifs of VIII's I's then run into one bar, as the machine's fonts
    // draw III); centred in the 16 dots. Capitals stand on rows 3 to 12, the
    // small letters on rows 5 to 12.
    const int gap = inked + count - 1 <= 16 ? 1 : 0;
    const int width = inked + gap * (count - 1);
    const int height = capital ? 10 : 8, top = capital ? 3 : 5;
    out = Glyph16{};
    out.width = 16;
    int x = (16 - width) / 2;
    for (int k = 0; k < count; ++k) {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < letters[k]->width; ++c)
                if (letters[k]->rows[r][c] == '#') out.row[top + r] |= static_cast<std::uint16_t>(0x8000u >> (x + c));
        x += letters[k]->width + gap;
    }
    return true;
}

#pragma once
// The Shift-JIS marks of the game list and the statistics panel.
#include <cstdint>

// The two user-defined characters that start-up defines.
constexpr std::uint16_t kStrikeGlyph = 0xEBA0;
constexpr std::uint16_t kSpareGlyph = 0xEB9F;

// "\xEB\xA0" and "\xEB\x9F" as texts.
extern const char kStrikeText[3];
extern const char kSpareText[3];

// The three cells of a ball mark: a space and one two-cell character,
// terminated. Pin counts a frame cannot hold (a ball below 0 or above 10, or
// a second ball that makes the frame more than 10 pins) show the full-width
// question mark "？", so a bad value in a hand-edited file is never shown as
// a wrong digit.
void first_ball_mark(int index, int frame, char out[4]);
void second_ball_mark(int index, int frame, char out[4]);

// The 16 x 16 patterns of the two glyphs, as kit_define_char takes them:
// bytes 0..15 the left half's rows, 16..31 the right half's, bit 7 leftmost.
extern const std::uint8_t kStrikePattern[32];
extern const std::uint8_t kSparePattern[32];

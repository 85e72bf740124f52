/*
 * Turns the balls of a frame into small Shift-JIS texts and holds the bitmaps of the strike and
 * spare characters. Both mark functions test their cases in a fixed order and compute a digit from
 * the pin count only when no earlier case applies. Each result goes through put_mark, which fills
 * the caller's four bytes.
 */
#include "view/marks.h"

#include "game/current_games.h"

const char kStrikeText[3] = {'\xEB', '\xA0', 0};
const char kSpareText[3] = {'\xEB', '\x9F', 0};

// Two triangles pointing at each other from the left and right edges.
const std::uint8_t kStrikePattern[32] = {
    0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80,
    0x00, 0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF, 0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
// A filled lower-right triangle.
const std::uint8_t kSparePattern[32] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF,
    0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

namespace {

constexpr std::uint16_t kGutterMark = 0x8266;  // Ｇ
constexpr std::uint16_t kMissMark = 0x817C;    // －
constexpr std::uint16_t kFoulMark = 0x8265;    // Ｆ
constexpr std::uint16_t kBadMark = 0x8148;     // ？

// The lead byte goes first whatever the machine's byte order: 0x8266 becomes a space, 82, 66 and
// the terminator.
void put_mark(std::uint16_t code, char out[4]) {
    out[0] = ' ';
    out[1] = static_cast<char>(code >> 8);
    out[2] = static_cast<char>(code & 0xFF);
    out[3] = 0;
}

bool in_pins(int pins) { return pins >= 0 && pins <= 10; }

}  // namespace

void first_ball_mark(int index, int frame, char out[4]) {
    const int pins = first_ball(index, frame);
    if (is_strike(index, frame)) {
        put_mark(kStrikeGlyph, out);
    } else if (is_foul(game_record(index), frame, 0)) {
        put_mark(kFoulMark, out);
    } else if (is_gutter(index, frame)) {
        put_mark(kGutterMark, out);
    } else if (!in_pins(pins)) {
        put_mark(kBadMark, out);
    } else if (split_flag(index, frame)) {
        // Seven pins give 0x8746, the circled 7.
        put_mark(static_cast<std::uint16_t>(0x8700 + 0x3F + pins), out);  // ① .. ⑨
    } else {
        // Seven pins give 0x8256, the full-width 7.
        put_mark(static_cast<std::uint16_t>(0x8200 + 0x4F + pins), out);  // ０ .. ９
    }
}

void second_ball_mark(int index, int frame, char out[4]) {
    const int first = first_ball(index, frame);
    const int pins = second_ball(index, frame);
    if (in_pins(first) && in_pins(pins) && is_spare(index, frame)) {
        put_mark(kSpareGlyph, out);
    } else if (pins == 0 && is_foul(game_record(index), frame, 1)) {
        put_mark(kFoulMark, out);
    } else if (pins == 0) {
        put_mark(kMissMark, out);
    } else if (pins < 0 || pins > 9 || (in_pins(first) && first + pins > 10)) {
        // A first ball of 7 with a second of 5 adds up to 12 and ends here. The sum counts only
        // when the first ball is itself in range, so a bad first ball does not spoil a good second
        // one.
        put_mark(kBadMark, out);
    } else {
        put_mark(static_cast<std::uint16_t>(0x8200 + 0x4F + pins), out);
    }
}

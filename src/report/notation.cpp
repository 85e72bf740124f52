/*
 * Writes one game as a line of bowling marks: nine frames, each followed by a space, then the
 * tenth with its two or three balls. A ball on a full rack goes through first_mark and a ball at
 * the pins left standing through second_mark, so the frame functions mainly choose between the
 * two.
 */
#include "report/notation.h"

#include <cstdint>

#include "game/game_table.h"
#include "game/racks.h"
#include "files/decimal.h"
#include "platform/dos/sjis.h"

namespace {

// U+2460 + n - 1 (circled 1..9) and U+24EA (circled 0) in UTF-8.
void put_circled(std::string& out, int pins) {
    utf8_append(out, pins == 0 ? U'\u24EA' : static_cast<char32_t>(U'\u2460' + pins - 1));
}

// A first ball on ten standing pins.
void first_mark(std::string& out, std::int16_t pins, bool split) {
    if (pins == 10) out += 'X';
    else if (split && pins >= 0 && pins < 10) put_circled(out, pins);
    else if (pins == 0) out += '-';
    else append_decimal(out, pins);
}

// A second ball after `first` pins of the same rack.
void second_mark(std::string& out, std::int16_t first, std::int16_t pins) {
    // The spare test comes first, so 0 then 10 gives '/'. A `first` of 10 must not come here: 10 +
    // 0 would read as a spare.
    if (first + pins == 10) out += '/';
    else if (pins == 0) out += '-';
    else append_decimal(out, pins);
}

void tenth_marks(std::string& out, int index) {
    const TenthFrame t = tenth_frame(index);
    first_mark(out, t.ball[0], t.split[0] != 0);
    if (t.ball[0] == 10) {
        first_mark(out, t.ball[1], t.split[1] != 0);
        // After two strikes the third ball has a fresh rack; otherwise it shoots at what the
        // second left, so 10, 7, 3 gives "X7/".
        if (t.ball[1] == 10) first_mark(out, t.ball[2], t.split[2] != 0);
        else second_mark(out, t.ball[1], t.ball[2]);
        return;
    }
    second_mark(out, t.ball[0], t.ball[1]);
    if (t.balls == 3) first_mark(out, t.ball[2], t.split[2] != 0);
}

}  // namespace

std::string game_notation(int index) {
    std::string out;
    append_notation(out, index);
    return out;
}

void append_notation(std::string& out, int index) {
    for (int f = 1; f <= 9; ++f) {
        const std::int16_t first = first_ball(index, f);
        first_mark(out, first, split_flag(index, f) != 0);
        if (first != 10) second_mark(out, first, second_ball(index, f));
        out += ' ';
    }
    tenth_marks(out, index);
}

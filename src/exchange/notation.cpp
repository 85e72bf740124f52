#include "exchange/notation.h"

#include <cstdint>

#include "game/current_games.h"
#include "game/racks.h"
#include "platform/dos/sjis.h"
#include "text/decimal.h"
#include "text/text_put.h"

namespace {

// U+2460 + n - 1 (circled 1..9) and U+24EA (circled 0) in UTF-8.
inline void put_circled(char*& p, int pins) {
    p = put_utf8(p, pins == 0 ? U'\u24EA' : static_cast<char32_t>(U'\u2460' + pins - 1));
}

// A first ball on ten standing pins.
inline void first_mark(char*& p, std::int16_t pins, bool split, bool foul) {
    if (pins == 10) *p++ = 'X';
    else if (foul && pins == 0) *p++ = 'F';
    else if (split && pins >= 0 && pins < 10) put_circled(p, pins);
    else if (pins == 0) *p++ = '-';
    else p = put_decimal(p, pins);
}

// A second ball after `first` pins of the same rack.
inline void second_mark(char*& p, std::int16_t first, std::int16_t pins, bool foul) {
    if (first + pins == 10) *p++ = '/';
    else if (foul && pins == 0) *p++ = 'F';
    else if (pins == 0) *p++ = '-';
    else p = put_decimal(p, pins);
}

void tenth_marks(char*& p, const GameRecord& g) {
    const TenthFrame t = tenth_frame(g);
    first_mark(p, t.ball[0], t.split[0] != 0, is_foul(g, 10, 0));
    if (t.ball[0] == 10) {
        first_mark(p, t.ball[1], t.split[1] != 0, is_foul(g, 11, 0));
        if (t.ball[1] == 10) first_mark(p, t.ball[2], t.split[2] != 0, is_foul(g, 12, 0));
        else second_mark(p, t.ball[1], t.ball[2], is_foul(g, 11, 1));
        return;
    }
    second_mark(p, t.ball[0], t.ball[1], is_foul(g, 10, 1));
    if (t.balls == 3) first_mark(p, t.ball[2], t.split[2] != 0, is_foul(g, 11, 0));
}

}  // namespace

std::string game_notation(int index) {
    std::string out;
    append_notation(out, index);
    return out;
}

void append_notation(std::string& out, int index) {
    char text[kNotationRoom];
    out.append(text, put_notation(text, index));
}

char* put_notation(char* at, int index) { return put_notation(at, game_record(index), 10); }

char* put_notation(char* at, const GameRecord& g, int frames) {
    char* const start = at;
    for (int f = 1; f <= 9 && f <= frames; ++f) {
        const std::int16_t first = g.ball[f].first_ball;
        first_mark(at, first, g.split[f] != 0, is_foul(g, f, 0));
        if (first != 10) second_mark(at, first, g.ball[f].second_ball, is_foul(g, f, 1));
        *at++ = ' ';
    }
    if (frames >= 10) {
        tenth_marks(at, g);
        return at;
    }
    // The frame under way: the balls it has so far, a ball of no pins at its
    // end not yet thrown.
    char* const under_way = at;
    if (frames == 9) {
        tenth_marks(at, g);
        while (at > under_way && at[-1] == '-') --at;
    } else if (g.ball[frames + 1].first_ball != 0) {
        const int f = frames + 1;
        first_mark(at, g.ball[f].first_ball, g.split[f] != 0, is_foul(g, f, 0));
    }
    if (at == under_way && at > start) --at;  // no ball of it yet: no space before it
    return at;
}

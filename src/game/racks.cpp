#include "game/racks.h"

#include "game/game_table.h"

TenthFrame tenth_frame(int index) {
    TenthFrame t{2, {first_ball(index, 10), second_ball(index, 10), 0}, {split_flag(index, 10), 0, 0}};
    if (t.ball[0] == 10) {
        t.balls = 3;
        t.ball[1] = first_ball(index, 11);
        t.split[1] = split_flag(index, 11);
        if (t.ball[1] == 10) {
            t.ball[2] = first_ball(index, 12);
            t.split[2] = split_flag(index, 12);
        } else {
            t.ball[2] = second_ball(index, 11);
        }
    } else if (t.ball[0] + t.ball[1] == 10) {
        t.balls = 3;
        t.ball[2] = first_ball(index, 11);
        t.split[2] = split_flag(index, 11);
    }
    return t;
}

namespace {

Rack lone(std::int16_t pins, std::int16_t split) { return Rack{pins, 0, false, split != 0}; }
Rack pair(std::int16_t first, std::int16_t second, std::int16_t split) { return Rack{first, second, true, split != 0}; }

}  // namespace

int game_racks(int index, Rack out[kMaxRacks]) {
    int n = 0;
    for (int f = 1; f <= 9; ++f) {
        if (is_strike(index, f)) out[n++] = lone(10, split_flag(index, f));
        else out[n++] = pair(first_ball(index, f), second_ball(index, f), split_flag(index, f));
    }
    const TenthFrame t = tenth_frame(index);
    if (t.ball[0] == 10) {
        out[n++] = lone(10, t.split[0]);
        if (t.ball[1] == 10) {
            out[n++] = lone(10, t.split[1]);
            out[n++] = lone(t.ball[2], t.split[2]);
        } else {
            out[n++] = pair(t.ball[1], t.ball[2], t.split[1]);
        }
    } else {
        out[n++] = pair(t.ball[0], t.ball[1], t.split[0]);
        if (t.balls == 3) out[n++] = lone(t.ball[2], t.split[2]);
    }
    return n;
}

/*
 * Breaks a game into racks in playing order: one from each of frames 1..9, then one to three from
 * the tenth.
 */
#include "game/racks.h"


namespace {

Rack lone(std::int16_t pins, std::int16_t split) { return Rack{pins, 0, false, split != 0}; }
Rack pair(std::int16_t first, std::int16_t second, std::int16_t split) { return Rack{first, second, true, split != 0}; }

}  // namespace

int tenth_frame_racks(const TenthFrame& t, Rack out[3]) {
    int n = 0;
    if (t.ball[0] == 10) {
        out[n++] = lone(10, t.split[0]);
        if (t.ball[1] == 10) {
            out[n++] = lone(10, t.split[1]);
            out[n++] = lone(t.ball[2], t.split[2]);
        } else {
            // Both balls share one rack: 10, 7, 3 gives a lone 10 and the pair 7, 3.
            out[n++] = pair(t.ball[1], t.ball[2], t.split[1]);
        }
    } else {
        out[n++] = pair(t.ball[0], t.ball[1], t.split[0]);
        // Three balls without an opening strike mean a spare, so the last meets fresh pins.
        if (t.balls == 3) out[n++] = lone(t.ball[2], t.split[2]);
    }
    return n;
}

int game_racks(const GameRecord& g, Rack out[kMaxRacks]) {
    for (int f = 1; f <= 9; ++f) out[f - 1] = frame_rack(g, f);
    return 9 + tenth_frame_racks(tenth_frame(g), out + 9);
}

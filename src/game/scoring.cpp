#include "game/scoring.h"

#include <cstdint>

#include "game/game_record.h"

void score_record(GameRecord& g) {
    g.score[0] = 0;
    for (int f = 1; f <= 9; ++f) {
        std::int32_t running = g.score[f - 1];
        if (is_strike(g, f)) {
            running += frame_pins(g, f + 1) + 10;
            if (is_strike(g, f + 1)) running += g.ball[f + 2].first_ball;
        } else if (is_spare(g, f)) {
            running += g.ball[f + 1].first_ball + 10;
        } else {
            running += frame_pins(g, f);
        }
        g.score[f] = static_cast<std::int16_t>(running);
    }
    g.score[10] = static_cast<std::int16_t>(g.score[9] + frame_pins(g, 10) + frame_pins(g, 11) + frame_pins(g, 12));
}

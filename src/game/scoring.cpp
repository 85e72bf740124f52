/*
 * Turns the ball entries of a game into running scores, each frame's sum starting from the
 * previous one, so the frames must be worked in ascending order.
 */
#include "game/scoring.h"

#include <cstdint>

#include "game/game_table.h"

void score_record(GameRecord& g) {
    const auto pins = [&g](int f) { return std::int32_t{g.ball[f].first_ball} + g.ball[f].second_ball; };
    const auto strike = [&g](int f) { return g.ball[f].first_ball == 10; };
    g.score[0] = 0;
    for (int f = 1; f <= 9; ++f) {
        std::int32_t running = g.score[f - 1];
        if (strike(f)) {
            running += pins(f + 1) + 10;
            // Three strikes in a row with second balls of 0 give 10 + 10 + 10 = 30; for frame 9
            // this reads entry 11.
            if (strike(f + 1)) running += g.ball[f + 2].first_ball;
        } else if (pins(f) == 10) {  // a spare
            running += g.ball[f + 1].first_ball + 10;
        } else {
            running += pins(f);
        }
        g.score[f] = static_cast<std::int16_t>(running);
    }
    g.score[10] = static_cast<std::int16_t>(g.score[9] + pins(10) + pins(11) + pins(12));
}

void score_game(int index) { score_record(game_record(index)); }

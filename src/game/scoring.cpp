#include "game/scoring.h"

#include <cstdint>

#include "game/game_record.h"

// Each frame's count is chosen, not branched to: which of a strike, a spare
// and an open frame a frame is follows no pattern the processor can guess,
// so every form is summed and the one that holds is taken (a select, no jump).
void score_record(GameRecord& g) {
    g.score[0] = 0;
    std::int32_t running = 0;
#pragma GCC unroll 9
    for (int f = 1; f <= 9; ++f) {
        const std::int32_t first = g.ball[f].first_ball;
        const std::int32_t next = g.ball[f + 1].first_ball;
        const std::int32_t open = first + g.ball[f].second_ball;
        // A strike: 10 and both balls of the next entry, and the first ball
        // of the one after when the next is a strike too.
        const std::int32_t after_next = next == 10 ? std::int32_t{g.ball[f + 2].first_ball} : 0;
        const std::int32_t strike = 10 + next + g.ball[f + 1].second_ball + after_next;
        std::int32_t count = open == 10 ? 10 + next : open;  // a spare: 10 and the next ball
        count = first == 10 ? strike : count;
        // The running score is kept in 16 bits, as the record holds it.
        running = static_cast<std::int16_t>(running + count);
        g.score[f] = static_cast<std::int16_t>(running);
    }
    g.score[10] = static_cast<std::int16_t>(g.score[9] + frame_pins(g, 10) + frame_pins(g, 11) + frame_pins(g, 12));
}

#include "game/scoring.h"

#include <cstdint>

#include "game/game_table.h"

void score_game(int index) {
    std::int32_t running = 0;
    set_frame_score(index, 0, 0);
    for (int f = 1; f <= 9; ++f) {
        running = frame_score(index, f - 1);
        if (is_strike(index, f)) {
            running += frame_pins(index, f + 1) + 10;
            if (is_strike(index, f + 1)) running += first_ball(index, f + 2);
        } else if (is_spare(index, f)) {
            running += first_ball(index, f + 1) + 10;
        } else {
            running += frame_pins(index, f);
        }
        set_frame_score(index, f, static_cast<std::int16_t>(running));
    }
    running = frame_score(index, 9) + frame_pins(index, 10) + frame_pins(index, 11) + frame_pins(index, 12);
    set_frame_score(index, 10, static_cast<std::int16_t>(running));
}

#pragma once
// Games built from the leaves of their balls for the tests.
#include <string>
#include <vector>

#include "../game/game_helpers.h"
#include "game/current_games.h"
#include "pins/leaves.h"

// Appends a game dated y/m/d whose balls are thrown by their leaves: one
// leave name per ball in the order thrown ("" when no pin stands).
inline int add_game_by_leaves(const std::vector<std::string>& leaves, int y = 2024, int m = 5, int d = 6) {
    const int i = add_game({}, y, m, d);
    std::size_t k = 0;
    for (;;) {
        BallSpot spots[kMaxBalls];
        const int n = thrown_balls(i, spots);
        if (k == leaves.size() || static_cast<int>(k) >= n) break;
        throw_ball(i, spots[k], *parse_leave_name(leaves[k]));
        ++k;
    }
    return i;
}

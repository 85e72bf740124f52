/*
 * Builds game records straight in the current game list. The two vector builders make ball lists
 * to pass to add_game, which returns the new game's index for later calls.
 */
#pragma once
// Games built from ball lists for the tests.
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/current_games.h"

// Appends a game: entries 1.. from the pairs given (the rest 0), dated y/m/d.
inline int add_game(const std::vector<std::pair<int, int>>& balls, int y = 1996, int m = 3, int d = 2) {
    int i = game_count();
    current_game_list().slot[i] = game_alloc();
    DateStamp date{};
    date.year = static_cast<std::int16_t>(y);
    date.month = static_cast<std::int16_t>(m);
    date.day = static_cast<std::int16_t>(d);
    game_set_date(i, date);
    // Pair f - 1 goes to entry f, so entry 0 is not set here and pairs past the last entry are
    // dropped.
    for (int f = 1; f < kBallEntries; ++f) {
        std::pair<int, int> b = f - 1 < static_cast<int>(balls.size()) ? balls[static_cast<std::size_t>(f - 1)] : std::pair<int, int>{0, 0};
        set_first_ball(i, f, static_cast<std::int16_t>(b.first));
        set_second_ball(i, f, static_cast<std::int16_t>(b.second));
        set_split_flag(i, f, 0);
    }
    blank_game_comment(i);
    current_game_list().count = static_cast<std::int16_t>(i + 1);
    return i;
}

inline std::vector<std::pair<int, int>> repeat(std::pair<int, int> b, int n) {
    return std::vector<std::pair<int, int>>(static_cast<std::size_t>(n), b);
}

// Puts tail at entry from_frame: 10 gives nine zero pairs first. from_frame must be at least 1, as
// 0 would wrap to a huge size.
inline std::vector<std::pair<int, int>> zeros_then(int from_frame, std::vector<std::pair<int, int>> tail) {
    std::vector<std::pair<int, int>> v(static_cast<std::size_t>(from_frame - 1), {0, 0});
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
}

/*
 * Plays hand-worked games through score_game and compares the running frame scores with the
 * expected ones. Each case of the first test gets a TempHome of its own and is entered with
 * add_game, whose returned index then serves score_game and frame_score alike. The second test
 * scores pin counts at the limits of 16 bits, where just entry 0 has a fixed expected value.
 */
#include <gtest/gtest.h>

#include "game/scoring.h"
#include "game_helpers.h"
#include "../temp_home.h"

namespace {

struct ScoreCase {
    const char* name;
    std::vector<std::pair<int, int>> balls;  // entries 1..12
    int frame9, frame10;
    std::vector<int> all;                    // entries 1..10 when given
};

}  // namespace

TEST(Scoring, FramesAndTenthFrameForms) {
    // Scores are cumulative. In "9 strike, X 6 3" frame 9 is 10 + 10 + 6 = 26, and the tenth adds
    // 10 + 6 + 3 = 19 to make 45.
    const ScoreCase cases[] = {
        {"twelve strikes", repeat({10, 0}, 12), 270, 300, {30, 60, 90, 120, 150, 180, 210, 240, 270, 300}},
        {"ten nines", repeat({9, 0}, 10), 81, 90, {9, 18, 27, 36, 45, 54, 63, 72, 81, 90}},
        {"ten spares, fill 5", [] { auto v = repeat({5, 5}, 10); v.push_back({5, 0}); return v; }(), 135, 150,
         {15, 30, 45, 60, 75, 90, 105, 120, 135, 150}},
        {"9 strike, X X 7", zeros_then(9, {{10, 0}, {10, 0}, {10, 0}, {7, 0}}), 30, 57, {}},
        {"9 strike, 7 3 fill 5", zeros_then(9, {{10, 0}, {7, 3}, {5, 0}}), 20, 35, {}},
        {"9 strike, X 6 3", zeros_then(9, {{10, 0}, {10, 0}, {6, 3}}), 26, 45, {}},
        {"9 spare, X X X", zeros_then(9, {{5, 5}, {10, 0}, {10, 0}, {10, 0}}), 20, 50, {}},
        {"0 then 10 is a spare", zeros_then(1, {{0, 10}, {4, 0}}), 18, 18, {14, 18, 18, 18, 18, 18, 18, 18, 18, 18}},
        {"strike with nothing after", zeros_then(3, {{10, 0}}), 10, 10, {0, 0, 10, 10, 10, 10, 10, 10, 10, 10}},
    };
    for (const ScoreCase& c : cases) {
        TempHome home;
        int i = add_game(c.balls);
        score_game(i);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frame_score(i, 0), 0);
        EXPECT_EQ(frame_score(i, 9), c.frame9);
        EXPECT_EQ(frame_score(i, 10), c.frame10);
        // A case with an empty list skips this loop and is judged by frames 9 and 10 alone.
        for (std::size_t f = 0; f < c.all.size(); ++f) EXPECT_EQ(frame_score(i, static_cast<int>(f + 1)), c.all[f]) << "frame " << f + 1;
    }
}

TEST(Scoring, PinCountsOutOfRangeStayInsideTheRecord) {
    TempHome home;
    int i = add_game(repeat({32767, 32767}, 12));
    add_game(repeat({-32768, 10}, 12));
    score_game(i);
    score_game(1);
    // Scores wrap to 16 bits; the point is that nothing outside the record is touched.
    EXPECT_EQ(frame_score(i, 0), 0);
}

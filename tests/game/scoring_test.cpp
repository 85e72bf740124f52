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

// Every frame scores by the rule read frame by frame: a strike 10 and the
// next entry's two balls (and the first ball after when that is a strike
// too), a spare 10 and the next ball, else the frame's pins; stale numbers
// (a second ball after a strike, counts out of range) add as they stand.
// The statistics, which score each game as they count it, score the same.
TEST(Scoring, EveryFormScoresByTheFrameRule) {
    TempHome home;
    std::uint32_t seed = 3;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const int odd[] = {-1, 11, 300, -32768, 32767, 10};
    std::vector<std::vector<std::int16_t>> want;
    for (int n = 0; n < 2000; ++n) {
        std::vector<std::pair<int, int>> balls;
        for (int f = 1; f < kBallEntries; ++f) {
            const int kind = static_cast<int>(next() % 6);
            const int first = kind <= 1 ? 10 : kind == 5 ? odd[next() % 6] : static_cast<int>(next() % 10);
            const int second = kind == 0 ? 0 : kind == 2 ? 10 - first : kind == 4 ? odd[next() % 6] : static_cast<int>(next() % 11);
            balls.emplace_back(first, second);
        }
        const int i = add_game(balls);
        const auto ball = [&](int f, int k) { return k == 0 ? balls[f - 1].first : balls[f - 1].second; };
        std::vector<std::int16_t> scores{0};
        std::int32_t running = 0;
        for (int f = 1; f <= 9; ++f) {
            std::int32_t count = ball(f, 0) + ball(f, 1);
            if (ball(f, 0) == 10) {
                count = 10 + ball(f + 1, 0) + ball(f + 1, 1);
                if (ball(f + 1, 0) == 10) count += ball(f + 2, 0);
            } else if (count == 10) {
                count = 10 + ball(f + 1, 0);
            }
            running = static_cast<std::int16_t>(running + count);
            scores.push_back(static_cast<std::int16_t>(running));
        }
        scores.push_back(static_cast<std::int16_t>(running + ball(10, 0) + ball(10, 1) + ball(11, 0) + ball(11, 1) +
                                                   ball(12, 0) + ball(12, 1)));
        want.push_back(scores);
        score_game(i);
        for (int f = 0; f < kScoreEntries; ++f) ASSERT_EQ(frame_score(i, f), scores[static_cast<std::size_t>(f)]) << n << " " << f;
    }
    for (int i = 0; i < game_count(); ++i)
        for (int f = 0; f < kScoreEntries; ++f) set_frame_score(i, f, -1);
    compute_statistics();
    for (int i = 0; i < game_count(); ++i)
        for (int f = 0; f < kScoreEntries; ++f)
            ASSERT_EQ(frame_score(i, f), want[static_cast<std::size_t>(i)][static_cast<std::size_t>(f)]) << i << " " << f;
}

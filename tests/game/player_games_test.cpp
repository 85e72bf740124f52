// Players' games as values: two held at once, each scored and counted on
// its own, the current player's games untouched.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "game/current_games.h"
#include "game/ordering.h"
#include "game/player_games.h"
#include "game/statistics.h"
#include "game_helpers.h"
#include "../temp_home.h"

namespace {

// Appends a game of the frames given (the rest 0), dated 1996-03-d.
void append(PlayerGames& p, const std::vector<std::pair<int, int>>& balls, int day = 2) {
    GameList& list = p.games;
    auto g = game_alloc();
    ASSERT_TRUE(g);
    init_blank_game(*g, DateStamp{1996, 3, static_cast<std::int16_t>(day), 0, 0, 0, 0});
    for (std::size_t f = 0; f < balls.size(); ++f)
        g->ball[f + 1] = BallPair{static_cast<std::int16_t>(balls[f].first), static_cast<std::int16_t>(balls[f].second)};
    list.slot[list.count++] = std::move(g);
}

}  // namespace

TEST(PlayerGames, TwoPlayersAreCountedEachOnTheirOwn) {
    TempHome home;
    add_game(repeat({4, 4}, 10));  // the current player's one game of 80
    compute_statistics();
    auto a = std::make_unique<PlayerGames>();
    auto b = std::make_unique<PlayerGames>();
    set_player_name(*a, "ANNA");
    set_player_name(*b, "BEN");
    append(*a, repeat({10, 0}, 12));  // 300
    append(*b, repeat({9, 0}, 10));   // 90
    append(*b, repeat({5, 5}, 11));   // 150 (the fill ball 5)
    b->games.slot[1]->ball[11].second_ball = 0;
    compute_statistics(*a);
    compute_statistics(*b);
    EXPECT_EQ(a->stats.high, 300);
    EXPECT_EQ(a->stats.strikes, 12);
    EXPECT_EQ(a->stats.average, 300);
    EXPECT_EQ(b->stats.high, 150);
    EXPECT_EQ(b->stats.spares, 10);
    EXPECT_EQ(b->stats.average, 120);
    EXPECT_EQ(b->games.slot[1]->total, 240);

    // Both change: Anna's game loses its last strike, Ben gets a third game.
    a->games.slot[0]->ball[12].first_ball = 7;
    append(*b, repeat({10, 0}, 12), 1);
    compute_statistics(*a);
    compute_statistics(*b);
    EXPECT_EQ(a->stats.high, 297);
    EXPECT_EQ(a->stats.strikes, 11);
    EXPECT_EQ(a->stats.racks, 12);
    EXPECT_EQ(b->stats.high, 300);
    EXPECT_EQ(b->stats.strikes, 12);
    EXPECT_EQ(b->stats.average, 180);
    EXPECT_EQ(b->games.slot[2]->average, 180);

    // Ben's games in date order: the game of the 1st first, the running
    // figures following the new order once recomputed; Anna's unchanged.
    sort_by_date(b->games);
    compute_statistics(*b);
    EXPECT_EQ(b->games.slot[0]->score[10], 300);
    EXPECT_EQ(b->games.slot[1]->score[10], 90);
    EXPECT_EQ(b->games.slot[1]->average, 195);
    EXPECT_EQ(b->stats.average, 180);
    EXPECT_EQ(a->games.count, 1);

    // The current player's games and statistics were never touched.
    EXPECT_EQ(game_count(), 1);
    EXPECT_EQ(current_games().stats.high, 80);
    EXPECT_EQ(frame_score(0, 10), 80);
    EXPECT_STREQ(a->name, "ANNA");
    EXPECT_STREQ(b->name, "BEN");

    // Freed, a value is empty and zero, its name kept.
    free_player_games(*b);
    EXPECT_EQ(b->games.count, 0);
    EXPECT_FALSE(b->games.slot[0]);
    EXPECT_EQ(b->stats.high, 0);
    EXPECT_STREQ(b->name, "BEN");
}

// The predicates read one record, whichever list holds it.
TEST(PlayerGames, PredicatesOnARecord) {
    GameRecord g{};
    g.ball[1] = {10, 0};
    g.ball[2] = {0, 10};
    g.ball[3] = {5, 5};
    g.ball[4] = {0, 3};
    g.ball[5] = {3, 4};
    const struct {
        int frame;
        bool strike, spare, gutter;
        int pins;
    } cases[] = {
        {1, true, false, false, 10}, {2, false, true, true, 10}, {3, false, true, false, 10},
        {4, false, false, true, 3},  {5, false, false, false, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_strike(g, c.frame), c.strike) << c.frame;
        EXPECT_EQ(is_spare(g, c.frame), c.spare) << c.frame;
        EXPECT_EQ(is_gutter(g, c.frame), c.gutter) << c.frame;
        EXPECT_EQ(frame_pins(g, c.frame), c.pins) << c.frame;
    }
    g.ball[6] = {32767, 32767};  // summed without 16-bit wrap
    EXPECT_EQ(frame_pins(g, 6), 65534);
}

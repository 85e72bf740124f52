#include <gtest/gtest.h>

#include "league/night_order.h"
#include "league_fixture.h"

namespace {

// The fixture's lineups with no game in yet, Hal absent and Cora's game 1
// typed as a score.
League empty_night() {
    League league = league_fixture::make_night();
    for (NightPlace& p : league.weeks[0].places)
        for (NightGame& g : p.games) g = NightGame{};
    find_place(league.weeks[0], 1, 3)->games[0] = NightGame{NightGame::Kind::Score, 160};
    return league;
}

void enter_frame(NightPlace& p, int game) {
    NightGame& g = p.games[game];
    g.kind = NightGame::Kind::Balls;
    ++g.frames;
}

}  // namespace

// Frame by frame round the lineups, team A's and then team B's, skipping an
// absent bowler and a game typed as a score; then the next frame.
TEST(NightOrder, FrameByFrameRoundTheLineups) {
    League league = empty_night();
    LeagueWeek& week = league.weeks[0];
    const LeagueMatch& match = week.matches[0];
    // Places 0..7: Alice, Bert, Cora (a score), Dan, Eve, Finn, Gus, Hal (absent).
    const int order[] = {0, 1, 3, 4, 5, 6, 0, 1, 3, 4, 5, 6, 0};
    int at = next_place(league, week, match, 0, 7);
    for (std::size_t k = 0; k < std::size(order); ++k) {
        ASSERT_EQ(at, order[k]) << "step " << k;
        EXPECT_EQ(next_frame(*match_place(league, week, match, at), 0), 1 + static_cast<int>(k) / 6);
        enter_frame(*match_place(league, week, match, at), 0);
        at = next_place(league, week, match, 0, at);
    }
    EXPECT_TRUE(match_half_entered(league, week, match));
    EXPECT_FALSE(match_complete(league, week, match));
    EXPECT_EQ(at, 1) << "Alice is a frame ahead: Bert's frame 3 is next";
    // A frame entered out of turn (Eve's fourth) leaves the cursor on the lowest frame.
    enter_frame(*match_place(league, week, match, 4), 0);
    enter_frame(*match_place(league, week, match, 4), 0);
    EXPECT_EQ(next_place(league, week, match, 0, 4), 5);
    // Every frame of game 1 in: no place is left for it, and game 2 starts at Alice.
    for (int k = 0; k < 8; ++k)
        if (NightPlace* p = match_place(league, week, match, k); p && takes_balls(*p, 0)) p->games[0].frames = 10;
    EXPECT_EQ(next_place(league, week, match, 0, 6), -1);
    EXPECT_EQ(next_place(league, week, match, 1, 7), 0);
    EXPECT_FALSE(match_half_entered(league, week, match));
    EXPECT_EQ(next_frame(*find_place(week, 2, 4), 0), 11) << "an absentee takes no balls";
}

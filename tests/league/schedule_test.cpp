/*
 * Checks who meets whom, on which lane pair and in which week. Single rounds are compared with
 * tables worked by hand, then whole cycles are tested for properties that hold at any size from 2
 * to 12 teams. A season lays the rounds over its weeks and passes over those that are cancelled or
 * kept for a position round. Position rounds are paired from an order of places that the caller
 * supplies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "league/schedule.h"

namespace {

// The tests write EXPECT_TRUE(x == y) because EXPECT_EQ compares inside gtest's own templates,
// where an operator in this unnamed namespace is not found. Sides count: 1 v 2 and 2 v 1 differ.
bool operator==(const ScheduledMatch& x, const ScheduledMatch& y) {
    return x.team_a == y.team_a && x.team_b == y.team_b && x.lane_pair == y.lane_pair;
}

}  // namespace

TEST(Schedule, RoundsWorkedByHand) {
    struct Case {
        std::vector<int> teams;
        int round;
        std::vector<ScheduledMatch> want;
    } cases[] = {
        // Three teams: the bye holds a slot, so each team has it once in three weeks.
        {{1, 2, 3}, 0, {{1, 2, 1}, {3, kByeTeam, 0}}},
        {{1, 2, 3}, 1, {{2, 3, 1}, {1, kByeTeam, 0}}},
        {{1, 2, 3}, 2, {{3, 1, 1}, {2, kByeTeam, 0}}},
        {{1, 2, 3}, 3, {{1, 2, 1}, {3, kByeTeam, 0}}},  // the cycle again
        // Four teams: the pairs' lanes turn, team 1 changes sides.
        {{1, 2, 3, 4}, 0, {{1, 4, 1}, {2, 3, 2}}},
        {{1, 2, 3, 4}, 1, {{3, 4, 1}, {2, 1, 2}}},
        {{1, 2, 3, 4}, 2, {{1, 3, 1}, {4, 2, 2}}},
        // Team numbers need not run from 1.
        {{7, 9}, 0, {{7, 9, 1}}},
        {{7, 9}, 1, {{9, 7, 1}}},
        {{5}, 0, {{5, kByeTeam, 0}}},
        {{}, 0, {}},
    };
    // The round number may run past a cycle: three teams have a cycle of three, so round 3 equals
    // round 0. A bye is listed last, on lane pair 0, and a lone team gets nothing else.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.teams.size() << " teams, round " << c.round);
        const std::vector<ScheduledMatch> got = round_robin_round(c.teams, c.round);
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_TRUE(got[k] == c.want[k]) << k << ": " << got[k].team_a << " v " << got[k].team_b << " on "
                                             << got[k].lane_pair;
    }
}

TEST(Schedule, EveryTeamMeetsEveryOtherOnceACycle) {
    for (int n = 2; n <= 12; ++n) {
        SCOPED_TRACE(n);
        std::vector<int> teams;
        for (int t = 1; t <= n; ++t) teams.push_back(t);
        // An odd number of teams needs one more round than each has opponents, since everyone sits
        // out once: 5 teams take 5 rounds, 6 teams also 5.
        const int rounds = n % 2 ? n : n - 1;
        std::set<std::pair<int, int>> met;
        std::map<int, int> byes;
        std::map<int, std::set<int>> lanes_of;  // the lane pairs a team bowled on
        // Two cycles are run, because byes and lanes are judged over both, while the pairings are
        // collected from the first alone.
        for (int r = 0; r < 2 * rounds; ++r) {
            std::set<int> bowled, lanes;
            for (const ScheduledMatch& m : round_robin_round(teams, r)) {
                EXPECT_TRUE(bowled.insert(m.team_a).second) << "team " << m.team_a << " twice in round " << r;
                if (m.team_b == kByeTeam) {
                    ++byes[m.team_a];
                    EXPECT_EQ(m.lane_pair, 0);
                    continue;
                }
                EXPECT_TRUE(bowled.insert(m.team_b).second);
                if (r < rounds) {
                    // minmax puts the lower number first, so 4 v 1 counts as the same meeting as 1
                    // v 4 and a repeat within the cycle is caught.
                    EXPECT_TRUE(met.insert(std::minmax(m.team_a, m.team_b)).second) << m.team_a << " v " << m.team_b;
                }
                EXPECT_TRUE(lanes.insert(m.lane_pair).second) << "lane pair " << m.lane_pair << " twice";
                lanes_of[m.team_a].insert(m.lane_pair);
                lanes_of[m.team_b].insert(m.lane_pair);
            }
            // Every team appears exactly once in a round, the one with the bye included.
            EXPECT_EQ(static_cast<int>(bowled.size()), n);
            EXPECT_EQ(static_cast<int>(lanes.size()), n / 2);
            if (!lanes.empty()) {
                // As no lane pair repeats and n / 2 of them were seen, a highest number of n / 2
                // leaves no gap in a count from 1.
                EXPECT_EQ(*lanes.rbegin(), n / 2) << "lane pairs run 1..";
            }
        }
        // Five teams make 5 x 4 / 2 = 10 meetings. With no repeats, that count means every pair
        // has met.
        EXPECT_EQ(static_cast<int>(met.size()), n * (n - 1) / 2);
        for (int t = 1; t <= n; ++t) {
            // Two cycles give two byes to each team when n is odd and none when it is even.
            EXPECT_EQ(byes[t], 2 * (n % 2)) << "team " << t;
            // Two or three teams fill a single lane pair, so there is nothing to change to.
            if (n >= 4) {
                EXPECT_GT(lanes_of[t].size(), 1u) << "team " << t << " never changes lanes in two cycles";
            }
        }
    }
}

TEST(Schedule, CancelledWeeksAndPositionRoundsTakeNoRound) {
    // Six weeks, with week 2 cancelled and week 5 a position round. Only ordinary weeks advance
    // the round, so weeks 1, 3, 4 and 6 bowl rounds 0 to 3.
    const std::vector<ScheduledWeek> season = schedule_season({1, 2, 3, 4}, 6, {2}, {5});
    ASSERT_EQ(season.size(), 6u);
    using K = ScheduledWeek::Kind;
    const struct {
        K kind;
        int round;
    } want[] = {{K::Round, 0}, {K::Cancelled, 0}, {K::Round, 1}, {K::Round, 2}, {K::Position, 0}, {K::Round, 3}};
    for (std::size_t w = 0; w < season.size(); ++w) {
        SCOPED_TRACE(w + 1);
        EXPECT_EQ(season[w].number, static_cast<int>(w + 1));
        EXPECT_EQ(season[w].kind, want[w].kind);
        // Such weeks hold no matches, since a position round depends on standings the schedule
        // does not have. The 0 in their rows is a filler and is not compared.
        if (want[w].kind != K::Round) {
            EXPECT_TRUE(season[w].matches.empty());
            continue;
        }
        EXPECT_EQ(season[w].round, want[w].round);
        const std::vector<ScheduledMatch> round = round_robin_round({1, 2, 3, 4}, want[w].round);
        ASSERT_EQ(season[w].matches.size(), round.size());
        for (std::size_t k = 0; k < round.size(); ++k) EXPECT_TRUE(season[w].matches[k] == round[k]);
    }
    // The week after the cancelled one bowls what it would have.
    EXPECT_EQ(season[2].matches[0].team_a, 3);
    EXPECT_EQ(season[2].matches[0].team_b, 4);
}

TEST(Schedule, PositionRoundPairsByPlace) {
    const std::vector<ScheduledMatch> even = position_round({4, 2, 1, 3});
    ASSERT_EQ(even.size(), 2u);
    // The outer parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_TRUE((even[0] == ScheduledMatch{4, 2, 1}));
    EXPECT_TRUE((even[1] == ScheduledMatch{1, 3, 2}));
    const std::vector<ScheduledMatch> odd = position_round({3, 1, 2});
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_TRUE((odd[0] == ScheduledMatch{3, 1, 1}));
    EXPECT_TRUE((odd[1] == ScheduledMatch{2, kByeTeam, 0})) << "last place has the bye";
    // No teams give no matches, not a lone bye.
    EXPECT_TRUE(position_round({}).empty());
}

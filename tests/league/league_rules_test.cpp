/*
 * Checks the league's arithmetic one rule at a time: handicap, averages, the absentee's score and
 * the split of points. The functions take what they need as arguments, so the cases are plain
 * tables and no league is built. Averages and handicaps are whole numbers, and points are counted
 * in halves so that a tied point can be divided.
 */
#include <gtest/gtest.h>

#include "league/league_rules.h"

namespace {

LeagueHandicap percent_of(int basis, int percent, std::optional<int> cap = std::nullopt) {
    return LeagueHandicap{true, basis, percent, cap};
}

}  // namespace

// The handicap is the percentage of what the average lacks to the basis, with the fraction
// dropped: 220 - 187 is 33, 90 % of it 29.7, so 29. In whole numbers 90 x 70 / 100 is exactly 63,
// where a product just under 63 would be cut to 62.
TEST(LeagueRules, HandicapInWholeNumbers) {
    struct Case {
        int average;
        LeagueHandicap rule;
        int want;
    } cases[] = {
        {187, percent_of(220, 90), 29},   // 29.7
        {164, percent_of(220, 90), 50},   // 50.4
        {151, percent_of(220, 90), 62},
        {128, percent_of(220, 90), 82},   // 82.8
        {119, percent_of(220, 90), 90},   // 90.9
        {120, percent_of(220, 90), 90},   // a vacancy's 120
        {146, percent_of(220, 90), 66},   // 66.6
        {110, percent_of(200, 70), 63},   // 0.7 x 90 is 62.99... in floating point
        {220, percent_of(220, 90), 0},    // at the basis
        {250, percent_of(220, 90), 0},    // above it: never negative
        {219, percent_of(220, 90), 0},    // 0.9
        {0, percent_of(300, 100), 300},
        {100, percent_of(220, 90, 80), 80},   // 108 capped
        {200, percent_of(220, 90, 80), 18},   // under the cap
        {100, LeagueHandicap{}, 0},           // scratch
        {100, percent_of(220, 0), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handicap(c.average, c.rule), c.want)
            << c.average << " at " << c.rule.percent << "% of " << c.rule.basis;
}

TEST(LeagueRules, AverageBowledOn) {
    struct Case {
        const char* what;
        BowlerRecord bowler;
        std::optional<int> want;
    } cases[] = {
        {"12 games, no book", {2249, 12, std::nullopt}, 187},
        {"12 games outweigh the book", {2249, 12, 150}, 187},
        {"9 games: established", {1800, 9, 150}, 200},
        {"8 games: the book still", {1600, 8, 150}, 150},
        {"no games: the book", {0, 0, 171}, 171},
        {"3 games, no book: the current average", {438, 3, std::nullopt}, 146},
        {"a new bowler", {0, 0, std::nullopt}, std::nullopt},
    };
    // The 9 is the number of games that outweighs a book: 1600 pins over 8 games would be 200, yet
    // the book's 150 is wanted.
    for (const Case& c : cases) EXPECT_EQ(night_average(c.bowler, 9), c.want) << c.what;
    EXPECT_EQ(league_average(1433, 12), 119);
    // No games means no average, not a division by zero.
    EXPECT_EQ(league_average(5, 0), std::nullopt);
    const int night[] = {145, 162, 131};
    EXPECT_EQ(first_night_average(night, 3), 146);
    EXPECT_EQ(first_night_average(night, 0), std::nullopt);
}

TEST(LeagueRules, AbsenteeAndPointsContests) {
    LeagueRules rules;
    EXPECT_EQ(absentee_score(119, rules), 109);
    rules.absent_minus = 50;
    // 30 - 50 stops at 0, as no score is negative.
    EXPECT_EQ(absentee_score(30, rules), 0);
    struct Case {
        int a, b, points;
        TieRule ties;
        int a_halves, b_halves;
    } cases[] = {
        {857, 866, 1, TieRule::Split, 0, 2},
        {864, 843, 2, TieRule::Split, 4, 0},
        {800, 800, 1, TieRule::Split, 1, 1},
        {800, 800, 3, TieRule::Split, 3, 3},
        {800, 800, 1, TieRule::None, 0, 0},
        {801, 800, 0, TieRule::Split, 0, 0},
    };
    // A win is worth two halves a point, a split tie one half a point to each side: 3 points tied
    // are 3 and 3.
    for (const Case& c : cases) {
        const PointsSplit s = contest_points(c.a, c.b, c.points, c.ties);
        EXPECT_EQ(s.a_halves, c.a_halves) << c.a << " v " << c.b;
        EXPECT_EQ(s.b_halves, c.b_halves) << c.a << " v " << c.b;
    }
}

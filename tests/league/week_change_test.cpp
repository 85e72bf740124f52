#include <gtest/gtest.h>

#include <string>

#include "league/season.h"
#include "league/week_change.h"
#include "five_teams.h"

namespace {

// Five teams of one, one game a night, a season of six weeks from
// 2027-01-05; week 1 bowled (every game in).
League five_team_season() {
    const char* const bowlers[] = {"B1", "B2", "B3", "B4", "B5"};
    League league = five_teams_of_one("T", bowlers);
    league.season.weeks = 6;
    league.season.year = 2027;
    league.season.month = 1;
    league.season.day = 5;
    return league;
}

// Week n held as the schedule makes it; with `scores` every game in.
void hold_week(League& league, int n, bool scores) {
    const WeekPlan plan = *week_plan(league, n);
    LeagueWeek w;
    w.number = n;
    w.year = plan.year;
    w.month = plan.month;
    w.day = plan.day;
    w.matches = plan.matches;
    for (const LeagueMatch& m : w.matches) add_match_places(league, w, m);
    if (scores)
        for (NightPlace& p : w.places) {
            p.games[0].kind = NightGame::Kind::Score;
            p.games[0].score = 140 + 10 * p.team;
        }
    league.weeks.push_back(w);
}

std::string pairs(const std::vector<LeagueMatch>& matches) {
    std::string out;
    for (const LeagueMatch& m : matches)
        out += std::to_string(m.team_a) + "v" + std::to_string(m.team_b) + "@" + std::to_string(m.lane_pair) + " ";
    return out;
}

}  // namespace

TEST(WeekChange, AHeldWeekWithNothingBowledFollowsTheChange) {
    League league = five_team_season();
    hold_week(league, 1, true);
    hold_week(league, 2, false);  // the night opened, no game begun
    std::string done, why;

    // Cancelled: week 2's empty night goes; the round robin goes on in week 3.
    ASSERT_TRUE(change_season_week(league, {2, WeekChange::Cancel}, done, why)) << why;
    EXPECT_EQ(done, "week 2 cancelled");
    ASSERT_EQ(league.weeks.size(), 1u);
    EXPECT_EQ(league.season.cancelled, std::vector<int>{2});
    EXPECT_EQ(pairs(week_plan(league, 3)->matches), "2v5@1 3v4@2 1v0@0 ");

    // Week 3 opened, then made a position round: its matches are the
    // standings' after week 1 (1 v 4: 150 v 180, 2 v 3: 160 v 170, 5 the
    // bye with 190: 5, 4 and 3 won 2 and order by pins, then 2 and 1), its
    // places made anew.
    hold_week(league, 3, false);
    ASSERT_TRUE(change_season_week(league, {3, WeekChange::Position}, done, why)) << why;
    EXPECT_EQ(done, "week 3 is a position round");
    ASSERT_EQ(league.weeks.size(), 2u);
    EXPECT_EQ(pairs(league.weeks[1].matches), "5v4@1 3v2@2 1v0@0 ");
    EXPECT_EQ(league.weeks[1].places.size(), 5u) << "the places follow the matches";

    // Moved: the held week takes the date; moved to its own date, the move goes.
    ASSERT_TRUE(change_season_week(league, {3, WeekChange::Move, 2027, 1, 21}, done, why)) << why;
    EXPECT_EQ(done, "week 3 moved to 2027-01-21");
    EXPECT_EQ(league.weeks[1].day, 21);
    ASSERT_TRUE(change_season_week(league, {3, WeekChange::Move, 2027, 1, 19}, done, why)) << why;
    EXPECT_TRUE(league.season.moved.empty());
    EXPECT_EQ(league.weeks[1].day, 19);

    // Restored: back to the round robin's turn, round 1.
    ASSERT_TRUE(change_season_week(league, {3, WeekChange::Restore}, done, why)) << why;
    EXPECT_EQ(done, "week 3 restored to its turn, 2027-01-19");
    EXPECT_TRUE(league.season.position.empty());
    EXPECT_EQ(pairs(league.weeks[1].matches), "2v5@1 3v4@2 1v0@0 ");
}

TEST(WeekChange, RefusedLeavingTheLeagueAsItWas) {
    League league = five_team_season();
    hold_week(league, 1, true);
    league.season.cancelled = {4};
    const struct {
        const char* what;
        WeekChangeAsk ask;
        const char* why;
    } cases[] = {
        {"cancelling a week bowled", {1, WeekChange::Cancel}, "week 1 has games in: a cancel would throw their scores away"},
        {"moving a week bowled", {1, WeekChange::Move, 2027, 1, 6}, "week 1 has games in: it stays as it was bowled"},
        {"a position round of a week bowled", {1, WeekChange::Position}, "week 1 has games in"},
        {"a week after the season", {7, WeekChange::Cancel}, "week 7 is not in the season's 6 weeks"},
        {"cancelled twice", {4, WeekChange::Cancel}, "week 4 is cancelled already"},
        {"a cancelled week moved", {4, WeekChange::Move, 2027, 2, 1}, "week 4 is cancelled (restore it first)"},
        {"a cancelled week a position round", {4, WeekChange::Position}, "week 4 is cancelled"},
        {"moved onto another week's date", {6, WeekChange::Move, 2027, 1, 12}, "2027-01-12 is week 2's date"},
        {"moved past the next week", {5, WeekChange::Move, 2027, 2, 10}, "2027-02-10 is not before week 6's date, 2027-02-09"},
        {"moved before the week before", {2, WeekChange::Move, 2027, 1, 4}, "2027-01-04 is not after week 1's date, 2027-01-05"},
        {"moved onto the bowled week's date", {2, WeekChange::Move, 2027, 1, 5}, "2027-01-05 is week 1's date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        League changed = league;
        std::string done, why;
        EXPECT_FALSE(change_season_week(changed, c.ask, done, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(changed.season.cancelled, league.season.cancelled);
        EXPECT_TRUE(changed.season.moved.empty() && changed.season.position.empty());
        EXPECT_EQ(changed.weeks.size(), 1u);
    }
    League none = league;
    none.season = LeagueSeason{};
    std::string done, why;
    EXPECT_FALSE(change_season_week(none, {1, WeekChange::Cancel}, done, why));
    EXPECT_NE(why.find("no season"), std::string::npos) << why;
}

TEST(WeekChange, AMoveKeepsTheWeeksInOrder) {
    League league = five_team_season();
    league.season.cancelled = {4};
    std::string done, why;
    // A cancelled week has no night: its date is free for the week before it.
    ASSERT_TRUE(change_season_week(league, {3, WeekChange::Move, 2027, 1, 26}, done, why)) << why;
    ASSERT_TRUE(change_season_week(league, {6, WeekChange::Move, 2027, 2, 20}, done, why)) << why;
    ASSERT_TRUE(change_season_week(league, {5, WeekChange::Move, 2027, 2, 15}, done, why)) << why;
    // Week 6 back on its turn, 2027-02-09, would fall before week 5.
    EXPECT_FALSE(change_season_week(league, {6, WeekChange::Restore}, done, why));
    EXPECT_NE(why.find("2027-02-09 is not after week 5's date, 2027-02-15"), std::string::npos) << why;
    EXPECT_EQ(league.season.moved.size(), 3u);
    EXPECT_EQ(week_plan(league, 6)->day, 20);
}

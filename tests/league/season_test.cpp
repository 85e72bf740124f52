/*
 * Checks the plan of a season's weeks: date, kind, matches and lanes, worked out from the league's
 * season settings and the weeks already bowled. Five teams of one bowler keep the standings small
 * enough to add up by hand. The helpers add a bowled week to the league and turn a plan into one
 * line of text, so that a whole week is compared at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "league/season.h"
#include "five_teams.h"

namespace {

// Five teams of one bowler, one game a night, scratch, 1:1 points, every
// bowler on a book of 150: a bye asks for 140 a game.
League five_teams() {
    const char* const names[] = {"Ann", "Ben", "Cal", "Dee", "Eli"};
    return five_teams_of_one("Team ", names);
}

// Scores are indexed by team number, not by match, so the list needs an entry for every team that
// bowls. The week always gets the same date; the planned dates come from the season's start and
// not from here.
void bowl_week(League& league, int number, const std::vector<LeagueMatch>& matches, const std::vector<int>& scores) {
    LeagueWeek week;
    week.number = number;
    week.year = 2027;
    week.month = 2;
    week.day = 1;
    for (const LeagueMatch& m : matches) {
        week.matches.push_back(m);
        add_match_places(league, week, m);
    }
    for (NightPlace& p : week.places) {
        p.games[0].kind = NightGame::Kind::Score;
        p.games[0].score = scores[static_cast<std::size_t>(p.team - 1)];
    }
    // Stored only after its places and scores are filled in, because the league gets a copy.
    league.weeks.push_back(week);
}

// Month and day are not padded, and a bye shows its lane pair too, as in "5vbye@0".
std::string text(const WeekPlan& plan) {
    std::string out = std::to_string(plan.year) + "-" + std::to_string(plan.month) + "-" + std::to_string(plan.day);
    for (const LeagueMatch& m : plan.matches)
        out += " " + std::to_string(m.team_a) + "v" + (m.team_b == kByeTeam ? "bye" : std::to_string(m.team_b)) + "@" +
               std::to_string(m.lane_pair);
    return out;
}

}  // namespace

TEST(SeasonPlan, FiveTeamsWithACancelledMovedAndPositionWeek) {
    League league = five_teams();
    league.season.weeks = 5;
    league.season.year = 2027;
    league.season.month = 1;
    league.season.day = 26;
    league.season.cancelled = {2};
    league.season.position = {4};
    // Without the move, week 5 would fall four weeks after January 26, on February 23.
    league.season.moved = {{5, 2027, 3, 1}};
    // Week 1, round 0: 1 v 4, 2 v 3, 5 the bye (145: earned). Week 3,
    // round 1: 2 v 5, 3 v 4, 1 the bye (130: unearned).
    bowl_week(league, 1, {{1, 4, 1}, {2, 3, 2}, {5, kByeTeam, 0}}, {200, 160, 170, 150, 145});
    bowl_week(league, 3, {{2, 5, 1}, {3, 4, 2}, {1, kByeTeam, 0}}, {130, 190, 150, 210, 180});
    // Every team has won 2, so the pins order the position round: 4 (360),
    // 2 (350), 1 (330), 5 (325), 3 (320).
    const struct {
        int week;
        ScheduledWeek::Kind kind;
        bool moved;
        const char* want;
    } cases[] = {
        {1, ScheduledWeek::Kind::Round, false, "2027-1-26 1v4@1 2v3@2 5vbye@0"},
        {2, ScheduledWeek::Kind::Cancelled, false, "2027-2-2"},
        {3, ScheduledWeek::Kind::Round, false, "2027-2-9 2v5@1 3v4@2 1vbye@0"},
        {4, ScheduledWeek::Kind::Position, false, "2027-2-16 4v2@1 1v5@2 3vbye@0"},
        {5, ScheduledWeek::Kind::Round, true, "2027-3-1 3v1@1 4v5@2 2vbye@0"},
    };
    // Weeks 1, 3 and 5 take rounds 0, 1 and 2, as the cancelled week and the position week use
    // none up. Week 4 pairs the standings two by two: 4 v 2, 1 v 5, and 3, last, with the bye.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.week);
        const std::optional<WeekPlan> plan = week_plan(league, c.week);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->number, c.week);
        EXPECT_EQ(plan->kind, c.kind);
        EXPECT_EQ(plan->moved, c.moved);
        EXPECT_EQ(text(*plan), c.want);
        EXPECT_EQ(week_cancelled(league, c.week), c.week == 2);
    }
    // The position round stays as the weeks before it stood once its own
    // night is in the file.
    bowl_week(league, 4, {{4, 2, 1}, {1, 5, 2}, {3, kByeTeam, 0}}, {100, 300, 300, 100, 100});
    EXPECT_EQ(text(*week_plan(league, 4)), "2027-2-16 4v2@1 1v5@2 3vbye@0");
    // Weeks count from 1 to the season's length; outside that there is no plan.
    EXPECT_FALSE(week_plan(league, 0));
    EXPECT_FALSE(week_plan(league, 6));
    EXPECT_EQ(season_length(league), 5);
}

TEST(SeasonPlan, LengthAndDates) {
    League league = five_teams();
    EXPECT_FALSE(week_plan(league, 1)) << "no season set";
    EXPECT_EQ(season_length(league), 0);
    bowl_week(league, 1, {{1, 2}}, {150, 150, 150, 150, 150});
    bowl_week(league, 3, {{1, 2}}, {150, 150, 150, 150, 150});
    // The highest week number counts, not how many weeks were bowled: weeks 1 and 3 make a length
    // of 3.
    EXPECT_EQ(season_length(league), 3) << "the weeks held";
    league.season.weeks = 2;
    league.season.year = 2027;
    league.season.month = 12;
    league.season.day = 21;
    EXPECT_EQ(season_length(league), 3) << "never less than the weeks held";
    league.season.weeks = 30;
    EXPECT_EQ(season_length(league), 30);

    const struct {
        int y, m, d, days;
        int wy, wm, wd;
    } dates[] = {
        {2027, 12, 21, 14, 2028, 1, 4}, {2028, 2, 22, 7, 2028, 2, 29}, {2027, 2, 22, 7, 2027, 3, 1},
        {2027, 1, 31, 0, 2027, 1, 31},  {2027, 1, 1, 365, 2028, 1, 1},  {2028, 1, 1, 366, 2029, 1, 1},
    };
    for (const auto& c : dates) {
        // add_days changes its arguments in place, so it works on copies and the case keeps its
        // start for the message.
        int y = c.y, m = c.m, d = c.d;
        add_days(y, m, d, c.days);
        // Folds each date into one number, 2028-1-4 into 20280104, so a single check covers year,
        // month and day.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.wy * 10000 + c.wm * 100 + c.wd) << c.y << "-" << c.m << "-" << c.d << " + " << c.days;
    }
    league.season.gap_days = 14;
    // Week 2 is one gap after the start: December 21 and 14 days is January 4. The first eight
    // characters are just that date, without the matches.
    EXPECT_EQ(text(*week_plan(league, 2)).substr(0, 8), "2028-1-4");
}

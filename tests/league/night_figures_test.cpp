/*
 * Runs whole match nights through the figures and compares them with sums done by hand. Each test
 * builds the fixture's night, and some change its rules or its places before the match is figured.
 * What comes back holds the places, team 1's four and then team 2's, and the two teams' games,
 * series and points. Averages after the night are read separately, from the league's stored weeks.
 */
#include <gtest/gtest.h>

#include "league/night_figures.h"
#include "league_fixture.h"

using namespace league_fixture;

TEST(NightFigures, TheNightWorkedByHand) {
    const League league = make_night();
    // The 0 is the index into league.weeks, not the week's number, which is 1 here.
    const MatchFigures m = figure_match(league, 0, league.weeks[0].matches[0]);
    // The loop below indexes eight places, so a wrong size has to end the test here.
    ASSERT_EQ(m.places.size(), 8u);
    struct PlaceWant {
        int average, handicap, series, series_handicap;
    } places[] = {
        {187, 29, 594, 681}, {164, 50, 486, 636}, {151, 62, 470, 656}, {128, 82, 385, 631},
        {203, 15, 610, 655}, {176, 39, 539, 656}, {142, 70, 444, 654}, {119, 90, 327, 597},
    };
    // A place's series with handicap adds the handicap once a game: Alice has 594 + 3 x 29 = 681.
    // The fourth place of team 2 is Hal, absent, with 3 x 109 = 327 and 3 x 90 on top, 597.
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(m.places[k].name);
        EXPECT_EQ(m.places[k].average, places[k].average);
        EXPECT_EQ(m.places[k].handicap, places[k].handicap);
        EXPECT_EQ(m.places[k].series, places[k].series);
        EXPECT_EQ(m.places[k].series_handicap, places[k].series_handicap);
        EXPECT_EQ(m.places[k].games, 3);
    }
    for (int g = 0; g < 3; ++g) EXPECT_EQ(m.places[7].scores[g], 109) << "the absentee's 119 - 10";
    struct TeamWant {
        int handicap;
        int totals[3];
        int series;
        int won;  // halves
    } teams[] = {{223, {857, 864, 883}, 2604, 6}, {214, {866, 843, 853}, 2562, 2}};
    // A team's handicap is the sum of its places', the absentee's included: 29 + 50 + 62 + 82 =
    // 223 and 15 + 39 + 70 + 90 = 214. Game 1 is then 634 + 223 = 857 against 652 + 214 = 866.
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        for (int g = 0; g < 3; ++g) {
            EXPECT_EQ(m.teams[t].games[g].handicap, teams[t].handicap);
            EXPECT_EQ(m.teams[t].games[g].total, teams[t].totals[g]);
            EXPECT_EQ(m.teams[t].games[g].scratch + teams[t].handicap, teams[t].totals[g]);
            EXPECT_TRUE(m.teams[t].games[g].complete);
        }
        EXPECT_EQ(m.teams[t].series.total, teams[t].series);
        EXPECT_EQ(m.teams[t].won, teams[t].won) << "3-1: a point a game and one for the series";
        // With no contest tied, what one team loses is what the other wins: 6 and 2 halves, 8 for
        // the four points of the night.
        EXPECT_EQ(m.teams[t].lost, teams[1 - t].won);
    }
}

TEST(NightFigures, PointsRulesOnTheSameNight) {
    struct Case {
        const char* what;
        PointsRule points;
        std::optional<PointsRule> match;
        int a_halves, b_halves;
    } cases[] = {
        {"2 a game and 2 the series", {2, 2}, std::nullopt, 12, 4},
        // Place by place with handicap, A's points a game and series: 1+1, 1+0, 2+1, 3+1; B's 2+0, 2+1, 1+0, 0+0.
        {"match points on top", {1, 1}, PointsRule{1, 1}, 2 * (3 + 10), 2 * (1 + 6)},
    };
    // Each case figures a fresh copy of the night under its own rules. At 2 and 2, team 1 takes
    // games 2 and 3 and the series, 6 points or 12 halves. The match points add 10 and 6, which
    // are the 16 of four pairs of bowlers at three games and a series each.
    for (const Case& c : cases) {
        League league = make_night();
        league.rules.team_points = c.points;
        league.rules.match_points = c.match;
        const MatchFigures m = figure_match(league, 0, league.weeks[0].matches[0]);
        EXPECT_EQ(m.teams[0].won, c.a_halves) << c.what;
        EXPECT_EQ(m.teams[1].won, c.b_halves) << c.what;
    }
}

TEST(NightFigures, AveragesAfterTheNight) {
    const League league = make_night();
    const struct {
        const char* name;
        int average;
    } after[] = {{"Alice", 189}, {"Bert", 164}, {"Cora", 152}, {"Dan", 128},
                 {"Eve", 203},   {"Finn", 177}, {"Gus", 143},  {"Hal", 119}};
    // The record asked for at week 1 already includes that week: Alice has 2249 + 594 = 2843 pins
    // over 15 games, 189.5, so 189. Hal keeps 1433 over 12, as his 109s are left out.
    for (const auto& a : after) {
        const BowlerRecord r = bowler_record(league, a.name, 1);
        EXPECT_EQ(night_average(r, league.rules.establish), a.average) << a.name;
        // Made a std::string because == on two C strings would compare their addresses, not their
        // letters.
        EXPECT_EQ(r.games, std::string(a.name) == "Hal" ? 12 : 15) << "an absentee's score never counts";
    }
}

TEST(NightFigures, VacancySubstituteAndNewBowler) {
    League league = make_night();
    // A reference, so that the changes to places below reach the league that is figured. No place
    // is added afterwards, which keeps the pointers from find_place good.
    LeagueWeek& week = league.weeks[0];
    NightPlace* hal = find_place(week, 2, 4);
    hal->status = PlaceStatus::Vacancy;
    hal->bowler.clear();
    NightPlace* dan = find_place(week, 1, 4);
    dan->status = PlaceStatus::Sub;
    dan->bowler = "Ivy";
    dan->sub_book = 110;
    // Gus is new this night: no book, no games before.
    league.teams[1].bowlers[2].prior_games = 0;
    // Pins go with the games: with no earlier games, Gus's handicap has to come from this night's
    // own average.
    league.teams[1].bowlers[2].prior_pins = 0;
    NightPlace* gus = find_place(week, 2, 3);
    const int new_games[] = {145, 162, 131};
    for (int g = 0; g < 3; ++g) gus->games[g].score = new_games[g];
    MatchFigures m = figure_match(league, 0, week.matches[0]);
    EXPECT_EQ(m.places[7].scores[0] + m.places[7].handicap, 210) << "a vacancy: 120 and 90 handicap on 120";
    EXPECT_EQ(m.places[7].average, std::nullopt);
    EXPECT_EQ(m.places[3].handicap, 99) << "a substitute on the book average 110";
    EXPECT_TRUE(m.places[6].first_night);
    EXPECT_EQ(m.places[6].average, 146);
    // His average is 438 / 3 = 146, and 90 % of the 74 he lacks to 220 is 66.6, so 66. It is
    // worked out from the same games it is added to.
    EXPECT_EQ(m.places[6].handicap, 66);
    EXPECT_EQ(bowler_record(league, "Dan", 1).games, 12) << "a substitute's games are not the bowler's";
    EXPECT_EQ(bowler_record(league, "Gus", 1).games, 3);

    // Half way through the night: the new bowler's average so far, no points yet for an open game.
    gus->games[1].kind = NightGame::Kind::None;
    // With games 2 and 3 open, only the 145 counts: 90 % of 75 is 67.5, so 67. The handicap of a
    // new bowler therefore moves during the night, and the totals of game 1 with it.
    gus->games[2].kind = NightGame::Kind::None;
    m = figure_match(league, 0, week.matches[0]);
    EXPECT_EQ(m.places[6].average, 145);
    EXPECT_EQ(m.places[6].handicap, 67);
    EXPECT_FALSE(m.teams[1].games[1].complete);
    EXPECT_FALSE(m.teams[1].series.complete);
    // Game 1 is the only one decided: 634 and 29 + 50 + 62 + 99 against 657 and 15 + 39 + 67 + 90.
    EXPECT_EQ(m.teams[0].games[0].total, 874);
    EXPECT_EQ(m.teams[1].games[0].total, 868);
    // One decided game is worth one point, two halves; the open games and the series give nothing
    // to either side yet.
    EXPECT_EQ(m.teams[0].won, 2);
    EXPECT_EQ(m.teams[1].won, 0);
}

TEST(NightFigures, ScratchLeagueCountsScratchTotals) {
    League league = make_night();
    league.rules.handicap = LeagueHandicap{};
    const MatchFigures m = figure_match(league, 0, league.weeks[0].matches[0]);
    // The totals are now the bare pins. Hal's 109 for an absent game still counts, since 224 + 168
    // + 151 + 109 = 652.
    EXPECT_EQ(m.teams[0].games[0].total, 634);
    EXPECT_EQ(m.teams[1].games[0].total, 652);
    EXPECT_EQ(m.teams[0].series.total, 1935);
    EXPECT_EQ(m.teams[1].series.total, 1920);
    EXPECT_EQ(m.teams[0].won, 2 * 3);  // games 2 and 3 and the series
    EXPECT_EQ(m.teams[1].won, 2 * 1);
}

TEST(NightFigures, PointsAsText) {
    const struct {
        int halves;
        const char* text;
        const char* json;
    } cases[] = {{0, "0", "0"}, {1, "\xC2\xBD", "0.5"}, {5, "2\xC2\xBD", "2.5"}, {6, "3", "3"}};
    // The count is in halves, so 5 is two and a half: the sign for a half, in UTF-8, when the flag
    // is false, and a decimal when it is true. A lone half has no leading 0 in the first form.
    for (const auto& c : cases) {
        EXPECT_EQ(points_text(c.halves, false), c.text);
        EXPECT_EQ(points_text(c.halves, true), c.json);
    }
}

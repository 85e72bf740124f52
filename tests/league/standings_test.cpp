#include <gtest/gtest.h>

#include "league/standings.h"
#include "season_fixture.h"

using namespace season_fixture;

namespace {

const TeamStanding& line_of(const std::vector<TeamStanding>& table, int team) {
    for (const TeamStanding& s : table)
        if (s.team == team) return s;
    static const TeamStanding none;
    ADD_FAILURE() << "no team " << team;
    return none;
}

}  // namespace

TEST(Season, AveragesAndHandicapsWeekByWeek) {
    const League league = make_season();
    // As of 0..3 weeks bowled: the average the next week is bowled on, its
    // handicap (90 % of 220), and the games behind it.
    const struct {
        const char* name;
        std::optional<int> average[4];
        int handicap[4];
        int games[4];
    } cases[] = {
        {"Alice", {187, 189, 189, 187}, {29, 27, 27, 29}, {12, 15, 18, 21}},  // 2249, 2843, 3413, 3938 pins
        {"Dan", {128, 128, 127, 126}, {82, 82, 83, 84}, {12, 15, 18, 21}},
        {"Finn", {176, 177, 176, 175}, {39, 38, 39, 40}, {12, 15, 18, 21}},
        // Absent in week 1, a substitute bowls for him in week 2: his average stands until he bowls.
        {"Hal", {119, 119, 119, 117}, {90, 90, 90, 92}, {12, 12, 12, 15}},
        {"Jack", {150, 147, 148, 148}, {63, 65, 64, 64}, {12, 15, 18, 21}},
        // A new bowler: no average until a night is in, then the games' own (438 ÷ 3, 858 ÷ 6).
        {"Lou", {std::nullopt, std::nullopt, 146, 143}, {0, 0, 66, 69}, {0, 0, 3, 6}},
    };
    for (const auto& c : cases)
        for (std::size_t w = 0; w < 4; ++w) {
            const BowlerStanding s = bowler_standing(league, c.name, w);
            EXPECT_EQ(s.average, c.average[w]) << c.name << " as of week " << w;
            EXPECT_EQ(s.handicap, c.handicap[w]) << c.name << " as of week " << w;
            EXPECT_EQ(s.games, c.games[w]) << c.name << " as of week " << w;
        }
    EXPECT_EQ(bowler_standing(league, "Lou", 4).team, 3);
    EXPECT_EQ(bowler_standing(league, "Sam", 3).games, 0) << "a substitute's games count for no league average";

    // The handicap a week is bowled with comes from the averages before it.
    const struct {
        std::size_t week;
        LeagueMatch match;
        int handicap_a, handicap_b;
    } nights[] = {
        {0, {3, kByeTeam}, 54 + 63 + 45 + 90, 0},            // the vacancy's 120 gives 90
        {1, {2, 3}, 15 + 38 + 69 + 63, 54 + 65 + 45 + 66},   // Sam's book 150; Lou on his night's 146
        {1, {1, kByeTeam}, 27 + 50 + 61 + 82, 0},
        {2, {3, 1}, 54 + 64 + 45 + 66, 27 + 51 + 62 + 83},
    };
    for (const auto& n : nights) {
        const MatchFigures m = figure_match(league, n.week, n.match);
        EXPECT_EQ(m.teams[0].games[0].handicap, n.handicap_a) << "week " << n.week + 1;
        if (n.match.team_b != kByeTeam) {
            EXPECT_EQ(m.teams[1].games[0].handicap, n.handicap_b) << "week " << n.week + 1;
        }
    }
}

TEST(Season, PointsAgainstTheBye) {
    const League league = make_season();
    // Gutter Gang in week 1: averages 160 150 170 and the vacancy's 120 make 600;
    // games 610 540 605, series 1755.
    const struct {
        int minus;
        int won, unearned;  // halves
    } cases[] = {
        {10, 6, 2},  // 560 a game, 1680 the series: game 2 falls short
        {0, 4, 4},   // 600 and 1800: games 1 and 3 only
        {20, 8, 0},  // 520 and 1560
    };
    const MatchFigures m = figure_match(league, 0, {3, kByeTeam});
    // The night's own figures (the recap, the night screen) give the same points.
    EXPECT_EQ(m.teams[0].won, 6);
    EXPECT_EQ(m.teams[0].lost, 0);
    EXPECT_EQ(m.teams[1].name, "(bye)");
    EXPECT_EQ(m.teams[1].won + m.teams[1].lost, 0) << "the bye has no points";
    for (const auto& c : cases) {
        MatchPoints p[2];
        match_points(m, league.rules, ByeRule{c.minus}, p);
        EXPECT_EQ(p[0].won, c.won) << c.minus;
        EXPECT_EQ(p[0].unearned, c.unearned) << c.minus;
        EXPECT_EQ(p[0].lost, 0) << c.minus;
        // The league's own setting gives the same, on the night and in the standings.
        League set = league;
        set.rules.bye_minus = c.minus;
        EXPECT_EQ(figure_match(set, 0, {3, kByeTeam}).teams[0].won, c.won) << c.minus;
        const TeamStanding gang = line_of(figure_standings(set, 1), 3);
        EXPECT_EQ(gang.won, c.won) << c.minus;
        EXPECT_EQ(gang.unearned, c.unearned) << c.minus;
    }
}

TEST(Season, ForfeitsAndGamesNotIn) {
    const struct {
        const char* what;
        void (*change)(League&);
        LeagueMatch match;
        MatchPoints want[2];
    } cases[] = {
        // Pin Pals' averages 187 164 151 128 make 630: 590 a game, they bowl 634 641 660.
        {"a team forfeits", [](League& l) { for (NightPlace& p : l.weeks[0].places) if (p.team == 2) p.status = PlaceStatus::Absent; },
         {1, 2}, {{8, 0, 0}, {0, 8, 0}}},
        {"both forfeit",
         [](League& l) { for (NightPlace& p : l.weeks[0].places) if (p.team <= 2) p.status = PlaceStatus::Absent; },
         {1, 2}, {{0, 8, 0}, {0, 8, 0}}},
        {"a forfeit against the bye earns nothing",
         [](League& l) { for (NightPlace& p : l.weeks[0].places) if (p.team == 3) p.status = PlaceStatus::Absent; },
         {3, kByeTeam}, {{0, 8, 0}, {0, 8, 0}}},
        {"a game not yet in: neither earned nor unearned, nor the series",
         [](League& l) { find_place(l.weeks[0], 3, 1)->games[2] = NightGame{}; },
         {3, kByeTeam}, {{2, 0, 2}, {0, 8, 0}}},
    };
    for (const auto& c : cases) {
        League league = make_season();
        c.change(league);
        const MatchFigures m = figure_match(league, 0, c.match);
        MatchPoints p[2];
        match_points(m, league.rules, ByeRule{}, p);
        for (int side = 0; side < (c.match.team_b == kByeTeam ? 1 : 2); ++side) {
            EXPECT_EQ(p[side].won, c.want[side].won) << c.what << ", side " << side;
            EXPECT_EQ(p[side].lost, c.want[side].lost) << c.what << ", side " << side;
            EXPECT_EQ(p[side].unearned, c.want[side].unearned) << c.what << ", side " << side;
        }
    }
}

TEST(Season, StandingsWorkedByHand) {
    const League league = make_season();
    struct Want {
        int place;
        bool tied;
        int team;
        int won, lost, unearned;  // halves
        int pct_tenths;
        int average, handicap;
        std::int32_t pins_handicap, pins_scratch;
        std::int32_t high_game_handicap, high_series_handicap, high_game_scratch, high_series_scratch;
    };
    // Points: week 1 Pin Pals 3-1, Gutter Gang 3 and 1 unearned; week 2 Split
    // Happens and Gutter Gang 2-2, Pin Pals 4 against the bye; week 3 Gutter
    // Gang 4-0, Split Happens 4 against the bye. Split Happens and Pin Pals
    // stand equal on 7 and are ordered by pins with handicap, 7629 to 7578.
    const Want after3[] = {
        {1, false, 3, 18, 4, 2, 750, 620, 232, 2511 + 2583 + 2547, 1755 + 1893 + 1860, 887, 2583, 657, 1893},
        {2, true, 2, 14, 10, 0, 583, 637, 217, 2562 + 2565 + 2502, 1920 + 2010 + 1860, 866, 2565, 680, 2010},
        {2, true, 1, 14, 10, 0, 583, 624, 229, 2604 + 2535 + 2439, 1935 + 1875 + 1770, 883, 2604, 660, 1935},
    };
    const Want after2[] = {
        {1, false, 1, 14, 2, 0, 875, 630, 223, 2604 + 2535, 1935 + 1875, 883, 2604, 660, 1935},
        {2, false, 3, 10, 4, 2, 625, 623, 229, 2511 + 2583, 1755 + 1893, 887, 2583, 657, 1893},
        {3, false, 2, 6, 10, 0, 375, 640, 214, 2562 + 2565, 1920 + 2010, 866, 2565, 680, 2010},
    };
    const struct {
        std::size_t weeks;
        const Want* want;
    } tables[] = {{3, after3}, {2, after2}};
    for (const auto& t : tables) {
        const std::vector<TeamStanding> got = figure_standings(league, t.weeks);
        ASSERT_EQ(got.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "after " << t.weeks << " weeks, line " << k + 1);
            const Want& w = t.want[k];
            const TeamStanding& s = got[k];
            EXPECT_EQ(s.team, w.team);
            EXPECT_EQ(s.place, w.place);
            EXPECT_EQ(s.tied, w.tied);
            EXPECT_FALSE(s.roll_off);
            EXPECT_EQ(s.won, w.won);
            EXPECT_EQ(s.lost, w.lost);
            EXPECT_EQ(s.unearned, w.unearned);
            EXPECT_EQ(s.pct_won_tenths, w.pct_tenths);
            EXPECT_EQ(s.average, w.average);
            EXPECT_EQ(s.handicap, w.handicap);
            EXPECT_EQ(s.pins_handicap, w.pins_handicap);
            EXPECT_EQ(s.pins_scratch, w.pins_scratch);
            EXPECT_EQ(s.high_game_handicap, w.high_game_handicap);
            EXPECT_EQ(s.high_series_handicap, w.high_series_handicap);
            EXPECT_EQ(s.high_game_scratch, w.high_game_scratch);
            EXPECT_EQ(s.high_series_scratch, w.high_series_scratch);
        }
    }
    const struct {
        int won, lost, unearned, tenths;
    } pct[] = {
        {14, 10, 0, 583},   // 58.33
        {2, 1, 0, 667},     // 66.67 rounds up
        {1, 7, 0, 125},     // 12.5 exactly
        {1, 1999, 0, 1},    // 0.05 rounds half up
        {0, 0, 0, 0},
        {6, 0, 2, 750},     // unearned counts against
        {1400000, 1400000, 0, 500},  // a long season's halves, past 32 bits times 2000
    };
    for (const auto& c : pct)
        EXPECT_EQ(pct_won_tenths(c.won, c.lost, c.unearned), c.tenths) << c.won << "/" << c.lost << "/" << c.unearned;
    EXPECT_EQ(tenths_text(583), "58.3");
    EXPECT_EQ(tenths_text(1000), "100.0");
    EXPECT_EQ(tenths_text(5), "0.5");
}

TEST(Season, PlacesTiedAndCancelledWeeks) {
    const auto places = [](const std::vector<TeamStanding>& table) {
        std::vector<int> v;
        for (const TeamStanding& s : table) v.push_back(s.team * 10 + s.place);
        return v;
    };
    {
        // A fourth team with no night stands fourth behind the two tied: 1, 2, 2, 4.
        League league = make_season();
        LeagueTeam idle;
        idle.number = 4;
        idle.name = "Lane Rangers";
        league.teams.push_back(idle);
        const std::vector<TeamStanding> t = figure_standings(league, 3);
        EXPECT_EQ(places(t), (std::vector<int>{31, 22, 12, 44}));
        EXPECT_EQ(t[3].pct_won_tenths, 0) << "no points at stake: 0, not a division by zero";
        EXPECT_EQ(t[3].average, 4 * 120) << "a lineup of vacancies";
    }
    {
        // No points at stake: all tie for first, a roll-off decides; pins with handicap order them.
        League league = make_season();
        league.rules.team_points = {0, 0};
        const std::vector<TeamStanding> t = figure_standings(league, 3);
        EXPECT_EQ(places(t), (std::vector<int>{31, 21, 11}));
        for (const TeamStanding& s : t) EXPECT_TRUE(s.roll_off && s.tied);
    }
    {
        // Before week 1, and with week 1 opened but nothing bowled: all stand
        // equal, and no roll-off is owed.
        League league = make_season();
        for (const std::size_t weeks : {std::size_t{0}, std::size_t{1}}) {
            League opened = league;
            for (NightPlace& p : opened.weeks[0].places)
                for (NightGame& g : p.games) g = NightGame{};
            for (const TeamStanding& s : figure_standings(opened, weeks)) {
                EXPECT_EQ(s.place, 1) << weeks;
                EXPECT_FALSE(s.roll_off) << weeks;
            }
        }
    }
    {
        // Week 3 cancelled (its matches taken away): the standings are week 2's.
        League league = make_season();
        league.weeks[2].matches.clear();
        league.weeks[2].places.clear();
        const std::vector<TeamStanding> cancelled = figure_standings(league, 3), two = figure_standings(league, 2);
        EXPECT_EQ(places(cancelled), places(two));
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(cancelled[k].won, two[k].won);
            EXPECT_EQ(cancelled[k].pins_handicap, two[k].pins_handicap);
        }
    }
    {
        // A tie in a game splits its points: halves kept whole.
        League league = make_season();
        set_games(league.weeks[1], 2, 1, {205, 190, 200});  // game 1: 860 each with handicap
        const std::vector<TeamStanding> t = figure_standings(league, 2);
        EXPECT_EQ(line_of(t, 3).won, 10 + 1);
        EXPECT_EQ(line_of(t, 2).won, 6 - 1);
    }
}

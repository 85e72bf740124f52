// The weekly sheet of the season worked by hand (tests/league/season_fixture.h):
// each week's review, the highlights, the rosters' letters, and the page
// widths of the text.
#include <gtest/gtest.h>

#include "files/league_file.h"
#include "league/highlights.h"
#include "platform/dos/sjis.h"
#include "report/league_standings.h"
#include "../league/season_fixture.h"
#include "league_page.h"
#include "report_page.h"

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& n : names) all += (all.empty() ? "" : ",") + n;
    return all;
}

}  // namespace

// Each week's matches with the points each side took and its series with
// handicap. Against the bye the target is the team's averages less 10 a
// bowler: Gutter Gang in week 1 (160 + 150 + 170 + the vacancy's 120 - 40 =
// 560 a game) bowls 610, 540 and 605: two games and the series earned, the
// second game unearned.
TEST(WeeklySheet, TheReviewOfEachWeek) {
    const League league = season_fixture::make_season();
    const struct {
        std::size_t weeks;
        int team_a, team_b;
        int won_a, lost_a, unearned_a, won_b;  // halves
        std::int32_t total_a, total_b;         // series with handicap
    } cases[] = {
        {1, 1, 2, 6, 2, 0, 2, 2604, 2562},
        {1, 3, kByeTeam, 6, 0, 2, 0, 2511, 0},
        {2, 2, 3, 4, 4, 0, 4, 2565, 2583},
        {2, 1, kByeTeam, 8, 0, 0, 0, 2535, 0},
        {3, 3, 1, 8, 0, 0, 0, 2547, 2439},
        {3, 2, kByeTeam, 8, 0, 0, 0, 2502, 0},
    };
    for (const auto& c : cases) {
        const StandingsSheet s = standings_sheet(league, c.weeks);
        const MatchReview* found = nullptr;
        for (const MatchReview& r : s.review)
            if (r.figures.teams[0].number == c.team_a) found = &r;
        ASSERT_NE(found, nullptr) << "week " << c.weeks << " team " << c.team_a;
        const MatchReview& r = *found;
        SCOPED_TRACE("week " + std::to_string(c.weeks) + ", team " + std::to_string(c.team_a));
        EXPECT_EQ(s.review.size(), 2u);
        EXPECT_EQ(r.figures.teams[1].number, c.team_b);
        EXPECT_EQ(r.points[0].won, c.won_a);
        EXPECT_EQ(r.points[0].lost, c.lost_a);
        EXPECT_EQ(r.points[0].unearned, c.unearned_a);
        EXPECT_EQ(r.points[1].won, c.won_b);
        EXPECT_EQ(r.points[1].unearned, 0) << "the bye earns nothing and leaves nothing unearned";
        EXPECT_EQ(r.figures.teams[0].series.total, c.total_a);
        if (c.team_b != kByeTeam) {
            EXPECT_EQ(r.figures.teams[1].series.total, c.total_b);
        }
    }

    const std::string text = standings_text(standings_sheet(league, 1));
    for (const char* line : {
             "Week 1, 2027-01-05: the matches\n",
             "\nTeam 1 Pin Pals 3, Team 2 Split Happens 1\n",
             "\nTeam 3 Gutter Gang 3 (1 unearned) against the bye\n",
             " 4 Hal                absent   119   90 109  109  109    327    597\n",
             "   Total                                862  792  857   2511\n",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_EQ(text.find("(bye)"), std::string::npos) << "the bye has no table of its own\n" << text;

    // Pin Pals forfeit week 3: Gutter Gang bowls for 160 + 148 + 169 + 146 -
    // 40 = 583 a game and misses it in the third (580).
    League forfeit = league;
    for (NightPlace& p : forfeit.weeks[2].places)
        if (p.team == 1) p.status = PlaceStatus::Absent;
    forfeit.weeks[2].matches[0].lane_pair = 1;
    const std::string sheet = standings_text(standings_sheet(forfeit, 3));
    EXPECT_NE(sheet.find("\nLanes 1-2: Team 3 Gutter Gang 3 (1 unearned), Team 1 Pin Pals 0 (forfeit)\n"),
              std::string::npos)
        << sheet;
    // The side that forfeits has no pins, as in the standings: dashes for its
    // games and its series alike, 0 in JSON, its absentees' scores on their own lines.
    EXPECT_NE(sheet.find("\n   Scratch                                -    -    -      -\n"
                         "   Handicap                               -    -    -      -\n"
                         "   Total                                  -    -    -      -\n"),
              std::string::npos)
        << sheet;
    EXPECT_NE(sheet.find(" 1 Alice              absent   189   27 179  179  179    537    618\n"), std::string::npos) << sheet;
    const StandingsSheet forfeited = standings_sheet(forfeit, 3);
    const std::string page = standings_html(forfeited);
    const std::size_t pin_pals = page.find("<tr class=\"team first\">", page.find("Team 1 Pin Pals<span"));
    ASSERT_NE(pin_pals, std::string::npos) << page;
    EXPECT_EQ(page.substr(pin_pals, page.find("</tr>", pin_pals) - pin_pals),
              "<tr class=\"team first\"><td class=\"pl\"></td><td colspan=\"3\">Scratch</td><td class=\"n\">-</td>"
              "<td class=\"n\">-</td><td class=\"n\">-</td><td class=\"n\">-</td><td></td>");
    const std::string json = standings_json(forfeited);
    const std::size_t team1 = json.find("{\"number\": 1, \"name\": \"Pin Pals\"");
    ASSERT_NE(team1, std::string::npos) << json;
    EXPECT_NE(json.find("\"series\": {\"scratch\": 0, \"handicap\": 0, \"total\": 0, \"complete\": true}", team1),
              std::string::npos)
        << json;
}

// The highs of a week and of the season: absentee, vacancy and substitute
// scores are no bowler's; a high two bowlers share names both, a bowler
// who bowled it twice once.
TEST(WeeklySheet, Highlights) {
    League league = season_fixture::make_season();
    const struct {
        std::size_t from, to;
        const char* game;             // score:names, scratch then with handicap
        const char* game_handicap;
        const char* series;
        const char* series_handicap;
    } cases[] = {
        {0, 1, "224:Eve", "244:Alice", "610:Eve", "681:Alice"},  // Alice 215 + 29, 594 + 87
        {1, 2, "210:Eve", "228:Lou", "600:Eve", "652:Ivy"},      // Lou's first night on his own 146
        {2, 3, "210:Eve", "226:Eve", "600:Eve", "648:Eve"},
        {0, 3, "224:Eve", "244:Alice", "610:Eve", "681:Alice"},
    };
    const auto text = [](const HighMark& h) { return std::to_string(h.score) + ":" + joined(h.names); };
    const std::vector<BowlerNight> nights = bowler_nights(league, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE("weeks " + std::to_string(c.from) + " to " + std::to_string(c.to));
        const Highlights h = figure_highlights(nights, c.from, c.to);
        EXPECT_EQ(text(h.game_scratch), c.game);
        EXPECT_EQ(text(h.game_handicap), c.game_handicap);
        EXPECT_EQ(text(h.series_scratch), c.series);
        EXPECT_EQ(text(h.series_handicap), c.series_handicap);
    }
    for (const BowlerNight& n : nights) EXPECT_FALSE(n.name == "Hal" && n.week == 0) << "an absentee's scores are no night";

    // Alice bowls Eve's 210 in week 3; Sam, a substitute, bowls 290 in week 2.
    season_fixture::set_games(league.weeks[2], 1, 1, {180, 210, 175});
    season_fixture::set_games(league.weeks[1], 2, 4, {140, 290, 150});
    const Highlights weeks_2_3 = figure_highlights(bowler_nights(league, 3), 1, 3);
    EXPECT_EQ(text(weeks_2_3.game_scratch), "210:Eve,Alice");
    const StandingsSheet s = standings_sheet(league, 3);
    EXPECT_EQ(text(s.week_highs.game_scratch), "210:Alice,Eve") << "in the order they bowled it";
    const std::string sheet = standings_text(s);
    EXPECT_NE(sheet.find("\nHighlights of week 3\n    High game               210  Alice, Eve\n"), std::string::npos)
        << sheet;
    EXPECT_NE(standings_json(s).find("\"game_scratch\": {\"score\": 210, \"names\": [\"Alice\", \"Eve\"]}"),
              std::string::npos);

    // Before any game: no high and no name.
    const std::string none = standings_json(standings_sheet(league_fixture::make_league(), 0));
    EXPECT_NE(none.find("\"game_scratch\": {\"score\": null, \"names\": []}"), std::string::npos) << none;
}

// The rosters: every bowler's week with "a" after an absentee's scores and
// "v" after a vacancy's, a substitute and a vacancy on lines of their own
// after their place's bowler; in JSON the week's status instead.
TEST(WeeklySheet, RostersMarkAbsenteesAndVacancies) {
    const League league = season_fixture::make_season();
    const struct {
        std::size_t weeks;
        const char* line;
    } lines[] = {
        {1, "    Hal                  109a 109a 109a    327    597       -        -\n"},
        {1, "    Lou                    -    -    -       -      -       -        -\n"
            "    (vacancy)            120v 120v 120v    360    630       -        -\n"},
        {1, "    Alice                201  178  215     594    681     215      594\n"},
        {2, "    Hal                    -    -    -       -      -       -        -\n"
            "    Sam (sub)            140  160  150     450    639       -        -\n"},
        {3, "    Lou                  140  150  130     420    618     162      438\n"},
        {1, "\na: an absentee's score, v: a vacancy's\n"},
    };
    for (const auto& l : lines) {
        const std::string text = standings_text(standings_sheet(league, l.weeks));
        EXPECT_NE(text.find(l.line), std::string::npos) << "week " << l.weeks << ": " << l.line << text;
    }
    EXPECT_EQ(standings_text(standings_sheet(league, 3)).find("a: an absentee"), std::string::npos)
        << "no letter, no key";

    const std::string json = standings_json(standings_sheet(league, 1));
    for (const char* part : {
             "{\"name\": \"Hal\", \"rostered\": true, \"average\": 119, \"handicap\": 90, \"games\": 12, \"pins\": 1433, "
             "\"high_game\": null, \"high_series\": null, \"week\": {\"status\": \"absent\", \"games\": [109, 109, 109], "
             "\"series\": 327, \"series_handicap\": 597}}",
             "{\"name\": null, \"rostered\": false, \"average\": null, \"handicap\": null, \"games\": null, \"pins\": null, "
             "\"high_game\": null, \"high_series\": null, \"week\": {\"status\": \"vacancy\", \"games\": [120, 120, 120], "
             "\"series\": 360, \"series_handicap\": 630}}",
             "{\"name\": \"Lou\", \"rostered\": true, \"average\": null, \"handicap\": 0, \"games\": 0, \"pins\": 0, "
             "\"high_game\": null, \"high_series\": null, \"week\": null}",
             "{\"lane_pair\": null, \"bye\": true, \"points\": [{\"team\": 3, \"won\": 3, \"lost\": 0, \"unearned\": 1}]",
         })
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;

    const std::string page = standings_html(standings_sheet(league, 1));
    for (const char* part : {"<td class=\"n\">109a</td>", "<td class=\"n\">120v</td>", "<td class=\"name\">(vacancy)</td>"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
}

// Every line of the text fits 80 columns: each week of the season, five
// games a night, and names as long as the league takes.
TEST(WeeklySheet, TextFitsEightyColumns) {
    League league = season_fixture::make_season();
    for (std::size_t weeks = 0; weeks <= 3; ++weeks)
        EXPECT_LE(widest_line(standings_text(standings_sheet(league, weeks))), 80u) << weeks;
    league.rules.games = 5;
    league.teams[0].name = "Twenty-four bytes long!!";
    league.teams[2].name = "Gutter Gang of Twenty-4!";
    league.weeks[2].matches[0].lane_pair = 12;
    league.teams[0].bowlers[0].name = "Alice Abigail Armstrongs";
    for (LeagueWeek& w : league.weeks)
        for (NightPlace& p : w.places)
            if (p.bowler == "Alice") p.bowler = league.teams[0].bowlers[0].name;
    const std::string text = standings_text(standings_sheet(league, 3));
    EXPECT_LE(widest_line(text), 80u) << text;
    EXPECT_NE(text.find(" Gm5 "), std::string::npos);
    EXPECT_NE(text.find("\nLanes 23-24: Team 3 Gutter Gang of Twenty-4! 3,\n             Team 1 Twenty-four"),
              std::string::npos)
        << text;
}

// From the league file: the lane pair of a match and the season's length.
TEST(WeeklySheet, LanePairsAndTheSeasonsLength) {
    League league = season_fixture::make_season();
    league.season.weeks = 10;
    league.season.year = 2027;
    league.season.month = 1;
    league.season.day = 5;
    league.weeks[2].matches[0].lane_pair = 2;
    TempHome home;
    home.write("TUE.league", format_league(league));
    const ProgramRun text = run_kegwise(home, "--standings TUE");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Tuesday Mixed: standings after week 3 of 10, 2027-01-19\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nLanes 3-4: Team 3 Gutter Gang 4, Team 1 Pin Pals 0\n"), std::string::npos) << text.out;
    const ProgramRun json = run_kegwise(home, "--standings TUE --format json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"weeks\": 10,"), std::string::npos);
    EXPECT_NE(json.out.find("{\"lane_pair\": 2, \"bye\": false, \"points\": [{\"team\": 3, \"won\": 4, \"lost\": 0, "
                            "\"unearned\": 0}, {\"team\": 1, \"won\": 0, \"lost\": 4, \"unearned\": 0}]"),
              std::string::npos)
        << json.out;
    const ProgramRun html = run_kegwise(home, "--standings TUE --format html");
    EXPECT_NE(html.out.find("after week 3 of 10, 2027-01-19"), std::string::npos);
    EXPECT_NE(html.out.find("<p class=\"result\">Lanes 3-4: Team 3 Gutter Gang"), std::string::npos);
}

#include <gtest/gtest.h>

#include "files/league_file.h"
#include "platform/dos/sjis.h"
#include "report/player_leagues.h"
#include "report/report_writer.h"
#include "../league/season_fixture.h"
#include "report_page.h"

namespace {

void link_player(League& league, const char* bowler, const char* player) {
    for (LeagueTeam& t : league.teams)
        for (LeagueBowler& b : t.bowlers)
            if (b.name == bowler) b.player = player;
}

// The league night (Hal absent) as MON with PAT as Hal; the season (a
// substitute bowls for Hal in week 2) as TUE with PAT as Finn; WED, the
// season again, with nobody linked to PAT or R1.
void write_leagues(const TempHome& home) {
    League night = league_fixture::make_night();
    night.name = "Monday Night";
    link_player(night, "Hal", "PAT");
    home.write("MON.league", format_league(night));
    League season = season_fixture::make_season();
    link_player(season, "Finn", "PAT");
    home.write("TUE.league", format_league(season));
    League other = season_fixture::make_season();
    other.name = "Wednesday";
    link_player(other, "Eve", "EVE");
    home.write("WED.league", format_league(other));
}

struct WeekCase {
    LeagueWeekStatus status;
    std::vector<std::optional<int>> games;
    const char* substitute;
    std::optional<int> average;
    int handicap;
};

void expect_weeks(const PlayerLeague& part, const std::vector<WeekCase>& want) {
    ASSERT_EQ(part.weeks.size(), want.size()) << part.bowler;
    for (std::size_t k = 0; k < want.size(); ++k) {
        const PlayerLeagueWeek& w = part.weeks[k];
        EXPECT_EQ(w.status, want[k].status) << part.bowler << " week " << w.week;
        EXPECT_EQ(w.games, want[k].games) << part.bowler << " week " << w.week;
        EXPECT_EQ(w.substitute, want[k].substitute) << part.bowler << " week " << w.week;
        EXPECT_EQ(w.average, want[k].average) << part.bowler << " week " << w.week;
        EXPECT_EQ(w.handicap, want[k].handicap) << part.bowler << " week " << w.week;
    }
}

}  // namespace

// The season's weeks as three of its bowlers saw them, worked by hand from
// the pins before the season (12 games each) and 90 % of 220:
//   Hal  1433 / 12 = 119, 90; absent, then Sam bowls for him (no change);
//        then 110 100 120: 1763 / 15 = 117, 92.
//   Finn 2117 / 12 = 176, 39; 539: 2656 / 15 = 177, 38; 525: 3181 / 18 = 176, 39;
//        510: 3691 / 21 = 175, 40.
//   Lou  joins in week 2 (week 1's place was vacant, not his): no average before;
//        438 / 3 = 146, 66; 420: 858 / 6 = 143, 69.
TEST(ReportLeagues, TheSeasonWeekByWeekAsEachBowlerHadIt) {
    League season = season_fixture::make_season();
    link_player(season, "Hal", "HAL");
    link_player(season, "Finn", "FINN");
    link_player(season, "Lou", "LOU");
    using S = LeagueWeekStatus;
    const struct {
        const char* player;
        std::optional<int> entering_average;
        int entering_handicap;
        std::vector<WeekCase> weeks;
    } cases[] = {
        {"HAL", 119, 90, {{S::Absent, {}, "", 119, 90}, {S::Substituted, {}, "Sam", 119, 90}, {S::Bowled, {110, 100, 120}, "", 117, 92}}},
        {"FINN", 176, 39,
         {{S::Bowled, {168, 190, 181}, "", 177, 38}, {S::Bowled, {180, 170, 175}, "", 176, 39}, {S::Bowled, {170, 160, 180}, "", 175, 40}}},
        {"LOU", std::nullopt, 0, {{S::Bowled, {145, 162, 131}, "", 146, 66}, {S::Bowled, {140, 150, 130}, "", 143, 69}}},
    };
    for (const auto& c : cases) {
        const std::optional<PlayerLeague> part = player_league(season, c.player, "TUE.league");
        ASSERT_TRUE(part) << c.player;
        EXPECT_EQ(part->league, "Tuesday Mixed");
        EXPECT_EQ(part->entering_average, c.entering_average) << c.player;
        EXPECT_EQ(part->entering_handicap, c.entering_handicap) << c.player;
        expect_weeks(*part, c.weeks);
    }
    // On the text page: who bowled for Hal, the games column as wide as it needs.
    ReportPage page{"HAL", {}, std::nullopt};
    page.leagues.push_back(*player_league(season, "HAL", "TUE.league"));
    const std::string text = report_text(ReportFigures{}, page);
    EXPECT_NE(text.find("  Week  Date        Games           Average  Handicap\n"
                        "     1  2027-01-05  absent              119        90\n"
                        "     2  2027-01-12  absent, sub Sam     119        90\n"
                        "     3  2027-01-19  110  100  120       117        92\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(player_league(season, "PAT", "TUE.league"), std::nullopt) << "no bowler is PAT";
    EXPECT_EQ(player_league(season, "", "TUE.league"), std::nullopt) << "the bowlers with no player are nobody's";

    // A cancelled week (no matches) is not held; a game not yet in is shown as not in.
    LeagueWeek cancelled;
    cancelled.number = 4;
    cancelled.year = 2027, cancelled.month = 1, cancelled.day = 26;
    season.weeks.push_back(cancelled);
    LeagueWeek w5 = season_fixture::make_week(season, 5, {{1, 2}, {3, kByeTeam}});
    season_fixture::set_games(w5, 2, 4, {150});
    season.weeks.push_back(w5);
    const std::optional<PlayerLeague> hal = player_league(season, "HAL", "TUE.league");
    ASSERT_TRUE(hal);
    ASSERT_EQ(hal->weeks.size(), 4u);
    EXPECT_EQ(hal->weeks[3].week, 5);
    EXPECT_EQ(hal->weeks[3].games, (std::vector<std::optional<int>>{150, std::nullopt, std::nullopt}));
    EXPECT_EQ(hal->weeks[3].average, 119) << "1913 / 16, the game not in left out";
}

// --report of a player in two leagues gains a part for each, in every form;
// a player in none has the report as it always was; nothing is written.
TEST(ReportLeagues, ThePlayersLeaguesOnTheReport) {
    TempHome home;
    home.write("R1.kwz", report_fixture("R1.kwz"));
    home.write("PAT.kwz", report_fixture("R1.kwz"));
    write_leagues(home);
    const auto before = home_files(home);

    for (const auto& [args, fixture] : {std::pair{"--report R1 --handicap 220:90", "R1.txt"},
                                        std::pair{"--report R1 --format json --handicap=220:90", "R1.json"}}) {
        const CommandRun r = run_kegwise(home, args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, report_fixture(fixture)) << "a player in no league: " << args;
    }

    const CommandRun text = run_kegwise(home, "--report pat");
    ASSERT_EQ(text.status, 0) << text.err;
    // PAT's games are R1's: the report as it was, then the leagues.
    const std::string r1 = run_kegwise(home, "--report R1").out;
    const std::string as_it_was = "Bowler's report: PAT" + r1.substr(r1.find('\n'));
    ASSERT_EQ(text.out.substr(0, as_it_was.size()), as_it_was);
    const std::string leagues = text.out.substr(as_it_was.size());
    EXPECT_EQ(leagues,
              "\n"
              "LEAGUE: Monday Night (MON.league)\n"
              "  Bowler Hal, team 2 Split Happens\n"
              "  Handicap 90% of 220; entering average 119, handicap 90\n"
              "  Week  Date        Games           Average  Handicap\n"
              "     1  2027-01-05  absent              119        90\n"
              "\n"
              "LEAGUE: Tuesday Mixed (TUE.league)\n"
              "  Bowler Finn, team 2 Split Happens\n"
              "  Handicap 90% of 220; entering average 176, handicap 39\n"
              "  Week  Date        Games           Average  Handicap\n"
              "     1  2027-01-05  168  190  181       177        38\n"
              "     2  2027-01-12  180  170  175       176        39\n"
              "     3  2027-01-19  170  160  180       175        40\n");
    for (const std::string& line : lines_of(text.out)) EXPECT_LE(utf8_to_sjis(line).size(), 80u) << line;

    const CommandRun json = run_kegwise(home, "--report PAT --format json");
    ASSERT_EQ(json.status, 0) << json.err;
    std::string r1_json = run_kegwise(home, "--report R1 --format json").out;
    r1_json.replace(r1_json.find("\"R1\""), 4, "\"PAT\"");
    const std::string members = r1_json.substr(0, r1_json.size() - 3);  // without the closing "\n}\n"
    EXPECT_EQ(json.out.substr(0, members.size()), members) << "the members before the leagues are as they were";
    for (const char* part : {
             ",\n  \"leagues\": [\n    {\"file\": \"MON.league\", \"league\": \"Monday Night\", \"bowler\": \"Hal\", \"team\": 2, "
             "\"team_name\": \"Split Happens\", \"handicap_rule\": {\"basis\": 220, \"percent\": 90, \"cap\": null}, "
             "\"entering_average\": 119, \"entering_handicap\": 90, \"weeks\": [\n"
             "      {\"week\": 1, \"date\": \"2027-01-05\", \"status\": \"absent\", \"games\": [], \"average\": 119, \"handicap\": 90}\n"
             "    ]},\n",
             "{\"week\": 2, \"date\": \"2027-01-12\", \"status\": \"present\", \"games\": [180, 170, 175], \"average\": 176, "
             "\"handicap\": 39}",
         })
        EXPECT_NE(json.out.find(part), std::string::npos) << part << "\n" << json.out;
    EXPECT_EQ(json.out.find("Wednesday"), std::string::npos) << "a league PAT is not in";
    EXPECT_EQ(json.out.substr(json.out.size() - 8), "}\n  ]\n}\n");

    const CommandRun html = run_kegwise(home, "--report PAT --format html");
    ASSERT_EQ(html.status, 0) << html.err;
    for (const char* part : {"<h2>Leagues</h2>", "<h3>Monday Night</h3>",
                             "<tr><td class=\"n\">1</td><td>2027-01-05</td><td>absent</td><td class=\"n\">119</td><td class=\"n\">90</td></tr>",
                             "<tr><td class=\"n\">3</td><td>2027-01-19</td><td>170 160 180</td><td class=\"n\">175</td><td class=\"n\">40</td></tr>"})
        EXPECT_NE(html.out.find(part), std::string::npos) << part;
    EXPECT_EQ(run_kegwise(home, "--report R1 --format html").out.find("Leagues"), std::string::npos);
    EXPECT_EQ(home_files(home), before) << "the report reads the leagues and writes nothing";
}

// A league file that cannot be read does not stop the report: its part
// says why. Other files of the ending that are no league's (a directory, a
// name the name rules refuse) are passed over.
TEST(ReportLeagues, ALeagueFileThatCannotBeRead) {
    TempHome home;
    home.write("PAT.kwz", report_fixture("R1.kwz"));
    write_leagues(home);
    // A week names a bowler the league lacks, a terminal's control sequence in the name.
    std::string bad = format_league(league_fixture::make_night());
    const std::size_t hal = bad.find("ABSENT\tHal");
    ASSERT_NE(hal, std::string::npos) << bad;
    bad.replace(hal, 10, "ABSENT\tH\x1b[2Jal");
    home.write("BAD.league", bad);
    std::filesystem::create_directory(home / "DIR.league");
    home.write("TOO LONG NAME.league", "");
    const CommandRun text = run_kegwise(home, "--report PAT");
    ASSERT_EQ(text.status, 0) << text.err;
    const std::size_t said = text.out.find("\nLEAGUE FILE BAD.league\n  could not be read: line ");
    ASSERT_NE(said, std::string::npos) << text.out;
    EXPECT_EQ(text.out.substr(text.out.find(": no bowler", said), 40), ": no bowler H\\x1B[2Jal in team 2\n\nLEAGUE");
    EXPECT_EQ(text.out.find('\x1b'), std::string::npos) << "nothing of the file reaches the terminal as it is";
    EXPECT_NE(text.out.find("LEAGUE: Monday Night (MON.league)"), std::string::npos) << "the other leagues are still there";
    EXPECT_NE(text.out.find("LEAGUE: Tuesday Mixed (TUE.league)"), std::string::npos);
    EXPECT_EQ(text.out.find("DIR.league"), std::string::npos);
    EXPECT_EQ(text.out.find("TOO LONG"), std::string::npos);
    EXPECT_LT(text.out.find("BAD.league"), text.out.find("MON.league")) << "in the files' name order";

    const CommandRun json = run_kegwise(home, "--report PAT --format json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("{\"file\": \"BAD.league\", \"error\": \"line "), std::string::npos) << json.out;
    const CommandRun html = run_kegwise(home, "--report PAT --format html");
    EXPECT_NE(html.out.find("<h3>BAD.league</h3><p class=\"none\">could not be read: line "), std::string::npos);

    // Too big a file is refused by its size, not read whole.
    home.write("BIG.league", std::string(kMaxLeagueFileBytes + 100, 'x') + "\n");
    const CommandRun big = run_kegwise(home, "--report PAT");
    ASSERT_EQ(big.status, 0) << big.err;
    EXPECT_NE(big.out.find("LEAGUE FILE BIG.league\n  could not be read: "), std::string::npos) << big.out.substr(big.out.find("LEAGUE"));
}

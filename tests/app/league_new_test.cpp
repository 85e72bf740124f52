/*
 * Checks how a league is made from a CSV roster, first in process and then through the built
 * program. The in-process tests hand CSV text to read_league_roster and look at the League it
 * fills or the refusals it lists. The program tests each start from a fresh TempHome, put files in
 * it, run the command there and judge the exit status, the output and the files left behind.
 * Status 0 means the league was made, 1 that the roster, the season or a file stopped it, and 2
 * that the command line itself was bad.
 */
#include <gtest/gtest.h>

#include "exchange/league_roster.h"
#include "files/league_file.h"
#include "../program_run.h"

namespace {

// The rows are out of order on purpose, team 2 first and team 1's place 2 before its place 1, so
// the tests can tell sorting from copying. Team 2 has places 1 and 3 but no 2, Alice has a player
// and no average, Bert an average and no player, and Gus's name carries doubled quotes.
const char* const kRoster =
    "team,team_name,place,bowler,player,average\n"
    "2,Split Happens,1,Eve,eve,203\n"
    "1,Pin Pals,2,Bert,,164\n"
    "1,Pin Pals,1,Alice,ALICE,\n"
    "2,Split Happens,3,\"Gus \"\"G\"\" Ray\",,142\n";

}  // namespace

TEST(LeagueRoster, TeamsAndLineupsInOrder) {
    League league;
    std::vector<RosterRefusal> refusals;
    ASSERT_TRUE(read_league_roster(kRoster, league, refusals));
    ASSERT_EQ(league.teams.size(), 2u);
    // No team here has three bowlers: the size comes from Gus's place 3, not from a count of rows.
    EXPECT_EQ(league.rules.team_size, 3) << "the largest place";
    EXPECT_EQ(league.teams[0].name, "Pin Pals");
    EXPECT_EQ(league.teams[0].bowlers[0].name, "Alice");
    EXPECT_EQ(league.teams[0].bowlers[0].player, "ALICE");
    // Alice's average field is empty, which leaves her without a book average and is no refusal.
    EXPECT_FALSE(league.teams[0].bowlers[0].book);
    EXPECT_EQ(league.teams[1].bowlers[0].player, "EVE") << "upper-cased as the roster holds it";
    EXPECT_EQ(league.teams[1].bowlers[1].name, "Gus \"G\" Ray");
    // The lineup holds only the places given, so index 1 is place 3 here; an index plus one is not
    // the place.
    EXPECT_EQ(league.teams[1].bowlers[1].place, 3);
    EXPECT_EQ(league.teams[1].bowlers[1].book, 142);
    // Without a header row, and with blanks round the fields, the same.
    League bare;
    // The first field is a number, so the first row is read as data; the blanks round "Pin Pals"
    // are dropped.
    ASSERT_TRUE(read_league_roster("1, Pin Pals ,1,Alice,,150\n2,B,1,Bob,,\n", bare, refusals));
    EXPECT_EQ(bare.teams[0].name, "Pin Pals");
    EXPECT_EQ(bare.rules.team_size, 1);
}

TEST(LeagueRoster, RefusedWholeWithEveryRowNamed) {
    const struct {
        const char* csv;
        std::vector<std::pair<int, const char*>> refused;
    } cases[] = {
        {"1,A,1,Ann,,\n1,B,2,Bob,,\n", {{2, "named A on an earlier row"}}},
        {"1,A,1,Ann,,\n1,A,1,Bob,,\n2,B,1,Ann,,\n", {{2, "place 1 already"}, {3, "Ann is on the roster twice"}}},
        {"1,A,1,Ann,P1,\n2,B,1,Bob,p1,\n", {{2, "P1 bowls for two places"}}},
        {"1,A,6,Ann,,\n2,B,1,Bob,,301\n41,C,1,Cy,,\n", {{1, "place is"}, {2, "average is"}, {3, "team is"}}},
        {"1,A,1,Ann,a.b,\n2,B,1,Bob,,\n", {{1, "player is"}}},
        {"1,A,1,,,\n2,B,1,Bob\n", {{1, "bowler is"}, {2, "6 fields"}}},
        {"1,A,1,Ann,,\n", {{0, "two teams"}}},
        {"1,A,1,\"Ann,,\n", {{0, "quote"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csv);
        League league;
        std::vector<RosterRefusal> refusals;
        EXPECT_FALSE(read_league_roster(c.csv, league, refusals));
        ASSERT_EQ(refusals.size(), c.refused.size());
        for (std::size_t k = 0; k < refusals.size(); ++k) {
            EXPECT_EQ(refusals[k].line, c.refused[k].first);
            EXPECT_NE(refusals[k].reason.find(c.refused[k].second), std::string::npos) << refusals[k].reason;
        }
    }
}

TEST(LeagueNew, MakesTheLeagueAndRegistersItsPlayers) {
    TempHome home;
    home.write("roster.csv", kRoster);
    home.write("ALICE.kwz", "");  // has a game file but is not on the roster yet
    const std::string roster = "'" + (home / "roster.csv").string() + "'";
    const ProgramRun r = run_kegwise(home, "--league-new tue --roster " + roster +
                                               " --handicap 220:90 --points 2:3 --absent 5 --vacancy 110 --games 4"
                                               " --establish 12 --ties none --match-points 1:0 --handicap-cap 60 --bye-minus 15");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "league TUE made: 2 teams, 4 bowlers (C:\\TUE.league)\n");
    League league;
    LeagueFileError error;
    // The file is parsed back rather than compared as text, so each option is checked by the rule
    // it sets.
    ASSERT_TRUE(parse_league(home.read("TUE.league"), league, error)) << error.line << ": " << error.reason;
    const LeagueRules& rules = league.rules;
    EXPECT_EQ(league.name, "TUE");
    EXPECT_TRUE(rules.handicap.on);
    EXPECT_EQ(rules.handicap.basis, 220);
    EXPECT_EQ(rules.handicap.percent, 90);
    EXPECT_EQ(rules.handicap.cap, 60);
    EXPECT_EQ(rules.team_points.game, 2);
    EXPECT_EQ(rules.team_points.series, 3);
    EXPECT_EQ(rules.match_points->game, 1);
    EXPECT_EQ(rules.absent_minus, 5);
    EXPECT_EQ(rules.vacancy_score, 110);
    EXPECT_EQ(rules.games, 4);
    EXPECT_EQ(rules.establish, 12);
    EXPECT_EQ(rules.bye_minus, 15);
    EXPECT_EQ(rules.ties, TieRule::None);
    EXPECT_EQ(rules.team_size, 3);
    const std::string players = home.read("player.dat");
    // Both named players get a row of zeros: ALICE, whose game file was there beforehand, and EVE,
    // whose game file the command has to create.
    EXPECT_NE(players.find("ALICE,0,0,0,0,0,0"), std::string::npos) << players;
    EXPECT_NE(players.find("EVE,0,0,0,0,0,0"), std::string::npos) << players;
    EXPECT_TRUE(std::filesystem::exists(home / "EVE.kwz"));

    // Made once: a second run, and a bad roster, write nothing.
    const std::string made = home.read("TUE.league");
    // The first run gave the name as tue and this one gives TUE; both mean TUE.league, so the
    // second is refused.
    const ProgramRun again = run_kegwise(home, "--league-new TUE --roster " + roster);
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("is there already"), std::string::npos) << again.err;
    EXPECT_EQ(home.read("TUE.league"), made);
    // WED does not exist yet, so only the roster can stop this run.
    home.write("bad.csv", "1,A,1,Ann,,\n1,A,1,Bob,,\n");
    const ProgramRun bad = run_kegwise(home, "--league-new WED --roster '" + (home / "bad.csv").string() + "'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("bad.csv line 2: team 1 has a bowler at place 1 already"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("no league made"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(home / "WED.league"));
}

TEST(LeagueNew, WithASeason) {
    TempHome home;
    home.write("roster.csv", kRoster);
    const std::string roster = "'" + (home / "roster.csv").string() + "'";
    const ProgramRun r = run_kegwise(home, "--league-new tue --roster " + roster + " --weeks 30 --start 2027-09-07 --every 14");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "league TUE made: 2 teams, 4 bowlers, 30 weeks from 2027-09-07 (C:\\TUE.league)\n");
    // The line holds the weeks, the first date and the --every value, parted by tabs and ended by
    // CR LF.
    EXPECT_NE(home.read("TUE.league").find("SEASON\t30\t2027-09-07\t14\r\n"), std::string::npos);
    // A season whose last week would fall after 2099 is no league.
    const ProgramRun late = run_kegwise(home, "--league-new WED --roster " + roster + " --weeks 200 --start 2099-01-05");
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("no league made: the season's last week falls after 2099"), std::string::npos) << late.err;
    EXPECT_FALSE(std::filesystem::exists(home / "WED.league"));
}

// No r.csv is written to the home, so these refusals must not depend on reading it. Several values
// sit just past a limit: 6 games of 5, 201 weeks of 200, 1979-12-31 before 1980, and 29 February
// in 2027, which is no leap year.
TEST(LeagueNew, BadCommandLines) {
    TempHome home;
    const std::pair<const char*, const char*> cases[] = {
        {"--league-new T", "--league-new needs --roster FILE"},
        {"--roster r.csv", "go with --league-new"},
        {"--league-new T --roster r.csv --points 1", "bad --points '1': give GAME:SERIES"},
        {"--league-new T --roster r.csv --games 6", "bad --games '6': give a whole number from 1 to 5"},
        {"--league-new T --roster r.csv --handicap 400:90", "a league's basis is 0 to 300"},
        {"--league-new T --roster r.csv --ties half", "bad --ties 'half'"},
        {"--league-new T --roster r.csv --format json", "--league-new takes no key script, --format"},
        {"--league-new 'a b' --roster r.csv", "bad league name 'a b'"},
        {"--league-new T --roster r.csv --report P", "exclude --report"},
        {"--league-new T --roster r.csv --weeks 10", "--weeks M and --start YYYY-MM-DD together"},
        {"--league-new T --roster r.csv --start 2027-01-05 --every 14", "--weeks M and --start YYYY-MM-DD together"},
        {"--league-new T --roster r.csv --weeks 201 --start 2027-01-05", "bad --weeks '201': give a whole number from 1 to 200"},
        {"--league-new T --roster r.csv --weeks 9 --start 2027-02-29", "bad --start '2027-02-29': give a date"},
        {"--league-new T --roster r.csv --weeks 9 --start 1979-12-31", "a league's weeks are in 1980 to 2099"},
        {"--league-new T --roster r.csv --weeks 9 --start 2027-01-05 --every 0", "bad --every '0'"},
        {"--recap T --weeks 9", "--weeks, --start and --every go with --league-new"},
    };
    for (const auto& [args, message] : cases) {
        const ProgramRun r = run_kegwise(home, args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
    }
}

// A roster that cannot be written is said, and the command does not say it
// made the league whole: here a directory stands where the roster goes.
TEST(LeagueNew, ARosterNotWrittenIsSaid) {
    TempHome home;
    home.write("roster.csv", kRoster);
    // kRoster names the players eve and ALICE, so the command has to write player.dat, and a
    // directory of that name makes the write fail.
    std::filesystem::create_directory(home / "player.dat");
    const ProgramRun r = run_kegwise(home, "--league-new thu --roster '" + (home / "roster.csv").string() + "'");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.err.find("player.dat"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("its new players are not on the roster"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("made:"), std::string::npos) << r.out;
}

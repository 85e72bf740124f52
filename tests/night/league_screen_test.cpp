// The league screen run headless from key scripts: what it shows, each
// kind of change saved at once, a change refused, and a change that keeps
// what another program's night saved in between.
#include <gtest/gtest.h>

#include "files/league_file.h"
#include "night/league_edit.h"
#include "night/league_screen.h"
#include "../program_run.h"
#include "night_roster.h"

namespace {

std::string line_of_screen(const std::string& screen, int row) {
    std::size_t at = 0;
    for (int r = 0; r < row && at != std::string::npos; ++r) at = screen.find('\n', at) + 1;
    std::string line = screen.substr(at, screen.find('\n', at) - at);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

struct LeagueHome {
    TempHome home;
    LeagueHome() {
        home.write("roster.csv", kRoster);
        home.write("KWZ.cfg", "DATADIR\tC:\\\r\nPLAYER\tALICE\r\n");
        EXPECT_EQ(run_kegwise(home, "--league-new TUE --handicap 200:80 --roster '" + (home / "roster.csv").string() + "'")
                      .status, 0);
    }
    ProgramRun screen(const std::string& keys) {
        return run_kegwise(home, "--league TUE --screen '" + (home / "s.txt").string() + "' --keys '" + keys + "'");
    }
    League league() {
        League l;
        LeagueFileError error;
        EXPECT_TRUE(parse_league(home.read("TUE.league"), l, error)) << error.line << ": " << error.reason;
        return l;
    }
};

}  // namespace

TEST(LeagueScreen, ShowsTheRulesAndTheLineups) {
    LeagueHome h;
    const ProgramRun r = h.screen("{ESC}");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string s = h.home.read("s.txt");
    const struct {
        int row;
        const char* text;
    } rows[] = {
        {1, "League TUE                              No Team / Bowler      Player   Book"},
        {2, "                                         1 Pin Pals"},
        {3, " Handicap               200:80             1 Alice            ALICE    150"},
        {4, " Handicap cap           NONE               2 Bert             BERT     140"},
        {5, " Absent: average -      10               2 Strikers"},
        {6, " Vacancy score          120                1 Eve              EVE      160"},
        {7, " Points game:series     1:1                2 Finn             -        130"},
        {8, " Ties                   SPLIT"},
        {9, " Match points           NONE"},
        {10, " Games a night          3"},
        {11, " Establish after        9"},
        {13, " Team size              2"},
        {14, " Weeks                  0"},
        {23, "UP DOWN choose  RETURN change  TAB rules/teams  ESC leave"},
        {24, "                                5 Change                                10 Quit"},
    };
    for (const auto& row : rows) EXPECT_EQ(line_of_screen(s, row.row), row.text) << "row " << row.row << "\n" << s;
    EXPECT_EQ(line_of_screen(s, 12), "");
    EXPECT_EQ(line_of_screen(s, 22), "");
}

// Every rule typed or turned, a team's name and a book average: each in the
// file the moment it is made.
TEST(LeagueScreen, EachChangeIsSavedAtOnce) {
    LeagueHome h;
    const std::string before = h.home.read("TUE.league");
    const ProgramRun r = h.screen(
        "{RET}scratch{RET}{DOWN}{RET}60{RET}{DOWN}{RET}5{RET}{DOWN}{RET}130{RET}{DOWN}{RET}2:3{RET}"
        "{DOWN}{RET}{DOWN}{RET}1:0{RET}{DOWN}{RET}2{RET}{DOWN}{RET}12{RET}"
        "{TAB}{RET}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}{DEL}Bowl Kings{RET}{DOWN}{RET}165{RET}{ESC}");
    EXPECT_EQ(r.status, 0) << r.err;
    const League l = h.league();
    EXPECT_FALSE(l.rules.handicap.on);
    ASSERT_TRUE(l.rules.handicap.cap);
    EXPECT_EQ(*l.rules.handicap.cap, 60);
    EXPECT_EQ(l.rules.absent_minus, 5);
    EXPECT_EQ(l.rules.vacancy_score, 130);
    EXPECT_EQ(l.rules.team_points.game, 2);
    EXPECT_EQ(l.rules.team_points.series, 3);
    EXPECT_EQ(l.rules.ties, TieRule::None);
    ASSERT_TRUE(l.rules.match_points);
    EXPECT_EQ(l.rules.match_points->game, 1);
    EXPECT_EQ(l.rules.match_points->series, 0);
    EXPECT_EQ(l.rules.games, 2);
    EXPECT_EQ(l.rules.establish, 12);
    EXPECT_EQ(l.teams[0].name, "Bowl Kings");
    EXPECT_EQ(l.teams[0].bowlers[0].book, 165);
    EXPECT_EQ(l.teams[1].bowlers[1].book, 130) << "the rest as it was";
    EXPECT_NE(h.home.read("TUE.league"), before);
}

// A rule that does not read, ESC at a prompt, fewer games a night than a
// week has in: nothing changes; a league file that does not read is
// refused and left as it is.
TEST(LeagueScreen, ChangesRefused) {
    LeagueHome h;
    ASSERT_EQ(run_kegwise(h.home, "--night TUE --clock '2027-01-05 19:00:00' --keys '{TAB}{ROLLUP}{ROLLUP}{F2}200{RET}{ESC}y'")
                  .status, 0);
    const std::string before = h.home.read("TUE.league");
    ASSERT_EQ(h.league().weeks.size(), 1u);
    const ProgramRun r = h.screen("{RET}2:{RET}{DOWN}{DOWN}{DOWN}{RET}99{ESC}{DOWN}{DOWN}{DOWN}{DOWN}{RET}1{RET}{ESC}");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(h.home.read("TUE.league"), before);
    EXPECT_EQ(line_of_screen(h.home.read("s.txt"), 23), "games up to 3 are in : 3 games a night at least");

    h.home.write("TUE.league", "KEGWISE LEAGUE 1\nNAME\tTUE\nGAMES\tseven\n");
    const ProgramRun refused = h.screen("{ESC}");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("line 3"), std::string::npos) << refused.err;
    EXPECT_EQ(h.home.read("TUE.league"), "KEGWISE LEAGUE 1\nNAME\tTUE\nGAMES\tseven\n");
}

// The screen's league read, then another Kegwise saves a night's game, then
// the change: both are in the file.
TEST(LeagueScreen, AChangeKeepsANightSavedInBetween) {
    LeagueHome h;
    const std::string path = league_file_path("TUE");
    League mine;
    LeagueFileError error;
    DosFileStamp known;
    ASSERT_EQ(read_league_file(path.c_str(), mine, error, &known), LeagueRead::Loaded);
    ASSERT_EQ(run_kegwise(h.home, "--night TUE --clock '2027-01-05 19:00:00' --keys '*{ESC}y'").status, 0);
    std::string failure;
    ASSERT_TRUE(change_league(path.c_str(), mine, known, [](League& l) {
        l.rules.vacancy_score = 135;
        return true;
    }, failure)) << failure;
    const League disk = h.league();
    EXPECT_EQ(disk.rules.vacancy_score, 135);
    ASSERT_EQ(disk.weeks.size(), 1u) << "the night's week is kept";
    EXPECT_EQ(find_place(disk.weeks[0], 1, 1)->games[0].balls.ball[1].first_ball, 10);
    EXPECT_EQ(mine.weeks.size(), 1u) << "the screen's league is the file's now";

    // The league on disk no longer takes the change (a game 3 in): the file
    // keeps its games, the screen's league is the disk's.
    ASSERT_EQ(run_kegwise(h.home, "--night TUE --clock '2027-01-05 19:00:00' --keys '{TAB}{ROLLUP}{ROLLUP}{F2}200{RET}{ESC}y'")
                  .status, 0);
    EXPECT_FALSE(change_league(path.c_str(), mine, known, [](League& l) {
        if (games_in_use(l) > 1) return false;
        l.rules.games = 1;
        return true;
    }, failure));
    EXPECT_EQ(h.league().rules.games, 3);
    EXPECT_EQ(mine.rules.games, 3);
    EXPECT_EQ(games_in_use(mine), 3);
}

TEST(LeagueScreen, RuleTexts) {
    const struct {
        const char* text;
        bool reads;
        bool on;
        int basis, percent;
    } handicaps[] = {
        {"SCRATCH", true, false, 0, 0}, {"200:80", true, true, 200, 80}, {"300:100", true, true, 300, 100},
        {"0:0", true, true, 0, 0},      {"301:80", false, false, 0, 0},  {"200:101", false, false, 0, 0},
        {"200:", false, false, 0, 0},   {":80", false, false, 0, 0},     {"200-80", false, false, 0, 0},
        {"2000:8", false, false, 0, 0}, {"", false, false, 0, 0},        {"-1:5", false, false, 0, 0},
    };
    for (const auto& c : handicaps) {
        LeagueHandicap h;
        EXPECT_EQ(read_handicap_text(c.text, h), c.reads) << c.text;
        if (!c.reads) continue;
        EXPECT_EQ(h.on, c.on) << c.text;
        if (c.on) {
            EXPECT_EQ(handicap_text(h), c.text);
        }
        EXPECT_EQ(h.basis, c.basis) << c.text;
        EXPECT_EQ(h.percent, c.percent) << c.text;
    }
    LeagueHandicap h;
    EXPECT_TRUE(read_cap_text("300", h));
    EXPECT_EQ(cap_text(h), "300");
    EXPECT_FALSE(read_cap_text("301", h));
    EXPECT_TRUE(read_cap_text("NONE", h));
    EXPECT_EQ(cap_text(h), "NONE");
    std::optional<PointsRule> p;
    EXPECT_TRUE(read_match_points_text("99:0", p));
    EXPECT_EQ(match_points_text(p), "99:0");
    EXPECT_FALSE(read_match_points_text("100:1", p));
    EXPECT_EQ(match_points_text(p), "99:0") << "a text refused changes nothing";
}

// G on the player screen asks for a league and opens its league screen;
// leaving it comes back to the player screen.
TEST(LeagueScreen, FromThePlayerScreen) {
    LeagueHome h;
    const ProgramRun r = run_kegwise(h.home, "--screen '" + (h.home / "p.txt").string() +
                                                 "' --keys 'gTUE{RET}{DOWN}{DOWN}{DOWN}{RET}140{RET}{ESC}' ' '");
    EXPECT_EQ(r.status, 3) << r.err;  // the script used up on the player screen
    EXPECT_NE(line_of_screen(h.home.read("p.txt"), 1).find("No.  Player"), std::string::npos) << h.home.read("p.txt");
    EXPECT_EQ(h.league().rules.vacancy_score, 140);
}

// A league with a season shows it under the rules, and F6 changes a week:
// moved by a date typed, cancelled by a word; a week with a game in is not
// cancelled, and says why.
TEST(LeagueScreen, TheSeasonsWeeksChanged) {
    LeagueHome h;
    ASSERT_EQ(run_kegwise(h.home, "--league-new SEA --weeks 12 --start 2027-01-05 --roster '" + (h.home / "roster.csv").string() + "'")
                  .status,
              0);
    const auto screen = [&h](const std::string& keys) {
        return run_kegwise(h.home, "--league SEA --screen '" + (h.home / "s.txt").string() + "' --keys '" + keys + "'");
    };
    ASSERT_EQ(screen("{F6}5{RET}2027-02-03{RET}{F6}3{RET}cancel{RET}{F6}8{RET}p{RET}{ESC}").status, 0);
    const std::string s = h.home.read("s.txt");
    const struct {
        int row;
        const char* text;
    } rows[] = {
        {15, " Season weeks           12"},
        {16, " First week             2027-01-05"},
        {17, " Days between           7"},
        {18, " Cancelled              3"},
        {19, " Moved                  5"},
        {20, " Position rounds        8"},
        {23, "saved : week 8 is a position round"},
        {24, "                                5 Change6 Week                          10 Quit"},
    };
    for (const auto& row : rows) EXPECT_EQ(line_of_screen(s, row.row), row.text) << "row " << row.row << "\n" << s;
    std::string text = h.home.read("SEA.league");
    EXPECT_NE(text.find("SEASON\t12\t2027-01-05\r\nCANCEL\t3\r\nMOVE\t5\t2027-02-03\r\nPOSITION\t8\r\n"), std::string::npos) << text;

    ASSERT_EQ(run_kegwise(h.home, "--night SEA --keys '*{ESC}y'").status, 0);  // a strike in week 1
    text = h.home.read("SEA.league");
    ASSERT_EQ(screen("{F6}1{RET}c{RET}{ESC}").status, 0);
    EXPECT_EQ(line_of_screen(h.home.read("s.txt"), 23), "week 1 has games in: a cancel would throw their scores away (nothing changed)");
    EXPECT_EQ(h.home.read("SEA.league"), text);
    ASSERT_EQ(screen("{F6}2{RET}2027-02-30{RET}{ESC}").status, 0);
    EXPECT_EQ(line_of_screen(h.home.read("s.txt"), 23), "not a change : 2027-02-30 (CANCEL, POSITION, RESTORE or YYYY-MM-DD)");
    EXPECT_EQ(h.home.read("SEA.league"), text);
}

// The night screen run headless from a key script: two teams of two, one
// bowler marked absent, three games typed ball by ball in the screen's
// order; left half way and taken up again.
#include <gtest/gtest.h>

#include "files/league_file.h"
#include "league/season.h"
#include "platform/dos/sjis.h"
#include "../program_run.h"
#include "night_roster.h"

namespace {

// Frame by frame: Alice 9 and a miss, Bert a strike, Eve 7 and a spare
// (Finn is absent); the tenth frame 9-, three strikes, 7/5.
std::string frames(int count) {
    std::string keys;
    for (int f = 0; f < count; ++f) keys += "9-*7/";
    return keys;
}
const std::string kTenth = "9-***7/5";
const std::string kGame = frames(9) + kTenth;

int lines_of(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

std::string line_of_screen(const std::string& screen, int row) {
    std::size_t at = 0;
    for (int r = 0; r < row && at != std::string::npos; ++r) at = screen.find('\n', at) + 1;
    return screen.substr(at, screen.find('\n', at) - at);
}

struct NightHome {
    TempHome home;
    NightHome() {
        home.write("roster.csv", kRoster);
        home.write("KWZ.cfg", "DATADIR\tC:\\\r\nPLAYER\tALICE\r\n");
        EXPECT_EQ(run_kegwise(home, "--league-new TUE --handicap 200:80 --roster '" + (home / "roster.csv").string() + "'")
                      .status, 0);
    }
    ProgramRun night(const std::string& keys, const std::string& screen) {
        return run_kegwise(home, "--night TUE --clock '2027-01-05 19:00:00' --screen '" + (home / screen).string() +
                                     "' --keys '" + keys + "'");
    }
};

}  // namespace

TEST(NightScreen, ANightTypedLeftAndTakenUpAgain) {
    NightHome h;
    // Finn marked absent before the first ball: TAB to the commands, down to
    // his place, F1; back up and RETURN to the balls. Game 1, then four
    // frames of game 2, and ESC asks (a game is half entered): yes.
    const ProgramRun first = h.night("{TAB}{DOWN}{DOWN}{DOWN}{F1}{UP}{UP}{UP}{RET}" + kGame + frames(4) + "{ESC}y", "s1.txt");
    EXPECT_EQ(first.status, 0) << first.err;
    League league;
    LeagueFileError error;
    ASSERT_TRUE(parse_league(h.home.read("TUE.league"), league, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(league.weeks.size(), 1u);
    const NightPlace* alice = find_place(league.weeks[0], 1, 1);
    EXPECT_EQ(alice->games[0].frames, 10);
    EXPECT_TRUE(alice->games[0].posted);
    EXPECT_EQ(alice->games[1].frames, 4) << "the half-entered game is kept";
    EXPECT_EQ(find_place(league.weeks[0], 2, 2)->status, PlaceStatus::Absent);
    for (const char* player : {"ALICE.kwz", "BERT.kwz", "EVE.kwz"}) EXPECT_EQ(lines_of(h.home.read(player)), 1) << player;
    const std::string s1 = h.home.read("s1.txt");
    EXPECT_EQ(line_of_screen(s1, 1).substr(0, 5), "Game2");
    EXPECT_NE(line_of_screen(s1, 9).find("120"), std::string::npos) << "the absentee's 130 - 10\n" << s1;

    // Taken up again: the cursor on Alice's fifth frame of game 2.
    const ProgramRun second = h.night(frames(5) + kTenth + kGame + "{ESC}", "s2.txt");
    EXPECT_EQ(second.status, 0) << second.err;
    const std::string alice_games = h.home.read("ALICE.kwz");
    EXPECT_EQ(lines_of(alice_games), 3);
    EXPECT_NE(alice_games.find("2027,1,5,9,0,0,9,0,0,"), std::string::npos);
    EXPECT_NE(alice_games.find(",TUE W1 G3\r\n"), std::string::npos) << alice_games;
    EXPECT_EQ(lines_of(h.home.read("BERT.kwz")), 3);
    EXPECT_NE(h.home.read("BERT.prn").find("300"), std::string::npos) << "the score sheet is written as every save writes it";
    EXPECT_EQ(lines_of(h.home.read("EVE.kwz")), 3);
    const std::string s2 = h.home.read("s2.txt");
    EXPECT_NE(line_of_screen(s2, 22).find("390+ 88= 478 S 1434 P4"), std::string::npos) << s2;
    EXPECT_NE(line_of_screen(s2, 7).find("168"), std::string::npos) << s2;

    // The match sheet gives what a hand count gives: Alice 90, Bert 300, Eve
    // 168 and Finn's 120 a game; handicaps 40 + 48 and 32 + 56.
    const std::string json = run_kegwise(h.home, "--recap TUE --format json").out;
    for (const char* part : {"\"points_won\": 4, \"points_lost\": 0", "\"points_won\": 0, \"points_lost\": 4",
                             "{\"scratch\": 390, \"handicap\": 88, \"total\": 478, \"complete\": true}",
                             "{\"scratch\": 288, \"handicap\": 88, \"total\": 376, \"complete\": true}",
                             "\"series\": {\"scratch\": 1170, \"handicap\": 264, \"total\": 1434",
                             "\"name\": \"Finn\", \"status\": \"absent\", \"average\": 130, \"handicap\": 56, "
                             "\"games\": [120, 120, 120]",
                             "\"name\": \"Bert\", \"status\": \"present\", \"average\": 140, \"handicap\": 48, "
                             "\"games\": [300, 300, 300]"})
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
}

TEST(NightScreen, ScoresFromASheetAndAGameChangedAfterItIsIn) {
    NightHome h;
    // Finn absent and game 1 ball by ball, the screen then on game 2; Eve's
    // game 2 typed as a score (TAB, down to her, F2); Alice's first frame of
    // game 1 changed from 9- to a strike (ROLL DOWN, up to her, RETURN: the
    // cursor on her tenth frame, LEFT back to the first).
    const ProgramRun r = h.night("{TAB}{DOWN}{DOWN}{DOWN}{F1}{UP}{UP}{UP}{RET}" + kGame +
                                     "{TAB}{DOWN}{DOWN}{F2}187{RET}{ROLLDOWN}{UP}{UP}{RET}"
                                     "{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}*{ESC}",
                                 "s.txt");
    EXPECT_EQ(r.status, 0) << r.err;
    League league;
    LeagueFileError error;
    ASSERT_TRUE(parse_league(h.home.read("TUE.league"), league, error)) << error.line << ": " << error.reason;
    const NightPlace* eve = find_place(league.weeks[0], 2, 1);
    EXPECT_EQ(eve->games[1].kind, NightGame::Kind::Score);
    EXPECT_EQ(eve->games[1].score, 187);
    EXPECT_EQ(lines_of(h.home.read("EVE.kwz")), 1) << "a score typed stays in the league file";
    const std::string alice = h.home.read("ALICE.kwz");
    EXPECT_EQ(lines_of(alice), 1) << "the changed game replaces the one posted\n" << alice;
    EXPECT_EQ(alice.substr(0, 18), "2027,1,5,10,0,0,9,") << alice;
}

TEST(NightScreen, RefusedLeagueAndAWeekOutOfOrder) {
    NightHome h;
    std::string text = h.home.read("TUE.league");
    h.home.write("BAD.league", text.substr(0, text.size() - 4));
    const ProgramRun bad = run_kegwise(h.home, "--night BAD --keys '{ESC}'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("BAD.league line"), std::string::npos) << bad.err;
    EXPECT_EQ(h.home.read("BAD.league"), text.substr(0, text.size() - 4)) << "never replaced";
    EXPECT_EQ(run_kegwise(h.home, "--night TUE --week 3 --keys '{ESC}'").status, 0);
    const ProgramRun early = run_kegwise(h.home, "--night TUE --week 2 --keys '{ESC}'");
    EXPECT_EQ(early.status, 1);
    EXPECT_NE(early.err.find("week 2 would come before week 3"), std::string::npos) << early.err;
    // Without a season no week past the league file's 200 is made.
    const std::string before = h.home.read("TUE.league");
    const ProgramRun past = run_kegwise(h.home, "--night TUE --week 201 --keys '{ESC}'");
    EXPECT_EQ(past.status, 1);
    EXPECT_NE(past.err.find("week 201: a league without a season has weeks 1 to 200"), std::string::npos) << past.err;
    EXPECT_EQ(h.home.read("TUE.league"), before);
}

// Two lineups of five fill rows 2 to 21, two rows a place, the totals on
// row 22: every place shows its name, average, handicap and game.
TEST(NightScreen, TwoTeamsOfFiveFitTheScreen) {
    TempHome home;
    std::string roster = "team,team_name,place,bowler,player,average\n";
    const char* names[] = {"Alice", "Bert", "Cora", "Dan", "\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E",
                           "Eve", "Finn", "Gus", "Hal", "Ivy"};
    for (int k = 0; k < 10; ++k)
        roster += std::to_string(k / 5 + 1) + (k < 5 ? ",Pin Pals," : ",Split Happens,") + std::to_string(k % 5 + 1) +
                  "," + names[k] + ",," + std::to_string(120 + 10 * k) + "\n";
    home.write("roster.csv", roster);
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
    ASSERT_EQ(run_kegwise(home, "--league-new FIVE --handicap 220:90 --roster '" + (home / "roster.csv").string() + "'").status, 0);
    // One frame each: a strike, 9-, 7/ ... round the ten places.
    const ProgramRun r = run_kegwise(home, "--night FIVE --clock '2027-01-05 19:00:00' --screen '" +
                                               (home / "s.txt").string() + "' --keys '*9-7/8-*9-7/8-*9-'");
    EXPECT_EQ(r.status, 3) << r.err;  // the script used up on the screen
    const std::string s = home.read("s.txt");
    for (int k = 0; k < 10; ++k) {
        const std::string mark = line_of_screen(s, 2 + 2 * k), score = line_of_screen(s, 3 + 2 * k);
        const int average = 120 + 10 * k, hdcp = (220 - average) * 90 / 100;
        EXPECT_NE(score.find(std::to_string(average)), std::string::npos) << k << "\n" << s;
        EXPECT_EQ(utf8_to_sjis(mark).substr(71, 3), (hdcp < 10 ? "  " : hdcp < 100 ? " " : "") + std::to_string(hdcp)) << k << "\n" << s;
    }
    EXPECT_NE(line_of_screen(s, 2).find("Alice"), std::string::npos);
    EXPECT_NE(line_of_screen(s, 20).find("Ivy"), std::string::npos);
    EXPECT_NE(line_of_screen(s, 22).find("Pin Pa"), std::string::npos) << s;
    EXPECT_NE(line_of_screen(s, 22).find("Split"), std::string::npos) << s;
}

// N on the player screen asks for a league and opens its night; leaving it
// comes back to the player screen with its own labels.
TEST(NightScreen, FromThePlayerScreen) {
    NightHome h;
    const ProgramRun r = run_kegwise(h.home, "--clock '2027-01-12 19:00:00' --screen '" + (h.home / "p.txt").string() +
                                                 "' --keys 'nTUE{RET}*{ESC}y' ' '");
    EXPECT_EQ(r.status, 3) << r.err;  // the script used up on the player screen
    const std::string s = h.home.read("p.txt");
    EXPECT_NE(line_of_screen(s, 1).find("No.  Player"), std::string::npos) << s;
    EXPECT_EQ(line_of_screen(s, 24).find("Score"), std::string::npos) << s;
    League league;
    LeagueFileError error;
    ASSERT_TRUE(parse_league(h.home.read("TUE.league"), league, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(league.weeks.size(), 1u);
    EXPECT_EQ(league.weeks[0].day, 12);
    EXPECT_EQ(find_place(league.weeks[0], 1, 1)->games[0].balls.ball[1].first_ball, 10) << "the strike typed is kept";
}

// With --pins the night's balls are marked on the deck: Alice leaves the
// 7-10 and then the 7 every frame, Bert strikes, Eve leaves the 7 and
// spares it (Finn absent). The leaves go into the players' leaves files
// with the games posted.
TEST(NightScreen, FramesEnteredOnTheDeck) {
    NightHome h;
    std::string keys = "{TAB}{DOWN}{DOWN}{DOWN}{F1}{UP}{UP}{UP}{RET}";
    for (int f = 0; f < 9; ++f) keys += "70{RET}7{RET}*7{RET}/";
    keys += "70{RET}7{RET}***7{RET}/*{ESC}";
    const ProgramRun r = run_kegwise(h.home, "--night TUE --pins --clock '2027-01-05 19:00:00' --screen '" +
                                                 (h.home / "s.txt").string() + "' --keys '" + keys + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    League league;
    LeagueFileError error;
    ASSERT_TRUE(parse_league(h.home.read("TUE.league"), league, error)) << error.line << ": " << error.reason;
    const NightGame& alice = find_place(league.weeks[0], 1, 1)->games[0];
    EXPECT_EQ(alice.frames, 10);
    EXPECT_TRUE(alice.posted);
    EXPECT_EQ(alice.balls.ball[1].first_ball, 8);
    EXPECT_EQ(alice.balls.ball[1].second_ball, 1);
    EXPECT_EQ(alice.balls.split[1], 1) << "the 7-10 is a split";

    std::string alice_line = "2027-01-05";
    for (int f = 0; f < 10; ++f) alice_line += " 7-10 7";
    alice_line += " . . . .\r\n";
    EXPECT_EQ(h.home.read("ALICE.kwz.leaves"), "KEGWISE LEAVES 1\r\n" + alice_line);
    std::string eve_line = "2027-01-05";
    for (int f = 0; f < 10; ++f) eve_line += " 7 *";
    eve_line += " * . . .\r\n";
    EXPECT_EQ(h.home.read("EVE.kwz.leaves"), "KEGWISE LEAVES 1\r\n" + eve_line);
    EXPECT_NE(h.home.read("ALICE.kwz").find("2027,1,5,8,1,"), std::string::npos) << h.home.read("ALICE.kwz");
}

// A league with a season: each new week is the schedule's, its date and its
// matches with their lane pairs, whatever the clock says. Five teams of
// one: week 1 is 1 v 4 on lanes 1-2, 2 v 3 on lanes 3-4, 5 against the bye;
// week 2 is cancelled, so the night after week 1 is week 3 (2 v 5, 3 v 4,
// 1 the bye), moved to a Thursday.
TEST(NightScreen, TheSeasonsScheduledWeeks) {
    TempHome home;
    home.write("roster.csv",
               "team,team_name,place,bowler,player,average\n1,Pin Pals,1,Alice,,150\n2,Strikers,1,Eve,,160\n"
               "3,Gutter Gang,1,Ivy,,140\n4,Rollers,1,Jo,,145\n5,Aces,1,Kay,,155\n");
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
    ASSERT_EQ(run_kegwise(home, "--league-new FIVE --weeks 10 --start 2027-01-05 --roster '" + (home / "roster.csv").string() + "'")
                  .status,
              0);
    std::string text = home.read("FIVE.league");
    const std::size_t season = text.find("SEASON\t10\t2027-01-05\r\n");
    ASSERT_NE(season, std::string::npos) << text;
    text.insert(season + 22, "CANCEL\t2\r\nMOVE\t3\t2027-01-21\r\n");
    home.write("FIVE.league", text);
    const auto night = [&home](const std::string& args, const std::string& keys) {
        return run_kegwise(home, "--night FIVE " + args + " --clock '2027-03-01 19:00:00' --screen '" +
                                     (home / "s.txt").string() + "' --keys '" + keys + "'");
    };

    const ProgramRun cancelled = night("--week 2", "{ESC}");
    EXPECT_EQ(cancelled.status, 1);
    EXPECT_NE(cancelled.err.find("week 2 is cancelled"), std::string::npos) << cancelled.err;
    const ProgramRun late = night("--week 11", "{ESC}");
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("week 11 is after the season's 10 weeks"), std::string::npos) << late.err;

    EXPECT_EQ(night("", "{ESC}").status, 0);
    std::string s = home.read("s.txt");
    EXPECT_NE(line_of_screen(s, 2).find("Alice"), std::string::npos) << s;
    EXPECT_NE(line_of_screen(s, 4).find("Jo"), std::string::npos) << s;
    EXPECT_EQ(line_of_screen(s, 22).substr(0, 48), "Pin Pa   0+  0=   0 S    0 P0      L1-2 Roller  ") << s;
    League league;
    LeagueFileError error;
    ASSERT_TRUE(parse_league(home.read("FIVE.league"), league, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(league.weeks.size(), 1u);
    const LeagueWeek& w1 = league.weeks[0];
    EXPECT_EQ(w1.year * 10000 + w1.month * 100 + w1.day, 20270105) << "the season's date, not the clock's";
    ASSERT_EQ(w1.matches.size(), 3u);
    EXPECT_EQ(w1.matches[1].team_a, 2);
    EXPECT_EQ(w1.matches[1].team_b, 3);
    EXPECT_EQ(w1.matches[1].lane_pair, 2);
    EXPECT_EQ(w1.matches[2].team_b, kByeTeam);

    // Week 1 in (every game typed from the sheets): the next night is week 3.
    for (NightPlace& p : league.weeks[0].places)
        for (int g = 0; g < 3; ++g) {
            p.games[g].kind = NightGame::Kind::Score;
            p.games[g].score = 150;
        }
    home.write("FIVE.league", format_league(league));
    EXPECT_EQ(night("", "{TAB}{F3}").status, 3);
    s = home.read("s.txt");
    EXPECT_NE(line_of_screen(s, 2).find("Ivy"), std::string::npos) << "the second match, 3 v 4\n" << s;
    EXPECT_NE(line_of_screen(s, 22).find("L3-4"), std::string::npos) << s;
    // The third match, 1 against the bye: the bye's side shows no totals and
    // the status line names the bye.
    EXPECT_EQ(night("", "{TAB}{F3}{F3}").status, 3);
    s = home.read("s.txt");
    EXPECT_EQ(line_of_screen(s, 22).substr(40), "(bye)" + std::string(35, ' ')) << s;
    EXPECT_NE(s.find("match of team 1 and the bye"), std::string::npos) << s;
    ASSERT_TRUE(parse_league(home.read("FIVE.league"), league, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(league.weeks.size(), 2u);
    const LeagueWeek& w3 = league.weeks[1];
    EXPECT_EQ(w3.number, 3);
    EXPECT_EQ(w3.year * 10000 + w3.month * 100 + w3.day, 20270121) << "the moved week's date";
    ASSERT_EQ(w3.matches.size(), 3u);
    EXPECT_EQ(w3.matches[0].team_a * 100 + w3.matches[0].team_b * 10 + w3.matches[0].lane_pair, 251);
    EXPECT_EQ(w3.matches[1].team_a * 100 + w3.matches[1].team_b * 10 + w3.matches[1].lane_pair, 342);
    EXPECT_EQ(w3.matches[2].team_a * 100 + w3.matches[2].team_b * 10 + w3.matches[2].lane_pair, 100);
}

// Week 2 a position round the league holds with nothing bowled, paired by
// week 1 as first typed (team 4 bowled best, then 3, 2, 1: 4 v 3, 2 v 1).
// Week 1's scores are then turned round: opened, week 2 is paired by the
// standings as they are now (1 v 2, 3 v 4), each team keeping its places
// (Ivy told absent), and a score typed into it saves both of its matches.
TEST(NightScreen, AnUnbowledPositionRoundFollowsTheStandings) {
    TempHome home;
    home.write("roster.csv",
               "team,team_name,place,bowler,player,average\n1,Pin Pals,1,Alice,,150\n2,Strikers,1,Eve,,150\n"
               "3,Gutter Gang,1,Ivy,,150\n4,Rollers,1,Jo,,150\n");
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
    ASSERT_EQ(run_kegwise(home, "--league-new FOUR --weeks 4 --start 2027-01-05 --roster '" + (home / "roster.csv").string() + "'")
                  .status,
              0);
    std::string text = home.read("FOUR.league");
    const std::size_t season = text.find("SEASON\t4\t2027-01-05\r\n");
    ASSERT_NE(season, std::string::npos) << text;
    text.insert(season + 21, "POSITION\t2\r\n");
    home.write("FOUR.league", text);
    League league;
    LeagueFileError error;
    ASSERT_TRUE(parse_league(home.read("FOUR.league"), league, error)) << error.line << ": " << error.reason;
    const auto week_1 = [&league](bool turned) {
        LeagueWeek& w = league.weeks[0];
        for (NightPlace& p : w.places)
            for (int g = 0; g < 3; ++g) {
                p.games[g].kind = NightGame::Kind::Score;
                p.games[g].score = 100 + 20 * (turned ? 5 - p.team : p.team);
            }
    };
    const auto hold = [&league](int number) {
        const WeekPlan plan = *week_plan(league, number);
        LeagueWeek w;
        w.number = number;
        w.year = plan.year;
        w.month = plan.month;
        w.day = plan.day;
        w.matches = plan.matches;
        for (const LeagueMatch& m : w.matches) add_match_places(league, w, m);
        league.weeks.push_back(w);
    };
    const auto pairs = [](const LeagueWeek& w) {
        std::vector<std::string> v;
        for (const LeagueMatch& m : w.matches) v.push_back(std::to_string(m.team_a) + "v" + std::to_string(m.team_b));
        std::sort(v.begin(), v.end());
        std::string out;
        for (const std::string& p : v) out += p + " ";
        return out;
    };
    hold(1);
    week_1(false);
    hold(2);
    ASSERT_EQ(pairs(league.weeks[1]), "2v1 4v3 ");
    find_place(league.weeks[1], 3, 1)->status = PlaceStatus::Absent;  // told before the night: kept
    week_1(true);
    home.write("FOUR.league", format_league(league));

    const auto night = [&home](const std::string& keys) {
        return run_kegwise(home, "--night FOUR --week 2 --clock '2027-03-01 19:00:00' --screen '" +
                                     (home / "s.txt").string() + "' --keys '" + keys + "'");
    };
    ASSERT_EQ(night("{ESC}").status, 0);
    const std::string s = home.read("s.txt");
    EXPECT_NE(line_of_screen(s, 2).find("Alice"), std::string::npos) << "1 v 2 first\n" << s;
    EXPECT_NE(line_of_screen(s, 4).find("Eve"), std::string::npos) << s;

    ASSERT_EQ(night("{TAB}{F2}150{RET}{ESC}").status, 0);
    ASSERT_TRUE(parse_league(home.read("FOUR.league"), league, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(league.weeks.size(), 2u);
    EXPECT_EQ(pairs(league.weeks[1]), "1v2 3v4 ");
    EXPECT_EQ(league.weeks[1].places.size(), 4u);
    EXPECT_EQ(find_place(league.weeks[1], 1, 1)->games[0].score, 150);
    EXPECT_EQ(find_place(league.weeks[1], 3, 1)->status, PlaceStatus::Absent);
}


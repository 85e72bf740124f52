/*
 * Checks the recap of a league night as JSON, text and HTML, partly by running the built program
 * on a league file in a temporary home, partly by calling figure_week and the writers on a League
 * in memory. The cases start from the night of league_fixture::make_night and change what they
 * need. The writers take the figures, not the league, so a changed league has to be figured again
 * before it is written. The browser case is skipped where its tools are not installed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "files/league_file.h"
#include "platform/dos/sjis.h"
#include "report/league_recap.h"
#include "../league/league_fixture.h"
#include "league_page.h"
#include "report_page.h"

TEST(LeagueRecap, TheHandCountedNightInEachForm) {
    TempHome home;
    League league = league_fixture::make_night();
    home.write("TUE.league", format_league(league));
    const ProgramRun json = run_kegwise(home, "--recap TUE --format json");
    ASSERT_EQ(json.status, 0) << json.err;
    // Team 1 has 634 + 223 = 857 against 866, then 864 to 843 and 883 to 853. It loses the first
    // game but wins two and the series, 2604 to 2562, at a point each: 3 to 1. Hal is absent and
    // counts 109 a game, ten under his average of 119; 327 and three handicaps of 90 make 597.
    for (const char* part : {
             "\"week\": 1,", "\"date\": \"2027-01-05\"",
             "{\"number\": 1, \"name\": \"Pin Pals\", \"points_won\": 3, \"points_lost\": 1, \"games\": "
             "[{\"scratch\": 634, \"handicap\": 223, \"total\": 857, \"complete\": true}, "
             "{\"scratch\": 641, \"handicap\": 223, \"total\": 864, \"complete\": true}, "
             "{\"scratch\": 660, \"handicap\": 223, \"total\": 883, \"complete\": true}], "
             "\"series\": {\"scratch\": 1935, \"handicap\": 669, \"total\": 2604, \"complete\": true}}",
             "\"points_won\": 1, \"points_lost\": 3",
             "\"total\": 866,", "\"total\": 843,", "\"total\": 853,", "\"total\": 2562,",
             "{\"team\": 2, \"place\": 4, \"name\": \"Hal\", \"status\": \"absent\", \"average\": 119, \"handicap\": 90, "
             "\"games\": [109, 109, 109], \"series\": 327, \"series_handicap\": 597}",
             "{\"team\": 1, \"place\": 1, \"name\": \"Alice\", \"status\": \"present\", \"average\": 187, \"handicap\": 29, "
             "\"games\": [201, 178, 215], \"series\": 594, \"series_handicap\": 681}",
         })
        EXPECT_NE(json.out.find(part), std::string::npos) << part << "\n" << json.out;

    // The league's name is given in small letters here and must still find TUE.league.
    const ProgramRun text = run_kegwise(home, "--recap tue");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_LE(widest_line(text.out), 80u);
    for (const char* line : {" 1 Alice              present  187   29 201  178  215    594    681\n",
                             " 4 Hal                absent   119   90 109  109  109    327    597\n",
                             "   Total                                857  864  883   2604\n",
                             "Team 2  Split Happens   points won 1, lost 3\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;

    const ProgramRun html = run_kegwise(home, "--recap TUE --format html --output '" + (home / "r.html").string() + "'");
    ASSERT_EQ(html.status, 0) << html.err;
    const std::string page = home.read("r.html");
    EXPECT_EQ(html.out, "");
    EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
    EXPECT_EQ(page.find("src="), std::string::npos) << "nothing fetched";
    EXPECT_NE(page.find("Hal (absent)"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"n\">2604</td>"), std::string::npos);
}

TEST(LeagueRecap, ANightHalfEnteredWithHalfPointsAndFiveGames) {
    League league = league_fixture::make_night();
    league.rules.games = 5;
    league.rules.team_points = PointsRule{1, 3};
    LeagueWeek& week = league.weeks[0];
    // The copies are made before Finn's game 3 is cut short below, so his game 5 keeps the full
    // score. Games count from 0 here: games[3] is game 4.
    for (NightPlace& p : week.places) {
        p.games[3] = p.games[0];  // game 4 a copy of game 1: a win for team B
        p.games[4] = p.games[2];  // game 5 of game 3: team A's
    }
    // Team B's Finn is in the middle of game 3, ball by ball; Hal is a
    // Japanese-named substitute who fills the name column.
    NightPlace* finn = find_place(week, 2, 2);
    finn->games[2] = NightGame{};
    finn->games[2].kind = NightGame::Kind::Balls;
    // Frames count from 1 in ball and score. The strike is worth 20 with the 7 and 3 after it, and
    // the spare 10 until its bonus ball, so the score so far is 30.
    finn->games[2].balls.ball[1] = BallPair{10, 0};
    finn->games[2].balls.ball[2] = BallPair{7, 3};
    finn->games[2].frames = 2;
    finn->games[2].balls.score[2] = 30;
    NightPlace* hal = find_place(week, 2, 4);
    hal->status = PlaceStatus::Sub;
    // Ten characters of two columns each, so the 80-column check below meets a long name that is
    // wide in columns, not just in bytes.
    hal->bowler = "\xE5\xB1\xB1\xE7\x94\xB0\xE5\xA4\xAA\xE9\x83\x8E\xE3\x81\xA8\xE8\x8A\xB1\xE5\xAD\x90\xE3\x81\xA8\xE6\xAC\xA1\xE9\x83\x8E";  // 山田太郎と花子と次郎
    // The substitute brings the same average and the same 109 a game that counted for Hal, so team
    // B's totals stay as they were and the points below can be worked out from the first night.
    hal->sub_book = 119;
    for (int g = 0; g < 5; ++g) {
        hal->games[g].kind = NightGame::Kind::Score;
        hal->games[g].score = 109;
    }
    const WeekFigures w = figure_week(league, 0);
    const std::string text = recap_text(w);
    EXPECT_LE(widest_line(text), 80u) << text;
    EXPECT_NE(text.find("  30*"), std::string::npos) << text;
    EXPECT_NE(text.find("* a game still being entered"), std::string::npos);
    const std::string json = recap_json(w);
    // These are Finn's games: the unfinished third is null, not 30, while game 4 repeats the 168
    // of game 1 and game 5 holds the 181 that game 3 had.
    EXPECT_NE(json.find("\"games\": [168, 190, null, 168, 181]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"complete\": false"), std::string::npos);
    // Games 1, 2, 4 and 5 are in: A wins 2 and 5, B 1 and 4; the series is not decided.
    EXPECT_NE(json.find("\"points_won\": 2, \"points_lost\": 2"), std::string::npos) << json;
    // A tie on game 4 splits its point (2½ to 1½): half points print as .5 and as ½.
    for (NightPlace& p : week.places)
        if (p.team == 1 && p.place == 1) p.games[3].score += 9;  // game 4: 866 all
    // Nine pins more bring team A's game 4 from 857 to 866, level with team B. The figures in w
    // were made before that change, so the week is figured anew.
    const WeekFigures tied = figure_week(league, 0);
    EXPECT_NE(recap_json(tied).find("\"points_won\": 2.5, \"points_lost\": 1.5"), std::string::npos) << recap_json(tied);
    EXPECT_NE(recap_text(tied).find("points won 2\xC2\xBD, lost 1\xC2\xBD"), std::string::npos);
}

TEST(LeagueRecap, WeeksAndRefusals) {
    TempHome home;
    League league = league_fixture::make_night();
    LeagueWeek second = league.weeks[0];
    second.number = 3;
    second.day = 19;
    // Scores of 0 stay 0 and the others become 150, so the new week's totals differ from the first
    // night's and 2604 can only come from week 1.
    for (NightPlace& p : second.places)
        for (NightGame& g : p.games) g.score = g.score ? 150 : 0;
    league.weeks.push_back(second);
    home.write("TUE.league", format_league(league));
    // Without --week the last week is taken, here number 3. The weeks are numbered 1 and 3, and
    // asking for the 2 between them is refused, not answered with a neighbour.
    EXPECT_NE(run_kegwise(home, "--recap TUE --format json").out.find("\"week\": 3,"), std::string::npos);
    EXPECT_NE(run_kegwise(home, "--recap TUE --week 1 --format json").out.find("\"total\": 2604,"), std::string::npos);
    const ProgramRun no_week = run_kegwise(home, "--recap TUE --week 2");
    EXPECT_EQ(no_week.status, 1);
    EXPECT_NE(no_week.err.find("has no week 2"), std::string::npos) << no_week.err;
    const ProgramRun missing = run_kegwise(home, "--recap WED");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no league WED"), std::string::npos) << missing.err;
    std::string bad = format_league(league);
    // One misspelt keyword is enough for the whole file to be refused, and the message names the
    // file, the line and the word.
    bad.replace(bad.find("TIES"), 4, "TIE");
    home.write("TUE.league", bad);
    const ProgramRun refused = run_kegwise(home, "--recap TUE");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("TUE.league line 10: unknown line \"TIE\""), std::string::npos) << refused.err;
    EXPECT_EQ(home.read("TUE.league"), bad) << "a refused file is left as it is";
}

// The page parses as HTML5 with nothing from outside, and headless Chromium
// draws it at a phone's width and prints it with the night's figures.
TEST(LeagueRecap, PageInABrowser) {
    TempHome home;
    TempDir dir("kegwise-recap");
    home.write("TUE.league", format_league(league_fixture::make_night()));
    const std::filesystem::path page = dir / "recap.html";
    ASSERT_EQ(run_kegwise(home, "--recap TUE --format html --output '" + page.string() + "'").status, 0);
    const CommandOutput checked = check_page(page);
    // Status 77 means that the page could not be checked here, and the test is skipped. GTEST_SKIP
    // returns from the test, so the browser steps below are left out too.
    if (checked.status == 77) GTEST_SKIP() << checked.out;
    EXPECT_EQ(checked.status, 0) << checked.out;
    if (run_command("command -v chromium >/dev/null 2>&1").status != 0) GTEST_SKIP() << "chromium is not installed";
    // The home and profile directories lie in the temporary directory, so the run neither reads
    // nor changes the user's own browser settings, and timeout ends a browser that hangs. Chromium
    // does not start as root with its sandbox on, hence the extra option for that user alone.
    const std::string chromium = std::string("HOME='") + dir.dir.string() +
                                 "' timeout 120 chromium --headless --disable-gpu --no-first-run --hide-scrollbars " +
                                 "--user-data-dir='" + (dir / "profile").string() + "' " +
                                 (::geteuid() == 0 ? "--no-sandbox " : "");
    const std::filesystem::path png = dir / "390.png", pdf = dir / "recap.pdf";
    EXPECT_EQ(run_command(chromium + "--window-size=390,900 --screenshot='" + png.string() + "' 'file://" +
                          page.string() + "' >/dev/null 2>&1").status, 0);
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_EQ(run_command(chromium + "--no-pdf-header-footer --print-to-pdf='" + pdf.string() + "' 'file://" +
                          page.string() + "' >/dev/null 2>&1").status, 0);
    if (run_command("command -v pdftotext >/dev/null 2>&1").status != 0) GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = run_command("pdftotext -enc UTF-8 '" + pdf.string() + "' -").out;
    // The printed page is read back as text: both series totals, each team's first game and the
    // absent bowler must have reached the paper, which the exit status alone would not show.
    for (const char* figure : {"2604", "2562", "857", "866", "Hal (absent)"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << text;
}

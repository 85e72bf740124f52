/*
 * Takes a made-up season from a League in memory to the figures a user reads. The league is
 * written out with format_league, read back, and stored as TUE.league in a temporary home, where
 * the program is run on it and its text, JSON and HTML are searched for figures worked out
 * beforehand. A state the season does not reach, such as a half point, is set on a StandingsSheet
 * directly and given to the writers. The browser case depends on outside programs and skips from
 * the point where one is lacking.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "files/league_file.h"
#include "platform/dos/sjis.h"
#include "report/league_standings.h"
#include "../league/season_fixture.h"
#include "league_page.h"
#include "report_page.h"

TEST(LeagueStandings, TheSeasonWorkedByHandFromTheLeagueFile) {
    TempHome home;
    const League league = season_fixture::make_season();
    const std::string file = format_league(league);
    // The bye stands in the file as the word BYE in the place of the second team's number. This is
    // asserted first, since the check of kByeTeam below means little if the file holds no bye.
    ASSERT_NE(file.find("MATCH\t3\tBYE"), std::string::npos) << file;
    League back;
    LeagueFileError error;
    ASSERT_TRUE(parse_league(file, back, error)) << error.line << ": " << error.reason;
    // The sizes are asserted, not expected, because the lines after index weeks[0] and matches[1]:
    // a short list has to end the test before it is read past its end.
    ASSERT_EQ(back.weeks.size(), 3u);
    ASSERT_EQ(back.weeks[0].matches.size(), 2u);
    EXPECT_EQ(back.weeks[0].matches[1].team_a, 3);
    EXPECT_EQ(back.weeks[0].matches[1].team_b, kByeTeam);
    League again;
    ASSERT_TRUE(parse_league(format_league(back), again, error)) << error.line << ": " << error.reason;
    // Compares the written text of both leagues, so any field the file carries is covered without
    // a comparison of League objects. A field that format_league leaves out would go unnoticed
    // here.
    EXPECT_EQ(format_league(again), format_league(back)) << "the byes come back as they were written";
    home.write("TUE.league", file);

    const ProgramRun json = run_kegwise(home, "--standings TUE --format json");
    ASSERT_EQ(json.status, 0) << json.err;
    // Each row is searched for by itself, so the order of the rows is not checked. Points given as
    // unearned count in the percentage: Gutter Gang's 9 won of 9 + 2 + 1 = 12 is 75.0, and 7 of 12
    // is 58.3. Averages drop their fraction: Alice's 3938 pins in 21 games are 187.52 and stand as
    // 187. Both teams of a tie carry place 2, and a tie below first place asks for no roll-off.
    for (const char* part : {
             "\"week\": 3,", "\"weeks\": 3,", "\"date\": \"2027-01-19\"",
             "{\"place\": 1, \"tied\": false, \"roll_off\": false, \"team\": 3, \"name\": \"Gutter Gang\", \"won\": 9, "
             "\"lost\": 2, \"unearned\": 1, \"pct_won\": 75.0, \"average\": 620, \"handicap\": 232, "
             "\"pins_handicap\": 7641, \"pins_scratch\": 5508, \"high_game_handicap\": 887, \"high_series_handicap\": 2583, "
             "\"high_game_scratch\": 657, \"high_series_scratch\": 1893}",
             "{\"place\": 2, \"tied\": true, \"roll_off\": false, \"team\": 2, \"name\": \"Split Happens\", \"won\": 7, "
             "\"lost\": 5, \"unearned\": 0, \"pct_won\": 58.3, \"average\": 637, \"handicap\": 217, "
             "\"pins_handicap\": 7629, \"pins_scratch\": 5790,",
             "{\"place\": 2, \"tied\": true, \"roll_off\": false, \"team\": 1, \"name\": \"Pin Pals\", \"won\": 7, "
             "\"lost\": 5, \"unearned\": 0, \"pct_won\": 58.3, \"average\": 624, \"handicap\": 229, "
             "\"pins_handicap\": 7578, \"pins_scratch\": 5580,",
             "{\"name\": \"Alice\", \"team\": 1, \"average\": 187, \"handicap\": 29, \"games\": 21, \"pins\": 3938}",
             "{\"name\": \"Hal\", \"team\": 2, \"average\": 117, \"handicap\": 92, \"games\": 15, \"pins\": 1763}",
             "{\"name\": \"Lou\", \"team\": 3, \"average\": 143, \"handicap\": 69, \"games\": 6, \"pins\": 858}",
         })
        EXPECT_NE(json.out.find(part), std::string::npos) << part << "\n" << json.out;
    EXPECT_EQ(json.out.find("Sam"), std::string::npos) << "a substitute is no bowler of the league";

    // With --week the standings are those after that week, with nothing counted from later ones:
    // Gutter Gang has 3 won and 1 unearned, again 75.0 percent, where week 3 shows 9, 2 and 1.
    const ProgramRun week1 = run_kegwise(home, "--standings TUE --week 1 --format json");
    ASSERT_EQ(week1.status, 0) << week1.err;
    EXPECT_NE(week1.out.find("\"team\": 3, \"name\": \"Gutter Gang\", \"won\": 3, \"lost\": 0, \"unearned\": 1, "
                             "\"pct_won\": 75.0"),
              std::string::npos)
        << week1.out;
    // Lou is listed before he has bowled. His average is null and not 0, which would read as a
    // real average, while his handicap, games and pins are plain zeros.
    EXPECT_NE(week1.out.find("{\"name\": \"Lou\", \"team\": 3, \"average\": null, \"handicap\": 0, \"games\": 0, \"pins\": 0}"),
              std::string::npos)
        << "a new bowler before his first night";

    // The league is named in small letters here though its file is TUE.league, so the lookup must
    // not depend on case.
    const ProgramRun text = run_kegwise(home, "--standings tue");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_LE(widest_line(text.out), 80u) << text.out;
    // Whole lines with their spacing and line end, so a shifted column fails as well as a wrong
    // figure. The sign after the place marks a tie: "2=" stands on both teams in second place.
    for (const char* line : {
             "Tuesday Mixed: standings after week 3 of 3, 2027-01-19\n",
             " 1  Gutter Gang              9     2      1  75.0  620  232       7641     5508\n",
             " 2= Split Happens            7     5      0  58.3  637  217       7629     5790\n",
             " 2= Pin Pals                 7     5      0  58.3  624  229       7578     5580\n",
             "    Lou                      6    858  143   69\n",
         })
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;
}

TEST(LeagueStandings, HalfPointsRollOffsAndRefusals) {
    League league = season_fixture::make_season();
    // With no points to be won for a team, nobody is ahead and all share first place, which is the
    // one tie that calls for a roll-off.
    league.rules.team_points = {0, 0};
    StandingsSheet all_tied = standings_sheet(league, 3);
    // Points are held in halves, so 5 is two and a half points. The sheet has been ranked by now
    // and is not ranked again, so the row keeps its mark of a tie for first although its points
    // have changed.
    all_tied.teams[0].won = 5;  // 2½
    const std::string text = standings_text(all_tied);
    // The two escaped bytes are the UTF-8 form of the half sign. The star takes the place of the
    // "=" used for lower ties, and the note searched for next explains it; JSON gives the same
    // value as the number 2.5.
    EXPECT_NE(text.find(" 1* Gutter Gang             2\xC2\xBD     0      0"), std::string::npos) << text;
    EXPECT_NE(text.find("* tied for first: a roll-off decides\n"), std::string::npos) << text;
    EXPECT_LE(widest_line(text), 80u);
    EXPECT_NE(standings_json(all_tied).find("\"won\": 2.5,"), std::string::npos);

    TempHome home;
    // A fresh season is made for the file, because the league above has had its team points set to
    // zero.
    home.write("TUE.league", format_league(season_fixture::make_season()));
    const struct {
        const char* args;
        const char* says;
    } refused[] = {
        {"--standings TUE --week 4", "has no week 4"},
        {"--standings WED", "no league WED"},
        {"--standings TUE --format csv", "--standings writes text, json or html"},
        {"--standings TUE --report P", "--standings excludes"},
        {"--standings TUE --bye-minus 5", "go with --league-new"},
    };
    // A refusal needs both a status other than 0 and its own message on the error output, so a
    // command that fails for some other reason does not pass.
    for (const auto& r : refused) {
        const ProgramRun run = run_kegwise(home, r.args);
        EXPECT_NE(run.status, 0) << r.args;
        EXPECT_NE(run.err.find(r.says), std::string::npos) << r.args << ": " << run.err;
    }
}

// The page is whole in itself, drawn at a phone's width and a desktop's,
// and printed with the season's figures.
TEST(LeagueStandings, PageInABrowser) {
    TempHome home;
    TempDir dir("kegwise-standings");
    home.write("TUE.league", format_league(season_fixture::make_season()));
    const std::filesystem::path page = dir / "standings.html";
    ASSERT_EQ(run_kegwise(home, "--standings TUE --format html --output '" + page.string() + "'").status, 0);
    std::ifstream in(page);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The page's own policy forbids every fetch not allowed by name, so it cannot come to lean on
    // anything outside its file.
    EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
    const CommandOutput checked = check_page(page);
    // Status 77 is taken as "could not be checked" and skips the rest; any other status but 0 is a
    // failure.
    if (checked.status == 77) GTEST_SKIP() << checked.out;
    EXPECT_EQ(checked.status, 0) << checked.out;
    if (run_command("command -v chromium >/dev/null 2>&1").status != 0) GTEST_SKIP() << "chromium is not installed";
    // HOME and the profile both lie in the temporary directory, which keeps the browser away from
    // the user's own settings. The timeout ends a browser that hangs, and as root the sandbox has
    // to be off or Chromium will not start.
    const std::string chromium = std::string("HOME='") + dir.dir.string() +
                                 "' timeout 120 chromium --headless --disable-gpu --no-first-run --hide-scrollbars " +
                                 "--user-data-dir='" + (dir / "profile").string() + "' " +
                                 (::geteuid() == 0 ? "--no-sandbox " : "");
    for (const char* width : {"390", "1280"}) {
        const std::filesystem::path png = dir / (std::string(width) + ".png");
        EXPECT_EQ(run_command(chromium + "--window-size=" + width + ",900 --screenshot='" + png.string() + "' 'file://" +
                              page.string() + "' >/dev/null 2>&1").status, 0);
        // Only the picture's existence is checked; what can be read at each width is tested
        // through the text further down.
        EXPECT_TRUE(std::filesystem::exists(png)) << width;
    }
    // The text a reader sees with the page in a frame of a phone's width and
    // a desktop's (innerText leaves out what the style hides): every figure
    // of the standings and the rosters can be read on both.
    const auto seen_at = [&](int width) {
        // The frame's width is what the page's style sees as its window, so one browser can show
        // either layout. The outer page's script copies the frame's text into "out" once it has
        // loaded.
        const std::filesystem::path probe = dir / ("seen" + std::to_string(width) + ".html");
        std::ofstream(probe) << "<!doctype html><html><body><iframe id=\"f\" src=\"file://" << page.string()
                             << "\" style=\"width:" << width << "px;height:900px;border:0\"></iframe><pre id=\"out\"></pre>"
                             << "<script>document.getElementById('f').onload=function(){"
                                "document.getElementById('out').textContent=this.contentDocument.body.innerText;};"
                                "</script></body></html>";
        // Chromium treats files as strangers to each other, so without
        // --allow-file-access-from-files the script could not read into the frame. The virtual
        // time lets the load finish before the DOM is dumped.
        return run_command(chromium + "--allow-file-access-from-files --virtual-time-budget=5000 --dump-dom 'file://" +
                           probe.string() + "' 2>/dev/null")
            .out;
    };
    const std::string phone = seen_at(390), desk = seen_at(1280);
    // Cells of a row come out of innerText with tabs between them. The phone's row goes from the
    // name straight to the average, 620, without the points that the desktop's row has in between.
    for (const char* line : {"Gutter Gang\t620\t232\t5508\t887 / 657\t2583 / 1893", "Alice\t3938\t21\t215\t594",
                             "Lou\t858\t6\t162\t438"})
        EXPECT_NE(phone.find(line), std::string::npos) << line << "\n" << phone;
    for (const char* line : {"Gutter Gang\t9\t2\t1\t75.0\t620\t232\t7641\t5508\t887 / 657\t2583 / 1893",
                             "Alice\t187\t29\t3938\t21\t215\t594"})
        EXPECT_NE(desk.find(line), std::string::npos) << line << "\n" << desk;
    // On a desktop the name is followed by the points won, 9, so the name followed by 620 could
    // only come from the phone's table.
    EXPECT_EQ(desk.find("Gutter Gang\t620"), std::string::npos) << "the phone's table stays hidden on a desktop\n" << desk;
    const std::filesystem::path pdf = dir / "standings.pdf";
    EXPECT_EQ(run_command(chromium + "--no-pdf-header-footer --print-to-pdf='" + pdf.string() + "' 'file://" +
                          page.string() + "' >/dev/null 2>&1").status, 0);
    if (run_command("command -v pdftotext >/dev/null 2>&1").status != 0) GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = run_command("pdftotext -enc UTF-8 '" + pdf.string() + "' -").out;
    // Figures are looked for singly, since the text taken from a PDF need not keep a table's row
    // on one line.
    for (const char* figure : {"Gutter Gang", "7641", "7629", "7578", "58.3", "Lou", "858", "Highlights", "681 Alice",
                               "Week 3: the matches", "2547"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << text;
}

TEST(LeagueStandings, TheByeTargetIsTheLeaguesSetting) {
    League league = season_fixture::make_season();
    EXPECT_EQ(format_league(league).find("BYE_MINUS"), std::string::npos) << "the default is not written";
    league.rules.bye_minus = 0;
    const std::string file = format_league(league);
    // Pins the line's place, straight after ESTABLISH, as well as its value. A setting of 0 must
    // be written, as a reader would otherwise take the default.
    ASSERT_NE(file.find("ESTABLISH\t9\nBYE_MINUS\t0\n"), std::string::npos) << file;
    League back;
    LeagueFileError error;
    ASSERT_TRUE(parse_league(file, back, error)) << error.line << ": " << error.reason;
    EXPECT_EQ(back.rules.bye_minus, 0);
    std::string bad = file;
    // The 11 characters replaced are the key, the tab and the 0, so the line end stays and only
    // the value is wrong. 301 is the first number past the limit.
    bad.replace(bad.find("BYE_MINUS\t0"), 11, "BYE_MINUS\t301");
    EXPECT_FALSE(parse_league(bad, back, error));
    EXPECT_EQ(error.reason, "BYE_MINUS is 0 to 300");

    TempHome home;
    home.write("TUE.league", file);
    // Gutter Gang in week 1 against 600 a game: 4 of the 8 halves earned.
    const ProgramRun json = run_kegwise(home, "--standings TUE --week 1 --format json");
    ASSERT_EQ(json.status, 0) << json.err;
    // The 4 halves earned are 2 points, and the other 2 are unearned, not lost, as a bye has no
    // opponent to win them. Under the default setting the same night gave 3 and 1, so the setting
    // reached the reckoning.
    EXPECT_NE(json.out.find("\"team\": 3, \"name\": \"Gutter Gang\", \"won\": 2, \"lost\": 0, \"unearned\": 2,"),
              std::string::npos)
        << json.out;
}

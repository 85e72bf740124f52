#include <gtest/gtest.h>

#include "exchange/json_read.h"
#include "../program_run.h"

namespace {

// The league night's two teams of four and a third team, so that a team has
// the bye each week, on the handicap 90 % of 220; everyone enters on a book
// average and bowls on it all three weeks (9 games establish the league's).
const char* const kRoster =
    "team,team_name,place,bowler,player,average\n"
    "1,Pin Pals,1,Alice,,187\n"
    "1,Pin Pals,2,Bert,,164\n"
    "1,Pin Pals,3,Cora,,151\n"
    "1,Pin Pals,4,Dan,,128\n"
    "2,Split Happens,1,Eve,,203\n"
    "2,Split Happens,2,Finn,,176\n"
    "2,Split Happens,3,Gus,,142\n"
    "2,Split Happens,4,Hal,,119\n"
    "3,Gutter Gang,1,Ivy,,160\n"
    "3,Gutter Gang,2,Jack,,150\n"
    "3,Gutter Gang,3,Kim,,170\n";

// Three weeks as a secretary types them: week 1 Pin Pals v Split Happens
// (Hal absent), Gutter Gang v the bye with its fourth place vacant; week 2
// Split Happens v Gutter Gang, Sam substituting for Hal on a book of 150
// and Lou, a new bowler, in Gutter Gang's free fourth place, Pin Pals v the
// bye; week 3 Gutter Gang v Pin Pals, Split Happens v the bye. The columns
// in an order of the secretary's own, without team_name.
const char* const kThreeWeeks =
    "week,date,lanes,team,opponent,place,bowler,status,average,g1,g2,g3\n"
    "1,2027-01-05,1-2,1,2,1,Alice,present,,201,178,215\n"
    "1,2027-01-05,1-2,1,2,2,Bert,present,,155,182,149\n"
    "1,2027-01-05,1-2,1,2,3,Cora,present,,160,139,171\n"
    "1,2027-01-05,1-2,1,2,4,Dan,present,,118,142,125\n"
    "1,2027-01-05,1-2,2,1,1,Eve,present,,224,197,189\n"
    "1,2027-01-05,1-2,2,1,2,Finn,present,,168,190,181\n"
    "1,2027-01-05,1-2,2,1,3,Gus,present,,151,133,160\n"
    "1,2027-01-05,1-2,2,1,4,Hal,absent,,,,\n"
    "1,2027-01-05,,3,bye,1,Ivy,present,,170,150,160\n"
    "1,2027-01-05,,3,bye,2,Jack,present,,140,120,150\n"
    "1,2027-01-05,,3,bye,3,Kim,present,,180,150,175\n"
    "1,2027-01-05,,3,bye,4,,vacancy,,,,\n"
    "2,2027-01-12,1-2,2,3,1,Eve,present,,210,190,200\n"
    "2,2027-01-12,1-2,2,3,2,Finn,present,,180,170,175\n"
    "2,2027-01-12,1-2,2,3,3,Gus,present,,150,140,145\n"
    "2,2027-01-12,1-2,2,3,4,Sam,sub,150,140,160,150\n"
    "2,2027-01-12,1-2,3,2,1,Ivy,present,,165,170,155\n"
    "2,2027-01-12,1-2,3,2,2,Jack,present,,150,145,160\n"
    "2,2027-01-12,1-2,3,2,3,Kim,present,,170,180,160\n"
    "2,2027-01-12,1-2,3,2,4,Lou,present,,145,162,131\n"
    "2,2027-01-12,,1,bye,1,Alice,present,,190,180,200\n"
    "2,2027-01-12,,1,bye,2,Bert,present,,160,170,150\n"
    "2,2027-01-12,,1,bye,3,Cora,present,,150,160,140\n"
    "2,2027-01-12,,1,bye,4,Dan,present,,130,120,125\n"
    "3,2027-01-19,1-2,3,1,1,Ivy,present,,170,160,150\n"
    "3,2027-01-19,1-2,3,1,2,Jack,present,,150,160,140\n"
    "3,2027-01-19,1-2,3,1,3,Kim,present,,170,180,160\n"
    "3,2027-01-19,1-2,3,1,4,Lou,present,,140,150,130\n"
    "3,2027-01-19,1-2,1,3,1,Alice,present,,180,170,175\n"
    "3,2027-01-19,1-2,1,3,2,Bert,present,,150,160,140\n"
    "3,2027-01-19,1-2,1,3,3,Cora,present,,140,150,145\n"
    "3,2027-01-19,1-2,1,3,4,Dan,present,,120,130,110\n"
    "3,2027-01-19,,2,bye,1,Eve,present,,200,210,190\n"
    "3,2027-01-19,,2,bye,2,Finn,present,,170,160,180\n"
    "3,2027-01-19,,2,bye,3,Gus,present,,140,150,130\n"
    "3,2027-01-19,,2,bye,4,Hal,present,,110,100,120\n";

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// A league TUE made of kRoster in the home.
void make_tuesday(const TempHome& home) {
    home.write("roster.csv", kRoster);
    const ProgramRun made = run_kegwise(home, "--league-new TUE --roster " + quoted(home / "roster.csv") + " --handicap 220:90");
    ASSERT_EQ(made.status, 0) << made.err;
}

const JsonValue* member(const JsonValue& object, const std::string& key) {
    for (const JsonMember& m : object.members)
        if (m.key == key) return &m.value;
    return nullptr;
}

// An object's members as "key=value" for the keys asked, in that order.
std::string members_text(const JsonValue& object, std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* key : keys) {
        const JsonValue* v = member(object, key);
        out += std::string(out.empty() ? "" : " ") + key + "=" + (v ? v->text : "?");
    }
    return out;
}

}  // namespace

TEST(LeagueSheet, ThreeWeeksImportedGiveTheStandingsWorkedByHand) {
    TempHome home;
    make_tuesday(home);
    home.write("weeks.csv", kThreeWeeks);
    const ProgramRun imported = run_kegwise(home, "--league-import " + quoted(home / "weeks.csv") + " TUE");
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "3 weeks imported into TUE (C:\\TUE.league)\n");
    const ProgramRun sheet = run_kegwise(home, "--standings TUE --format json");
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    JsonValue doc;
    std::string error;
    ASSERT_TRUE(read_json(sheet.out, doc, error)) << error;

    // Handicaps a game, 90 % of (220 − the book), the same all three weeks:
    // Alice 29, Bert 50, Cora 62, Dan 82 (team 223); Eve 15, Finn 39, Gus 70,
    // Hal 90 (214); Ivy 54, Jack 63, Kim 45 and the vacancy's 120 90 (252).
    // Week 1. Pin Pals 634 641 660 + 223 = 857 864 883 (2604) against Split
    // Happens 652 629 639 (Hal's 109 an absentee, 119 − 10) + 214 = 866 843
    // 853 (2562): Pin Pals 3–1. Gutter Gang against the bye, its averages 160
    // 150 170 120 make 600, less 10 a bowler 560 a game and 1680 the series:
    // 610 540 605 (1755) earn 3, game 2 unearned.
    // Week 2. Split Happens with Sam (book 150, handicap 63): 680 660 670 +
    // 187 = 867 847 857 (2571); Gutter Gang with Lou on his night's own 146
    // (438 ÷ 3, handicap 66): 630 657 606 + 228 = 858 885 834 (2577): games 1
    // and 3 to Split Happens, game 2 and the series to Gutter Gang, 2–2. Pin
    // Pals against the bye, target 630 − 40 = 590 (1770): 630 630 615 (1875)
    // earn all 4.
    // Week 3. Gutter Gang 630 650 580 + 228 (Lou on 146 still) = 858 878 808
    // (2544) against Pin Pals 590 610 570 + 223 = 813 833 793 (2439): 4–0.
    // Split Happens against the bye, target 640 − 40 = 600 (1800): 620 620
    // 620 (1860) earn all 4.
    // Points: Gutter Gang 3 + 2 + 4 = 9 won, 2 lost, 1 unearned, 9 ÷ 12 =
    // 75.0 %; Split Happens 1 + 2 + 4 = 7 won, 5 lost; Pin Pals 3 + 4 + 0 = 7
    // won, 5 lost, 58.3 % each. Equal on points, they are placed 2 and 2,
    // Split Happens first on pins with handicap: 2562 + 2571 + 1860 + 3 ×
    // 214 = 7635 against 2604 + 1875 + 2439 + 2 × 223 = 7587 — the bye
    // weeks' pins count with handicap too (1860 + 642, 1875 + 669). Gutter
    // Gang 1755 + 756 + 2577 + 2544 = 7632. Scratch: Pin Pals 1935 + 1875 +
    // 1770 = 5580, Split Happens 1920 + 2010 + 1860 = 5790, Gutter Gang 1755
    // + 1893 + 1860 = 5508.
    const JsonValue* standings = member(doc, "standings");
    ASSERT_TRUE(standings);
    const char* const want_teams[] = {
        "place=1 team=3 won=9 lost=2 unearned=1 pct_won=75.0 pins_handicap=7632 pins_scratch=5508",
        "place=2 team=2 won=7 lost=5 unearned=0 pct_won=58.3 pins_handicap=7635 pins_scratch=5790",
        "place=2 team=1 won=7 lost=5 unearned=0 pct_won=58.3 pins_handicap=7587 pins_scratch=5580",
    };
    ASSERT_EQ(standings->items.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(members_text(standings->items[k], {"place", "team", "won", "lost", "unearned", "pct_won", "pins_handicap",
                                                     "pins_scratch"}),
                  want_teams[k]);

    // After 9 games a bowler stands on the league average, ⌊pins ÷ 9⌋:
    // Alice 594 + 570 + 525 = 1689 → 187, handicap ⌊0.9 × 33⌋ = 29; Bert
    // 486 + 480 + 450 = 1416 → 157 (56); Cora 470 + 450 + 435 = 1355 → 150
    // (63); Dan 385 + 375 + 360 = 1120 → 124 (86); Eve 610 + 600 + 600 = 1810
    // → 201 (17); Finn 539 + 525 + 510 = 1574 → 174 (41); Gus 444 + 435 + 420
    // = 1299 → 144 (68); Ivy 480 + 490 + 480 = 1450 → 161 (53); Jack 410 +
    // 455 + 450 = 1315 → 146 (66); Kim 505 + 510 + 510 = 1525 → 169 (45).
    // Hal bowled 3 games (330), short of 9: his book 119 (90) stands. Lou,
    // no book: 438 + 420 = 858 over 6 → 143 (69). Sam, a substitute, is on
    // no team's roster.
    const JsonValue* bowlers = member(doc, "bowlers");
    ASSERT_TRUE(bowlers);
    const char* const want_bowlers[] = {
        "name=Alice team=1 average=187 handicap=29 games=9 pins=1689",
        "name=Bert team=1 average=157 handicap=56 games=9 pins=1416",
        "name=Cora team=1 average=150 handicap=63 games=9 pins=1355",
        "name=Dan team=1 average=124 handicap=86 games=9 pins=1120",
        "name=Eve team=2 average=201 handicap=17 games=9 pins=1810",
        "name=Finn team=2 average=174 handicap=41 games=9 pins=1574",
        "name=Gus team=2 average=144 handicap=68 games=9 pins=1299",
        "name=Hal team=2 average=119 handicap=90 games=3 pins=330",
        "name=Ivy team=3 average=161 handicap=53 games=9 pins=1450",
        "name=Jack team=3 average=146 handicap=66 games=9 pins=1315",
        "name=Kim team=3 average=169 handicap=45 games=9 pins=1525",
        "name=Lou team=3 average=143 handicap=69 games=6 pins=858",
    };
    ASSERT_EQ(bowlers->items.size(), std::size(want_bowlers));
    for (std::size_t k = 0; k < std::size(want_bowlers); ++k)
        EXPECT_EQ(members_text(bowlers->items[k], {"name", "team", "average", "handicap", "games", "pins"}), want_bowlers[k]);

    // The next season's roster: the same lineups, Lou with them, on these averages.
    const ProgramRun roster = run_kegwise(home, "--league-export TUE --roster");
    ASSERT_EQ(roster.status, 0) << roster.err;
    EXPECT_EQ(roster.out,
              "team,team_name,place,bowler,player,average\r\n"
              "1,Pin Pals,1,Alice,,187\r\n1,Pin Pals,2,Bert,,157\r\n1,Pin Pals,3,Cora,,150\r\n1,Pin Pals,4,Dan,,124\r\n"
              "2,Split Happens,1,Eve,,201\r\n2,Split Happens,2,Finn,,174\r\n2,Split Happens,3,Gus,,144\r\n"
              "2,Split Happens,4,Hal,,119\r\n"
              "3,Gutter Gang,1,Ivy,,161\r\n3,Gutter Gang,2,Jack,,146\r\n3,Gutter Gang,3,Kim,,169\r\n3,Gutter Gang,4,Lou,,143\r\n");
    home.write("next.csv", roster.out);
    const ProgramRun next = run_kegwise(home, "--league-new WED --roster " + quoted(home / "next.csv"));
    EXPECT_EQ(next.status, 0) << next.err;
}

// A league's sheet written and read back into a league made of the same
// roster gives the same league file, byte for byte.
TEST(LeagueSheet, ExportedAndImportedAgainTheLeagueFileIsTheSame) {
    TempHome home;
    make_tuesday(home);
    home.write("weeks.csv", kThreeWeeks);
    ASSERT_EQ(run_kegwise(home, "--league-import " + quoted(home / "weeks.csv") + " TUE").status, 0);
    const std::string league = home.read("TUE.league");
    const ProgramRun out = run_kegwise(home, "--league-export TUE --output " + quoted(home / "out.csv"));
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, "");
    std::filesystem::remove(home / "TUE.league");
    make_tuesday(home);
    const ProgramRun again = run_kegwise(home, "--league-import " + quoted(home / "out.csv") + " TUE");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(home.read("TUE.league"), league);
}

TEST(LeagueSheet, ARefusedSheetNamesItsLinesAndWritesNothing) {
    TempHome home;
    make_tuesday(home);
    const std::string made = home.read("TUE.league");
    std::string bad = kThreeWeeks;
    bad.replace(bad.find("201,178,215"), 11, "301,178,215");            // line 2
    bad.replace(bad.find("2,Bert,present"), 14, "2,Bert,late");          // line 3
    bad.replace(bad.find("1-2,1,3,4,Dan"), 13, "1-2,7,3,4,Dan");        // line 33: team 7
    home.write("bad.csv", bad);
    const ProgramRun r = run_kegwise(home, "--league-import " + quoted(home / "bad.csv") + " TUE");
    EXPECT_EQ(r.status, 1);
    const std::string file = (home / "bad.csv").string();
    for (const std::string& line : {file + " line 2: g1 '301' is not a score (over 300)", file + " line 3: status 'late' is not known",
                                   file + " line 33: team 7 is not in the league", std::string("nothing imported into TUE")})
        EXPECT_NE(r.err.find(line), std::string::npos) << line << " in\n" << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(home.read("TUE.league"), made);
}

// A week given by one team of a match is refused, so that the whole week
// can come in afterwards; a week the season cancels, or one after it, never
// comes in at all.
TEST(LeagueSheet, AHalfMatchOrAWeekTheSeasonHasNotIsRefused) {
    TempHome home;
    home.write("roster.csv", kRoster);
    ASSERT_EQ(run_kegwise(home, "--league-new TUE --roster " + quoted(home / "roster.csv") +
                                    " --handicap 220:90 --weeks 3 --start 2027-01-05")
                  .status,
              0);
    ASSERT_EQ(run_kegwise(home, "--league-week TUE --week 3 --cancel").status, 0);
    const std::string made = home.read("TUE.league");
    const std::string sheet = kThreeWeeks;
    const std::string header = sheet.substr(0, sheet.find('\n') + 1);
    const std::size_t week2 = sheet.find("\n2,") + 1, week3 = sheet.find("\n3,") + 1;
    const std::string split_happens_only = sheet.substr(week2, sheet.find("\n2,2027-01-12,1-2,3,") + 1 - week2);
    const struct {
        const char* what;
        std::string sheet;
        std::string refusal;
    } cases[] = {
        {"one side of the match", header + split_happens_only,
         "line 2: team 2 meets team 3, who has no rows in week 2: give its places (absent where it did not bowl)"},
        {"a cancelled week", header + sheet.substr(week3), "line 2: week 3 is cancelled in the season"},
        {"a week after the season", header + "4,2027-01-26,,,,,,,,,,\n", "line 2: week 4 is after the season's 3 weeks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        home.write("week.csv", c.sheet);
        const ProgramRun r = run_kegwise(home, "--league-import " + quoted(home / "week.csv") + " TUE");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.refusal), std::string::npos) << r.err;
        EXPECT_EQ(home.read("TUE.league"), made);
    }
    home.write("week.csv", sheet.substr(0, week3));  // weeks 1 and 2, whole
    const ProgramRun whole = run_kegwise(home, "--league-import " + quoted(home / "week.csv") + " TUE");
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out, "2 weeks imported into TUE (C:\\TUE.league)\n");
}

TEST(LeagueSheet, BadCommandLinesSayWhichRosterIsWhich) {
    TempHome home;
    const std::pair<const char*, const char*> cases[] = {
        {"--league-export T --roster r.csv", "--league-export LEAGUE --roster writes the next season's roster and reads no FILE ('r.csv')"},
        {"--roster", "--roster without a FILE goes with --league-export"},
        {"--league-new T --roster", "--league-new needs --roster FILE"},
        {"--league-import w.csv", "--league-import needs a FILE and a LEAGUE"},
        {"--league-import w.csv T --roster", "takes no --roster or --output"},
        {"--league-import w.csv T --output o.csv", "takes no --roster or --output"},
        {"--league-export T --format json", "read and write csv, not json"},
        {"--league-export T --games 4", "keep the league's rules"},
        {"--league-export T --recap T", "one league at a time"},
        {"--league-export T --report P", "exclude --report"},
        {"--league-import w.csv T --encoding sjis", "not a league's week sheet"},
    };
    for (const auto& [args, message] : cases) {
        const ProgramRun r = run_kegwise(home, args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
    }
    // --roster before --league-export, and the roster's FILE after --league-new in either order.
    make_tuesday(home);
    EXPECT_EQ(run_kegwise(home, "--roster --league-export TUE").status, 0);
    EXPECT_EQ(run_kegwise(home, "--roster " + quoted(home / "roster.csv") + " --league-new THU").status, 0);
}

/*
 * Tests a league's week sheet, the CSV its weeks are exported to and imported from, and the game
 * notation that the n columns carry. A league built from the season fixture is exported, then
 * imported into a copy that has the roster but no weeks. Leagues are compared as the text of their
 * league file after one pass through its parser, so a difference that the file does not hold does
 * not count. Refusal cases run on copies and compare that text before and after the import. The
 * last tests import sheets written by hand and look at the matches, places and bowlers they make.
 */
#include <gtest/gtest.h>

#include "exchange/league_sheet.h"
#include "exchange/notation.h"
#include "exchange/notation_read.h"
#include "files/league_file.h"
#include "../league/season_fixture.h"

using namespace season_fixture;

namespace {

// The string is built from the count put_notation returns, so the buffer needs no closing zero.
std::string notation_of(const GameRecord& g, int frames) {
    char text[kNotationRoom];
    return std::string(text, put_notation(text, g, frames));
}

// A ball-by-ball game read from its notation.
NightGame balls_game(const char* notation) {
    NightGame g;
    std::string error;
    g.kind = NightGame::Kind::Balls;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns a NightGame. The call fills both the balls and the number
    // of complete frames.
    EXPECT_TRUE(read_notation(notation, g.balls, g.frames, error)) << notation << ": " << error;
    return g;
}

// The season of three weeks with games entered ball by ball (one with a
// split, one not yet in), a lane pair for each match, and a week cancelled.
League season_with_balls() {
    League league = make_season();
    // The lane pair takes the week's number, so the weeks differ in the sheet: pair 1 is exported
    // as lanes 1-2, pair 2 as 3-4. A bye gets no pair here, and its lanes cell is expected empty.
    for (LeagueWeek& w : league.weeks)
        for (LeagueMatch& m : w.matches)
            if (m.team_b != kByeTeam) m.lane_pair = w.number;
    NightPlace* alice = find_place(league.weeks[0], 1, 1);
    alice->games[0] = balls_game("X 7/ 9- \u24662 X X X 8/ 9- XX9");
    // Starts with '-' on purpose: the sheet puts an apostrophe before such a notation, which keeps
    // a spreadsheet from reading it as a formula, and the import has to take it off again. With
    // the game not yet in, its g2 cell stays empty.
    alice->games[1] = balls_game("-5 5/ X 8");  // three frames in, the fourth under way
    // Ten spares, each followed by a 9, make 10 times 19, or 190. This is the place that stands
    // vacant in week 1.
    find_place(league.weeks[2], 3, 4)->games[2] = balls_game("9/ 9/ 9/ 9/ 9/ 9/ 9/ 9/ 9/ 9/9");
    // A cancelled week has no matches and no places. It goes out as a row with just its number and
    // date, without which the import could not bring it back.
    LeagueWeek cancelled;
    cancelled.number = 4;
    cancelled.year = 2027;
    cancelled.month = 1;
    cancelled.day = 26;
    league.weeks.push_back(cancelled);
    return league;
}

// The same league before its weeks, as its roster makes it: Lou, who joins
// in week 2, not on it yet.
League before_the_weeks(League league) {
    league.weeks.clear();
    // Counts on Lou being the last bowler listed for the third team; a fixture that adds someone
    // after Lou would drop the wrong one here. The league came in by value, so the caller's keeps
    // its weeks and its roster.
    league.teams[2].bowlers.pop_back();
    return league;
}

// The league's file as a run reads and writes it again (the places of a
// week in team and place order).
std::string file_of(const League& league) {
    League read;
    LeagueFileError error;
    // Formatting the parsed league, not the one given, puts both sides of a comparison in the same
    // order, whatever order an import or a fixture added the places in.
    EXPECT_TRUE(parse_league(format_league(league), read, error)) << error.line << ": " << error.reason;
    return format_league(read);
}

}  // namespace

TEST(LeagueSheetNotation, ReadAsWrittenAndRefusedWhereNoGameHoldsIt) {
    // Read and written again: whole games, the frames of one under way.
    const struct {
        // Must be in the form put_notation writes, since it is compared with the output as it
        // stands.
        const char* text;
        // Complete frames only. A tenth frame that still waits for a fill ball is not complete, so
        // ten strikes in a row with nothing after them count as 9.
        int frames;
        int score;  // the running score of the frames in
    } games[] = {
        {"X X X X X X X X X XXX", 10, 300},
        {"X 7/ 9- \u24662 X X X 8/ 9- XX9", 10, 192},
        {"-- -- -- -- -- -- -- -- -- --", 10, 0},
        {"9/ 9/ 9/ 9/ 9/ 9/ 9/ 9/ 9/ 9/\u2467", 10, 189},  // a split on the fill ball
        {"X X X X X X X X X X\u24662", 10, 286},
        // Not yet in: the frames complete, and the one under way as far as it goes.
        {"-5 5/ X 8", 3, -1},
        {"X X X X X X X X X X", 9, -1},  // the tenth's strike in, its fill balls to come
        {"X X X X X X X X X 7/", 9, -1},
        {"", 0, -1},
    };
    for (const auto& c : games) {
        GameRecord g;
        // Starts at a value no case expects, so that the empty text, which must give 0, fails if
        // the reader leaves the count unset.
        int frames = -1;
        std::string error;
        ASSERT_TRUE(read_notation(c.text, g, frames, error)) << c.text << ": " << error;
        EXPECT_EQ(frames, c.frames) << c.text;
        // -1 marks a game not yet in, which has no final score to compare.
        if (c.score >= 0) {
            // The scores are running totals indexed by frame number from 1, so entry 10 is the
            // game's score. In the last whole game, nine strikes make 267 and the tenth adds 10 +
            // 7 + 2, which gives 286.
            EXPECT_EQ(g.score[10], c.score) << c.text;
        }
        // The count passed is of complete frames, yet the balls of the frame under way must come
        // out too: "-5 5/ X 8" is written with 3 and still ends in its 8.
        EXPECT_EQ(notation_of(g, frames), c.text);
    }
    // Blanks, lower case and F taken as bowlers write them.
    GameRecord g;
    int frames = 0;
    std::string error;
    // The foul counts as no pins and is written back as '-', so the F is lost here. The sheet
    // import refuses a foul for that reason, as a case further down expects.
    ASSERT_TRUE(read_notation("  x 7/\t9F  x x x x x x xx9 ", g, frames, error)) << error;
    EXPECT_EQ(notation_of(g, frames), "X 7/ 9- X X X X X X XX9");
    // Each text breaks a rule of the game or of its notation: 56 makes 11 pins in a frame, 9-X has
    // a fill ball after an open tenth, a circled 10 calls a strike a split, and in "X 8/ 9 X" a
    // frame follows one not complete.
    for (const char* bad : {"X 7/ 9- X X X X X X X X", "X 8/ 9 X", "7/ 56 X", "/ X", "X- 7/", "\u2469 X", "X X X X X X X X X XXXX",
                            "X X X X X X X X X 9-X", "X 7\u2462 X", "X X X X X X X X X X/", "A"}) {
        EXPECT_FALSE(read_notation(bad, g, frames, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// Export and import must be each other's inverse for whole games, games under way, substitutes,
// vacancies, byes and cancelled weeks.
TEST(LeagueSheetExchange, ExportedAndImportedGiveTheSameLeagueFile) {
    const League league = season_with_balls();
    const std::string sheet = league_sheet_csv(league);
    EXPECT_EQ(sheet.substr(0, sheet.find('\n') + 1),
              "week,date,lanes,team,team_name,opponent,place,bowler,status,average,g1,g2,g3,n1,n2,n3\r\n");
    // Each row is searched for with the line end before it and after it, so a match is a whole row
    // and not a part of a longer one.
    for (const char* row : {"\r\n1,2027-01-05,1-2,1,Pin Pals,2,1,Alice,present,,192,,215,X 7/ 9- \u24662 X X X 8/ 9- XX9,'-5 5/ X 8,\r\n",
                            "\r\n1,2027-01-05,1-2,2,Split Happens,1,4,Hal,absent,,,,,,,\r\n",
                            "\r\n1,2027-01-05,,3,Gutter Gang,bye,4,,vacancy,,,,,,,\r\n",
                            "\r\n2,2027-01-12,3-4,2,Split Happens,3,4,Sam,sub,150,140,160,150,,,\r\n",
                            "\r\n4,2027-01-26,,,,,,,,,,,,,,\r\n"})
        EXPECT_NE(sheet.find(row), std::string::npos) << row << " in\n" << sheet;

    // Lou is not on this roster, so the import has to add the new bowler from the sheet for the
    // files to agree.
    League imported = before_the_weeks(league);
    std::vector<ImportError> errors;
    // gtest evaluates the streamed message only on failure, so errors[0] is not touched after a
    // success, when the list may be empty.
    ASSERT_TRUE(import_league_sheet(sheet, imported, errors)) << errors[0].line << ": " << errors[0].reason;
    EXPECT_EQ(file_of(imported), file_of(league));
}

// Each bad sheet is refused with its line, and the league is left as it was.
TEST(LeagueSheetExchange, BadSheetsAreRefusedWithTheLineNamed) {
    const League base = before_the_weeks(make_season());
    const std::string header = "week,date,team,team_name,opponent,place,bowler,status,average,g1,g2,g3\n";
    const std::string week1 =
        "1,2027-01-05,1,Pin Pals,2,1,Alice,present,,201,178,215\n"
        "1,2027-01-05,2,Split Happens,1,1,Eve,present,,224,197,189\n";
    // A season of 12 weeks, week 3 cancelled.
    League with_season = base;
    with_season.season.weeks = 12;
    with_season.season.year = 2027;
    with_season.season.month = 1;
    with_season.season.day = 5;
    with_season.season.cancelled = {3};
    // Both sides of one match in week n. The date stays the same for any n, as these cases turn on
    // the number alone: 3 is cancelled, 13 and 250 lie after a season of 12, and 201 is too high
    // without a season.
    const auto week_of = [](int n) {
        const std::string w = std::to_string(n) + ",2027-01-05,";
        return w + "1,Pin Pals,2,1,Alice,present,,201,178,215\n" + w + "2,Split Happens,1,1,Eve,present,,224,197,189\n";
    };
    // Gets its week through the import itself, so that the same sheet given again meets a week
    // already there.
    League with_week = base;
    {
        std::vector<ImportError> errors;
        ASSERT_TRUE(import_league_sheet(header + week1, with_week, errors)) << errors[0].reason;
        ASSERT_EQ(with_week.weeks.size(), 1u);
    }
    const struct {
        const char* what;
        // Points at one of the leagues above, which must outlive the table and stay as they are;
        // the loop imports into a copy.
        const League* league;
        std::string sheet;
        int line;
        // A part of the message, enough to tell the check that refused the sheet.
        const char* reason;
    } cases[] = {
        {"a team not in the league", &base, header + week1 + "1,2027-01-05,9,,bye,1,Zed,present,,100,100,100\n", 4,
         "team 9 is not in the league"},
        {"a team by another name", &base, header + "1,2027-01-05,1,Pin Pals,2,1,Alice,present,,201,178,215\n1,2027-01-05,2,Splits,1,1,Eve,present,,1,1,1\n",
         3, "team 2 is Split Happens in the league, not Splits"},
        {"a score over 300", &base, header + "1,2027-01-05,1,Pin Pals,2,1,Alice,present,,201,378,215\n", 2, "g2 '378' is not a score (over 300)"},
        {"a game count not the league's", &base,
         "week,date,team,opponent,place,bowler,status,g1,g2,g3,g4\n1,2027-01-05,1,2,1,Alice,present,1,2,3,4\n", 1,
         "the league bowls 3 games a night: give g1 to g3"},
        {"two games short", &base, "week,date,team,opponent,place,bowler,status,g1\n1,2027-01-05,1,2,1,Alice,present,1\n", 1,
         "the league bowls 3 games a night"},
        {"a week the league has", &with_week, header + week1, 2, "week 1 is in the league already"},
        {"a week twice in the sheet", &base,
         header + week1 + "2,2027-01-12,1,Pin Pals,2,2,Bert,present,,1,2,3\n" + week1, 5, "week 1 twice"},
        {"a bowler twice in a week", &base, header + week1 + "1,2027-01-05,1,Pin Pals,2,2,Alice,present,,1,2,3\n", 4,
         "the bowler Alice twice in week 1"},
        {"a place twice in a week", &base, header + week1 + "1,2027-01-05,1,Pin Pals,2,1,Bert,present,,1,2,3\n", 4,
         "team 1 place 1 twice in week 1"},
        {"a week with two dates", &base, header + week1 + "1,2027-01-06,1,Pin Pals,2,2,Bert,present,,1,2,3\n", 4,
         "week 1 is dated 2027-01-05 on line 2"},
        {"a status not known", &base, header + "1,2027-01-05,1,Pin Pals,2,1,Alice,here,,201,178,215\n", 2, "status 'here' is not known"},
        {"an absent bowler's scores", &base, header + "1,2027-01-05,1,Pin Pals,2,1,Alice,absent,,201,,\n", 2,
         "an absent bowler's scores are the league's"},
        {"another team's bowler", &base, header + week1 + "1,2027-01-05,2,Split Happens,1,2,Bert,present,,1,2,3\n", 4,
         "Bert bowls for team 1 (Pin Pals)"},
        {"a stranger at a place with its bowler", &base, header + week1 + "1,2027-01-05,2,Split Happens,1,2,Zed,present,,1,2,3\n", 4,
         "place 2 is Finn's: a stand-in is status sub"},
        {"a substitute without an average", &base, header + "1,2027-01-05,1,Pin Pals,2,1,Sam,sub,,201,178,215\n", 2,
         "a substitute bowls on an average of their own"},
        {"two opponents", &base, header + week1 + "1,2027-01-05,1,Pin Pals,3,2,Bert,present,,1,2,3\n", 4,
         "team 1 meets another opponent"},
        {"a place beyond the lineup", &base, header + "1,2027-01-05,1,Pin Pals,2,5,Alice,present,,201,178,215\n", 2,
         "place is a lineup place, 1 to 4"},
        {"an unknown column", &base, "week,date,team,opponent,place,bowler,status,g1,g2,g3,score\n", 1, "unknown column 'score'"},
        {"a score the balls do not make", &base,
         "week,date,team,opponent,place,bowler,status,g1,g2,g3,n1,n2,n3\n1,2027-01-05,1,2,1,Alice,present,290,,,X X X X X X X X X XXX,,\n",
         2, "g1 is 290 but the balls make 300"},
        {"balls no game holds", &base,
         "week,date,team,opponent,place,bowler,status,g1,g2,g3,n1,n2,n3\n1,2027-01-05,1,2,1,Alice,present,,,,X 8/ 9 X,,\n", 2,
         "n1 'X 8/ 9 X': a frame after one not complete"},
        {"a row longer than any", &base, header + "1,2027-01-05,1," + std::string(3000, 'P') + ",2,1,Alice,present,,1,2,3\n", 2,
         "a row longer than any row of a week sheet"},
        {"not text", &base, header + "1,2027-01-05,1,Pin Pals,2,1,Al\xff\xff\xff,present,,1,2,3\n", 2, "not UTF-8 or Shift-JIS"},
        {"no rows", &base, header, 1, "no rows after the header row"},
        {"one side of a match left out", &base, header + "1,2027-01-05,1,Pin Pals,2,1,Alice,present,,201,178,215\n", 2,
         "team 1 meets team 2, who has no rows in week 1"},
        {"a cancelled week", &with_season, header + week_of(3), 2, "week 3 is cancelled in the season"},
        {"a cancelled week nobody bowls", &with_season, header + "3,2027-01-19,,,,,,,,,,\n", 2,
         "week 3 is cancelled in the season"},
        {"a week after the season", &with_season, header + week_of(13), 2, "week 13 is after the season's 12 weeks"},
        {"a week past the most a season has", &with_season, header + week_of(250), 2, "week 250 is after the season's 12 weeks"},
        {"a week past the most without a season", &base, header + week_of(201), 2,
         "week 201: a league without a season has weeks 1 to 200"},
        {"a foul", &base,
         "week,date,team,opponent,place,bowler,status,g1,g2,g3,n1,n2,n3\n"
         "1,2027-01-05,1,2,1,Alice,present,,,,X 7/ 9F X X X X X X XX9,,\n"
         "1,2027-01-05,2,1,1,Eve,present,,,,x x x x x x x x x f9,,\n",
         3, "n1 'x x x x x x x x x f9': a foul can't be kept in the league: give the pins as 0 or -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        League league = *c.league;
        const std::string before = file_of(league);
        std::vector<ImportError> errors;
        EXPECT_FALSE(import_league_sheet(c.sheet, league, errors));
        ASSERT_FALSE(errors.empty());
        bool named = false;
        // Line and reason must stand in the same error, but it need not be the first: a sheet cut
        // down to one fault may earn others, such as a match with one side left out.
        for (const ImportError& e : errors) named = named || (e.line == c.line && e.reason.find(c.reason) != std::string::npos);
        EXPECT_TRUE(named) << "first: line " << errors[0].line << ": " << errors[0].reason;
        // All or nothing: good rows ahead of the bad one, as in the cases that start with week1,
        // must not stay in the league.
        EXPECT_EQ(file_of(league), before);
    }
}

// A team that did not bowl is written with its places absent: the match is
// taken, and no place of it is made up as present.
TEST(LeagueSheetExchange, ASideThatDidNotBowlIsWrittenAbsent) {
    League league = before_the_weeks(make_season());
    std::string sheet = "week,date,team,opponent,place,bowler,status,g1,g2,g3\n"
                        "1,2027-01-05,1,2,1,Alice,present,201,178,215\n";
    // In lineup order, so that place p is entry p - 1. A name at another bowler's place would be
    // refused.
    const char* const split_happens[] = {"Eve", "Finn", "Gus", "Hal"};
    // The score cells stay empty, because a score given for an absent bowler is refused.
    for (int p = 1; p <= 4; ++p)
        sheet += "1,2027-01-05,2,1," + std::to_string(p) + "," + split_happens[p - 1] + ",absent,,,\n";
    std::vector<ImportError> errors;
    ASSERT_TRUE(import_league_sheet(sheet, league, errors)) << errors[0].line << ": " << errors[0].reason;
    ASSERT_EQ(league.weeks.size(), 1u);
    for (int p = 1; p <= 4; ++p) {
        const NightPlace* place = find_place(league.weeks[0], 2, p);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->status, PlaceStatus::Absent) << p;
    }
}

// Covers what the import works out for itself when the sheet leaves it out: opponents, new bowlers
// and the remaining places.
TEST(LeagueSheetExchange, NewBowlersMatchesByLanesAndAShiftJisSheet) {
    League league = before_the_weeks(make_season());
    // No opponent column: the teams on the same lanes meet, a team on none
    // has the bye. Lou is new and joins Gutter Gang's free fourth place; a
    // spreadsheet saved the sheet in Shift-JIS, with a name in Japanese.
    const std::string sheet =
        "week,date,lanes,team,place,bowler,status,average,g1,g2,g3\r\n"
        "2,2027/01/12,3-4,2,1,Eve,present,,210,190,200\r\n"
        "2,2027/01/12,3-4,3,4,Lou,present,140,145,162,131\r\n"
        "2,2027/01/12,,1,4,\x8e\x52\x93\x63,sub,150,130,120,125\r\n";
    std::vector<ImportError> errors;
    ASSERT_TRUE(import_league_sheet(sheet, league, errors)) << errors[0].line << ": " << errors[0].reason;
    ASSERT_EQ(league.weeks.size(), 1u);
    const LeagueWeek& w = league.weeks[0];
    // The two teams on lanes 3-4 make one match and team 1, without lanes, makes the other.
    ASSERT_EQ(w.matches.size(), 2u);
    EXPECT_EQ(w.matches[0].team_a, 2);
    EXPECT_EQ(w.matches[0].team_b, 3);
    // Lanes 3-4 are the second pair, the reverse of the export's numbering.
    EXPECT_EQ(w.matches[0].lane_pair, 2);
    EXPECT_EQ(w.matches[1].team_a, 1);
    EXPECT_EQ(w.matches[1].team_b, kByeTeam);
    const LeagueBowler* lou = find_bowler(league.teams[2], "Lou");
    ASSERT_TRUE(lou);
    EXPECT_EQ(lou->place, 4);
    // The average given for a new bowler is kept as the book average.
    EXPECT_EQ(lou->book, 140);
    // The substitute takes the place in the lineup bowler's stead, and the four Shift-JIS bytes of
    // the name are kept as UTF-8.
    EXPECT_EQ(find_place(w, 1, 4)->bowler, "\u5c71\u7530");
    // The places the sheet leaves out are the lineups', present, no game in yet.
    EXPECT_EQ(find_place(w, 2, 2)->bowler, "Finn");
    EXPECT_EQ(find_place(w, 2, 2)->games[0].kind, NightGame::Kind::None);
    // Three teams of four places make 12: three come from the rows and nine are filled in, those
    // of the team with the bye among them.
    EXPECT_EQ(w.places.size(), 12u);
}

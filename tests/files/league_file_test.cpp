/*
 * Checks that a league survives being written as text and read back, that damaged text is refused
 * with its line and a reason, and that a save on disk merges with what another program wrote.
 * Leagues come mostly from the shared fixture, go through format_league and parse_league, and are
 * compared by formatting them again rather than field by field. The refusal cases are largely made
 * from one good text by substitution, so they depend on the fixture's exact names, scores and
 * dates. The disk tests work in a temporary home that holds the files of drive C:, and the merge
 * test follows a fixed order: read and keep the stamp, change, save.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "files/league_file.h"
#include "../league/league_fixture.h"
#include "../temp_home.h"
#include "../test_files.h"

namespace {

// The fixture's night with Alice's first game ball by ball and half of a
// fourth game's worth of balls in her second (the rest typed as scores).
League night_with_balls() {
    League league = league_fixture::make_night();
    NightPlace* alice = find_place(league.weeks[0], 1, 1);
    NightGame& g = alice->games[0];
    // Starting from an empty game drops the score the fixture typed for it, so nothing but the
    // balls can give a result.
    g = NightGame{};
    g.kind = NightGame::Kind::Balls;
    // Twelve entries for ten frames: a strike in the tenth earns two more balls, which sit in
    // entries 11 and 12. With every one a strike the game must come to 300.
    for (int e = 1; e <= 12; ++e) g.balls.ball[e] = BallPair{10, 0};
    g.frames = 10;
    g.posted = true;
    NightGame& h = alice->games[1];
    h = NightGame{};
    h.kind = NightGame::Kind::Balls;
    // Frame 1 is a 7 and a 2 on a split, written as s7:2. Frame 2 has its 9 but no second ball, so
    // frames stays at 1 and the score so far is 7 + 2 = 9.
    h.balls.ball[1] = BallPair{7, 2};
    h.balls.split[1] = 1;
    h.balls.ball[2] = BallPair{9, 0};
    h.frames = 1;  // the second frame's first ball is in
    return league;
}

// Replaces the first occurrence and no other, so `from` must be long enough to hit the intended
// line first. If the fixture no longer holds `from`, the expectation here fails and names it, and
// the text comes back unchanged.
std::string text_with(const std::string& text, const std::string& from, const std::string& to) {
    std::string t = text;
    const std::size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
}

// Lines count from 1: the newlines before the first match, plus one. Text that is not found gives
// -1, which no reported line should equal, so a mistyped search fails its case.
int line_of(const std::string& text, const std::string& what) {
    const std::size_t at = text.find(what);
    if (at == std::string::npos) return -1;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

}  // namespace

TEST(LeagueFile, WrittenAndReadBackTheSame) {
    const League league = night_with_balls();
    const std::string text = format_league(league);
    // The fields after BALLS are team, place, game, finished frames and POSTED or a dash, then the
    // balls of each entry as first:second.
    EXPECT_NE(text.find("BALLS\t1\t1\t1\t10\tPOSTED\t10:0 10:0"), std::string::npos);
    EXPECT_NE(text.find("BALLS\t1\t1\t2\t1\t-\ts7:2 9:0 0:0"), std::string::npos);
    EXPECT_NE(text.find("PLACE\t2\t4\tABSENT\tHal\n"), std::string::npos);
    League back;
    LeagueFileError error;
    ASSERT_TRUE(parse_league(text, back, error)) << error.line << ": " << error.reason;
    // Equal text means every field the format writes came back. Values worked out from the balls
    // are not covered by it, hence the separate checks of the scores below.
    EXPECT_EQ(format_league(back), text);
    EXPECT_EQ(back.weeks[0].places[0].games[0].balls.score[10], 300) << "the balls are scored as read";
    EXPECT_EQ(game_score_so_far(back.weeks[0].places[0].games[1]), 9);
    // CR LF line ends, as the DOS stream writes them, read the same.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // `back` still holds the league of the first parse. The text can match again only if parsing
    // replaces what was there instead of adding to it.
    ASSERT_TRUE(parse_league(crlf, back, error)) << error.line << ": " << error.reason;
    EXPECT_EQ(format_league(back), text);
}

TEST(LeagueFile, SeasonAndLanePairsReadBackTheSame) {
    League league = league_fixture::make_night();
    // Kept for the end of the test, where the league without its season and lane pair must give
    // this same text.
    const std::string before = format_league(league);
    EXPECT_EQ(before.find("SEASON"), std::string::npos) << "no season, no season lines";
    league.weeks[0].matches[0].lane_pair = 3;
    league.season.weeks = 16;
    league.season.year = 2027;
    league.season.month = 1;
    league.season.day = 5;
    // The lists have to keep the reader's rules: weeks ascending and within the 16 of the season,
    // and a cancelled week neither moved nor a position round. Here 3 and 9 are cancelled, 4 and
    // 12 moved, 15 and 16 position rounds, so no week is in two lists.
    league.season.cancelled = {3, 9};
    league.season.moved = {{4, 2027, 1, 28}, {12, 2027, 4, 1}};
    league.season.position = {15, 16};
    const std::string text = format_league(league);
    // The season lines must stand after the settings and before the first TEAM, because the reader
    // refuses them once the teams have begun. The gap of seven days is the default and is left out
    // of the SEASON line.
    EXPECT_NE(text.find("ESTABLISH\t9\nSEASON\t16\t2027-01-05\nCANCEL\t3\nCANCEL\t9\nMOVE\t4\t2027-01-28\n"
                        "MOVE\t12\t2027-04-01\nPOSITION\t15\nPOSITION\t16\nTEAM\t1\t"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("MATCH\t1\t2\t3\n"), std::string::npos);
    League back;
    LeagueFileError error;
    ASSERT_TRUE(parse_league(text, back, error)) << error.line << ": " << error.reason;
    EXPECT_EQ(format_league(back), text);
    EXPECT_EQ(back.weeks[0].matches[0].lane_pair, 3);
    // The SEASON line just read had no third field, so this 7 is the default and not a value from
    // the text.
    EXPECT_EQ(back.season.gap_days, 7);
    ASSERT_EQ(back.season.moved.size(), 2u);
    EXPECT_EQ(back.season.moved[1].week, 12);
    EXPECT_EQ(back.season.moved[1].day, 1);
    // Another gap is written as a third field; the lane pair and the season
    // gone, the file is the one before.
    league.season.gap_days = 14;
    EXPECT_NE(format_league(league).find("SEASON\t16\t2027-01-05\t14\n"), std::string::npos);
    ASSERT_TRUE(parse_league(format_league(league), back, error)) << error.line << ": " << error.reason;
    EXPECT_EQ(back.season.gap_days, 14);
    league.season = LeagueSeason{};
    league.weeks[0].matches[0].lane_pair = 0;
    EXPECT_EQ(format_league(league), before);
}

TEST(LeagueFile, SettingsLeftOutTakeTheirDefaults) {
    // The smallest kind of league: no settings, no weeks, and team numbers with a hole in them.
    // Teams are stored in file order, so team 3 is at index 1; code must look at `number` and not
    // take the index for it.
    const std::string text =
        "KEGWISE LEAGUE 1\nNAME\tx\nTEAM\t1\ta\nBOWLER\t1\t1\tAnn\t\t150\t0\t0\nTEAM\t3\tb\nEND\n";
    League league;
    LeagueFileError error;
    ASSERT_TRUE(parse_league(text, league, error)) << error.line << ": " << error.reason;
    // The number of games is compared with a fresh LeagueRules, while the other values are spelled
    // out. Changing one of those defaults changes what existing files without that setting mean,
    // and fails here.
    const LeagueRules defaults;
    EXPECT_FALSE(league.rules.handicap.on);
    EXPECT_EQ(league.rules.games, defaults.games);
    EXPECT_EQ(league.rules.absent_minus, 10);
    EXPECT_EQ(league.rules.vacancy_score, 120);
    EXPECT_EQ(league.rules.establish, 9);
    EXPECT_EQ(league.rules.ties, TieRule::Split);
    EXPECT_FALSE(league.rules.match_points);
    EXPECT_EQ(league.teams[0].bowlers[0].book, 150);
    EXPECT_EQ(league.teams[1].number, 3);
}

TEST(LeagueFile, BadFilesRefusedNamingTheLine) {
    const std::string good = format_league(night_with_balls());
    std::string thousand_teams;
    {
        std::string teams;
        // Numbering starts at 3 because the fixture has teams 1 and 2. The refusal is expected at
        // team 41, the first past the limit of 40, and not after all thousand have been taken in.
        for (int t = 3; t <= 1002; ++t) teams += "TEAM\t" + std::to_string(t) + "\tT\n";
        thousand_teams = text_with(good, "WEEK\t", teams + "WEEK\t");
    }
    // The base of the season cases: ten weeks with week 3 cancelled, while the fixture's own night
    // is week 1. That is why cancelling week 1 instead, or renumbering the night to 11, puts the
    // season and the bowled weeks at odds.
    const std::string season = text_with(good, "ESTABLISH\t9\n", "ESTABLISH\t9\nSEASON\t10\t2027-01-05\nCANCEL\t3\n");
    // Where a substitution makes a line that resembles an earlier one, `at` carries extra text to
    // pick the right one. In "a game twice" game 3 is renumbered to 2, so two lines begin SCORE 2
    // 1 2, and the 189 singles out the second, which is the one refused.
    const struct {
        const char* what;
        // A std::string and not a C string, since the NUL case needs its length kept: a C string
        // would end at the NUL and test a file cut short instead.
        std::string text;
        int line;         // 0: the line of `at`; -1: the last line
        std::string at;   // text on the refused line
        // A part of the expected reason, enough to show that the refusal came from the intended
        // rule and not from another one the same change happens to break.
        const char* reason;
    } cases[] = {
        {"not a league file", "KEGWISE LEAVES 1\n", 1, "", "not a league file"},
        {"empty", "", 1, "", "an empty file"},
        {"cut short", good.substr(0, good.find("SCORE\t2\t3")), -1, "", "ends before its END line"},
        {"cut in a line", good.substr(0, good.find("SCORE\t2\t3") + 7), -1, "", "SCORE takes"},
        {"an unknown key", text_with(good, "TIES\t", "TIE\t"), 0, "TIE\t", "unknown line \"TIE\""},
        {"a setting twice", text_with(good, "ESTABLISH\t9\n", "ESTABLISH\t9\nTIES\tNONE\n"), 0, "TIES\tNONE", "set twice"},
        {"a bowler in two teams", text_with(good, "\tEve\t", "\tAlice\t"), 0, "\tAlice\t\t\t12\t2443", "in the league twice"},
        {"a player in two places", text_with(text_with(good, "\tEve\t\t", "\tEve\tP1\t"), "\tAlice\t\t", "\tAlice\tP1\t"),
         0, "\tEve\tP1", "bowls twice"},
        {"a lower-case player", text_with(good, "\tEve\t\t", "\tEve\tp1\t"), 0, "\tEve\tp1", "bad player name"},
        {"1000 teams", thousand_teams, 0, "TEAM\t41\t", "number is 1 to 40"},
        {"a place past the team size", text_with(good, "BOWLER\t1\t4", "BOWLER\t1\t5"), 0, "BOWLER\t1\t5", "place is 1 to"},
        {"a handicap over 100 percent", text_with(good, "220:90", "220:190"), 0, "HANDICAP\t", "HANDICAP is"},
        {"a score over 300", text_with(good, "SCORE\t2\t1\t1\t224", "SCORE\t2\t1\t1\t324"), 0, "\t324", "0 to 300"},
        {"a game past GAMES", text_with(good, "SCORE\t2\t1\t3", "SCORE\t2\t1\t4"), 0, "SCORE\t2\t1\t4", "GAMES (3)"},
        {"a game twice", text_with(good, "SCORE\t2\t1\t3", "SCORE\t2\t1\t2"), 0, "SCORE\t2\t1\t2\t189", "twice"},
        {"eleven pins in a frame", text_with(good, "s7:2 9:0", "s7:4 9:0"), 0, "s7:4", "balls no game"},
        {"a ball after the frame entered", text_with(good, "s7:2 9:0 0:0", "s7:2 9:0 3:0"), 0, "s7:2", "balls no game"},
        {"a split strike", text_with(good, "10:0 10:0", "s10:0 10:0"), 0, "s10:0", "balls no game"},
        {"posted half way", text_with(good, "\t1\t-\ts7:2", "\t1\tPOSTED\ts7:2"), 0, "POSTED\ts7", "posted before"},
        {"a game of the absent bowler", text_with(good, "PLACE\t2\t4\tABSENT\tHal\n", "PLACE\t2\t4\tABSENT\tHal\nSCORE\t2\t4\t1\t100\n"),
         0, "SCORE\t2\t4", "absent bowler"},
        {"an absentee of another team", text_with(good, "ABSENT\tHal", "ABSENT\tAlice"), 0, "ABSENT\tAlice", "no bowler Alice in team 2"},
        {"a team in two matches", text_with(good, "MATCH\t1\t2\n", "MATCH\t1\t2\nMATCH\t2\t1\n"), 0, "MATCH\t2\t1", "two matches"},
        {"text after END", good + "TEAM\t9\tx\n", 0, "TEAM\t9\tx", "after END"},
        {"a setting after the teams", text_with(good, "END\n", "GAMES\t3\nEND\n"), 0, "GAMES\t3\nEND", "after the teams"},
        {"a long line", text_with(good, "NAME\tTuesday Mixed", "NAME\t" + std::string(600, 'x')), 2, "", "longer than 512"},
        {"a NUL byte", text_with(good, "Tuesday", std::string("Tue\0day", 7)), 2, "", "control character"},
        {"a bad date", text_with(good, "2027-01-05", "2027-02-30"), 0, "WEEK", "YYYY-MM-DD"},
        {"a season before its SEASON line", text_with(good, "ESTABLISH\t9\n", "ESTABLISH\t9\nPOSITION\t2\n"), 0, "POSITION",
         "before the SEASON line"},
        {"a season of no weeks", text_with(season, "SEASON\t10", "SEASON\t0"), 0, "SEASON", "1 to 200 weeks"},
        {"a season of 201 weeks", text_with(season, "SEASON\t10", "SEASON\t201"), 0, "SEASON", "1 to 200 weeks"},
        {"a season's bad date", text_with(season, "2027-01-05\nCANCEL", "2027-13-05\nCANCEL"), 0, "SEASON", "YYYY-MM-DD"},
        {"no days between weeks", text_with(season, "2027-01-05\nCANCEL", "2027-01-05\t0\nCANCEL"), 0, "SEASON", "1 to 99"},
        {"a season past 2099", text_with(season, "SEASON\t10\t2027", "SEASON\t200\t2097"), 0, "SEASON", "after 2099"},
        {"a season twice", text_with(season, "CANCEL\t3\n", "CANCEL\t3\nSEASON\t4\t2027-01-05\n"), 0, "SEASON\t4", "set twice"},
        {"a week past the season", text_with(season, "CANCEL\t3", "CANCEL\t11"), 0, "CANCEL", "outside the season (1 to 10)"},
        {"a week cancelled twice", text_with(season, "CANCEL\t3\n", "CANCEL\t3\nCANCEL\t3\n"), 0, "CANCEL\t3\nTEAM",
         "not in ascending order"},
        {"a cancelled position round", text_with(season, "CANCEL\t3\n", "CANCEL\t3\nPOSITION\t3\n"), 0, "POSITION",
         "neither moved nor a position round"},
        {"a cancelled week moved", text_with(season, "CANCEL\t3\n", "CANCEL\t3\nMOVE\t3\t2027-02-01\n"), 0, "MOVE",
         "neither moved nor"},
        {"a move without a date", text_with(season, "CANCEL\t3\n", "MOVE\t4\n"), 0, "MOVE", "MOVE takes a week and its date"},
        {"a season line after the teams", text_with(season, "END\n", "POSITION\t4\nEND\n"), 0, "POSITION\t4\nEND",
         "after the teams"},
        {"a week the season cancels", text_with(season, "CANCEL\t3", "CANCEL\t1"), 0, "WEEK", "a week the season cancels"},
        {"a week after the season", text_with(season, "WEEK\t1\t", "WEEK\t11\t"), 0, "WEEK", "after the season's 10 weeks"},
        {"week 201 without a season", text_with(good, "WEEK\t1\t", "WEEK\t201\t"), 0, "WEEK", "1 to 200"},
        {"a lane pair for the bye", text_with(good, "MATCH\t1\t2\n", "MATCH\t1\tBYE\t1\n"), 0, "MATCH\t1\tBYE", "bye has no lane pair"},
        {"lane pair 0", text_with(good, "MATCH\t1\t2\n", "MATCH\t1\t2\t0\n"), 0, "MATCH\t1\t2\t0", "lane pair is 1 to 99"},
        {"a name Shift-JIS lacks", text_with(good, "Pin Pals", "Pin \xF0\x9F\x8E\xB3"), 0, "TEAM\t1", "bad team name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case, so neither a half-read league nor an old error line can carry over
        // into the next.
        League league;
        LeagueFileError error;
        EXPECT_FALSE(parse_league(c.text, league, error));
        // For text ending in a newline this is the line after it, where END was still expected:
        // two complete lines give 3. For text cut inside a line it is that unfinished line.
        const int last = 1 + static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n'));
        const int want = c.line > 0 ? c.line : c.line < 0 ? last : line_of(c.text, c.at);
        EXPECT_EQ(error.line, want);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    }
}

TEST(LeagueFile, OnDiskUnderTheOneLock) {
    TempHome home;
    const League league = night_with_balls();
    const std::string path = league_file_path("TUESDAY");
    EXPECT_EQ(path, "C:\\TUESDAY.league");
    std::string failure;
    ASSERT_TRUE(write_league_file(path.c_str(), league, failure)) << failure;
    const std::string disk = read_file(home / "TUESDAY.league");
    // The 18 bytes are the 16 of the heading and its CR LF. The comparison is made on the host's
    // bytes, because reading back through the league reader accepts either line end and would not
    // show the difference.
    EXPECT_EQ(disk.substr(0, 18), "KEGWISE LEAGUE 1\r\n") << "a DOS text file, as the data directory's others";
    League back;
    LeagueFileError error;
    ASSERT_EQ(read_league_file(path.c_str(), back, error), LeagueRead::Loaded) << error.line << ": " << error.reason;
    EXPECT_EQ(format_league(back), format_league(league));
    EXPECT_EQ(read_league_file("C:\\NONE.league", back, error), LeagueRead::Missing);
    home.write("BAD.league", disk.substr(0, disk.size() / 2));
    EXPECT_EQ(read_league_file("C:\\BAD.league", back, error), LeagueRead::Refused);
    EXPECT_GT(error.line, 1);
}

// A session's change to a league another program saved meanwhile goes into
// the league as that program left it; a league file left refused is never
// written over.
TEST(LeagueFile, ChangeAppliedToWhatAnotherProgramSaved) {
    TempHome home;
    const std::string path = league_file_path("TUE");
    std::string failure;
    ASSERT_TRUE(write_league_file(path.c_str(), league_fixture::make_night(), failure)) << failure;
    League mine;
    LeagueFileError error;
    // Records the file as this session read it. The save compares it with the disk to decide
    // whether a merge is needed, so it has to come from the same read as `mine`.
    DosFileStamp known;
    ASSERT_EQ(read_league_file(path.c_str(), mine, error, &known), LeagueRead::Loaded);

    // The other program adds a week.
    League theirs = mine;
    LeagueWeek second = theirs.weeks[0];
    second.number = 2;
    theirs.weeks.push_back(second);
    ASSERT_TRUE(write_league_file(path.c_str(), theirs, failure));

    // This session changes week 1's first game for Alice.
    find_place(mine.weeks[0], 1, 1)->games[0].score = 250;
    int applied = 0;
    // Receives this session's league and the one just read from disk, and carries over Alice's
    // place alone. Copying the whole league would throw away the week the other program added. The
    // counter shows whether a merge took place.
    const auto apply = [&applied](const League& m, League& disk) {
        ++applied;
        *find_place(disk.weeks[0], 1, 1) = *find_place(m.weeks[0], 1, 1);
    };
    ASSERT_TRUE(save_league_change(path.c_str(), mine, known, apply, failure)) << failure;
    EXPECT_EQ(applied, 1);
    // A successful save also brings the merged league back into `mine`; the session goes on from
    // what is now on disk.
    ASSERT_EQ(mine.weeks.size(), 2u) << "the other program's week is kept";
    EXPECT_EQ(find_place(mine.weeks[0], 1, 1)->games[0].score, 250);
    League back;
    ASSERT_EQ(read_league_file(path.c_str(), back, error), LeagueRead::Loaded);
    EXPECT_EQ(format_league(back), format_league(mine));
    // Nothing changed on disk since: written as it is, no merge.
    find_place(mine.weeks[0], 1, 2)->games[0].score = 200;
    ASSERT_TRUE(save_league_change(path.c_str(), mine, known, apply, failure));
    // Still 1, which shows that the first save renewed `known` for the file it wrote. With the old
    // stamp, the session's own save would look like another program's.
    EXPECT_EQ(applied, 1);

    // The other program sets a season that cancels week 2, which this
    // session bowls: the two do not go together, and nothing is written.
    League cancelling = back;
    // Week 2 has to go before the season cancels it, since a file holding both is refused on
    // reading and the merge would never be reached.
    cancelling.weeks.pop_back();
    cancelling.season.weeks = 3;
    cancelling.season.year = 2027;
    cancelling.season.month = 1;
    cancelling.season.day = 5;
    cancelling.season.cancelled = {2};
    ASSERT_TRUE(write_league_file(path.c_str(), cancelling, failure)) << failure;
    const std::string cancelled = home.read("TUE.league");
    // Adds week 2 to a league whose season cancels it. Each side is sound alone, and the conflict
    // appears only in the merged league, so that is what has to be checked before writing.
    const auto bowl_week_2 = [](const League& m, League& disk) { disk.weeks.push_back(m.weeks[1]); };
    // A refused save must leave the session's league as it was, so the user's changes are still
    // there to save later.
    const League before = mine;
    EXPECT_FALSE(save_league_change(path.c_str(), mine, known, bowl_week_2, failure));
    EXPECT_NE(failure.find("a week the season cancels"), std::string::npos) << failure;
    EXPECT_EQ(home.read("TUE.league"), cancelled);
    EXPECT_EQ(format_league(mine), format_league(before));

    home.write("TUE.league", "KEGWISE LEAGUE 1\nNAME\tx\n");  // cut short by another program
    EXPECT_FALSE(save_league_change(path.c_str(), mine, known, apply, failure));
    EXPECT_NE(failure.find("line 3"), std::string::npos) << failure;
    EXPECT_EQ(home.read("TUE.league"), "KEGWISE LEAGUE 1\nNAME\tx\n");
}

// The listing of the data directory's leagues: every spelling of the ending,
// one league for names that differ only in case, a name in Japanese in
// either host form; no directory, FIFO, other ending or name a league
// cannot have.
TEST(LeagueFile, TheDataDirectoryListsItsLeagues) {
    TempHome home;
    // Two spellings of TUE must give one entry. The names to be left out have another ending, a
    // space, no base name, or nine characters, one more than a DOS name holds.
    for (const char* name : {"tue.league", "TUE.league", "Mon.LEAGUE", "\xE6\x9C\x88\xE6\x9B\x9C.league", "x.leagues",
                             "a b.league", "NINECHARS.league", ".league", "MON.kwz"})
        home.write(name, "");
    home.write("\x89\xce.league", "");  // Shift-JIS bytes as an old disk's copy names them
    std::filesystem::create_directory(home / "DIR.league");
    // Opening a FIFO to read waits until something writes to it, so a listing that opened this one
    // would hang instead of failing.
    ASSERT_EQ(::mkfifo((home / "PIPE.league").c_str(), 0600), 0);
    // Starts as true so that the later check proves the call cleared it.
    bool more = true;
    // Names come back in upper case, in Shift-JIS and in byte order. The UTF-8 host name is
    // converted to four bytes, while the one already in Shift-JIS is returned unchanged.
    EXPECT_EQ(league_file_names(&more),
              (std::vector<std::string>{"MON", "TUE", "\x89\xce", "\x8c\x8e\x97\x6a"}));
    EXPECT_FALSE(more);
    // With the four leagues already there, this goes past the limit by four. The list must stop at
    // the limit and say through `more` that it is not complete.
    for (int k = 0; k < static_cast<int>(kMaxListedLeagues); ++k) home.write("L" + std::to_string(k) + ".league", "");
    EXPECT_EQ(league_file_names(&more).size(), kMaxListedLeagues);
    EXPECT_TRUE(more);
}

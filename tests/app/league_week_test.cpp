// --league-week: a week of the season cancelled, moved, made a position
// round or restored, from the command line, and refused for a week bowled.
#include <gtest/gtest.h>

#include "files/league_file.h"
#include "../program_run.h"

namespace {

// Each test builds its own, so no test sees another's changes: a temporary home holding league
// SEA, with three one-bowler teams and eight weeks from 2027-01-05. The league is made by the
// program itself, and a failure there is reported by EXPECT without stopping the test.
struct SeasonHome {
    TempHome home;
    SeasonHome() {
        home.write("roster.csv",
                   "team,team_name,place,bowler,player,average\n1,A,1,Ann,,150\n2,B,1,Ben,,150\n3,C,1,Cal,,150\n");
        // Makes the home, as drive C:, the data directory, which is why SEA.league can be read
        // straight from it.
        home.write("KWZ.cfg", "DATADIR\tC:\\\r\n");
        EXPECT_EQ(run_kegwise(home, "--league-new SEA --weeks 8 --start 2027-01-05 --roster '" + (home / "roster.csv").string() + "'")
                      .status,
                  0);
    }
    // Parses the file afresh on each call, so the result shows what the last command left on disk.
    // A League taken earlier does not follow later commands.
    League league() {
        League l;
        LeagueFileError error;
        EXPECT_TRUE(parse_league(home.read("SEA.league"), l, error)) << error.line << ": " << error.reason;
        return l;
    }
};

}  // namespace

TEST(LeagueWeek, ChangesSavedAndSaid) {
    SeasonHome h;
    // The order matters, as every step works on the file the one before it saved. Week 7 is made a
    // position round only so that the last step has something to undo. Its turn is six weeks after
    // the start, 2027-01-05 plus 42 days, or 2027-02-16: neither the cancelled week 3 nor the
    // moved week 5 shifts it.
    const struct {
        const char* args;
        const char* said;
    } steps[] = {
        {"--week 3 --cancel", "SEA: week 3 cancelled\n"},
        {"--week 5 --move 2027-02-04", "SEA: week 5 moved to 2027-02-04\n"},
        {"--week 8 --position", "SEA: week 8 is a position round\n"},
        {"--week 7 --position", "SEA: week 7 is a position round\n"},
        {"--week 7 --restore", "SEA: week 7 restored to its turn, 2027-02-16\n"},
    };
    for (const auto& s : steps) {
        const ProgramRun r = run_kegwise(h.home, std::string("--league-week SEA ") + s.args);
        EXPECT_EQ(r.status, 0) << s.args << ": " << r.err;
        EXPECT_EQ(r.out, s.said);
    }
    // One unbroken run from SEASON to TEAM, so a line left over for the restored week 7 would
    // break the match.
    EXPECT_NE(h.home.read("SEA.league").find("SEASON\t8\t2027-01-05\r\nCANCEL\t3\r\nMOVE\t5\t2027-02-04\r\nPOSITION\t8\r\nTEAM"),
              std::string::npos)
        << h.home.read("SEA.league");
}

TEST(LeagueWeek, AWeekBowledIsNeverThrownAway) {
    SeasonHome h;
    ASSERT_EQ(run_kegwise(h.home, "--night SEA --keys '*{ESC}y'").status, 0);  // a strike in week 1
    const std::string before = h.home.read("SEA.league");
    // Shows the strike reached the file; without it the refusals below would prove nothing.
    ASSERT_NE(before.find("BALLS\t1\t1\t1\t1\t-\t10:0"), std::string::npos) << before;
    const ProgramRun r = run_kegwise(h.home, "--league-week SEA --week 1 --cancel");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("SEA: week 1 has games in: a cancel would throw their scores away (nothing changed)"),
              std::string::npos)
        << r.err;
    // The whole text is compared, so a refused change may not even rewrite the file differently.
    EXPECT_EQ(h.home.read("SEA.league"), before);
    EXPECT_EQ(run_kegwise(h.home, "--league-week SEA --week 1 --move 2027-01-06").status, 1);
    EXPECT_EQ(h.home.read("SEA.league"), before);
    // Week 2 opened but not begun is cancelled with its empty night.
    ASSERT_EQ(run_kegwise(h.home, "--night SEA --week 2 --keys '{ESC}'").status, 0);
    // Leaving with ESC alone still stores week 2, so the count of one below means the cancel
    // removed it.
    ASSERT_EQ(h.league().weeks.size(), 2u);
    EXPECT_EQ(run_kegwise(h.home, "--league-week SEA --week 2 --cancel").status, 0);
    const League after = h.league();
    EXPECT_EQ(after.weeks.size(), 1u);
    EXPECT_EQ(after.season.cancelled, std::vector<int>{2});
}

TEST(LeagueWeek, BadCommandLines) {
    SeasonHome h;
    // Each message is only a part of the expected error text. 2027-02-30 is well formed but no
    // real day, as that February has 28.
    const std::pair<const char*, const char*> cases[] = {
        {"--league-week SEA --cancel", "--league-week needs --week N"},
        {"--league-week SEA --week 2", "takes one of --cancel, --move DATE, --position and --restore"},
        {"--league-week SEA --week 2 --cancel --restore", "takes one of --cancel"},
        {"--league-week SEA --week 2 --move 2027-02-30", "bad --move '2027-02-30': give a date"},
        {"--league-week SEA --week 2 --cancel --points 1:1", "--league-week changes a week of the season"},
        {"--recap SEA --cancel", "--cancel, --move, --position and --restore go with --league-week"},
    };
    for (const auto& [args, message] : cases) {
        const ProgramRun r = run_kegwise(h.home, args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
    }
    // Status 1, not 2: the command line is well formed, and it is the league that has no such
    // week.
    const ProgramRun outside = run_kegwise(h.home, "--league-week SEA --week 9 --cancel");
    EXPECT_EQ(outside.status, 1);
    EXPECT_NE(outside.err.find("week 9 is not in the season's 8 weeks"), std::string::npos) << outside.err;
    const ProgramRun missing = run_kegwise(h.home, "--league-week NONE --week 1 --cancel");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no league NONE"), std::string::npos) << missing.err;
}

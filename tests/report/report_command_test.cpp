/*
 * Runs the program's --report, --export and --import command lines as a user would and checks
 * status, output and error text. Status 1 stands for a well-formed command that could not be
 * carried out, such as an unknown player or a full disk, and status 2 for a command line that is
 * itself wrong. Each test has a temporary home, filled with the R1 fixture where games are needed.
 */
#include <gtest/gtest.h>

#include "report_helpers.h"

// --report and --export read the player's games and write nothing; an
// unknown player is status 1.
TEST(ReportCommand, ReportAndExportOnlyRead) {
    TempHome home;
    home.write("R1.kwz", report_fixture("R1.kwz"));
    // Taken after the fixture is in place and compared again at the very end, so it covers all the
    // runs between, the failing ones included.
    const auto before = home_files(home);
    // The first form names the player in small letters, and the two --handicap forms give the
    // value after a space and after "=", so both spellings are covered on the way.
    const std::pair<const char*, const char*> forms[] = {
        {"--report r1 --handicap 220:90", "R1.txt"},
        {"--report R1 --format json --handicap=220:90", "R1.json"},
        {"--export R1", "R1.csv"},
    };
    for (const auto& [args, fixture] : forms) {
        const CommandRun r = run_kegwise(home, args);
        EXPECT_EQ(r.status, 0) << args << r.err;
        // The whole output must equal the fixture, so any change to a writer's layout means a
        // change to these files too.
        EXPECT_EQ(r.out, report_fixture(fixture)) << args;
    }
    // One of the fixture's games is dated 1997 and the others 1996, so a bound that was ignored
    // would give a larger count.
    const CommandRun ranged = run_kegwise(home, "--report R1 --since 1997-01-01 --format json");
    EXPECT_NE(ranged.out.find("\"games\": 1,"), std::string::npos);
    EXPECT_NE(run_kegwise(home, "--export R1 --format json").out.find("\"player\": \"R1\""), std::string::npos);
    for (const char* args : {"--report NOBODY", "--export NOBODY"}) {
        const CommandRun r = run_kegwise(home, args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find("unknown player NOBODY"), std::string::npos) << r.err;
    }
    EXPECT_EQ(home_files(home), before);
}

TEST(ReportCommand, BadCommandLines) {
    // The home stays empty: neither P nor f.csv exists. Status 2 with the option's message
    // therefore shows that the command line is judged before a player or file is looked for, which
    // would end otherwise.
    TempHome home;
    // Some neighbours differ on purpose. "--output" lacks its value while "--output=" has an empty
    // one; 1996-02-30 is no day of the calendar, while 1996-3-2 is a real day without its zeros;
    // 220:101 has a percentage just over 100. The messages are searched for as parts of the error
    // text, so the words around them may change.
    const std::pair<const char*, const char*> cases[] = {
        {"--report", "--report needs a value"},
        {"--import f.csv", "--import needs a FILE and a PLAYER"},
        {"--import f.csv 'a/b'", "bad player name 'a/b'"},
        {"--import f.csv P --format text", "--import reads csv or json, not text"},
        {"--import f.csv P --date-order ymd", "bad --date-order 'ymd': give mdy"},
        {"--export P --date-order mdy", "--date-order and --allow-duplicates go with --import"},
        {"--report P --allow-duplicates", "--date-order and --allow-duplicates go with --import"},
        {"--export P --encoding sjis", "--encoding goes with --import"},
        {"--import f.csv P --encoding cp1252", "bad --encoding 'cp1252': give utf-8 or sjis"},
        {"--import f.json P --format json --encoding sjis", "--encoding is for a CSV: JSON is always UTF-8"},
        {"--import f.csv P --since 1996-01-01", "--since, --until and --handicap go with --report only"},
        {"--export P --handicap 220:90", "--since, --until and --handicap go with --report only"},
        {"--report P --format csv", "--report writes text, json or html, not csv"},
        {"--export P --format text", "--export writes csv or json, not text"},
        {"--export P --format html", "--export writes csv or json, not html"},
        {"--import f.csv P --output f.html", "--import writes no page and takes no --output"},
        {"--output f.html", "--output, --since, --until and --handicap go with --report"},
        {"--report P --output", "--output needs a value"},
        {"--report P --output=", "--output needs a FILE"},
        {"--report P --format xml", "bad --format 'xml'"},
        {"--report P --since 1997-01-01 --until 1996-12-31", "--since is after --until"},
        {"--report P --since 1996-02-30", "bad --since '1996-02-30': give a date as YYYY-MM-DD"},
        {"--report P --until 1996-3-2", "bad --until '1996-3-2'"},
        {"--report P --handicap 220", "bad --handicap '220'"},
        {"--report P --handicap 220:101", "bad --handicap '220:101'"},
        {"--report P --handicap -5:90", "bad --handicap '-5:90'"},
        {"--report P --export P", "--report, --export and --import exclude each other"},
        {"--report P --stats P", "--sheet and --stats exclude --report, --export and --import"},
        {"--report P Q", "take their own PLAYER"},
        {"--format json", "go with --report"},
    };
    for (const auto& [args, message] : cases) {
        const CommandRun r = run_kegwise(home, args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << "\n" << r.err;
    }
    EXPECT_NE(run_kegwise(home, "--help").out.find("--import FILE PLAYER"), std::string::npos);
}

// A page that cannot reach the standard output (a full disk) is a failure
// told once, never status 0 as though it had been written.
TEST(ReportCommand, AStandardOutputThatFailsIsAFailure) {
    // Every write to /dev/full fails as if the disk were full. It is a Linux device, so the test
    // skips on a system without it.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TempHome home;
    home.write("R1.kwz", report_fixture("R1.kwz"));
    for (const char* args : {"--stats R1", "--sheet R1", "--report R1", "--report R1 --format html", "--export R1",
                             "--export R1 --format json"}) {
        // The redirection is passed along with the arguments and relies on run_kegwise handing
        // them to a shell.
        const CommandRun r = run_kegwise(home, std::string(args) + " >/dev/full");
        EXPECT_EQ(r.status, 1) << args;
        // Compares all of the error output, not a part, so a message printed twice, once at a
        // write and again at the closing flush, would fail.
        EXPECT_EQ(r.err, "kegwise: can't write the standard output: No space left on device\n") << args;
    }
}

/*
 * Checks the program's command line in two ways: whole runs, judged by exit status, output streams
 * and the files left behind, and direct calls of the argument parser. A whole run gets a temporary
 * home standing for drive C:, which the test first fills with game files, a roster or KWZ.cfg and
 * may read back afterwards. In the expected results, status 2 is for refused arguments, 1 for a
 * well-formed command that could not be carried out, 3 for a key script used up before the program
 * quit, and 0 for a normal end.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "../program_run.h"
#include "app/command_line.h"

namespace fs = std::filesystem;

namespace {

using RunResult = ProgramRun;

// Runs the program with the arguments (shell-quoted by the caller), drive C: in home.
RunResult run(const TempHome& home, const std::string& args) { return run_kegwise(home, args); }

// Binary mode keeps the CR LF line ends as stored. A file that can't be opened gives an empty
// string rather than an error, so a mistyped name shows up as a failed comparison.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(KEGWISE_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stored sheet has DOS line ends and the program's standard output has not, so the CRs go
// before the two are compared.
std::string without_cr(std::string s) {
    std::erase(s, '\r');
    return s;
}

// Gives "name:size" for each entry. Directory order is unspecified, hence the sort: two listings
// are equal when names and sizes are, whatever the contents.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string() + ":" + std::to_string(fs::file_size(e.path())));
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// The listing is taken after the game file is written and before the first run, so a file that any
// of the four commands adds, removes or resizes fails the last check. The lower-case p1 must find
// P1.kwz.
TEST(CommandLine, SheetAndStatsOnlyRead) {
    TempHome home;
    home.write("P1.kwz", fixture("sheet/P1.kwz"));
    auto before = listing(home.dir);
    RunResult sheet = run(home, "--sheet p1");
    EXPECT_EQ(sheet.status, 0);
    EXPECT_EQ(sheet.out, without_cr(fixture("sheet/P1.prn")));
    RunResult stats = run(home, "--stats P1");
    EXPECT_EQ(stats.status, 0);
    // 17 is the length of both lines with their newlines, 8 + 9, so these must be the first two
    // lines of the output.
    EXPECT_EQ(stats.out.substr(0, 17), "games 3\nhigh 300\n");
    for (const char* line : {"average 189\n", "percent ", "first_pin ", "after_strike ", "strikes_per_game "})
        EXPECT_NE(stats.out.find(line), std::string::npos) << line;
    // An unknown player is status 1, not 2: the command is well formed, but there is no game file
    // to read.
    EXPECT_EQ(run(home, "--stats NOBODY").status, 1);
    EXPECT_EQ(run(home, "--sheet NOBODY").status, 1);
    EXPECT_EQ(listing(home.dir), before);  // no roster, no sheet, no configuration written
}

// A game-file line: 2 March 1996, frames 1..12 as (first, second, split), the rest 0.
static std::string game_line(const std::vector<std::array<int, 3>>& frames) {
    std::string line = "1996,3,2,";
    for (std::size_t f = 0; f < 12; ++f) {
        // Frames past the end of the vector become 0,0,0, so a vector of 5 frames still gives a
        // whole game, with frames 6 to 10 counted as gutter balls.
        std::array<int, 3> b = f < frames.size() ? frames[f] : std::array<int, 3>{0, 0, 0};
        for (int n : b) line += std::to_string(n) + ",";
    }
    return line + "                    \r\n";
}

TEST(CommandLine, StatsCountEveryRack) {
    TempHome home;
    // The vectors given only a size start as all zeros; the lines below then set a single frame in
    // each, the others staying gutters.
    std::vector<std::array<int, 3>> perfect(12, {10, 0, 0}), nines(10, {9, 0, 0}), split5(5), open3(3), split10(10);
    split5[4] = {7, 3, 1};
    open3[2] = {8, 0, 1};
    split10[9] = {7, 3, 1};
    home.write("P1.kwz", game_line(perfect));
    RunResult one = run(home, "--stats P1");
    // The newlines on both sides pin the whole line, so neither a longer label ending the same way
    // nor a longer number can match. Twelve strikes are 12 racks: 120 pins, 10.00 a rack.
    EXPECT_NE(one.out.find("\nfirst_ball_pins 120\n"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("\nfirst_pin 10.00\n"), std::string::npos) << one.out;
    home.write("P1.kwz", game_line(split5) + game_line(open3) + game_line(split10) + game_line(nines) + game_line(nines));
    RunResult five = run(home, "--stats P1");
    // Only first balls count here. By game in file order, racks are 10 + 10 + 11 + 10 + 10 = 51,
    // the 11 being the bonus ball after the spare in frame 10. Gutters are 9 + 9 + 10 = 28, that
    // bonus ball of 0 included, while the second balls of 0 in the nines are not. First-ball pins
    // are 7 + 8 + 7 + 90 + 90 = 202, and 202 / 51 gives 3.96.
    for (const char* line : {"\nsplits 3\n", "\ngutters 28\n", "\nracks 51\n", "\nfirst_ball_pins 202\n",
                             "\nsplits_per_game 0.60\n", "\ngutters_per_game 5.60\n", "\nfirst_pin 3.96\n"})
        EXPECT_NE(five.out.find(line), std::string::npos) << line << five.out;
}

TEST(CommandLine, DataDirectoryFromTheConfigurationFile) {
    TempHome home;
    fs::create_directory(home / "data");
    home.write("data/P1.kwz", fixture("sheet/P1.kwz"));
    home.write("KWZ.cfg", "DATADIR\tC:\\DATA\\\r\n");
    EXPECT_EQ(run(home, "--stats P1").status, 0);
    home.write("KWZ.cfg", "BAD LINE\r\n");
    EXPECT_EQ(run(home, "--stats P1").status, 1);
}

TEST(CommandLine, ExitStatusOfEachForm) {
    TempHome home;
    // The string is shell text: 'a b' is one argument with a blank inside, A B is two players. A
    // row with status 1 has passed the parser and failed later, which is how valid options are
    // told from refused ones without a display. For --scale, 3 is taken while 0, 17 and x are
    // refused, as is --scale without --window.
    const std::pair<const char*, int> cases[] = {
        {"--help", 0}, {"--version", 0}, {"", 1}, {"--clock '1996-03-02 10:00:00' --version", 0},
        {"--bogus", 2}, {"'a b'", 2}, {"ABCDEFGHI", 2}, {"'..\\\\X'", 2}, {"A B", 2}, {"--sheet", 2},
        {"--sheet 'x/y'", 2}, {"--clock 1996-03-02", 2}, {"--keyboard dvorak", 2}, {"--screen s.txt", 2},
        {"--keys a --keys-file b", 2}, {"--sheet A --stats A", 2}, {"--help=x", 2},
        {"--window", 1}, {"--window --clock '1996-03-02 10:00:00' --keyboard jis --scale 3", 1},  // no display
        {"--scale 2", 2}, {"--window --scale 0", 2}, {"--window --scale 17", 2}, {"--window --scale x", 2},
        {"--window --scale", 2}, {"--window=1", 2}, {"--window --keys a", 2}, {"--window --sheet A", 2},
        {"--pins --report A", 2}, {"--pins --sheet A", 2}, {"--pins=1", 2},
        {"--plane blocks --split-marks plain", 1}, {"--plane=off", 1}, {"--plane dots", 2}, {"--plane", 2},
        {"--split-marks square", 2},
    };
    for (auto [args, status] : cases) EXPECT_EQ(run(home, args).status, status) << args;
    EXPECT_NE(run(home, "--version").out.find("1.20"), std::string::npos);
    EXPECT_NE(run(home, "--help").out.find("--stats PLAYER"), std::string::npos);
    EXPECT_NE(run(home, "--help").out.find("--window"), std::string::npos);
    EXPECT_NE(run(home, "--help").out.find("--scale N"), std::string::npos);
    EXPECT_NE(run(home, "--help").out.find("--pins"), std::string::npos);
    EXPECT_NE(run(home, "--help").out.find("--plane braille|blocks|off"), std::string::npos);
    EXPECT_NE(run(home, "--help").out.find("--split-marks circled|plain"), std::string::npos);
    EXPECT_NE(run(home, "--help").out.find("Ctrl+L"), std::string::npos);
}

// A display named where nothing answers: one line naming what was tried, and
// nothing of what SDL and the libraries it loads say while they look.
const std::string kLsanQuiet = "LSAN_OPTIONS=print_suppressions=0:suppressions=" + std::string(KEGWISE_TEST_DATA) +
                                "/../e2e/lsan_window.supp";

// Standard error is compared whole, not searched, so a single extra line from a library fails the
// test.
TEST(CommandLine, WindowWithoutAnAnsweringDisplaySaysWhichItTried) {
    TempHome home;
    // No X server listens on display 987 (its socket is not there) and no
    // compositor on a socket name no one uses.
    ASSERT_FALSE(fs::exists("/tmp/.X11-unix/X987"));
    // Each first string is put before the command as environment settings. The third row names
    // both displays and expects both in one message; the last names neither.
    const std::pair<const char*, const char*> cases[] = {
        {"DISPLAY=:987", "kegwise: can't open a window: no X server answered on display :987\n"},
        {"WAYLAND_DISPLAY=kegwise-none XDG_RUNTIME_DIR=",
         "kegwise: can't open a window: no Wayland compositor answered on kegwise-none\n"},
        {"DISPLAY=:987 WAYLAND_DISPLAY=kegwise-none",
         "kegwise: can't open a window: no X server answered on display :987 and no Wayland compositor answered on "
         "kegwise-none\n"},
        {"", "kegwise: can't open a window: no display (DISPLAY or WAYLAND_DISPLAY is not set)\n"},
    };
    for (auto [env, message] : cases) {
        // SDL's D-Bus connection keeps an allocation to the end, which a
        // leak-checking build would otherwise report on this stream.
        const RunResult r = run_kegwise(home, "--window P1", std::string(env) + " " + kLsanQuiet);
        EXPECT_EQ(r.status, 1) << env;
        EXPECT_EQ(r.err, message) << env;
    }
    // Asked for, SDL's own lines come through.
    const RunResult loud = run_kegwise(home, "--window P1", "WAYLAND_DISPLAY=kegwise-none XDG_RUNTIME_DIR= KEGWISE_SDL_LOG=1 " + kLsanQuiet);
    // The program's own message for this display does not contain XDG_RUNTIME_DIR, so finding it
    // shows that the library's lines came through.
    EXPECT_NE(loud.err.find("XDG_RUNTIME_DIR"), std::string::npos) << loud.err;
}

TEST(CommandLine, WindowWithScaleClockAndKeyboard) {
    CommandLine c;
    std::string error;
    // Mixes the two ways of giving a value, --scale=3 in one argument and --clock with its value
    // in the next; both must be taken.
    std::string a[] = {"kegwise", "--window", "--scale=3", "--clock", "1996-03-02 10:00:00", "--keyboard", "jis", "P1"};
    char* argv[8];
    // The parser takes writable char pointers, so argv points into the strings, which must outlive
    // the call. No null pointer ends the array: the count passed must match its 8 entries.
    for (int i = 0; i < 8; ++i) argv[i] = a[i].data();
    ASSERT_TRUE(parse_command_line(8, argv, c, error)) << error;
    EXPECT_TRUE(c.window);
    EXPECT_EQ(c.scale, 3);
    EXPECT_FALSE(c.has_keys);
    EXPECT_EQ(c.player, "P1");
}

TEST(CommandLine, ParsedFields) {
    CommandLine c;
    std::string error;
    std::string a[] = {"kegwise", "--keys", "{F1}", "--screen=s.txt", "--png", "p.png", "--keyboard", "us", "ｐ１"};
    char* argv[9];
    for (int i = 0; i < 9; ++i) argv[i] = a[i].data();
    ASSERT_TRUE(parse_command_line(9, argv, c, error)) << error;
    EXPECT_EQ(c.keys_script, "{F1}");
    // Checked apart from the script's text, because an empty script is a real one (--keys '' is
    // used further down) and the text alone could not tell it from no script.
    EXPECT_TRUE(c.has_keys);
    EXPECT_EQ(c.screen_path, "s.txt");
    EXPECT_EQ(c.png_path, "p.png");
    EXPECT_EQ(c.keyboard, "us");
    // The UTF-8 argument is stored as Shift-JIS: the small full-width p would be 82 90, its
    // capital is 82 6F, and the digit 1 is 82 50.
    EXPECT_EQ(c.player, "\x82\x6f\x82\x50");  // full-width P1, upper-cased
}

// A name typed with another Unicode form of a Shift-JIS character is that
// character; one with a character Shift-JIS lacks is refused.
TEST(CommandLine, PlayerNamesInOtherUnicodeForms) {
    std::string name;
    // The literal is split before the 1 because a hex escape takes in every hex digit that
    // follows; joined, it would read as \x9c1.
    EXPECT_TRUE(player_argument("A\xe3\x80\x9c" "1", name));  // WAVE DASH
    EXPECT_EQ(name, "A\x81\x60" "1");
    EXPECT_FALSE(player_argument("A\xe2\x82\xac", name));  // EURO SIGN
    EXPECT_FALSE(player_argument("A\xe3\x81", name));       // cut-off UTF-8
}

// A leading blank is enough: " SMITH" counts as blank too. The player is then empty but
// player_given is true, which keeps a blank PLAYER distinct from none at all.
TEST(CommandLine, BlankPlayerCountsAsNoPlayer) {
    for (const char* arg : {"", " ", " SMITH"}) {
        CommandLine c;
        std::string error;
        char prog[] = "kegwise";
        std::string a = arg;
        char* argv[] = {prog, a.data()};
        EXPECT_TRUE(parse_command_line(2, argv, c, error)) << "'" << arg << "': " << error;
        EXPECT_TRUE(c.player.empty()) << "'" << arg << "'";
        EXPECT_TRUE(c.player_given) << "'" << arg << "'";
    }
}

// A blank PLAYER replaces the configured player: the player screen asks.
TEST(CommandLine, BlankPlayerShowsThePlayerScreen) {
    TempHome home;
    home.write("KWZ.cfg", "DATADIR\tC:\\\r\nPLAYER\tSMITH\r\n");
    home.write("player.dat", "SMITH,0,0,0,0,0,0\r\nJONES,0,0,0,0,0,0\r\n");
    const std::string screen = (home / "screen.txt").string();
    for (const char* arg : {"''", "' '", "' SMITH'"}) {
        // Status 3 is the expected end: the empty script runs out at once, leaving the first
        // screen in the snapshot. The clock is fixed so that the screen can be compared whole.
        EXPECT_EQ(run(home, "--clock '1996-03-02 10:00:00' --keys '' --screen '" + screen + "' " + arg).status, 3) << arg;
        EXPECT_EQ(home.read("screen.txt"), fixture("screen/blank_player.txt")) << arg;
    }
    // The blank first argument still uses up the one PLAYER allowed, so SMITH after it is refused.
    EXPECT_EQ(run(home, "--keys '' --screen '" + screen + "' '' SMITH").status, 2) << "one PLAYER only";
    EXPECT_EQ(run(home, "--clock '1996-03-02 10:00:00' --keys '' --screen '" + screen + "'").status, 3);
    // With a first row of 80 one-byte characters and its newline, offset 81 is the start of the
    // second row, where the game list has its heading.
    EXPECT_EQ(home.read("screen.txt").substr(81, 7), "No.date") << "no PLAYER: the configured one's games";
}

// The snapshots asked for are written at every end of a headless run and
// show the screen as it was when the last key was asked for.
TEST(CommandLine, HeadlessSnapshotsAtEveryEnd) {
    struct End {
        const char* config;
        const char* keys;
        int status;
        const char* shown;  // on the text snapshot
    };
    // Q quits at once, while q only asks: its script runs out with the question still up, hence 3
    // and "Quit ?" on the snapshot.
    const End ends[] = {
        {"DATADIR\tC:\\\r\nGRAPH\t0\r\n", "Q", 0, "Split :"},               // a normal end
        {"DATADIR\tC:\\\r\nGRAPH\t0\r\n", "{F9}", 3, "１投目"},              // the script used up, the help up
        {"DATADIR\tC:\\\r\nGRAPH\t0\r\n", "q", 3, "Quit ?"},
        {"BAD LINE\r\n", "{RET}", 1, "Kegwise ver 1.20"},                    // QUIT at the bad configuration
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.keys);
        // A new home for each row, so that snapshots left by an earlier row can't satisfy the
        // checks of this one.
        TempHome home;
        home.write("KWZ.cfg", e.config);
        home.write("P1.kwz", fixture("sheet/P1.kwz"));
        const fs::path screen = home / "s.txt", picture = home / "s.png";
        // The language is set because the help row looks for Japanese text.
        RunResult r = run(home, std::string("--lang ja --keys '") + e.keys + "' --screen '" + screen.string() + "' --png '" +
                                    picture.string() + "' P1");
        EXPECT_EQ(r.status, e.status);
        const std::string text = home.read("s.txt");
        // One newline for each of the 25 screen rows: the snapshot must be whole even when the run
        // ends in an error.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25) << text;
        EXPECT_NE(text.find(e.shown), std::string::npos) << text;
        // Has to stop the test here, since file_size throws when the file does not exist. The size
        // check after it only rules out an empty or nearly empty picture; the pixels are not
        // compared.
        ASSERT_TRUE(fs::exists(picture));
        EXPECT_GT(fs::file_size(picture), 100u);
    }
}

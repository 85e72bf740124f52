#include <gtest/gtest.h>

#include <filesystem>

#include "../temp_home.h"
#include "files/game_file.h"
#include "saving/current_games.h"
#include "files/game_line.h"
#include "files/game_line_check.h"
#include "files/kept_copy.h"
#include "files/score_sheet.h"
#include "game/ordering.h"
#include "game/statistics.h"
#include "platform/dos/exit.h"
#include "view/list_cursor.h"

namespace {

// Opened in binary so that carriage returns and Ctrl-Z bytes reach the comparisons unchanged. A
// file that cannot be opened comes back as an empty string.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(KEGWISE_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Ten entries of three numbers (first ball, second ball, split flag). A date and two entries
// before them make the full line: 3 + 6 + 30 = 39 numbers.
const std::string kZeros30 = [] {
    std::string s;
    for (int i = 0; i < 30; ++i) s += "0,";
    return s;
}();

}  // namespace

// The whole path is 14 characters and needs 15 bytes with its NUL. In a buffer of 8 the result is
// an empty string, not a path cut short that could name another file.
TEST(GameFile, PathIsDirectoryAndName) {
    TempHome home;
    std::snprintf(settings.datadir, sizeof settings.datadir, "A:\\BOWL\\");
    char path[kGamePathBytes];
    EXPECT_STREQ(game_file_path(path, sizeof path, "P1"), "A:\\BOWL\\P1.kwz");
    char small[8];
    EXPECT_STREQ(game_file_path(small, sizeof small, "P1"), "");
}

TEST(GameFile, ExampleLineBothWays) {
    TempHome home;
    home.write("P1.kwz", fixture("example_line.kwz"));
    choose_player("P1");
    load_games();
    select_loaded_games();
    ASSERT_EQ(game_count(), 1);
    EXPECT_TRUE(is_strike(0, 1));
    EXPECT_EQ(first_ball(0, 2), 7);
    EXPECT_EQ(split_flag(0, 2), 1);
    EXPECT_EQ(list_cursor.selected, 0);
    std::filesystem::remove(home / "P1.kwz");
    ASSERT_TRUE(save_games());
    EXPECT_EQ(home.read("P1.kwz"), fixture("example_line.kwz"));
}

TEST(GameFile, ScoreSheetAndRoundTrip) {
    TempHome home;
    home.write("P1.kwz", fixture("sheet/P1.kwz"));
    choose_player("P1");
    load_games();
    EXPECT_EQ(current_games().stats.average, 189);
    ASSERT_TRUE(save_games());
    EXPECT_EQ(home.read("P1.kwz"), fixture("sheet/P1.kwz"));
    EXPECT_EQ(home.read("P1.prn"), fixture("sheet/P1.prn"));
    EXPECT_EQ(home.read("player.dat"), "P1,3,189,300,1996,4,1\r\n");
    load_games();
    ASSERT_TRUE(save_games());
    EXPECT_EQ(home.read("P1.kwz"), fixture("sheet/P1.kwz"));
}

TEST(GameFile, NoGamesSheetAndRoster) {
    TempHome home;
    choose_player("NEW");
    load_games();  // a new player: registered with zeros
    EXPECT_EQ(home.read("player.dat"), "NEW,0,0,0,0,0,0\r\n");
    // A save without games still writes its files: the game file is empty, and the sheet has its
    // four heading lines and the column titles between two rulers.
    ASSERT_TRUE(save_games());
    EXPECT_EQ(home.read("NEW.kwz"), "");
    const std::string ruler = "+----+----+-----+-----+-----+-----+-----+-----+-----+-----+-----+---------+\r\n";
    EXPECT_EQ(home.read("NEW.prn"), "Player : NEW\r\nGames  : 0\r\nAverage: 0\r\nHigh   : 0\r\n" + ruler +
                                        "|No. |DATE|   1 |   2 |   3 |   4 |   5 |   6 |   7 |   8 |   9 |  10     |\r\n" +
                                        ruler);
}

namespace {

// The games are counted whether their lines are sound or not, and year0 is the year of the first
// game alone. The bytes are a std::string because one case holds a NUL.
struct LoadCase {
    const char* name;
    std::string bytes;
    int games;
    std::vector<std::string> comments;  // of the games in order
    int year0;
};

}  // namespace

TEST(GameFile, LinesAsTheyComeFromDisk) {
    const std::string game = "1996,3,2,10,0,0,7,3,1," + kZeros30;
    const LoadCase cases[] = {
        {"blank line", "\r\n", 1, {" "}, 0},
        {"short line", "1996,3\r\n", 1, {" "}, 1996},
        {"no comment", game + "\r\n", 1, {" "}, 1996},
        {"one trailing comma", game + "abc,\r\n", 1, {"abc"}, 1996},
        {"two trailing commas", game + "abc,,\r\n", 1, {"abc,"}, 1996},
        {"lone LF and Ctrl-Z", game + "x\n" + game + "y\n\x1A" + game + "z\n", 2, {"x", "y"}, 1996},
        {"runs of commas", ",,1996,,3,2," + std::string("10,0,0,") + "\r\n", 1, {" "}, 1996},
        {"600-byte line", game + std::string(600 - game.size(), 'c') + "\r\n", 2, {"cccccccccccccccccccc", " "}, 1996},
        {"NUL bytes", std::string("1996,3,2\0,5,5", 13) + "\r\n", 1, {" "}, 1996},
        {"number out of range", "70000,-70000,99999999999999999999," + kZeros30 + "\r\n", 1, {" "}, 4464},
        {"cut comment keeps whole characters",
         game + "1234567890123456789\x93\xfa\x96\x7b\r\n", 1, {"1234567890123456789"}, 1996},
        {"invalid Shift-JIS", game + "\x81\xff\x82\r\n", 1, {"\x81\xff\x82"}, 1996},
    };
    for (const LoadCase& c : cases) {
        TempHome home;
        SCOPED_TRACE(c.name);
        home.write("P1.kwz", c.bytes);
        choose_player("P1");
        load_games();
        ASSERT_EQ(game_count(), c.games);
        for (int i = 0; i < c.games && i < static_cast<int>(c.comments.size()); ++i)
            EXPECT_EQ(game_comment(i), c.comments[static_cast<std::size_t>(i)]) << "game " << i;
        DateStamp d{};
        game_date(0, d);
        EXPECT_EQ(d.year, c.year0);
        ASSERT_TRUE(save_games());  // the sheet of whatever was read is written without fault
    }
}

TEST(GameFile, PinCountsOutOfRangeMakeASheet) {
    TempHome home;
    std::string line = "1996,3,2,";
    // Twelve entries with the lowest and highest 16-bit values: the sheet has to find room for
    // "-32768", six characters where a pin count takes at most two.
    for (int f = 1; f <= 12; ++f) line += "-32768,32767,5,";
    home.write("P1.kwz", line + "\r\n");
    choose_player("P1");
    load_games();
    std::string sheet = format_score_sheet("P1");
    EXPECT_NE(sheet.find("(-32768)"), std::string::npos);
    EXPECT_TRUE(save_games());
}

TEST(GameFile, TenThousandGamesLoadAndOneMoreIsFatal) {
    TempHome home;
    const std::string line = "1996,3,2,10,0,0,7,3,1," + kZeros30 + "\r\n";
    std::string all;
    for (int i = 0; i < kMaxGames; ++i) all += line;
    home.write("P1.kwz", all);
    choose_player("P1");
    load_games();
    EXPECT_EQ(game_count(), kMaxGames);
    home.write("P1.kwz", all + line);
    try {
        load_games();
        FAIL() << "no fatal message";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 1);  // without a screen the fatal message ends the program
    }
    EXPECT_EQ(game_count(), kMaxGames);
}

TEST(GameFile, FailedWriteKeepsTheOldFile) {
    TempHome home;
    home.write("P1.kwz", fixture("example_line.kwz"));
    choose_player("P1");
    load_games();
    // Without the write right on the directory no file can be created, renamed or removed in it,
    // while P1.kwz itself can still be read for the comparison below.
    std::filesystem::permissions(home.dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::access(home.dir.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore permissions";
    // Makes the game in memory differ from the file, so that a file overwritten in spite of the
    // failure would be noticed.
    set_first_ball(0, 1, 3);
    EXPECT_THROW(save_games(), ProgramExit);
    std::filesystem::permissions(home.dir, std::filesystem::perms::owner_all);
    EXPECT_EQ(home.read("P1.kwz"), fixture("example_line.kwz"));
}

namespace {

// The line of a game of 2 March 1996: frames 1 and 2 as given, the rest 0.
std::string line_of(const std::string& frames12, const std::string& comment = "x") {
    // The caller's text has to bring six numbers, each with its comma, to make a full line of 39.
    // With three, as in one case of DamagedLinesAreCountedByLineNumber, the line has 36 and is not
    // sound.
    std::string rest;
    for (int i = 0; i < 30; ++i) rest += "0,";
    return "1996,3,2," + frames12 + rest + comment + "\n";
}

}  // namespace

TEST(GameFile, SoundLinesAreThoseTheProgramWrites) {
    const std::string sound[] = {
        line_of("10,0,0,7,3,1,"), line_of("0,0,0,4,6,1,", std::string(20, ' ')), line_of("9,1,0,0,0,0,", "abc,"),
        line_of("5,5,0,5,5,0,", std::string(20, 'c') + ","), line_of("1,2,0,3,4,0,", ""), "2000,2,29," + kZeros30 + "0,0,0,0,0,0,x",
    };
    for (const std::string& l : sound) EXPECT_TRUE(is_sound_game_line(l.c_str())) << l;
    // The program's own lines of games it holds are sound.
    TempHome home;
    home.write("P1.kwz", fixture("sheet/P1.kwz") + fixture("example_line.kwz"));
    choose_player("P1");
    load_games();
    for (int i = 0; i < game_count(); ++i) {
        std::string l;
        format_game_line(i, l);
        EXPECT_TRUE(is_sound_game_line(l.c_str())) << l;
    }
    const std::pair<const char*, std::string> damaged[] = {
        {"blank", "\n"},
        {"fewer numbers", "1996,3,2,10,0,0,\n"},
        {"a run of commas", "1996,,3,2," + kZeros30 + "0,0,0,0,0,0,x\n"},
        {"a word for a number", line_of("10,0,0,x,3,1,")},
        {"a space before a number", line_of("10,0,0, 7,3,1,")},
        {"a number cut from 16 bits", "70000,3,2," + kZeros30 + "0,0,0,0,0,0,x\n"},
        {"month 13", "1996,13,2," + kZeros30 + "0,0,0,0,0,0,x\n"},
        {"30 February", "1996,2,30," + kZeros30 + "0,0,0,0,0,0,x\n"},
        {"year 0", "0,3,2," + kZeros30 + "0,0,0,0,0,0,x\n"},
        {"a ball of 11", line_of("11,0,0,0,0,0,")},
        {"a negative ball", line_of("-3,2,0,0,0,0,")},
        {"two balls over 10", line_of("5,9,0,0,0,0,")},
        {"split flag 2", line_of("7,2,2,0,0,0,")},
        {"a comment of 21 bytes", line_of("0,0,0,0,0,0,", std::string(21, 'c'))},
    };
    for (const auto& [what, l] : damaged) EXPECT_FALSE(is_sound_game_line(l.c_str())) << what;

    // A sound line read once makes the game the general reader makes of it.
    games_free_all();
    for (int i = 0; i < 2; ++i) current_game_list().slot[i] = game_alloc();
    current_game_list().count = 2;
    for (std::string l : sound) {
        for (const std::string& with : {l, l + "\n", l + "\r\n"}) {
            std::string general = with, once = with;
            parse_game_line(0, general.data());
            ASSERT_TRUE(store_sound_game_line(1, once.data())) << with;
            std::string a, b;
            format_game_line(0, a);
            format_game_line(1, b);
            EXPECT_EQ(b, a) << with;
            EXPECT_STREQ(game_comment(1), game_comment(0)) << with;
        }
    }
}

namespace {

// Whether a line (as read, up to its line feed) is sound by the rule itself:
// 39 numbers of an optional minus and 1..6 digits, each ended by a comma, in
// their ranges, then a comment of at most 20 bytes, one last comma not counted.
bool sound_by_the_rule(const std::string& line) {
    std::size_t at = 0;
    long v[39];
    for (long& x : v) {
        const std::size_t comma = line.find(',', at);
        if (comma == std::string::npos) return false;
        const std::string field = line.substr(at, comma - at);
        // The place where the digits begin: 1 after a minus, otherwise 0. An empty field and a
        // lone "-" fail on their length, "1234567" has a digit too many, and "-123456" passes here
        // but fails the ranges below. At most six digits also means that stol cannot overflow.
        const std::size_t digits = !field.empty() && field[0] == '-' ? 1 : 0;
        if (field.size() <= digits || field.size() - digits > 6 ||
            field.find_first_not_of("0123456789", digits) != std::string::npos)
            return false;
        x = std::stol(field);
        at = comma + 1;
    }
    // The month is tested before days_in_month is called, so that function is asked about months 1
    // to 12 only.
    if (v[0] < 1 || v[0] > 9999 || v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > days_in_month(int(v[0]), int(v[1])))
        return false;
    // Entry 0 is not in the line, so entry 1 starts at v[3], right after the date. The second ball
    // is limited by the pins left: after a 7 it may be 0 to 3.
    for (int f = 1; f < kBallEntries; ++f) {
        const long* b = v + 3 * f;
        if (b[0] < 0 || b[0] > 10 || b[1] < 0 || b[1] > 10 - b[0] || b[2] < 0 || b[2] > 1) return false;
    }
    // Without a line feed the length becomes huge and substr takes the rest of the line. One comma
    // is removed and no more: 20 bytes and "," are sound, 20 bytes and ",," are not.
    std::string comment = line.substr(at, line.find('\n', at) - at);
    if (!comment.empty() && comment.back() == ',') comment.pop_back();
    return comment.size() <= 20;
}

}  // namespace

// The reader takes a sound line's numbers at once (one or two digits and a
// comma) and its comment whole: a table of lines, each number written every
// way and comments of every edge, read from a file, make the games the
// general reader makes of each line, and the lines judged damaged are those
// the rule calls so.
TEST(GameFile, QuickReadingMakesWhatTheGeneralReaderMakes) {
    const std::string numbers[] = {"0", "1", "9", "10", "11", "12", "29", "30", "31", "99", "100", "05", "010",
                                   "-0", "-1", "-10", "+5", " 5", "5 ", "", "x", "1996", "0100", "9999", "12x4", "12345",
                                   "123456", "1234567", "-123456"};
    const std::string comments[] = {"",
                                    ",",
                                    ",,",
                                    "x",
                                    "abc,",
                                    std::string(20, 'c'),
                                    std::string(20, 'c') + ",",
                                    std::string(20, 'c') + ",,",
                                    std::string(21, 'c'),
                                    std::string(19, 'c') + "\x93",
                                    std::string(18, 'c') + "\x93\xfa",
                                    std::string(19, 'c') + "\x93\xfa",
                                    "a\rb",
                                    "1,2,3,"};
    const std::string base = "1996,3,2,10,0,0,7,3,1,9,1,0," + kZeros30.substr(0, 54);  // 39 numbers
    std::vector<std::string> lines;
    for (const std::string& comment : comments) lines.push_back(base + comment);
    // Each way of writing a number at the year, the month, the day, a first
    // ball, a second ball, a split flag and the last number.
    for (const int field : {0, 1, 2, 3, 7, 8, 38}) {
        for (const std::string& n : numbers) {
            std::vector<std::string> f;
            std::size_t at = 0;
            for (int k = 0; k < 39; ++k) {
                const std::size_t comma = base.find(',', at);
                f.push_back(base.substr(at, comma - at));
                at = comma + 1;
            }
            f[static_cast<std::size_t>(field)] = n;
            std::string l;
            for (const std::string& x : f) l += x + ",";
            lines.push_back(l + "x");
        }
    }
    lines.push_back("2000,2,29," + kZeros30 + "0,0,0,0,0,0,leap");
    lines.push_back("1999,2,29," + kZeros30 + "0,0,0,0,0,0,no leap");
    lines.push_back("1996,3,2,10,0,0,7,3,1,9,1,0," + kZeros30.substr(0, 52));  // 38 numbers
    std::string file;
    for (std::size_t k = 0; k < lines.size(); ++k) file += lines[k] + (k % 2 ? "\r\n" : "\n");
    TempHome home;
    home.write("P1.kwz", file);
    GameFileDamage damage;
    ASSERT_EQ(read_game_file("C:\\P1.kwz", &damage), GameFileRead::Loaded);
    ASSERT_EQ(game_count(), static_cast<int>(lines.size()));
    int unsound = 0, first = 0;
    current_game_list().slot[lines.size()] = game_alloc();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string as_read = lines[k] + "\n";
        const bool sound = sound_by_the_rule(as_read);
        EXPECT_EQ(is_sound_game_line(as_read.c_str()), sound) << lines[k];
        if (!sound && unsound++ == 0) first = static_cast<int>(k) + 1;
        std::string general = as_read;
        parse_game_line(static_cast<int>(lines.size()), general.data());
        std::string want, got;
        format_game_line(static_cast<int>(lines.size()), want);
        format_game_line(static_cast<int>(k), got);
        EXPECT_EQ(got, want) << lines[k];
        EXPECT_STREQ(game_comment(static_cast<int>(k)), game_comment(static_cast<int>(lines.size()))) << lines[k];
    }
    current_game_list().slot[lines.size()].reset();
    EXPECT_GT(unsound, 20);
    EXPECT_EQ(damage.lines, unsound);
    EXPECT_EQ(damage.first_line, first);
}

TEST(GameFile, DamagedLinesAreCountedByLineNumber) {
    TempHome home;
    const std::string good = line_of("10,0,0,7,3,1,");
    const std::string long_line = "1996,3,2," + kZeros30 + "0,0,0,0,0,0," + std::string(600, 'c') + "\n";
    const struct {
        const char* what;
        std::string bytes;
        int games, lines, first;
    } cases[] = {
        {"clean", good + good + good, 3, 0, 0},
        {"clean without a last line feed", good + good.substr(0, good.size() - 1), 2, 0, 0},
        {"three damaged lines", good + good + "\n" + good + "1996,3\n" + good + good + line_of("11,0,0,"), 8, 3, 3},
        {"a line longer than a read: both parts", good + long_line + good, 4, 2, 2},
    };
    for (const auto& c : cases) {
        home.write("P1.kwz", c.bytes);
        GameFileDamage damage;
        EXPECT_EQ(read_game_file("C:\\P1.kwz", &damage), GameFileRead::Loaded) << c.what;
        EXPECT_EQ(game_count(), c.games) << c.what;
        EXPECT_EQ(damage.lines, c.lines) << c.what;
        EXPECT_EQ(damage.first_line, c.first) << c.what;
    }
}

TEST(GameFile, DamagedFileIsKeptBeforeTheFirstSave) {
    TempHome home;
    const std::string good = "1996,3,2,10,0,0,7,3,1," + kZeros30 + "x\r\n";
    // The Ctrl-Z at the end is not part of any game, so a copy made from the loaded games could
    // not bring it back; the kept copy has to come from the bytes of the file.
    const std::string first = good + "1996,3\r\n" + good + "\x1A";
    home.write("P1.kwz", first);
    choose_player("P1");
    load_games();
    ASSERT_TRUE(save_games());
    EXPECT_EQ(home.read("P1.kwz.orig1"), first) << "the file as it was, byte for byte";
    EXPECT_NE(home.read("P1.kwz"), first);
    ASSERT_TRUE(save_games());
    EXPECT_FALSE(std::filesystem::exists(home / "P1.kwz.orig2")) << "only the first save keeps";

    // The rewritten file still holds the short line's date 1996,3,0: loaded
    // again it is reported damaged, but a save writes every line back as it
    // is, so no session after the first makes another copy.
    const std::string rewritten = home.read("P1.kwz");
    for (int session = 0; session < 3; ++session) {
        load_games();
        EXPECT_TRUE(load_reported_damage());
        ASSERT_TRUE(save_games());
        EXPECT_EQ(home.read("P1.kwz"), rewritten);
    }
    EXPECT_FALSE(std::filesystem::exists(home / "P1.kwz.orig2"));

    // Another damaged file: a new copy, the earlier one untouched.
    const std::string other = good + "junk\r\n";
    home.write("P1.kwz", other);
    load_games();
    ASSERT_TRUE(save_games());
    EXPECT_EQ(home.read("P1.kwz.orig1"), first);
    EXPECT_EQ(home.read("P1.kwz.orig2"), other);

    // A clean file makes no copy.
    TempHome clean;
    clean.write("P1.kwz", fixture("sheet/P1.kwz"));
    choose_player("P1");
    load_games();
    ASSERT_TRUE(save_games());
    EXPECT_EQ(clean.read("P1.kwz"), fixture("sheet/P1.kwz"));
    // Walks the whole directory, so a kept copy under any number would be found, not just the
    // first.
    for (const auto& e : std::filesystem::directory_iterator(clean.dir))
        EXPECT_EQ(e.path().filename().string().find(".orig"), std::string::npos) << e.path();
}

TEST(GameFile, KeptCopyThatCannotBeWrittenStopsTheSave) {
    TempHome home;
    const std::string damaged = "1996,3\r\n";
    home.write("P1.kwz", damaged);
    choose_player("P1");
    load_games();
    std::filesystem::create_directory(home / "P1.kwz.orig1");  // taken, and no file to compare
    // Together with the directory under number 1 this takes all the names a copy may have, each
    // with other contents. The save then has to stop before it rewrites P1.kwz, the one place that
    // still holds the damaged bytes.
    for (int n = 2; n <= kMaxKeptCopies; ++n) home.write("P1.kwz.orig" + std::to_string(n), "other");
    EXPECT_THROW(save_games(), ProgramExit);  // without a screen the fatal message ends the program
    EXPECT_EQ(home.read("P1.kwz"), damaged);
}

// A comment ending in a comma (or an empty one: a line that ended in two
// commas) is written with one more, so that the reader's removal of one
// trailing comma gives it back; no other line changes.
TEST(GameFile, CommentsEndingInACommaSurviveEverySave) {
    const std::string game = "1996,3,2,10,0,0,7,3,1," + kZeros30;
    const struct {
        const char* comment;  // as the game holds it
        const char* written;  // the line's text after the last number
    } cases[] = {
        {"abc,", "abc,,"}, {",", ",,"}, {"a,,", "a,,,"}, {",abc", ",abc"}, {"abc", "abc"}, {" ", " "},
        {"1234567890123456789,", "1234567890123456789,,"}, {"\x81,", "\x81,,"}, {"", ","},
    };
    for (const auto& c : cases) {
        TempHome home;
        SCOPED_TRACE(c.comment);
        choose_player("P1");
        home.write("P1.kwz", game + "x\r\n");
        load_games();
        set_game_comment(0, c.comment);
        for (int save = 0; save < 3; ++save) {
            ASSERT_TRUE(save_games());
            EXPECT_EQ(home.read("P1.kwz"), game + c.written + "\r\n");
            load_games();
            ASSERT_EQ(game_count(), 1);
            EXPECT_STREQ(game_comment(0), c.comment);
        }
    }
}

// Every LF the lines hold is written as CR LF, as a DOS text file has it:
// the line's end, and one a comment holds (no editor types one, but a
// record may hold any byte).
TEST(GameFile, EveryLineFeedIsWrittenAsCrLf) {
    const std::string game = "1996,3,2,10,0,0,7,3,1," + kZeros30;
    TempHome home;
    choose_player("P1");
    home.write("P1.kwz", game + "x\r\n" + game + "y\r\n");
    load_games();
    set_game_comment(1, "a\nb\n");
    ASSERT_TRUE(save_games());
    EXPECT_EQ(home.read("P1.kwz"), game + "x\r\n" + game + "a\r\nb\r\n\r\n");
}

// A game file kept elsewhere (a synced folder) through a symbolic link keeps
// receiving the player's games; the link stays a link.
TEST(GameFile, SavedThroughASymbolicLink) {
    TempHome home;
    std::filesystem::create_directory(home / "sync");
    home.write("sync/P1.kwz", fixture("example_line.kwz"));
    std::filesystem::create_symlink("sync/P1.kwz", home / "P1.kwz");
    choose_player("P1");
    load_games();
    ASSERT_EQ(game_count(), 1);
    set_game_comment(0, "synced");
    ASSERT_TRUE(save_games());
    EXPECT_TRUE(std::filesystem::is_symlink(home / "P1.kwz"));
    EXPECT_NE(home.read("sync/P1.kwz").find("synced\r\n"), std::string::npos);
    load_games();
    EXPECT_STREQ(game_comment(0), "synced");
}

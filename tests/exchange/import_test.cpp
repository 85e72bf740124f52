#include <gtest/gtest.h>

#include <map>

#include "../report/report_helpers.h"
#include "exchange/columns.h"
#include "exchange/csv_read.h"
#include "exchange/export_games.h"
#include "exchange/import_games.h"
#include "view/list_cursor.h"

namespace {

std::string header_row() {
    std::string h = "game,date,score,comment";
    for (const char* name : kBallColumnNames) h += std::string(",") + name;
    return h + ",splits,notation\r\n";
}

// A row of nine 9- frames and an open tenth 9- (score 90), with fields replaced by column name.
std::string row_with(const std::map<std::string, std::string>& changes) {
    std::vector<std::pair<std::string, std::string>> f = {{"game", "0"}, {"date", "1996-03-02"}, {"score", ""}, {"comment", "x"}};
    for (int k = 0; k < kBallColumns; ++k) f.emplace_back(kBallColumnNames[k], k == 20 ? "" : k % 2 == 0 ? "9" : "0");
    f.emplace_back("splits", "");
    f.emplace_back("notation", "");
    std::string row;
    for (auto& [name, value] : f) {
        if (auto it = changes.find(name); it != changes.end()) value = it->second;
        if (!row.empty()) row += ',';
        row += value;
    }
    return row + "\r\n";
}

std::string import_errors(const std::string& csv) {
    std::vector<ImportError> errors;
    if (import_csv(csv, errors)) return "(imported)";
    std::string s;
    for (const ImportError& e : errors) s += "line " + std::to_string(e.line) + ": " + e.reason + "\n";
    return s;
}

}  // namespace

// Each ball column's name gives its column, and no other name gives one.
TEST(Columns, BallColumnsByName) {
    for (int k = 0; k < kBallColumns; ++k) EXPECT_EQ(ball_column(kBallColumnNames[k]), k) << kBallColumnNames[k];
    for (const char* other : {"", "f", "f1", "f1_", "f0_1", "f1_0", "f1_3", "f9_3", "f10_0", "f10_4", "f11_1", "F1_1",
                              "f1_1 ", " f1_1", "f1-1", "f01_1", "g1_1", "f10_10", "s1_1"})
        EXPECT_EQ(ball_column(other), -1) << other;
}

TEST(CsvRead, QuotingAsRfc4180) {
    const std::pair<const char*, std::vector<std::vector<std::string>>> cases[] = {
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"\xEF\xBB\xBF" "a,,\"\"\r\n", {{"a", "", ""}}},
        {"\"x,y\",\"say \"\"hi\"\"\"\r\n", {{"x,y", "say \"hi\""}}},
        {"\"two\r\nlines\",z\r\n\r\nnext\r\n", {{"two\r\nlines", "z"}, {"next"}}},
        // Fields longer than eight bytes, ended by the separator, CR, LF or the text's end.
        {"0123456789abcdef;ghijklmnopq;r\r\n0123456789,abc;0123456789abcdefg\nlong last field",
         {{"0123456789abcdef", "ghijklmnopq", "r"}, {"0123456789,abc", "0123456789abcdefg"}, {"long last field"}}},
        {"a long field\tand another one\rcomma, and; semicolon\t\n",
         {{"a long field", "and another one"}, {"comma, and; semicolon", ""}}},
        // Short fields one after another, a quote inside one, a quoted one among them.
        {"1,-2,--,x\"y,\"q,r\",,7-8,9\r\n,,,,,,,,,\"\"\r\n",
         {{"1", "-2", "--", "x\"y", "q,r", "", "7-8", "9"}, {"", "", "", "", "", "", "", "", "", ""}}},
    };
    for (const auto& [text, want] : cases) {
        std::vector<CsvRecord> records;
        std::string error;
        ASSERT_TRUE(read_csv(text, records, error)) << text << ": " << error;
        ASSERT_EQ(records.size(), want.size()) << text;
        for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(records[k].fields, want[k]) << text;
    }
    std::vector<CsvRecord> records;
    std::string error;
    ASSERT_TRUE(read_csv("\"a\nb\",c\nd\n", records, error));
    EXPECT_EQ(records[1].line, 3);  // a record's line counts the line ends inside quotes
    for (const char* bad : {"a,\"open\r\n", "\"x\"y,z\r\n"}) EXPECT_FALSE(read_csv(bad, records, error)) << bad;
    EXPECT_EQ(error, "line 1: text after a closing quote");
}

// Text that arrives in pieces reads as the whole text does, wherever the
// pieces end: inside a run of a field's bytes, a quoted field, a doubled
// quote, a CR LF or a byte order mark; and a bad text fails on the same line.
TEST(CsvRead, PiecesOfAnySizeReadAsTheWhole) {
    const std::string texts[] = {
        "game,date,comment\r\n0,1996-03-02,league night\r\n1,1996-03-09,\r\n",
        "\xEF\xBB\xBF" "a;b;c\n1;\"x;y\";3\n\n4;5;\"\"\n",
        "a\tb\r\"long quoted field with \"\"quotes\"\" and\r\nline ends\r and more\"\tz\rlast\t\t",
        "x,y\r\n\"unclosed,\r\nstill\r\n",
        "x,y\n\"closed\"then,text\n",
    };
    for (const std::string& text : texts) {
        std::vector<CsvRecord> whole;
        std::string whole_error;
        const bool whole_ok = read_csv(text, whole, whole_error);
        for (std::size_t size = 1; size <= text.size(); ++size) {
            CsvReader reader;
            std::vector<CsvRecord> records;
            std::string error;
            bool ok = true;
            for (std::size_t at = 0; ok && at < text.size(); at += size)
                ok = reader.feed(std::string_view(text).substr(at, size), records, error);
            ok = ok && reader.finish(records, error);
            EXPECT_EQ(ok, whole_ok) << text << " in pieces of " << size;
            EXPECT_EQ(error, whole_error) << text << " in pieces of " << size;
            if (!ok) continue;
            ASSERT_EQ(records.size(), whole.size()) << text << " in pieces of " << size;
            for (std::size_t k = 0; k < whole.size(); ++k) {
                EXPECT_EQ(records[k].fields, whole[k].fields) << text << " in pieces of " << size;
                EXPECT_EQ(records[k].line, whole[k].line) << text << " in pieces of " << size;
            }
        }
    }
}

// Fields with doubled quotes, several to a record, beside plain quoted and
// unquoted ones, each as it reads.
TEST(CsvRead, DoubledQuotesInSeveralFieldsOfARecord) {
    std::vector<CsvRecord> records;
    std::string error;
    ASSERT_TRUE(read_csv("\"a\"\"b\",\"plain\",\"c\"\"d\"\"\",x,\"\"\"\"\"\"\r\n\"e\"\"\r\nf\"\r\n", records, error)) << error;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].fields, (std::vector<std::string>{"a\"b", "plain", "c\"d\"", "x", "\"\""}));
    EXPECT_EQ(records[1].fields, (std::vector<std::string>{"e\"\r\nf"}));
    EXPECT_EQ(records[1].line, 2);
}

// Each check of a row, with the message that names it.
TEST(Import, BadRowsAndTheirReasons) {
    TempHome home;
    choose_player("P");
    const std::pair<std::map<std::string, std::string>, const char*> cases[] = {
        {{{"date", "1974-12-31"}}, "date: '1974-12-31' is no date YYYY-MM-DD of 1975 to 2050"},
        {{{"date", "2051-01-01"}}, "date: '2051-01-01' is no date"},
        {{{"date", "1996-02-30"}}, "date: 1996-02-30: no such day"},
        {{{"date", "March 2"}}, "date: 'March 2' is no date"},
        {{{"f1_1", "11"}}, "f1_1: '11' is no pin count 0 to 10"},
        {{{"f1_1", "-1"}}, "f1_1: '-1' is no pin count 0 to 10"},
        {{{"f2_2", "x"}}, "f2_2: 'x' is no pin count 0 to 10"},
        {{{"f5_1", ""}}, "f5_1: missing"},
        {{{"f2_1", "7"}, {"f2_2", "5"}}, "frame 2: 12 pins"},
        {{{"f3_1", "10"}}, "f3_2: must be empty after a strike"},
        {{{"f4_2", ""}}, "f4_2: missing"},
        {{{"f10_1", "10"}, {"f10_2", "5"}}, "f10_3: missing: a strike in the tenth frame takes two more balls"},
        {{{"f10_1", "10"}, {"f10_2", "6"}, {"f10_3", "5"}}, "frame 10: second and third balls 11 pins"},
        {{{"f10_1", "3"}, {"f10_2", "7"}}, "f10_3: missing: a spare in the tenth frame takes a fill ball"},
        {{{"f10_3", "5"}}, "f10_3: must be empty: an open tenth frame has two balls"},
        {{{"f10_1", "6"}, {"f10_2", "5"}}, "frame 10: 11 pins"},
        {{{"splits", "f1_2"}}, "splits: f1_2 is no first ball on a rack"},
        {{{"splits", "f10_2"}}, "splits: f10_2 is no first ball on a rack"},
        {{{"splits", "f1_1"}}, "splits: f1_1 of 9 pins; a split is a first ball of 4 to 8"},
        {{{"splits", "f11_1"}}, "splits: 'f11_1' is no ball column"},
        {{{"comment", "123456789012345678901"}}, "comment: 21 bytes in Shift-JIS, at most 20"},
        {{{"comment", "日本語の長いコメントです"}}, "comment: 24 bytes in Shift-JIS, at most 20"},
        {{{"comment", "bowl 🎳"}}, "comment: U+1F3B3 (🎳) has no Shift-JIS form"},
        {{{"comment", "zero\u200Bwidth"}}, "comment: U+200B (\u200B) has no Shift-JIS form"},
        {{{"comment", "\"two\nlines\""}}, "comment: holds a control character"},
        {{{"score", "100"}}, "score: 100 but the balls make 90"},
        {{{"score", "many"}}, "score: 'many' is no score 0 to 300"},
        {{{"notation", "X"}}, "notation: 'X' but the balls make '9- 9- 9- 9- 9- 9- 9- 9- 9- 9-'"},
        {{{"game", "first"}}, "game: 'first' is no game number"},
        {{{"notation", "9-,extra"}}, "28 fields, the header has 27"},
    };
    for (const auto& [changes, reason] : cases) {
        const std::string got = import_errors(header_row() + row_with({}) + row_with(changes));
        EXPECT_EQ(got.substr(0, 8), "line 3: ") << reason;
        EXPECT_NE(got.find(reason), std::string::npos) << "want: " << reason << "\ngot: " << got;
        EXPECT_EQ(game_count(), 0) << reason;  // the good row 2 was not kept either
    }
    // The forms that pass: strikes, spares and splits where a rack starts.
    EXPECT_EQ(import_errors(header_row() +
                            row_with({{"f1_1", "10"}, {"f1_2", ""}, {"f2_1", "7"}, {"f2_2", "3"}, {"f10_1", "10"},
                                      {"f10_2", "10"}, {"f10_3", "8"}, {"splits", "f2_1 f10_3"}, {"score", "130"}}) +
                            row_with({{"f10_1", "10"}, {"f10_2", "5"}, {"f10_3", "5"}, {"splits", "f10_2"}}) +
                            row_with({{"f10_1", "4"}, {"f10_2", "6"}, {"f10_3", "6"}, {"splits", "f10_1 f10_3"}}) +
                            row_with({{"comment", "  eighteen bytes      "}})),
              "(imported)");
    EXPECT_EQ(game_count(), 4);
    EXPECT_STREQ(game_comment(3), "  eighteen bytes    ");  // 22 bytes with the trailing spaces
}

TEST(Import, WholeFileRefusals) {
    TempHome home;
    choose_player("P");
    const std::pair<std::string, const char*> cases[] = {
        {"", "no header row and no games"},
        {header_row(), "no games after the header row"},
        {"date,f1_1\r\n", "column 'f1_2' is missing"},
        {"game,game,date\r\n", "column 'game' appears twice"},
        {"when,date\r\n", "unknown column 'when'"},
        {header_row() + "0,\"1996-03-02\r\n", "a quoted field is not closed"},
    };
    for (const auto& [csv, reason] : cases) EXPECT_NE(import_errors(csv).find(reason), std::string::npos) << reason;
}

TEST(Import, NoMoreGamesThanTheTableHolds) {
    TempHome home;
    choose_player("P");
    ASSERT_EQ(import_errors(header_row() + row_with({})), "(imported)");
    std::string csv = header_row();
    for (int k = 0; k < kMaxGames; ++k) csv += row_with({});
    EXPECT_EQ(import_errors(csv), "line 10001: more games than a game file holds (10000, 1 in it already)\n");
    EXPECT_EQ(game_count(), 1);
}

// The fixture player R1 in home, and its games exported to r1.csv there:
// the path of that file.
std::string r1_exported(const TempHome& home) {
    home.write("R1.kwz", report_fixture("R1.kwz"));
    const CommandRun exported = run_kegwise(home, "--export R1");
    EXPECT_EQ(exported.status, 0);
    home.write("r1.csv", exported.out);
    return (home / "r1.csv").string();
}

// The export of games the program wrote, imported into a new player: the
// same game file byte for byte; imported again, appended after them.
TEST(Import, RoundTripGivesTheSameGameFile) {
    TempHome home;
    const std::string file = r1_exported(home);
    const CommandRun imported = run_kegwise(home, "--import '" + file + "' new");
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "6 games imported into NEW (6 in all)\n");
    EXPECT_EQ(home.read("NEW.kwz"), home.read("R1.kwz"));
    EXPECT_NE(home.read("player.dat").find("NEW,6,142,300,1997,1,5\r\n"), std::string::npos);
    EXPECT_NE(home.read("NEW.prn").find("Player : NEW"), std::string::npos);
    EXPECT_EQ(run_kegwise(home, "--import '" + file + "' NEW --allow-duplicates").status, 0);
    EXPECT_EQ(home.read("NEW.kwz"), home.read("R1.kwz") + home.read("R1.kwz"));
    EXPECT_NE(home.read("player.dat").find("NEW,12,142,300,1997,1,5\r\n"), std::string::npos);
}

// Games imported into a file holding damaged lines: the file as it was is
// kept beside it first, as a save after a load on the screen keeps it.
TEST(Import, DamagedFileIsKeptBeforeTheImportRewritesIt) {
    TempHome home;
    const std::string file = r1_exported(home);
    const std::string damaged = "1996,3,2,hand edited\r\n";
    home.write("D1.kwz", damaged);
    ASSERT_EQ(run_kegwise(home, "--import '" + file + "' D1").status, 0);
    EXPECT_EQ(home.read("D1.kwz.orig1"), damaged);
    EXPECT_NE(home.read("D1.kwz"), damaged);
    ASSERT_EQ(run_kegwise(home, "--import '" + file + "' R1 --allow-duplicates").status, 0);
    EXPECT_FALSE(std::filesystem::exists(home / "R1.kwz.orig1")) << "a sound file needs no copy";
}

// A score sheet that cannot be written ends the import with status 1 after
// the game file was written: the message says the games are saved, so that
// they are not imported twice.
TEST(Import, FailedSheetSaysTheGamesAreSaved) {
    TempHome home;
    const std::string file = r1_exported(home);
    std::filesystem::create_directory(home / "NEW2.prn");
    const CommandRun r = run_kegwise(home, "--import '" + file + "' NEW2");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(home.read("NEW2.kwz"), home.read("R1.kwz"));
    EXPECT_NE(r.err.find("the 6 games were saved in C:\\NEW2.kwz all the same"), std::string::npos) << r.err;
}

// Quotes, commas and Japanese in comments come in as Shift-JIS padded to 20
// bytes and go out again as they came.
TEST(Import, QuotesCommasAndJapaneseInComments) {
    TempHome home;
    const std::string file = std::string(KEGWISE_TEST_DATA) + "/report/japanese.csv";
    ASSERT_EQ(run_kegwise(home, "--import '" + file + "' JP").status, 0);
    const std::string kwz = home.read("JP.kwz");
    EXPECT_NE(kwz.find(",Sato, \"ace\" night   \r\n"), std::string::npos);
    // 日本語のコメント: eight characters, sixteen bytes, four spaces.
    EXPECT_NE(kwz.find(",\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x52\x83\x81\x83\x93\x83\x67    \r\n"), std::string::npos);
    EXPECT_NE(kwz.find(",\xb6\xc5, \"7-10\"          \r\n"), std::string::npos);  // half-width katakana: one byte each
    EXPECT_EQ(run_kegwise(home, "--export JP").out, report_fixture("japanese.csv"));
}

// A file with bad rows writes nothing: every bad row named with its line.
TEST(Import, BadRowsWriteNothing) {
    TempHome home;
    home.write("R1.kwz", report_fixture("R1.kwz"));
    home.write("bad.csv", header_row() + row_with({}) + row_with({{"f1_1", "12"}}) + row_with({}) +
                              row_with({{"date", "1996-13-01"}, {"comment", "\"a,b\""}}));
    const auto before = home_files(home);
    const std::string file = (home / "bad.csv").string();
    for (const char* player : {"R1", "NEWONE"}) {
        const CommandRun r = run_kegwise(home, "--import '" + file + "' " + player);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "kegwise: " + file + " line 3: f1_1: '12' is no pin count 0 to 10\n" + "kegwise: " + file +
                             " line 5: date: '1996-13-01' is no date YYYY-MM-DD of 1975 to 2050\n" +
                             "kegwise: nothing imported into " + player + "\n");
        EXPECT_EQ(home_files(home), before);
    }
    EXPECT_EQ(run_kegwise(home, "--import '" + (home / "none.csv").string() + "' R1").status, 1);
    EXPECT_EQ(home_files(home), before);
}

TEST(Import, FullRosterTakesNoNewPlayer) {
    TempHome home;
    std::string roster;
    for (int k = 0; k < 100; ++k) roster += "P" + std::to_string(k) + ",0,0,0,0,0,0\r\n";
    home.write("player.dat", roster);
    home.write("g.csv", header_row() + row_with({}));
    const auto before = home_files(home);
    const CommandRun r = run_kegwise(home, "--import '" + (home / "g.csv").string() + "' LATE");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the roster is full (100 players): LATE can't be registered"), std::string::npos) << r.err;
    EXPECT_EQ(home_files(home), before);
    EXPECT_EQ(run_kegwise(home, "--import '" + (home / "g.csv").string() + "' P7").status, 0);  // listed already
}

// A file whose games the player's file holds already (the same date, balls,
// splits and comment) is refused whole, all of them or some; with
// --allow-duplicates they come in again.
TEST(Import, GamesHeldAlreadyAreRefused) {
    TempHome home;
    const std::string file = r1_exported(home);
    const CommandRun all = run_kegwise(home, "--import '" + file + "' R1");
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(all.err, "kegwise: " + file + ": these 6 games are already in R1's file; --allow-duplicates imports them again\n"
                       "kegwise: nothing imported into R1\n");
    EXPECT_EQ(home.read("R1.kwz"), report_fixture("R1.kwz"));
    // One game of the file changed (its comment): five of six held.
    std::string csv = home.read("r1.csv");
    csv.replace(csv.find("new year"), 8, "new week");
    home.write("some.csv", csv);
    const CommandRun some = run_kegwise(home, "--import '" + (home / "some.csv").string() + "' R1");
    EXPECT_EQ(some.status, 1);
    EXPECT_NE(some.err.find("5 of these 6 games are already in R1's file; --allow-duplicates imports all 6"), std::string::npos)
        << some.err;
    const CommandRun again = run_kegwise(home, "--import '" + file + "' R1 --allow-duplicates");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(home.read("R1.kwz"), report_fixture("R1.kwz") + report_fixture("R1.kwz"));
}

// A game file's comment may stand unpadded (a line cut short after its
// last number reads as one space); an import pads it to 20 bytes as the
// editor does. The padding is no part of the game: its export comes back
// as games held already.
TEST(Import, UnpaddedCommentsAreHeldAlready) {
    TempHome home;
    std::string balls;
    for (int f = 1; f <= 12; ++f) balls += f <= 10 ? "9,0,0," : "0,0,0,";
    home.write("H1.kwz", "1996,3,2," + balls + "short\r\n" + "1996,3,3," + balls + "\r\n");
    const CommandRun exported = run_kegwise(home, "--export H1");
    ASSERT_EQ(exported.status, 0) << exported.err;
    home.write("h1.csv", exported.out);
    const CommandRun again = run_kegwise(home, "--import '" + (home / "h1.csv").string() + "' H1");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("these 2 games are already in H1's file"), std::string::npos) << again.err;
}

// A line written elsewhere may keep a number no ball stands for, such as a
// second ball after a strike. The export writes the game as bowled, and the
// game it brings back is still the one held already.
TEST(Import, LeftoverNumbersDoNotHideAGameHeldAlready) {
    TempHome home;
    std::string balls = "10,3,0,";  // a strike with a stale 3 beside it
    for (int f = 2; f <= 10; ++f) balls += "9,0,0,";
    balls += "0,0,0,0,0,0,";
    home.write("H2.kwz", "1996,3,1," + balls + "strike stale\r\n");
    const CommandRun exported = run_kegwise(home, "--export H2");
    ASSERT_EQ(exported.status, 0) << exported.err;
    home.write("h2.csv", exported.out);
    const CommandRun again = run_kegwise(home, "--import '" + (home / "h2.csv").string() + "' H2");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("this game is already in H2's file"), std::string::npos) << again.err;
}

// A row's notation is compared one space apart: spaces and tabs between its
// marks count as one; other differences are refused with the row's text.
TEST(Import, NotationComparedOneSpaceApart) {
    TempHome home;
    choose_player("P");
    const std::string made = "9- 9- 9- 9- 9- 9- 9- 9- 9- 9-";
    for (const std::string& notation : std::vector<std::string>{made, "9-  9- 9- 9- 9- 9- 9- 9- 9-\t9-", "9-\t\t9- 9- 9- 9- 9- 9- 9- 9- 9-", "  " + made + " "}) {
        EXPECT_EQ(import_errors(header_row() + row_with({{"notation", notation}})), "(imported)") << notation;
        games_free_all();
    }
    for (const std::string& notation : std::vector<std::string>{"9-9- 9- 9- 9- 9- 9- 9- 9- 9-", made + " 9-", "9- 9- 9- 9- 9- 9- 9- 9- 9- 8-"})
        EXPECT_EQ(import_errors(header_row() + row_with({{"notation", notation}})),
                  "line 2: notation: '" + notation + "' but the balls make '" + made + "'\n") << notation;
}

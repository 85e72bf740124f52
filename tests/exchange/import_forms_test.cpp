#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>

#include "../game/game_helpers.h"
#include "../report/report_helpers.h"
#include "exchange/columns.h"
#include "exchange/export_games.h"
#include "exchange/import_games.h"
#include "game/scoring.h"
#include "platform/dos/sjis.h"
#include "view/list_cursor.h"

namespace {

std::string header_row(char sep = ',') {
    std::string h = "game,date,score,comment";
    for (const char* name : kBallColumnNames) h += std::string(",") + name;
    h += ",splits,notation\r\n";
    if (sep != ',') std::replace(h.begin(), h.end(), ',', sep);
    return h;
}

// A row of nine 9- frames and an open tenth 9-, dated as given.
std::string row_dated(const std::string& date) {
    std::string row = "0," + date + ",90,x";
    for (int k = 0; k < kBallColumns; ++k) row += k == 20 ? "," : k % 2 == 0 ? ",9" : ",0";
    return row + ",,\r\n";
}

ImportOptions read_as(ImportForm form) {
    ImportOptions o;
    o.form = form;
    return o;
}

// A comment as the editor stores it: padded with spaces to 20 bytes.
std::string padded(std::string text) {
    text.resize(std::max<std::size_t>(text.size(), kCommentBytes), ' ');
    return text;
}

std::string errors_of(const std::vector<ImportError>& errors) {
    std::string s;
    for (const ImportError& e : errors) s += "line " + std::to_string(e.line) + ": " + e.reason + "\n";
    return s;
}

// A source that never ends: `pattern` again and again, counting what it gave.
struct EndlessSource {
    std::string pattern;
    std::size_t given = 0;
    ImportSource source() {
        return [this](char* buf, std::size_t size, std::string&) {
            for (std::size_t k = 0; k < size; ++k) buf[k] = pattern[(given + k) % pattern.size()];
            given += size;
            return static_cast<long>(size);
        };
    }
};

std::string game_date_text(int index) {
    const DateStamp& d = game_record(index).date;
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

}  // namespace

// Input that never ends is refused at the first certain refusal, having
// read no more than that needs: NUL bytes (no row that long), rows without
// end (more than the file holds), line ends without end (more bytes than
// any file of games).
TEST(ImportBounds, EndlessInputIsRefusedEarly) {
    TempHome home;
    choose_player("P");
    const std::string row = row_dated("1996-03-02");
    const struct {
        std::string head, pattern;
        const char* reason;
        std::size_t most;
    } cases[] = {
        {"", std::string(1, '\0'), "a row longer than any row of games (4096 bytes)", 2 * 65536},
        {header_row(), row, "more games than a game file holds (10000, 0 in it already)", (10002 * row.size()) + 65536},
        {header_row(), "\r\n", "more bytes than any file of games", kMaxImportBytes + 65536},
    };
    for (const auto& c : cases) {
        EndlessSource endless{c.head + c.pattern};
        bool head_given = false;
        std::vector<ImportError> errors;
        const ImportSource endless_source = endless.source();
        // The header once, then the pattern for ever.
        EndlessSource tail{c.pattern};
        const ImportSource tail_source = tail.source();
        const ImportSource source = [&](char* buf, std::size_t size, std::string& failure) -> long {
            if (!head_given && !c.head.empty()) {
                head_given = true;
                std::memcpy(buf, c.head.data(), c.head.size());
                return static_cast<long>(c.head.size());
            }
            return tail_source(buf, size, failure);
        };
        EXPECT_FALSE(import_games(source, ImportOptions{}, errors)) << c.reason;
        EXPECT_NE(errors_of(errors).find(c.reason), std::string::npos) << errors_of(errors);
        EXPECT_LE(tail.given, c.most) << c.reason;
        EXPECT_EQ(game_count(), 0);
    }
    // JSON: a byte no JSON has outside its strings ends it at once.
    EndlessSource zeros{std::string(1, '\0')};
    std::vector<ImportError> errors;
    EXPECT_FALSE(import_games(zeros.source(), read_as(ImportForm::Json), errors));
    EXPECT_EQ(errors_of(errors), "line 1: no JSON text\n");
    EXPECT_EQ(zeros.given, 65536u);
}

// The command on /dev/zero: refused at once, having written nothing.
TEST(ImportBounds, DevZeroIsRefusedAtOnce) {
    TempHome home;
    home.write("R1.kwz", report_fixture("R1.kwz"));
    const auto before = home_files(home);
    for (const char* args : {"--import /dev/zero R1", "--import /dev/zero R1 --format json"}) {
        const auto start = std::chrono::steady_clock::now();
        const CommandRun r = run_kegwise(home, args);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find("kegwise: /dev/zero line 1: "), std::string::npos) << r.err;
        EXPECT_LT(took, std::chrono::seconds(2)) << args;
        EXPECT_EQ(home_files(home), before);
    }
}

// Standard input and a FIFO are read as any file; a FIFO with no writer is
// waited for, and an interrupt then ends the import with nothing written.
TEST(ImportBounds, StandardInputAndFifo) {
    TempHome home;
    home.write("R1.kwz", report_fixture("R1.kwz"));
    home.write("r1.csv", run_kegwise(home, "--export R1").out);
    const std::string csv = (home / "r1.csv").string();
    const CommandRun piped = run_kegwise(home, "--import - IN < '" + csv + "'");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(home.read("IN.kwz"), home.read("R1.kwz"));
    const CommandRun refused = run_kegwise(home, "--import - IN < '" + csv + "'");
    EXPECT_NE(refused.err.find("kegwise: standard input: these 6 games are already in IN's file"), std::string::npos)
        << refused.err;

    // The FIFO beside the home, where listing the home's files does not open it.
    const std::string fifo = home.dir.string() + ".fifo";
    ASSERT_EQ(run_command("mkfifo '" + fifo + "'").status, 0);
    const CommandRun late = run_kegwise(home, "--import '" + fifo + "' FF & sleep 0.3; cat '" + csv + "' > '" + fifo + "'; wait $!");
    EXPECT_EQ(late.status, 0) << late.err;
    EXPECT_EQ(home.read("FF.kwz"), home.read("R1.kwz"));
    const auto before = home_files(home);
    // Job control on, so that the import in the background takes the
    // interrupt as it would at a terminal; a watchdog ends it if it does not.
    home.write("stop.sh", "set -m; KEGWISE_HOME='" + home.dir.string() + "' '" KEGWISE_BINARY "' --import '" + fifo +
                              "' GG 2>/dev/null & pid=$!; sleep 0.3; kill -INT $pid; "
                              "(sleep 5; kill -KILL $pid) >/dev/null 2>&1 & wait $pid; echo status $?\n");
    const CommandOutput stopped = run_command("bash '" + (home / "stop.sh").string() + "'");
    std::filesystem::remove(home / "stop.sh");
    EXPECT_NE(stopped.out.find("status 130"), std::string::npos) << stopped.out;
    EXPECT_EQ(home_files(home), before);
    std::filesystem::remove(fifo);
}

// The forms spreadsheets write: the separator of the header row, fields in
// quotes, a byte order mark, any line ends; the same games come in.
TEST(ImportForms, SpreadsheetCsvs) {
    TempHome home;
    home.write("R1.kwz", report_fixture("R1.kwz"));
    const std::string exported = run_kegwise(home, "--export R1").out;
    auto quoted_all = [](const std::string& csv, char sep, const std::string& line_end) {
        std::string out = "\xEF\xBB\xBF\"";
        for (std::size_t k = 0; k < csv.size(); ++k) {
            if (csv[k] == ',') out += std::string("\"") + sep + "\"";
            else if (csv.compare(k, 2, "\r\n") == 0) out += "\"" + line_end + (k + 2 < csv.size() ? "\"" : ""), ++k;
            else out += csv[k];
        }
        return out;
    };
    const std::pair<const char*, std::string> forms[] = {
        {"semicolons", [&] { std::string s = exported; std::replace(s.begin(), s.end(), ',', ';'); return s; }()},
        {"tabs, LF", [&] {
             std::string s = exported;
             std::replace(s.begin(), s.end(), ',', '\t');
             for (std::size_t k; (k = s.find("\r\n")) != std::string::npos;) s.erase(k, 1);
             return s;
         }()},
        {"semicolons, quotes, BOM, CR", quoted_all(exported, ';', "\r")},
        {"commas, quotes, BOM", quoted_all(exported, ',', "\r\n")},
    };
    int n = 0;
    for (const auto& [what, csv] : forms) {
        const std::string player = "S" + std::to_string(++n);
        home.write(player + ".csv", csv);
        const CommandRun r = run_kegwise(home, "--import '" + (home / (player + ".csv")).string() + "' " + player);
        EXPECT_EQ(r.status, 0) << what << "\n" << r.err;
        EXPECT_EQ(home.read(player + ".kwz"), home.read("R1.kwz")) << what;
    }
}

// Dates with the year last: taken where only one reading is a date, refused
// naming --date-order where both are, read in the order given; a day the
// month does not have is named as such.
TEST(ImportForms, DatesAndTheirOrder) {
    TempHome home;
    choose_player("P");
    const struct {
        const char* date;
        DateOrder order;
        const char* want;  // the date stored, or the reason
    } cases[] = {
        {"2026-12-01", DateOrder::Unsaid, "2026-12-1"},
        {"2026/3/2", DateOrder::Unsaid, "2026-3-2"},
        {"2026.03.02", DateOrder::DayFirst, "2026-3-2"},
        {"12/01/2026", DateOrder::MonthFirst, "2026-12-1"},
        {"12/01/2026", DateOrder::DayFirst, "2026-1-12"},
        {"12.01.2026", DateOrder::DayFirst, "2026-1-12"},
        {"13/01/2026", DateOrder::Unsaid, "2026-1-13"},
        {"01/13/2026", DateOrder::Unsaid, "2026-1-13"},
        {"3/3/2026", DateOrder::Unsaid, "2026-3-3"},
        {"2/30/2026", DateOrder::Unsaid, "2026-2-30"},
        {"12/01/2026", DateOrder::Unsaid, "date: '12/01/2026' is month/day or day/month: say which with --date-order mdy or dmy"},
        {"2026-02-30", DateOrder::Unsaid, "date: 2026-02-30: no such day"},
        {"02/30/2026", DateOrder::MonthFirst, "date: 02/30/2026: no such day"},
        {"2025-02-29", DateOrder::Unsaid, "date: 2025-02-29: no such day"},
        {"13/01/2026", DateOrder::MonthFirst, "date: '13/01/2026' is no date"},
        {"12-01-2026", DateOrder::MonthFirst, "date: '12-01-2026' is no date"},
        {"2026-01-01-01", DateOrder::Unsaid, "date: '2026-01-01-01' is no date"},
        {"1/2/26", DateOrder::MonthFirst, "date: '1/2/26' is no date"},
        // The export's own form at the edges of what it can be.
        {"2050-12-31", DateOrder::Unsaid, "2050-12-31"},
        {"1975-01-01", DateOrder::Unsaid, "1975-1-1"},
        {"1974-12-31", DateOrder::Unsaid, "date: '1974-12-31' is no date"},
        {"2026-13-01", DateOrder::Unsaid, "date: '2026-13-01' is no date"},
        {"2026-00-10", DateOrder::Unsaid, "date: '2026-00-10' is no date"},
        {"2026-1a-01", DateOrder::Unsaid, "date: '2026-1a-01' is no date"},
        {"2026-04-31", DateOrder::Unsaid, "date: 2026-04-31: no such day"},
    };
    for (const auto& c : cases) {
        games_free_all();
        std::vector<ImportError> errors;
        ImportOptions options;
        options.date_order = c.order;
        const bool taken = import_text(header_row() + row_dated(c.date), options, errors);
        const std::string got = taken ? game_date_text(game_count() - 1) : errors_of(errors);
        if (std::string(c.want).starts_with("date")) EXPECT_NE(got.find(std::string("line 2: ") + c.want), std::string::npos) << c.date << "\n" << got;
        else if (std::string(c.date) == "2/30/2026") EXPECT_NE(got.find("date: 2/30/2026: no such day"), std::string::npos) << got;
        else EXPECT_EQ(got, c.want) << c.date;
    }
}

// The export's JSON imported: the same game file as its CSV gives; --format
// json reads it under any name; a JSON not of the export's form is refused
// naming its lines.
TEST(ImportForms, JsonOfTheExport) {
    TempHome home;
    home.write("R1.kwz", report_fixture("R1.kwz"));
    home.write("r1.json", run_kegwise(home, "--export R1 --format json").out);
    home.write("r1.txt", home.read("r1.json"));
    for (const auto& [args, player] : {std::pair{"'" + (home / "r1.json").string() + "' J1", "J1"},
                                       std::pair{"'" + (home / "r1.txt").string() + "' J2 --format json", "J2"},
                                       std::pair{"- J3 --format json < '" + (home / "r1.txt").string() + "'", "J3"}}) {
        const CommandRun r = run_kegwise(home, "--import " + args);
        EXPECT_EQ(r.status, 0) << args << r.err;
        EXPECT_EQ(home.read(std::string(player) + ".kwz"), home.read("R1.kwz")) << args;
    }
    const std::string game = "{\"game\": 0, \"date\": \"1996-03-02\", \"comment\": \"x\", \"frames\": [";
    auto frames = [](const std::string& tenth) {
        std::string f;
        for (int k = 0; k < 9; ++k) f += "{\"balls\": [9, 0]}, ";
        return f + tenth + "]}";
    };
    const std::pair<std::string, const char*> bad[] = {
        {"[]", "line 1: an object {\"player\": ..., \"games\": [...]} is wanted"},
        {"{\"games\": [\n" + game + frames("{\"balls\": [9, 0]}") + ",\n" + game + frames("{\"balls\": [9, 5]}") + "]}",
         "line 3: frame 10: 14 pins"},
        {"{\"games\": [\n" + game + frames("{\"balls\": [9, 0], \"extra\": 1}") + "]}", "line 2: frame 10: unknown key 'extra'"},
        {"{\"games\": [\n" + game + frames("{\"balls\": [9, 0]}") + "], \"when\": 1}", "line 2: unknown key 'when'"},
        {"{\"games\": [\n{\"date\": \"1996-03-02\", \"frames\": []}]}", "line 2: frames: a list of 10 frames is wanted"},
        {"{\"games\": [\n" + game + frames("{\"balls\": [\"9\", 0]}") + "]}", "line 2: frame 10: balls: a pin count is wanted"},
        {"{\"games\": []}", "line 1: no games"},
        {"{\"games\": [\n1,", "line 0: line 2: the text ends where a value is wanted"},
    };
    for (const auto& [json, reason] : bad) {
        std::vector<ImportError> errors;
        EXPECT_FALSE(import_text(json, read_as(ImportForm::Json), errors)) << json;
        EXPECT_NE(errors_of(errors).find(reason), std::string::npos) << "want: " << reason << "\ngot: " << errors_of(errors);
        EXPECT_EQ(game_count(), 0);
    }
}

// Comments a spreadsheet would run as formulas are written as text, and
// control bytes as their pictures with the bytes beside them: no control
// byte reaches the CSV, and both forms come back to the same bytes.
TEST(ImportForms, InertCellsAndControlBytesComeBack) {
    TempHome home;
    choose_player("P");
    const char* comments[] = {"=cmd|' /C calc'!A0", "+1", "-2+3", "@SUM(A1)", "'=x", "''+y", "'plain", "a\x1B]0;t\x07z", "\x7F\x01",
                              "\x5C\x7E"};
    for (const char* c : comments) {
        const int i = add_game(repeat({9, 0}, 10));
        set_game_comment(i, padded(c).c_str());
        score_game(i);
    }
    const std::string csv = export_csv(), json = export_json("P");
    for (const std::string* text : {&csv, &json})
        for (char ch : *text) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 && ch != '\r' && ch != '\n') << *text;
    EXPECT_NE(csv.find(",'=cmd|' /C calc'!A0,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",'''+y,"), std::string::npos);
    EXPECT_NE(csv.find(",'plain,"), std::string::npos);
    EXPECT_NE(csv.find(",a␛]0;t␇z,"), std::string::npos);
    EXPECT_NE(csv.find(",¥‾,"), std::string::npos);  // the machine's own yen and overline, bytes said by the text
    EXPECT_NE(csv.find(",9- 9- 9- 9- 9- 9- 9- 9- 9- 9-,"), std::string::npos) << "9- frames need no apostrophe";
    EXPECT_NE(json.find("\"comment\": \"=cmd|' /C calc'!A0\""), std::string::npos);
    EXPECT_NE(json.find("\"comment\": \"␡␁\", \"comment_sjis\": \"x7F01\""), std::string::npos) << json;
    std::vector<std::string> before;
    for (int i = 0; i < game_count(); ++i) before.emplace_back(game_comment(i));
    for (const auto& [text, form] : {std::pair{csv, ImportForm::Csv}, std::pair{json, ImportForm::Json}}) {
        games_free_all();
        std::vector<ImportError> errors;
        ASSERT_TRUE(import_text(text, read_as(form), errors)) << errors_of(errors);
        ASSERT_EQ(game_count(), static_cast<int>(before.size()));
        for (int i = 0; i < game_count(); ++i) EXPECT_EQ(game_comment(i), before[static_cast<std::size_t>(i)]) << i;
    }
    // ¥ and \, ‾ and ~ give the same bytes.
    games_free_all();
    std::vector<ImportError> errors;
    std::string row = row_dated("1996-03-02");
    row.replace(row.find(",x,"), 3, ",¥\\‾~,");
    ASSERT_TRUE(import_text(header_row() + row, ImportOptions{}, errors)) << errors_of(errors);
    EXPECT_STREQ(game_comment(0), "\x5C\x5C\x7E\x7E                ");
}

// The bytes column is checked: hex digits of at most 20 bytes that a line
// of the game file can hold, and the comment's text what they say.
TEST(ImportForms, CommentBytesAreChecked) {
    TempHome home;
    choose_player("P");
    const std::pair<const char*, const char*> cases[] = {
        {"x1G", "comment_sjis: 'x1G' is no x and hex digits"},
        {"41", "comment_sjis: '41' is no x and hex digits"},
        {"x410A", "comment_sjis: holds a byte no game file's line can"},
        {"x411A42", "comment_sjis: holds a byte no game file's line can"},
        {"x414141414141414141414141414141414141414141", "comment_sjis: 21 bytes, at most 20"},
        {"x42", "comment_sjis: the bytes say 'B', the comment 'x'"},
    };
    for (const auto& [bytes, reason] : cases) {
        std::string h = header_row();
        h.insert(h.size() - 2, ",comment_sjis");
        std::string row = row_dated("1996-03-02");
        row.insert(row.size() - 2, std::string(",") + bytes);
        std::vector<ImportError> errors;
        EXPECT_FALSE(import_text(h + row, ImportOptions{}, errors));
        EXPECT_NE(errors_of(errors).find(reason), std::string::npos) << errors_of(errors);
    }
}

// Every code a comment of the game file can hold, double-byte and single,
// exported and imported into an empty table: the same bytes. Codes that
// share their character with another code carry their bytes beside it.
TEST(ImportForms, EveryShiftJisCodeComesBack) {
    TempHome home;
    choose_player("P");
    std::vector<std::string> comments;
    std::string c;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!sjis_is_lead(static_cast<std::uint8_t>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!sjis_is_trail(static_cast<std::uint8_t>(trail))) continue;
            c += static_cast<char>(lead);
            c += static_cast<char>(trail);
            if (c.size() == kCommentBytes) comments.push_back(std::move(c)), c.clear();
        }
    }
    if (!c.empty()) comments.push_back(c);
    // Single bytes but those that end a line (CR, LF) or the file's text (Ctrl-Z).
    for (int b = 1; b < 0x100; ++b)
        if (b != '\r' && b != '\n' && b != 0x1A) comments.push_back(std::string("a") + static_cast<char>(b));
    for (const std::string& text : comments) {
        const int i = add_game(repeat({9, 0}, 10));
        set_game_comment(i, padded(text).c_str());
        score_game(i);
    }
    std::vector<std::string> before;
    for (int i = 0; i < game_count(); ++i) before.emplace_back(game_comment(i));
    const std::string csv = export_csv(), json = export_json("P");
    // The first codes (the ideographic space, 、 。 ...) are said by their text: no bytes beside them.
    EXPECT_NE(csv.find(",　、。，．・：；？！,9,0,"), std::string::npos);
    EXPECT_NE(csv.find(",9- 9- 9- 9- 9- 9- 9- 9- 9- 9-,\r\n"), std::string::npos);
    for (const auto& [text, form] : {std::pair{csv, ImportForm::Csv}, std::pair{json, ImportForm::Json}}) {
        games_free_all();
        std::vector<ImportError> errors;
        ASSERT_TRUE(import_text(text, read_as(form), errors)) << errors_of(errors).substr(0, 2000);
        ASSERT_EQ(game_count(), static_cast<int>(before.size()));
        int differ = 0;
        for (int i = 0; i < game_count(); ++i) differ += before[static_cast<std::size_t>(i)] != game_comment(i);
        EXPECT_EQ(differ, 0);
    }
}

// A refusal quotes the file's bytes with control characters escaped, never
// raw, so that a file cannot retitle or clear the terminal.
TEST(ImportForms, RefusalsEscapeControlBytes) {
    TempHome home;
    home.write("evil.csv", header_row() + row_dated("\x1B]0;owned\x07\x1B[2J\xC2\x9B" "5m\xFF"));
    const CommandRun r = run_kegwise(home, "--import '" + (home / "evil.csv").string() + "' P");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("date: '\\x1B]0;owned\\x07\\x1B[2J\\u009B5m\\xFF' is no date"), std::string::npos) << r.err;
    for (char ch : r.err) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 && ch != '\n') << r.err;
}

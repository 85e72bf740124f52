// A CSV's encoding: UTF-8 as the export writes it, or Shift-JIS (CP932) as
// Japanese spreadsheets save it; a file that is neither is refused with the
// line of its first byte that is no character.
#include <gtest/gtest.h>

#include <cstring>

#include "../report/report_helpers.h"
#include "exchange/columns.h"
#include "exchange/import_games.h"
#include "exchange/text_encoding.h"
#include "game/current_games.h"
#include "platform/dos/sjis.h"

namespace {

std::string header_row() {
    std::string h = "game,date,score,comment";
    for (const char* name : kBallColumnNames) h += std::string(",") + name;
    return h + ",splits,notation\r\n";
}

// A row of ten 9- frames with the comment given (in the file's bytes).
std::string row_commented(const std::string& comment) {
    std::string row = "0,1996-03-02,90," + comment;
    for (int k = 0; k < kBallColumns; ++k) row += k == 20 ? "," : k % 2 == 0 ? ",9" : ",0";
    return row + ",,\r\n";
}

struct Outcome {
    bool imported = false;
    std::string errors;  // "line N: reason" lines
    TextEncoding taken = TextEncoding::Unsaid;
};

// Imports `bytes` given in pieces of `piece` bytes.
Outcome import_bytes(const std::string& bytes, TextEncoding asked = TextEncoding::Unsaid, std::size_t piece = 65536) {
    ImportOptions options;
    options.encoding = asked;
    std::size_t at = 0;
    const ImportSource source = [&](char* buf, std::size_t size, std::string&) -> long {
        const std::size_t n = std::min({size, piece, bytes.size() - at});
        std::memcpy(buf, bytes.data() + at, n);
        at += n;
        return static_cast<long>(n);
    };
    Outcome o;
    std::vector<ImportedGame> games;
    std::vector<ImportError> errors;
    o.imported = read_import_games(source, options, games, errors, o.taken) && place_import_games(games, options, errors);
    for (const ImportError& e : errors) o.errors += "line " + std::to_string(e.line) + ": " + e.reason + "\n";
    return o;
}

std::string comments() {
    std::string out;
    for (int i = 0; i < game_count(); ++i) out += std::string(game_comment(i)) + "|";
    return out;
}

}  // namespace

// Shift-JIS files are read as Shift-JIS whatever piece their first byte
// that is no UTF-8 comes in, and whatever cuts a character in two: their
// comments are the same games as the same file in UTF-8 gives.
TEST(ImportEncoding, ShiftJisFilesReadAsShiftJis) {
    const std::string kanji = "日本語のコメント", kana = "ｶﾅ ﾃｽﾄ";
    const std::string many_ascii_rows = [] {
        std::string rows;
        while (rows.size() < 70000) rows += row_commented("plain");
        return rows;
    }();
    const struct {
        const char* what;
        std::string utf8;  // the file in UTF-8; the test reads it in Shift-JIS
        std::size_t piece;
    } cases[] = {
        {"a kanji comment", header_row() + row_commented(kanji), 65536},
        {"half-width kana only", header_row() + row_commented(kana), 65536},
        {"cut in pieces of one byte", header_row() + row_commented(kanji) + row_commented(kana), 1},
        {"cut in pieces of three bytes", header_row() + row_commented(kanji) + row_commented(kana), 3},
        {"first after 64 KB of ASCII", header_row() + many_ascii_rows + row_commented(kanji), 65536},
        // 繰 is E7 B9 B0 in UTF-8 and 0x8C 0x4A in Shift-JIS; ｱ (0xB1) is no UTF-8 byte after it
        {"Shift-JIS that reads as UTF-8 up to a point", header_row() + row_commented("\xE8\xA1\xA8ｱ"), 65536},
    };
    for (const auto& c : cases) {
        TempHome utf8_home;
        choose_player("P");
        const Outcome as_utf8 = import_bytes(c.utf8);
        ASSERT_TRUE(as_utf8.imported) << c.what << ": " << as_utf8.errors;
        EXPECT_EQ(as_utf8.taken, TextEncoding::Utf8) << c.what;
        const std::string want = comments();
        games_free_all();
        std::string sjis;
        ASSERT_TRUE(utf8_to_sjis_exact(c.utf8, sjis)) << c.what;
        const Outcome as_sjis = import_bytes(sjis, TextEncoding::Unsaid, c.piece);
        EXPECT_TRUE(as_sjis.imported) << c.what << ": " << as_sjis.errors;
        EXPECT_EQ(as_sjis.taken, TextEncoding::ShiftJis) << c.what;
        EXPECT_EQ(comments(), want) << c.what;
        games_free_all();
        const Outcome asked = import_bytes(sjis, TextEncoding::ShiftJis, c.piece);
        EXPECT_TRUE(asked.imported) << c.what << ": " << asked.errors;
        EXPECT_EQ(comments(), want) << c.what;
    }
}

// A file that is neither is refused, naming the line of its first byte
// that is no UTF-8 (and where Shift-JIS failed, when elsewhere), its rows
// still checked for their own faults; an encoding asked for is held to.
TEST(ImportEncoding, FilesOfNeitherAreRefusedWithTheLine) {
    // The ideographic space (E3 80 80) read as Shift-JIS: its last 0x80 is no character there.
    const std::string yamada_sjis = "\x8E\x52\x93\x63", no_sjis_utf8 = "a\u3000b";
    const struct {
        const char* what;
        std::string bytes;
        TextEncoding asked;
        const char* refusal;  // among the errors
    } cases[] = {
        {"Latin-1", header_row() + row_commented("M\xFCller"), TextEncoding::Unsaid,
         "line 2: not UTF-8 or Shift-JIS\n"},
        {"UTF-8, then a Shift-JIS line", header_row() + row_commented(no_sjis_utf8) + row_commented("ok") + row_commented(yamada_sjis),
         TextEncoding::Unsaid, "line 4: not UTF-8 or Shift-JIS (not Shift-JIS from line 2)\n"},
        {"a lead byte at the very end", header_row() + row_commented("x") + "\x8E", TextEncoding::Unsaid,
         "line 3: not UTF-8 or Shift-JIS\n"},
        {"Shift-JIS read as UTF-8 when asked", header_row() + row_commented(yamada_sjis), TextEncoding::Utf8,
         "line 2: not UTF-8 (--encoding utf-8)\n"},
        {"no Shift-JIS code (0xA0) when asked", header_row() + row_commented("a\xA0z"), TextEncoding::ShiftJis,
         "line 2: not Shift-JIS (--encoding sjis)\n"},
    };
    for (const auto& c : cases) {
        TempHome home;
        choose_player("P");
        const Outcome o = import_bytes(c.bytes, c.asked);
        EXPECT_FALSE(o.imported) << c.what;
        EXPECT_NE(o.errors.find(c.refusal), std::string::npos) << c.what << ":\n" << o.errors;
        EXPECT_EQ(o.errors.find(": not "), o.errors.rfind(": not ")) << "said once: " << o.errors;
        EXPECT_EQ(game_count(), 0) << c.what;
    }
}

// The line of the first byte that is no character counts every line end
// before it, LF, CR LF or a lone CR, however the pieces cut them.
TEST(ImportEncoding, TheBadLineCountsEveryFormOfLineEnd) {
    auto ending = [](std::string row, const char* end) { return row.substr(0, row.size() - 2) + end; };
    const std::string bytes = header_row() + ending(row_commented("lf"), "\n") + ending(row_commented("cr"), "\r") +
                              row_commented("crlf") + ending(row_commented("lf"), "\n") + row_commented("M\xFCller");
    for (const std::size_t piece : {1, 2, 3, 7, 65536}) {
        TempHome home;
        choose_player("P");
        const Outcome o = import_bytes(bytes, TextEncoding::Unsaid, piece);
        EXPECT_NE(o.errors.find("line 6: not UTF-8 or Shift-JIS\n"), std::string::npos) << piece << ":\n" << o.errors;
    }
}

// A no-break space (a German or French spreadsheet's "50 %") is a space;
// any other character without a Shift-JIS form is named by its code.
TEST(ImportEncoding, NoBreakSpacesAreSpaces) {
    TempHome home;
    choose_player("P");
    const Outcome o = import_bytes(header_row() + row_commented("50\u00A0%") + row_commented("8\u202F/ 10"));
    EXPECT_TRUE(o.imported) << o.errors;
    EXPECT_EQ(comments(), "50 %                |8 / 10              |");
}

// The command: a CSV saved in Shift-JIS is imported, standard error saying
// how it was read; one saved in UTF-8 says nothing of it.
TEST(ImportEncoding, TheCommandSaysItReadShiftJis) {
    TempHome home;
    std::string utf8 = header_row() + row_commented("日本語のコメント");
    std::string sjis;
    ASSERT_TRUE(utf8_to_sjis_exact(utf8, sjis));
    home.write("sjis.csv", sjis);
    home.write("utf8.csv", utf8);
    const CommandRun r = run_kegwise(home, "--import '" + (home / "sjis.csv").string() + "' P");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("sjis.csv is not UTF-8: read as Shift-JIS\n"), std::string::npos) << r.err;
    EXPECT_NE(home.read("P.kwz").find(",\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x52\x83\x81\x83\x93\x83\x67    \r\n"), std::string::npos)
        << home.read("P.kwz");
    const CommandRun again = run_kegwise(home, "--import '" + (home / "utf8.csv").string() + "' Q");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(home.read("Q.kwz"), home.read("P.kwz"));
}

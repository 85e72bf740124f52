// What an import refuses, and how it says so, whatever the pieces the bytes
// come in: rows longer than any row of games, UTF-16 files, a JSON member
// named twice, and the file's text quoted no longer than a line.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "../report/report_helpers.h"
#include "exchange/columns.h"
#include "exchange/export_games.h"
#include "exchange/import_games.h"

namespace {

std::string header_row() {
    std::string h = "game,date,score,comment";
    for (const char* name : kBallColumnNames) h += std::string(",") + name;
    return h + ",splits,notation\r\n";
}

// A row of nine 9- frames and an open tenth, its date and comment given.
std::string row(const std::string& date, const std::string& comment) {
    std::string r = "0," + date + ",," + comment;
    for (int k = 0; k < kBallColumns; ++k) r += k == 20 ? std::string(",") : k % 2 == 0 ? ",9" : ",0";
    return r + ",,\r\n";
}

// The refusals of `bytes` read in pieces of `piece` bytes, one "line N:
// reason" a line; "(read)" when nothing is refused.
std::string refusals(const std::string& bytes, ImportForm form, std::size_t piece) {
    ImportOptions options;
    options.form = form;
    std::size_t at = 0;
    const ImportSource source = [&](char* buf, std::size_t size, std::string&) -> long {
        const std::size_t n = std::min({size, piece, bytes.size() - at});
        std::memcpy(buf, bytes.data() + at, n);
        at += n;
        return static_cast<long>(n);
    };
    std::vector<ImportedGame> games;
    std::vector<ImportError> errors;
    if (read_import_games(source, options, games, errors)) return "(read)";
    std::string out;
    for (const ImportError& e : errors) out += "line " + std::to_string(e.line) + ": " + e.reason + "\n";
    return out;
}

std::string utf16(const std::string& ascii, bool big_endian, bool mark) {
    std::string out = mark ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (char ch : ascii) out += big_endian ? std::string{'\0', ch} : std::string{ch, '\0'};
    return out;
}

}  // namespace

TEST(ImportRefusals, TheSameWhateverThePiecesTheBytesComeIn) {
    TempHome home;
    choose_player("P");
    const std::string too_long = "a row longer than any row of games (4096 bytes)";
    const std::string fits = row("1996-03-02", "x");
    const std::string json = "{\"player\": \"P\", \"games\": [{\"game\": 0, \"date\": \"1996-03-02\", \"date\": \"1997-01-01\"}]}";
    const struct {
        const char* what;
        std::string bytes;
        ImportForm form;
        std::string told;  // a line of the refusals, or "(read)"
    } cases[] = {
        {"a row of 4200 bytes", header_row() + row("1996-03-02", std::string(4200 - fits.size(), 'c')), ImportForm::Csv,
         "line 2: " + too_long + "\n"},
        {"a row of 4096 bytes", header_row() + row("1996-03-02", std::string(4096 + 2 - fits.size() + 1, 'c')),
         ImportForm::Csv, "comment: "},
        {"UTF-16 with its mark", utf16(header_row() + fits, false, true), ImportForm::Csv,
         "line 1: UTF-16: save it as UTF-8\n"},
        {"UTF-16 big-endian without", utf16(header_row() + fits, true, false), ImportForm::Csv,
         "line 1: UTF-16: save it as UTF-8\n"},
        {"UTF-16 JSON", utf16(json, false, true), ImportForm::Json, "line 1: UTF-16: save it as UTF-8\n"},
        {"a member twice", json, ImportForm::Json, "the member 'date' twice in one object"},
        {"a long cell quoted", header_row() + row(std::string(300, 'd'), "x"), ImportForm::Csv,
         "line 2: date: '" + std::string(80, 'd') + "...' is no date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string whole = refusals(c.bytes, c.form, 65536);
        EXPECT_NE(whole.find(c.told), std::string::npos) << whole;
        for (std::size_t piece : {1, 98, 4097}) EXPECT_EQ(refusals(c.bytes, c.form, piece), whole) << piece;
    }
}

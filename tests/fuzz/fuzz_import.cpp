// The importer: a CSV or JSON file, fed in pieces of a size the input picks,
// after two games already in the table. It is taken whole or refused whole;
// a refusal leaves the earlier games exactly as they were and names real
// lines in order; the games taken are sound, and their export (CSV and JSON)
// imported into an empty table gives the same game lines.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_line.h"
#include "fuzz_support.h"
#include "game/current_games.h"
#include "game/ordering.h"
#include "exchange/export_games.h"
#include "exchange/import_games.h"
#include "view/list_cursor.h"

namespace {

// Two games the table holds before the import: a perfect game and an open
// one with a split, a comment with a comma and Japanese.
const char kSeed[] =
    "date,f1_1,f1_2,f2_1,f2_2,f3_1,f3_2,f4_1,f4_2,f5_1,f5_2,f6_1,f6_2,f7_1,f7_2,f8_1,f8_2,f9_1,f9_2,f10_1,f10_2,f10_3,"
    "comment,splits\n"
    "1996-03-02,10,,10,,10,,10,,10,,10,,10,,10,,10,,10,10,10,perfect,\n"
    "1997-01-05,7,2,9,0,9,0,9,0,9,0,9,0,9,0,9,0,9,0,9,0,,\"a, \xE6\x97\xA5\",f1_1\n";

std::vector<std::string> game_lines(int from = 0) {
    std::vector<std::string> lines;
    for (int i = from; i < game_count(); ++i) {
        std::string line;
        format_game_line(i, line);
        lines.push_back(std::move(line));
    }
    return lines;
}

// The lines a refusal may name: 0 (the whole file) or 1 to the last line.
int lines_of(std::string_view text) {
    int lines = 1;
    for (std::size_t k = 0; k < text.size(); ++k)
        if (text[k] == '\n' || (text[k] == '\r' && (k + 1 >= text.size() || text[k + 1] != '\n'))) ++lines;
    return lines;
}

bool import_in_pieces(std::string_view text, std::size_t piece, const ImportOptions& options,
                      std::vector<ImportError>& errors) {
    std::size_t at = 0;
    return import_games(
        [&](char* buf, std::size_t size, std::string&) {
            const std::size_t n = std::min({size, piece, text.size() - at});
            std::memcpy(buf, text.data() + at, n);
            at += n;
            return static_cast<long>(n);
        },
        options, errors);
}

void check_sound(int i) {
    const DateStamp& d = game_record(i).date;
    FUZZ_CHECK(d.year >= 1975 && d.year <= 2050 && d.month >= 1 && d.month <= 12);
    FUZZ_CHECK(d.day >= 1 && d.day <= days_in_month(d.year, d.month));
    std::int16_t last = 0;
    for (int f = 1; f <= 10; ++f) {
        FUZZ_CHECK(frame_score(i, f) >= last);
        last = frame_score(i, f);
    }
    FUZZ_CHECK(last <= 300);
    FUZZ_CHECK(std::strlen(game_comment(i)) == kCommentBytes);
    FUZZ_CHECK(std::memchr(game_comment(i), '\n', kCommentBytes) == nullptr);
}

// The table's games from `from` on, exported and imported into an empty
// table: the same game lines.
void check_round_trip(int from, const std::vector<std::string>& want) {
    std::vector<std::string> lines;
    const std::string csv = export_csv(), json = export_json("P1");
    for (const auto& [text, form] : {std::pair{csv, ImportForm::Csv}, std::pair{json, ImportForm::Json}}) {
        games_free_all();
        ImportOptions options;
        options.form = form;
        options.allow_duplicates = true;
        std::vector<ImportError> errors;
        FUZZ_CHECK(import_text(text, options, errors));
        FUZZ_CHECK(game_lines(from) == want);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ImportOptions options;
    options.form = flags & 1 ? ImportForm::Json : ImportForm::Csv;
    options.allow_duplicates = (flags & 2) != 0;
    options.date_order = flags & 4 ? DateOrder::MonthFirst : flags & 8 ? DateOrder::DayFirst : DateOrder::Unsaid;
    options.player = "P1";
    const std::size_t piece = 1 + (flags >> 4) * 97u;

    games_free_all();
    std::vector<ImportError> errors;
    ImportOptions seed;
    FUZZ_CHECK(import_text(kSeed, seed, errors));
    const int before = game_count();
    const std::vector<std::string> held = game_lines();

    errors.clear();
    const bool taken = import_in_pieces(text, piece, options, errors);
    // Read whole, the same answer and the same reasons.
    std::vector<ImportError> whole_errors;
    {
        const std::vector<std::string> after = game_lines();
        games_free_all();
        std::vector<ImportError> e;
        FUZZ_CHECK(import_text(kSeed, seed, e));
        FUZZ_CHECK(import_text(text, options, whole_errors) == taken);
        FUZZ_CHECK(game_lines() == after);
    }
    FUZZ_CHECK(whole_errors.size() == errors.size());
    for (std::size_t k = 0; k < errors.size(); ++k)
        FUZZ_CHECK(whole_errors[k].line == errors[k].line && whole_errors[k].reason == errors[k].reason);

    if (!taken) {
        FUZZ_CHECK(!errors.empty());
        FUZZ_CHECK(game_count() == before);
        FUZZ_CHECK(game_lines() == held);
        const int lines = lines_of(text);
        for (std::size_t k = 0; k < errors.size(); ++k) {
            FUZZ_CHECK(errors[k].line >= 0 && errors[k].line <= lines);
            FUZZ_CHECK(k == 0 || errors[k - 1].line <= errors[k].line);
            FUZZ_CHECK(!errors[k].reason.empty());
        }
        return 0;
    }
    FUZZ_CHECK(errors.empty());
    FUZZ_CHECK(game_count() > before);
    const std::vector<std::string> all = game_lines();
    FUZZ_CHECK(std::equal(held.begin(), held.end(), all.begin()));
    for (int i = before; i < game_count(); ++i) check_sound(i);
    check_round_trip(0, all);
    return 0;
}

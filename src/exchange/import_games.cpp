#include "exchange/import_games.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>

#include "exchange/export_games.h"
#include "exchange/import_json.h"
#include "exchange/json_read.h"
#include "exchange/notation.h"
#include "game/current_games.h"
#include "game/game_key.h"
#include "game/scoring.h"

namespace {

std::string one_space_apart(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == ' ' || ch == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += ch;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Whether one_space_apart would give s back as it is: no tab, no space at
// either end, no two spaces in a row.
bool is_one_space_apart(std::string_view s) {
    if (!s.empty() && (s.front() == ' ' || s.back() == ' ')) return false;
    for (std::size_t k = 0; k < s.size(); ++k)
        if (s[k] == '\t' || (s[k] == ' ' && s[k + 1] == ' ')) return false;
    return true;
}

void store_game(int index, const ImportedGame& g) {
    GameRecord& r = game_record(index);
    game_set_date(index, g.date);
    for (int e = 1; e < kBallEntries; ++e) {
        r.ball[e] = BallPair{g.entry[e].first_ball, g.entry[e].second_ball};
        r.split[e] = g.entry[e].split;
    }
    set_game_comment(index, g.comment);
    std::memcpy(r.leave, g.leave, sizeof r.leave);
    r.foul = g.foul;
    r.practice = g.practice;
    score_game(index);
}

void drop_games_from(int first) {
    for (int i = first; i < kMaxGames && current_game_list().slot[i]; ++i) current_game_list().slot[i].reset();
    current_game_list().count = static_cast<std::int16_t>(first);
}

// The games placed after the table's games; the row's score and notation
// compared with the balls. False when a record could not be had.
bool place_games(const std::vector<ImportedGame>& games, std::vector<ImportError>& errors) {
    const int first = game_count();
    for (std::size_t k = 0; k < games.size(); ++k) {
        const int index = first + static_cast<int>(k);
        current_game_list().slot[index] = game_alloc();
        if (!current_game_list().slot[index]) return false;
        current_game_list().count = static_cast<std::int16_t>(index + 1);
        store_game(index, games[k]);
        const ImportedGame& g = games[k];
        const int score = frame_score(index, 10);
        if (g.score >= 0 && g.score != score)
            errors.push_back({g.line, "score: " + std::to_string(g.score) + " but the balls make " + std::to_string(score)});
        if (g.notation.empty()) continue;
        char notation[kNotationRoom];
        const std::string_view made(notation, static_cast<std::size_t>(put_notation(notation, index) - notation));
        // The balls' notation is one space apart itself: a row's that is the same needs no closer look.
        if (g.notation != made && (is_one_space_apart(g.notation) || one_space_apart(g.notation) != made))
            errors.push_back({g.line, "notation: '" + quoted_text(g.notation) + "' but the balls make '" + std::string(made) + "'"});
    }
    return true;
}

// Whether a file's first two bytes are UTF-16's: its byte order mark, or
// an ASCII character with a zero byte beside it.
bool looks_like_utf16(std::string_view head) {
    if (head.size() < 2) return false;
    const unsigned char a = static_cast<unsigned char>(head[0]), b = static_cast<unsigned char>(head[1]);
    if ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF)) return true;
    return (a == 0) != (b == 0) && (a | b) < 0x80;
}

std::string row_too_long() {
    return "a row longer than any row of games (" + std::to_string(kMaxImportRowBytes) + " bytes)";
}

std::string more_than_the_table(int first) {
    return "more games than a game file holds (" + std::to_string(kMaxGames) + ", " + std::to_string(first) +
           " in it already)";
}

// The rows of a CSV as they come: the header first, then each row checked.
// False at the first refusal no later byte can undo.
class CsvGames {
public:
    CsvGames(const ImportOptions& options, std::vector<ImportedGame>& games, std::vector<ImportError>& errors)
        : options_(options), games_(games), errors_(errors) {}

    bool take(const CsvView& r) {
        // However the bytes arrive: a row read whole is refused as one still coming would be.
        if (r.bytes > kMaxImportRowBytes) {
            errors_.push_back({r.line, row_too_long()});
            return false;
        }
        if (!header_) {
            header_ = r.line;
            const CsvRecord header{r.line, std::vector<std::string>(r.fields.begin(), r.fields.end())};
            if (!read_header(header, columns_, errors_)) return false;
            columns_.date_order = options_.date_order;
            return true;
        }
        ++rows_;
        if (game_count() + rows_ > kMaxGames) {
            errors_.push_back({r.line, more_than_the_table(game_count())});
            return false;
        }
        fields_.assign(r.fields.begin(), r.fields.end());
        // Cells written so that spreadsheets take them as text come back as
        // they were (only a cell that begins with an apostrophe changes).
        const int protectable[] = {columns_.comment, columns_.notation};
        for (int k = 0; k < 2; ++k) {
            const int col = protectable[k];
            if (col < 0 || static_cast<std::size_t>(col) >= fields_.size()) continue;
            std::string_view& cell = fields_[static_cast<std::size_t>(col)];
            if (cell.empty() || cell[0] != '\'') continue;
            unprotected_[k] = unprotect_cell(std::string(cell));
            cell = unprotected_[k];
        }
        ImportedGame g;
        if (read_row(r.line, fields_, columns_, g, errors_) && errors_.empty()) games_.push_back(std::move(g));
        return true;
    }
    // The refusals only the whole file shows.
    void end() {
        if (!header_) errors_.push_back({0, "no header row and no games"});
        else if (rows_ == 0) errors_.push_back({header_, "no games after the header row"});
    }

private:
    const ImportOptions& options_;
    std::vector<ImportedGame>& games_;
    std::vector<ImportError>& errors_;
    ImportColumns columns_;
    int header_ = 0;  // the header's line, 0 until it is read
    int rows_ = 0;
    std::vector<std::string_view> fields_;  // of the row being checked
    std::string unprotected_[2];            // its comment and notation when they lose an apostrophe
};

constexpr std::size_t kPiece = 65536;

// Why the bytes were refused as text, in the user's words.
std::string not_text(const TextDecoder& decoder, TextEncoding asked) {
    if (asked == TextEncoding::Utf8) return "not UTF-8 (--encoding utf-8)";
    if (asked == TextEncoding::ShiftJis) return "not Shift-JIS (--encoding sjis)";
    std::string reason = "not UTF-8 or Shift-JIS";
    if (decoder.bad_sjis_line() != 0 && decoder.bad_sjis_line() != decoder.bad_line())
        reason += " (not Shift-JIS from line " + std::to_string(decoder.bad_sjis_line()) + ")";
    return reason;
}

bool read_csv_games(const ImportSource& source, const ImportOptions& options, std::vector<ImportedGame>& games,
                    std::vector<ImportError>& errors, TextEncoding& taken) {
    TextDecoder decoder(options.encoding);
    std::optional<CsvReader> reader;
    std::optional<CsvGames> rows;
    // Each row is checked as the reader reads it; a refusal of the rows
    // stops the reading before anything after it.
    bool refused = false;
    const CsvTake take = [&rows, &refused](const CsvView& r) { return !(refused = !rows->take(r)); };
    // The reading from the file's first byte: again when the file turns out
    // to be Shift-JIS rather than UTF-8.
    const auto start = [&] {
        games.clear();
        errors.clear();
        reader.emplace();
        rows.emplace(options, games, errors);
    };
    start();
    // Room for as many games as the table can still take, made once: only
    // the part the games fill is ever touched.
    games.reserve(static_cast<std::size_t>(std::max(0, kMaxGames - game_count())));
    std::string piece(kPiece, '\0'), text, failure, error;
    std::size_t total = 0;
    for (;;) {
        const long n = source(piece.data(), piece.size(), failure);
        if (n < 0) {
            errors.push_back({0, "can't read it: " + failure});
            return false;
        }
        total += static_cast<std::size_t>(n);
        decoder.append(std::string_view(piece.data(), static_cast<std::size_t>(n)));
        for (;;) {
            const TextDecoder::Step step = decoder.take(n == 0, text);
            taken = decoder.taken();
            if (step == TextDecoder::Step::Bad) {
                start();
                errors.push_back({decoder.bad_line(), not_text(decoder, options.encoding)});
                return false;
            }
            if (step == TextDecoder::Step::Restart) start();
            // Neither encoding: refused, the rows still read as they came
            // for their own faults.
            if (step == TextDecoder::Step::Neither) errors.push_back({decoder.bad_line(), not_text(decoder, options.encoding)});
            if (text.empty()) break;
            const bool read = reader->feed(text, take, error);
            if (refused) return false;
            if (!read) {
                errors.push_back({0, error});
                return false;
            }
        }
        if (n == 0) {
            const bool read = reader->finish(take, error);
            if (refused) return false;
            if (!read) {
                errors.push_back({0, error});
                return false;
            }
        }
        if (reader->pending() > kMaxImportRowBytes) {
            errors.push_back({reader->line(), row_too_long()});
            return false;
        }
        if (total > kMaxImportBytes) {
            errors.push_back({reader->line(), "more bytes than any file of games (" + std::to_string(kMaxImportBytes) + ")"});
            return false;
        }
        if (n == 0) break;
    }
    rows->end();
    return errors.empty();
}

// Whether a byte outside a string can be JSON's.
bool json_structure_byte(char ch) {
    return std::string_view(" \t\r\n{}[],:-+.0123456789eEtruefalsn").find(ch) != std::string_view::npos;
}

bool read_json_games(const ImportSource& source, const ImportOptions& options, std::vector<ImportedGame>& games,
                     std::vector<ImportError>& errors) {
    std::string text, piece(kPiece, '\0'), failure;
    bool in_string = false, escaped = false;
    int line = 1;
    for (;;) {
        const long n = source(piece.data(), piece.size(), failure);
        if (n < 0) {
            errors.push_back({0, "can't read it: " + failure});
            return false;
        }
        if (n == 0) break;
        // A byte no JSON has outside its strings ends the reading at once.
        for (long k = 0; k < n; ++k) {
            const char ch = piece[static_cast<std::size_t>(k)];
            const std::size_t at = text.size() + static_cast<std::size_t>(k);
            if (ch == '\n') ++line;
            if (in_string) {
                if (escaped) escaped = false;
                else if (ch == '\\') escaped = true;
                else if (ch == '"') in_string = false;
            } else if (ch == '"') {
                in_string = true;
            } else if (!json_structure_byte(ch) && !(at < 3 && static_cast<unsigned char>(ch) >= 0xBB)) {
                errors.push_back({line, "no JSON text"});
                return false;
            }
        }
        text.append(piece.data(), static_cast<std::size_t>(n));
        if (text.size() > kMaxImportBytes) {
            errors.push_back({line, "more bytes than any file of games (" + std::to_string(kMaxImportBytes) + ")"});
            return false;
        }
    }
    JsonValue document;
    std::string error;
    if (!read_json(text, document, error)) {
        errors.push_back({0, error});
        return false;
    }
    text.clear();
    text.shrink_to_fit();
    std::vector<CsvRecord> rows;
    if (!json_import_rows(document, rows, errors)) return false;
    if (rows.empty()) {
        errors.push_back({document.line, "no games"});
        return false;
    }
    if (game_count() + rows.size() > static_cast<std::size_t>(kMaxGames)) {
        errors.push_back({rows[static_cast<std::size_t>(kMaxGames - game_count())].line, more_than_the_table(game_count())});
        return false;
    }
    ImportColumns columns;
    read_header(json_import_header(), columns, errors);
    columns.date_order = options.date_order;
    for (const CsvRecord& r : rows) {
        ImportedGame g;
        if (read_row(r, columns, g, errors)) games.push_back(std::move(g));
    }
    return errors.empty();
}

// The games placed in [first, count) that the games before first hold already.
int games_held_already(int first) {
    if (first == 0) return 0;  // a player with no games holds none of them
    std::unordered_set<GameKey, GameKeyHash> held;
    held.reserve(static_cast<std::size_t>(first));
    GameKey key;
    for (int i = 0; i < first; ++i) {
        put_thrown_game_key(game_record(i), key);
        held.insert(key);
    }
    int n = 0;
    for (int i = first; i < game_count(); ++i) {
        put_thrown_game_key(game_record(i), key);
        n += held.count(key) != 0;
    }
    return n;
}

std::string duplicates_refusal(int held, int games, const std::string& player) {
    if (held == games)
        return (games == 1 ? "this game is already in " : "these " + std::to_string(games) + " games are already in ") + player +
               "'s file; --allow-duplicates imports " + (games == 1 ? "it" : "them") + " again";
    return std::to_string(held) + " of these " + std::to_string(games) + " games are already in " + player +
           "'s file; --allow-duplicates imports all " + std::to_string(games);
}

}  // namespace

bool read_import_games(const ImportSource& source, const ImportOptions& options, std::vector<ImportedGame>& games,
                       std::vector<ImportError>& errors) {
    TextEncoding taken = TextEncoding::Utf8;
    return read_import_games(source, options, games, errors, taken);
}

bool read_import_games(const ImportSource& source, const ImportOptions& options, std::vector<ImportedGame>& games,
                       std::vector<ImportError>& errors, TextEncoding& taken) {
    taken = TextEncoding::Utf8;
    // The first two bytes looked at before anything is read as text: a
    // UTF-16 file (a spreadsheet's "Unicode text") is no UTF-8 and no
    // Shift-JIS, and is told so, not as a row of strange columns.
    // (Read as the reading reads its pieces, then given to it first.)
    std::string head, piece(kPiece, '\0'), failure;
    while (head.size() < 2) {
        const long n = source(piece.data(), piece.size(), failure);
        if (n < 0) {
            errors.push_back({0, "can't read it: " + failure});
            return false;
        }
        if (n == 0) break;
        head.append(piece.data(), static_cast<std::size_t>(n));
    }
    if (looks_like_utf16(head)) {
        errors.push_back({1, "UTF-16: save it as UTF-8"});
        return false;
    }
    std::size_t given = 0;  // of head, to the reader
    const ImportSource rest = [&](char* buf, std::size_t size, std::string& why) -> long {
        if (given < head.size()) {
            const std::size_t n = std::min(size, head.size() - given);
            std::memcpy(buf, head.data() + given, n);
            given += n;
            return static_cast<long>(n);
        }
        return source(buf, size, why);
    };
    const bool read = options.form == ImportForm::Json ? read_json_games(rest, options, games, errors)
                                                       : read_csv_games(rest, options, games, errors, taken);
    if (read) return true;
    std::stable_sort(errors.begin(), errors.end(), [](const ImportError& a, const ImportError& b) { return a.line < b.line; });
    return false;
}

bool place_import_games(const std::vector<ImportedGame>& games, const ImportOptions& options,
                        std::vector<ImportError>& errors) {
    const int first = game_count();
    if (first + games.size() > static_cast<std::size_t>(kMaxGames)) {
        errors.push_back({0, more_than_the_table(first)});
        return false;
    }
    if (!place_games(games, errors)) errors.push_back({0, "no memory for the games"});
    if (errors.empty() && !options.allow_duplicates) {
        if (const int held = games_held_already(first); held > 0)
            errors.push_back({0, duplicates_refusal(held, game_count() - first, options.player)});
    }
    if (errors.empty()) return true;
    drop_games_from(first);
    std::stable_sort(errors.begin(), errors.end(), [](const ImportError& a, const ImportError& b) { return a.line < b.line; });
    return false;
}

bool import_games(const ImportSource& source, const ImportOptions& options, std::vector<ImportError>& errors) {
    std::vector<ImportedGame> games;
    return read_import_games(source, options, games, errors) && place_import_games(games, options, errors);
}

bool import_text(std::string_view text, const ImportOptions& options, std::vector<ImportError>& errors) {
    std::size_t at = 0;
    return import_games(
        [&](char* buf, std::size_t size, std::string&) {
            const std::size_t n = std::min(size, text.size() - at);
            std::memcpy(buf, text.data() + at, n);
            at += n;
            return static_cast<long>(n);
        },
        options, errors);
}

bool import_csv(std::string_view text, std::vector<ImportError>& errors) { return import_text(text, ImportOptions{}, errors); }


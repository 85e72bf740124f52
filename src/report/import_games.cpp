/*
 * Turns CSV text into games at the end of the game table, all of them or none. import_csv parses
 * the text, reads the header and then the rows, and collects the reasons for refusal instead of
 * stopping at the first bad row. Rows that read well are placed and scored in the table itself, as
 * their given score and notation are compared with the stored game. If there is any error by the
 * end, the placed games are dropped again.
 */
#include "report/import_games.h"

#include <algorithm>
#include <cstring>

#include "game/game_table.h"
#include "game/scoring.h"
#include "report/notation.h"

namespace {

// Drops blanks at both ends and makes each inner run of spaces and tabs one space, so that spacing
// alone does not make a notation differ.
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

void store_game(int index, const ImportedGame& g) {
    GameRecord& r = game_record(index);
    game_set_date(index, g.date);
    for (int e = 1; e < kBallEntries; ++e) {
        r.ball[e] = BallPair{g.entry[e].first_ball, g.entry[e].second_ball};
        r.split[e] = g.entry[e].split;
    }
    set_game_comment(index, g.comment);
    score_game(index);
}

void drop_games_from(int first) {
    // Stops at the first empty slot, which is also where a failed allocation ended the placing.
    for (int i = first; i < kMaxGames && game_table.slot[i]; ++i) game_table.slot[i].reset();
    game_table.count = static_cast<std::int16_t>(first);
}

// The games placed after the table's games; the row's score and notation
// compared with the balls. False when a record could not be had.
bool place_games(const std::vector<ImportedGame>& games, std::vector<ImportError>& errors) {
    const int first = game_table.count;
    for (std::size_t k = 0; k < games.size(); ++k) {
        const int index = first + static_cast<int>(k);
        game_table.slot[index] = game_alloc();
        if (!game_table.slot[index]) return false;
        game_table.count = static_cast<std::int16_t>(index + 1);
        store_game(index, games[k]);
        const ImportedGame& g = games[k];
        const int score = frame_score(index, 10);
        if (g.score >= 0 && g.score != score)
            errors.push_back({g.line, "score: " + std::to_string(g.score) + " but the balls make " + std::to_string(score)});
        if (!g.notation.empty() && one_space_apart(g.notation) != game_notation(index))
            errors.push_back({g.line, "notation: '" + g.notation + "' but the balls make '" + game_notation(index) + "'"});
    }
    return true;
}

}  // namespace

bool import_csv(std::string_view text, std::vector<ImportError>& errors) {
    std::vector<CsvRecord> records;
    std::string error;
    if (!read_csv(text, records, error)) {
        errors.push_back({0, error});
        return false;
    }
    ImportColumns columns;
    if (records.empty()) {
        errors.push_back({0, "no header row and no games"});
        return false;
    }
    if (!read_header(records[0], columns, errors)) return false;
    std::vector<ImportedGame> games;
    games.reserve(records.size());
    for (std::size_t k = 1; k < records.size(); ++k) {
        ImportedGame g;
        if (read_row(records[k], columns, g, errors)) games.push_back(std::move(g));
    }
    const std::size_t rows = records.size() - 1;
    if (rows == 0) errors.push_back({records[0].line, "no games after the header row"});
    const int first = game_table.count;
    // Bad rows count too, so this can refuse a text whose good rows alone would fit. place_games
    // relies on the test, as it does not check its slot index.
    if (first + rows > static_cast<std::size_t>(kMaxGames)) {
        errors.push_back({0, std::to_string(rows) + " games and " + std::to_string(first) +
                                 " in the table: more than the " + std::to_string(kMaxGames) + " it holds"});
    } else if (!place_games(games, errors)) {
        errors.push_back({0, "no memory for the games"});
    }
    // errors must be empty when import_csv is called: an entry left from before would undo a good
    // import.
    if (errors.empty()) return true;
    drop_games_from(first);
    std::stable_sort(errors.begin(), errors.end(), [](const ImportError& a, const ImportError& b) { return a.line < b.line; });
    return false;
}

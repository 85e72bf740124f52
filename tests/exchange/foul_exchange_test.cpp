/*
 * Checks how fouls travel through the CSV and JSON exchange in both directions. One table of games
 * drives the first two tests: its entries and fouls are put into the game table, exported, and
 * compared with the notation and foul columns given beside them, then imported again and compared
 * as foul bits. The last test skips the export and imports handwritten CSV rows, comparing either
 * the bits or the refusal's exact text. The tests share the current game table, so they set up a
 * TempHome before adding or importing games.
 */
#include <gtest/gtest.h>

#include "../game/game_helpers.h"
#include "../report/report_helpers.h"
#include "exchange/columns.h"
#include "exchange/export_games.h"
#include "exchange/import_games.h"
#include "exchange/import_json.h"
#include "exchange/notation.h"

namespace {

struct FoulGame {
    std::vector<std::pair<int, int>> entries;  // entries 1..12
    // Balls count from 0 here but from 1 in the column names, so {2, 1} is f2_2. Entries 11 and 12
    // hold the tenth frame's later balls: after a strike in entry 10, {11, 0} is f10_2, but after
    // a spare it is f10_3.
    std::vector<std::pair<int, int>> fouls;    // (entry, ball)
    const char* notation;
    const char* foul_column;
};

// Frame 1 fouled then spared, frame 2's second ball fouled, then the tenth
// frame's forms.
const FoulGame kGames[] = {
    {{{0, 10}, {9, 0}}, {{1, 0}, {2, 1}}, "F/ 9F -- -- -- -- -- -- -- --", "f1_1 f2_2"},
    {zeros_then(10, {{10, 0}, {0, 0}}), {{11, 0}, {11, 1}}, "-- -- -- -- -- -- -- -- -- XFF", "f10_2 f10_3"},
    {zeros_then(10, {{10, 0}, {10, 0}, {0, 0}}), {{12, 0}}, "-- -- -- -- -- -- -- -- -- XXF", "f10_3"},
    {zeros_then(10, {{0, 10}, {0, 0}}), {{10, 0}, {11, 0}}, "-- -- -- -- -- -- -- -- -- F/F", "f10_1 f10_3"},
    {zeros_then(10, {{0, 0}}), {{10, 1}}, "-- -- -- -- -- -- -- -- -- -F", "f10_2"},
};

void add_foul_games() {
    for (const FoulGame& g : kGames) {
        const int i = add_game(g.entries);
        for (auto [e, b] : g.fouls) set_foul(game_record(i), e, b, true);
    }
    compute_statistics();
}

// The bits are compared with a record's whole foul field, so a foul too many fails as surely as
// one missing.
std::uint32_t fouls_of(const FoulGame& g) {
    std::uint32_t bits = 0;
    for (auto [e, b] : g.fouls) bits |= foul_bit(e, b);
    return bits;
}

// No errors give an empty string, which lets a case expect success by an empty text.
std::string errors_text(const std::vector<ImportError>& errors) {
    std::string s;
    for (const ImportError& e : errors) s += "line " + std::to_string(e.line) + ": " + e.reason + "\n";
    return s;
}

}  // namespace

TEST(FoulExchange, NotationAndFoulColumnOut) {
    TempHome home;
    add_foul_games();
    // Game i is kGames[i] only because the games were added in table order to an empty table.
    for (int i = 0; i < static_cast<int>(std::size(kGames)); ++i) EXPECT_EQ(game_notation(i), kGames[i].notation);
    const std::string csv = export_csv();
    EXPECT_TRUE(csv.substr(0, csv.find('\r')).ends_with(",splits,notation,foul")) << csv;
    EXPECT_NE(csv.find(",F/ 9F -- -- -- -- -- -- -- --,f1_1 f2_2\r\n"), std::string::npos) << csv;
    const std::string json = export_json("P1");
    EXPECT_NE(json.find("{\"balls\": [0, 10], \"splits\": [false, false], \"fouls\": [true, false], \"standing\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("{\"balls\": [10, 0, 0], \"splits\": [false, false, false], \"fouls\": [false, true, true]"),
              std::string::npos);
}

// Out and back in, through the CSV and the JSON: the same fouls on the same balls.
TEST(FoulExchange, ExportThenImportGivesTheSameFouls) {
    for (const bool json : {false, true}) {
        TempHome home;
        add_foul_games();
        const std::string text = json ? export_json("P1") : export_csv();
        // Empties the table so that the count and fouls checked below can come only from the
        // import.
        free_player_games(current_games());
        std::vector<ImportError> errors;
        ImportOptions options;
        options.form = json ? ImportForm::Json : ImportForm::Csv;
        ASSERT_TRUE(import_text(text, options, errors)) << errors_text(errors);
        ASSERT_EQ(game_count(), static_cast<int>(std::size(kGames)));
        for (int i = 0; i < game_count(); ++i) EXPECT_EQ(game_record(i).foul, fouls_of(kGames[i])) << json << " game " << i;
    }
}

// A foul given only by the notation ('F' or 'f'), or only by the column;
// a foul on a ball that took pins, or on no ball, is refused.
TEST(FoulExchange, ImportReadsTheNotationAndTheColumn) {
    std::string header = "date";
    for (const char* name : kBallColumnNames) header += std::string(",") + name;
    header += ",notation,foul\r\n";
    auto row = [](const char* balls, const char* notation, const char* foul) {
        return std::string("1996-03-02,") + balls + "," + notation + "," + foul + "\r\n";
    };
    // Twenty balls, two a frame; the closing comma leaves the tenth frame's third ball empty,
    // which is why f10_3 is no ball thrown.
    const char* kSpare = "0,10,9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
    struct Case {
        std::string row;
        std::uint32_t fouls;
        // The full text, so a second error would fail the case; fouls is not looked at when this
        // is set.
        const char* error;  // empty when imported
    } cases[] = {
        {row(kSpare, "F/ 9- -- -- -- -- -- -- -- --", ""), foul_bit(1, 0), ""},
        {row(kSpare, "f/ 9- -- -- -- -- -- -- -- --", ""), foul_bit(1, 0), ""},
        {row(kSpare, "", "f1_1"), foul_bit(1, 0), ""},
        {row(kSpare, "", "f2_2 f1_1"), foul_bit(1, 0) | foul_bit(2, 1), ""},
        {row(kSpare, "", "f1_2"), 0, "line 2: foul: f1_2 of 10 pins; a foul counts 0\n"},
        {row(kSpare, "", "f10_3"), 0, "line 2: foul: f10_3 is no ball thrown\n"},
        {row(kSpare, "", "x1"), 0, "line 2: foul: 'x1' is no ball column\n"},
        {row(kSpare, "-/ 9F -- -- -- -- -- -- -- --", ""), foul_bit(2, 1), ""},
        {row(kSpare, "-/ F- -- -- -- -- -- -- -- --", ""), 0,
         "line 2: notation: '-/ F- -- -- -- -- -- -- -- --' but the balls make '-/ 9- -- -- -- -- -- -- -- --'\n"},
    };
    for (const Case& c : cases) {
        TempHome home;
        std::vector<ImportError> errors;
        const bool ok = import_csv(header + c.row, errors);
        EXPECT_EQ(errors_text(errors), c.error) << c.row;
        if (!*c.error) {
            // Stops here on failure, since game_record(0) needs an imported game.
            ASSERT_TRUE(ok) << c.row;
            EXPECT_EQ(game_record(0).foul, c.fouls) << c.row;
        }
    }
}

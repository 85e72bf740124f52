/*
 * Checks that the pins left standing after each ball survive the trip out of and back into the
 * game table, as CSV and as JSON. Games are built in the shared current list, exported to text,
 * and the list is emptied before the text is imported, so that what is found afterwards can only
 * come from the import. The refusal tests feed in a CSV built by hand or a JSON export with one
 * value altered, and look for the reason in the collected errors. Since the list is shared, cases
 * that run in a loop free it before each import.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "../temp_home.h"
#include "game/statistics.h"
#include "pins_helpers.h"
#include "exchange/columns.h"
#include "exchange/export_games.h"
#include "exchange/import_games.h"
#include "exchange/import_standing.h"
#include "view/list_cursor.h"

namespace {

// Games with leaves in every form of the tenth frame, and one without.
void games_with_leaves() {
    // One name per ball thrown, giving the pins still up after it: an empty name is a cleared
    // deck, so a strike takes one entry and a spare two.
    std::vector<std::string> open, spare, strikes;
    for (int f = 1; f <= 9; ++f) {
        open.insert(open.end(), {"7-10", "7"});
        spare.insert(spare.end(), {"5-6", ""});
        strikes.insert(strikes.end(), {""});
    }
    // The open tenth counts 6 and 3, the spare one 9, spare, 7, and the last game two strikes and
    // then 3.
    open.insert(open.end(), {"2-4-5-8", "4"});
    spare.insert(spare.end(), {"10", "", "3-6-10"});
    strikes.insert(strikes.end(), {"", "", "4-5-6-7-8-9-10"});
    add_game_by_leaves(open, 2024, 5, 1);
    add_game_by_leaves(spare, 2024, 5, 2);
    add_game_by_leaves(strikes, 2024, 5, 3);
    // The fourth game is made by hand with counts alone, so no leaves are recorded for it. Its
    // slot is allocated before it is filled, and the count is raised last, since i is taken from
    // the count.
    const int i = game_count();
    current_game_list().slot[i] = game_alloc();
    game_init_blank(i);
    for (int f = 1; f <= 10; ++f) set_first_ball(i, f, 9);
    current_game_list().count = static_cast<std::int16_t>(i + 1);
    compute_statistics();
}

struct Kept {
    std::vector<BallMarks> marks;
    std::vector<std::uint16_t> leaves;
};

Kept kept_from(int first) {
    Kept k;
    // Starts at entry 1 and runs to kBallEntries, so the extra balls of the tenth frame are
    // compared along with the ten frames.
    for (int i = first; i < game_count(); ++i)
        for (int e = 1; e < kBallEntries; ++e) {
            k.marks.push_back({first_ball(i, e), second_ball(i, e), split_flag(i, e)});
            k.leaves.push_back(game_record(i).leave[e][0]);
            k.leaves.push_back(game_record(i).leave[e][1]);
        }
    return k;
}

bool same(const Kept& a, const Kept& b) {
    // The sizes are compared first because the loop below indexes both lists by the length of a.
    if (a.leaves != b.leaves || a.marks.size() != b.marks.size()) return false;
    for (std::size_t k = 0; k < a.marks.size(); ++k)
        if (std::memcmp(&a.marks[k], &b.marks[k], sizeof(BallMarks)) != 0) return false;
    return true;
}

ImportOptions form(ImportForm f) {
    ImportOptions o;
    o.form = f;
    return o;
}

std::string errors_of(const std::vector<ImportError>& errors) {
    std::string s;
    for (const ImportError& e : errors) s += "line " + std::to_string(e.line) + ": " + e.reason + "\n";
    return s;
}

// A CSV with standing columns: the header and one row of nine frames given
// by (first, second, standing after each) and an open tenth 9- with 9 left.
std::string csv_with(const std::string& frame1_balls, const std::string& frame1_standing, const std::string& splits = "") {
    std::string h = "game,date,score,comment";
    for (const char* name : kBallColumnNames) h += std::string(",") + name;
    h += ",splits,notation";
    for (const char* name : kStandingColumnNames) h += std::string(",") + name;
    // Both frame 1 arguments must hold exactly one comma, for two cells each; a strike is "10,"
    // with its second cell empty.
    std::string row = "0,2024-05-06,,," + frame1_balls;
    for (int f = 2; f <= 10; ++f) row += ",9,0";
    // Three cells: the empty third ball of the tenth, the splits, and an empty notation.
    row += ",," + splits + "," ;
    row += "," + frame1_standing;
    for (int f = 2; f <= 10; ++f) row += ",9,9";
    return h + "\r\n" + row + ",\r\n";
}

}  // namespace

TEST(LeavesExport, JsonStandingPerBall) {
    TempHome home;
    games_with_leaves();
    const std::string json = export_json("P");
    EXPECT_NE(json.find("{\"balls\": [8, 1], \"splits\": [true, false], \"standing\": [[7, 10], [7]], \"score\": 9}"),
              std::string::npos) << json;
    // A strike has one ball and one empty list: recorded, with nothing standing. That differs from
    // null below, where nothing was recorded.
    EXPECT_NE(json.find("{\"balls\": [10], \"splits\": [false], \"standing\": [[]], \"score\": 30}"), std::string::npos);
    EXPECT_NE(json.find("\"standing\": [[], [], [4, 5, 6, 7, 8, 9, 10]]"), std::string::npos);
    EXPECT_NE(json.find("{\"balls\": [9, 0], \"splits\": [false, false], \"standing\": [null, null]"), std::string::npos);
    const std::string csv = export_csv();
    EXPECT_NE(csv.find(",s1_1,s1_2,"), std::string::npos);
    EXPECT_NE(csv.find(",s10_3\r\n"), std::string::npos);
    EXPECT_NE(csv.find(",7 10,7,7 10,7,"), std::string::npos) << csv;
    // In CSV 0 means no pin left and an empty cell means no ball thrown, so each strike of the
    // first nine frames reads "0," and then nothing.
    EXPECT_NE(csv.find(",0,,0,,0,,0,,0,,0,,0,,0,,0,,0,0,4 5 6 7 8 9 10\r\n"), std::string::npos) << csv;
}

// Export and import again: every leave, count and split flag comes back.
TEST(LeavesExport, ExportThenImportKeepsEveryLeave) {
    for (ImportForm f : {ImportForm::Csv, ImportForm::Json}) {
        TempHome home;
        games_with_leaves();
        const Kept before = kept_from(0);
        const std::string text = f == ImportForm::Csv ? export_csv() : export_json("P");
        games_free_all();
        std::vector<ImportError> errors;
        ASSERT_TRUE(import_text(text, form(f), errors)) << errors_of(errors);
        ASSERT_EQ(game_count(), 4);
        EXPECT_TRUE(same(kept_from(0), before)) << (f == ImportForm::Csv ? "csv" : "json");
        EXPECT_FALSE(has_leaves(3));
    }
}

// Standing pins are checked against the counts; the split marks follow them.
TEST(LeavesExport, ImportChecksStanding) {
    TempHome home;
    // "7 10" leaves two pins, so the first ball must be 8; with the 7 left after the second, that
    // ball must be 1. Hence 7,1 is refused, while 8,1 passes and is flagged as a split unless the
    // headpin stands.
    const struct {
        const char* what;
        std::string csv;
        std::string reason;  // "" when taken
        int split;           // frame 1's split flag when taken
    } cases[] = {
        {"7-10 left, the 7 standing", csv_with("8,1", "7 10,7"), "", 1},
        {"the rule sets the split, not the column", csv_with("8,1", "7 10,7", "f1_2"), "", 1},
        {"a split of three pins down", csv_with("3,0", "4 5 6 7 8 9 10,4 5 6 7 8 9 10"), "", 1},
        {"'-' between pins, as in the report", csv_with("8,1", "7-10,7"), "", 1},
        {"no split where the headpin stands", csv_with("8,1", "1 10,1", "f1_1"), "", 0},
        {"a count the pins do not make", csv_with("7,1", "7 10,7"), "s1_1: '7 10' says 8 pins down, f1_1 is 7", 0},
        {"a pin up again", csv_with("8,1", "7 10,8"), "s1_2: '8' stands a pin the ball before took", 0},
        {"a ball without its pins", csv_with("8,1", "7 10,"), "s1_2: missing", 0},
        {"no such pin", csv_with("8,1", "7 11,7"), "s1_1: '7 11' is no list of pins", 0},
        {"a ball not thrown", csv_with("10,", "0,7"), "s1_2: must be empty", 0},
    };
    for (const auto& c : cases) {
        games_free_all();
        std::vector<ImportError> errors;
        const bool taken = import_text(c.csv, ImportOptions{}, errors);
        if (c.reason.empty()) {
            ASSERT_TRUE(taken) << c.what << "\n" << errors_of(errors);
            EXPECT_EQ(split_flag(0, 1), c.split) << c.what;
            EXPECT_TRUE(leaves_fit(0)) << c.what;
        } else {
            EXPECT_FALSE(taken) << c.what;
            EXPECT_NE(errors_of(errors).find("line 2: " + c.reason), std::string::npos) << c.what << "\n" << errors_of(errors);
            EXPECT_EQ(game_count(), 0) << c.what;
        }
    }
    // Some standing columns but not all: the header is refused.
    games_free_all();
    std::vector<ImportError> errors;
    std::string h = "date";
    for (const char* name : kBallColumnNames) h += std::string(",") + name;
    // The header alone is enough to be refused; no game row follows it.
    EXPECT_FALSE(import_text(h + ",s1_1\r\n", ImportOptions{}, errors));
    EXPECT_NE(errors_of(errors).find("column 's1_2' is missing"), std::string::npos) << errors_of(errors);
}

// JSON standing: a list of pins, [] for none, null for not recorded; anything else refused.
TEST(LeavesExport, JsonStandingForms) {
    TempHome home;
    games_with_leaves();
    const std::string json = export_json("P");
    const struct {
        const char* what;
        std::string from, to;
    } cases[] = {
        {"a word", "\"standing\": [[7, 10], [7]]", "\"standing\": [\"7 10\", [7]]"},
        {"one ball short", "\"standing\": [[7, 10], [7]]", "\"standing\": [[7, 10]]"},
        {"the 0 pin", "\"standing\": [[7, 10], [7]]", "\"standing\": [[7, 10], [0]]"},
    };
    for (const auto& c : cases) {
        games_free_all();
        std::string text = json;
        // Only the first match is changed, which is frame 1 of the first game; the text sought
        // must match the export to the character, or there is no position to replace at.
        text.replace(text.find(c.from), c.from.size(), c.to);
        std::vector<ImportError> errors;
        EXPECT_FALSE(import_text(text, form(ImportForm::Json), errors)) << c.what;
        EXPECT_NE(errors_of(errors).find("standing"), std::string::npos) << c.what << "\n" << errors_of(errors);
    }
}

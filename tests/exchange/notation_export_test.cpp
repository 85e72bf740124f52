#include <gtest/gtest.h>

#include "../game/game_helpers.h"
#include "../report/report_helpers.h"
#include "exchange/export_games.h"
#include "exchange/notation.h"

namespace {

struct NotationCase {
    std::vector<std::pair<int, int>> entries;  // entries 1..12
    std::vector<int> split_entries;
    const char* notation;
};

}  // namespace

TEST(Notation, FramesAsBowlersWriteThem) {
    const NotationCase cases[] = {
        {repeat({10, 0}, 12), {}, "X X X X X X X X X XXX"},
        {zeros_then(10, {}), {}, "-- -- -- -- -- -- -- -- -- --"},
        {zeros_then(10, {{0, 10}, {0, 0}}), {}, "-- -- -- -- -- -- -- -- -- -/-"},
        {zeros_then(10, {{10, 0}, {0, 10}}), {}, "-- -- -- -- -- -- -- -- -- X-/"},
        {zeros_then(10, {{10, 0}, {10, 0}, {7, 0}}), {12}, "-- -- -- -- -- -- -- -- -- XX⑦"},
        {zeros_then(10, {{3, 7}, {10, 0}}), {}, "-- -- -- -- -- -- -- -- -- 3/X"},
        {zeros_then(10, {{10, 0}, {6, 2}}), {11}, "-- -- -- -- -- -- -- -- -- X⑥2"},
        {{{7, 3}, {8, 0}, {9, 1}, {0, 0}, {0, 5}}, {1, 2}, "⑦/ ⑧- 9/ -- -5 -- -- -- -- --"},
    };
    for (const NotationCase& c : cases) {
        TempHome home;
        const int i = add_game(c.entries);
        for (int e : c.split_entries) set_split_flag(i, e, 1);
        EXPECT_EQ(game_notation(i), c.notation);
    }
}

// The export of the fixture as recorded: empty balls not thrown, split
// columns by name, comments without trailing spaces, CR LF rows.
TEST(Export, CsvOfTheFixture) {
    TempHome home;
    load_fixture_games(home, "R1.kwz", "R1");
    EXPECT_EQ(export_csv(), report_fixture("R1.csv"));
}

TEST(Export, JsonFramesWithRunningScores) {
    TempHome home;
    load_fixture_games(home, "R1.kwz", "R1");
    const std::string json = export_json("R1");
    EXPECT_EQ(json.substr(0, 32), "{\"player\": \"R1\", \"games\": [\n    ");
    // Game 4: gutters, then X X and a split 4 in the tenth frame.
    EXPECT_NE(json.find("{\"game\": 4, \"date\": \"1996-03-09\", \"score\": 24, \"comment\": \"gutters\""), std::string::npos);
    EXPECT_NE(json.find("{\"balls\": [10, 10, 4], \"splits\": [false, false, true], \"standing\": [null, null, null], \"score\": 24}]}"), std::string::npos);
    // Game 2: the split 7 made in frame 1 and its running score.
    EXPECT_NE(json.find("{\"balls\": [7, 3], \"splits\": [true, false], \"standing\": [null, null], \"score\": 18}"), std::string::npos);
    EXPECT_TRUE(json.ends_with("\"score\": 161}]}\n]}\n"));
}

TEST(Export, CommentsQuotedAndInUtf8) {
    TempHome home;
    const int i = add_game(repeat({9, 0}, 10));
    // "He said, "7-10"" then 日本 in Shift-JIS, padded with spaces.
    set_game_comment(i, "a,\"b\" \x93\xfa\x96\x7b     ");
    std::string csv = export_csv();
    EXPECT_NE(csv.find(",\"a,\"\"b\"\" 日本\","), std::string::npos) << csv;
    EXPECT_NE(export_json("X").find("\"comment\": \"a,\\\"b\\\" 日本\""), std::string::npos);
    // A game read from a blank line: dated 0, 0, 0, a one-space comment.
    const int blank = add_game({}, 0, 0, 0);
    set_game_comment(blank, " ");
    EXPECT_TRUE(export_csv().ends_with("\r\n1,0000-00-00,0,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,,'-- -- -- -- -- -- -- -- -- --\r\n"));  // a spreadsheet takes a leading - for a formula
}

/*
 * Checks the report's figures on pins left standing, first as numbers and then as the text and
 * JSON made from them. Both tests fill the table with the same three games, compute the statistics
 * and ask for the figures over a date range. The expected values hang together: chances divide the
 * made counts, and the 23 first balls divide the last text table. A change to the games means
 * working out both tests again.
 */
#include <gtest/gtest.h>

#include "../game/game_helpers.h"
#include "../temp_home.h"
#include "game/statistics.h"
#include "pins_helpers.h"
#include "report/report_figures.h"
#include "report/report_writer.h"

namespace {

// Two games with leaves and one without, their figures worked out by hand:
// game A: 7-10 missed, 7-10 made, 10 made, 10 missed, X, 3-6-10 made,
//         5-6 missed, 2 made, X, then X X and a 7-10 on the third ball
// game B: nine 7-10s missed, then the 10 made and a strike fill
// game C: counts only
void three_games() {
    // A strike takes one name and a spare two, the second empty. Game A has 12 first balls: nine
    // frames and three balls at a full rack in the tenth. No ball follows its last 7-10, so that
    // one counts as pins left but not as a chance.
    add_game_by_leaves({"7-10", "7", "7-10", "", "10", "", "10", "10", "", "3-6-10", "", "5-6", "5-6", "2", "", "", "", "",
                        "7-10"});
    std::vector<std::string> b;
    // The same leave twice means the second ball took nothing. Nine frames, the tenth and its fill
    // make 11 first balls, 23 with game A's.
    for (int f = 1; f <= 9; ++f) b.insert(b.end(), {"7-10", "7-10"});
    b.insert(b.end(), {"10", "", ""});
    add_game_by_leaves(b);
    add_game(repeat({9, 1}, 10));
    compute_statistics();
}

std::string tally_text(const LeaveTally& t) {
    return leave_name(t.leave) + " " + std::to_string(t.made) + "/" + std::to_string(t.chances);
}

}  // namespace

TEST(LeaveFigures, WorkedOutByHand) {
    TempHome home;
    three_games();
    const LeaveFigures f = compute_report({}).leaves;
    EXPECT_EQ(f.games, 2);
    EXPECT_EQ(f.first_balls, 23);
    std::vector<std::string> leaves, splits;
    for (const LeaveTally& t : f.leaves) leaves.push_back(tally_text(t));
    for (const LeaveTally& t : f.splits) splits.push_back(tally_text(t));
    // The order is checked too, most chances first. The 7-10 has two chances in game A and nine in
    // game B, and one was made.
    EXPECT_EQ(leaves, (std::vector<std::string>{"7-10 1/11", "10 2/3", "2 1/1", "3-6-10 1/1", "5-6 0/1"}));
    EXPECT_EQ(splits, (std::vector<std::string>{"7-10 1/11", "5-6 0/1"}));
    for (int p = 1; p <= 10; ++p) {
        // Chances come before made here, so {3, 2} prints as "10 2/3". A pin that was not left
        // alone still has an entry, with zeros.
        const LeaveTally want = p == 2 ? LeaveTally{pin_bit(2), 1, 1} : p == 10 ? LeaveTally{pin_bit(10), 3, 2} : LeaveTally{pin_bit(p), 0, 0};
        EXPECT_EQ(tally_text(f.single_pins[p]), tally_text(want)) << "pin " << p;
    }
    // Indexed by pin, place 0 unused. A pin counts in whatever company it stands: pin 10 in twelve
    // 7-10s, three lone 10s and one 3-6-10, which makes 16.
    const std::int64_t left[11] = {0, 0, 1, 1, 0, 1, 2, 12, 0, 0, 16};
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(f.pin_left[p], left[p]) << "pin " << p;
    // Game C counts in every other figure all the same.
    EXPECT_EQ(compute_report({}).games, 3);
}

TEST(LeaveFigures, InTheReport) {
    TempHome home;
    three_games();
    const ReportPage page{"P", {}, std::nullopt};
    const ReportFigures r = compute_report(page.range);
    const std::string text = report_text(r, page);
    // With no chances the percentage is "-", as there is nothing to divide by.
    const std::string want =
        "LEAVES (2 games)           made   chances   percent\n"
        "  7-10                        1        11      9.09\n"
        "  10                          2         3     66.67\n"
        "  2                           1         1    100.00\n"
        "  3-6-10                      1         1    100.00\n"
        "  5-6                         0         1      0.00\n"
        "\n"
        "SINGLE PINS                made   chances   percent\n"
        "  1                           0         0         -\n"
        "  2                           1         1    100.00\n"
        "  3                           0         0         -\n"
        "  4                           0         0         -\n"
        "  5                           0         0         -\n"
        "  6                           0         0         -\n"
        "  7                           0         0         -\n"
        "  8                           0         0         -\n"
        "  9                           0         0         -\n"
        "  10                          2         3     66.67\n"
        "\n"
        "SPLITS                     made   chances   percent\n"
        "  7-10                        1        11      9.09\n"
        "  5-6                         0         1      0.00\n"
        "\n"
        "LEFT AFTER THE FIRST       left     balls   percent\n"
        "  1                           0        23      0.00\n"
        "  2                           1        23      4.35\n"
        "  3                           1        23      4.35\n"
        "  4                           0        23      0.00\n"
        "  5                           1        23      4.35\n"
        "  6                           2        23      8.70\n"
        "  7                          12        23     52.17\n"
        "  8                           0        23      0.00\n"
        "  9                           0        23      0.00\n"
        "  10                         16        23     69.57\n";
    const std::size_t at = text.find("LEAVES (2 games)");
    // Must stop the test here, since substr throws when given npos.
    ASSERT_NE(at, std::string::npos) << text;
    // Compares to the end of the text, so these tables have to be the last in the report.
    EXPECT_EQ(text.substr(at), want);
    const std::string json = report_json(r, page);
    // The split_leaves part runs to its closing bracket, so a third split or another order fails.
    for (const char* part : {"\"leaves\": [\n    {\"leave\": \"7-10\", \"chances\": 11, \"made\": 1},\n",
                             "\"split_leaves\": [\n    {\"leave\": \"7-10\", \"chances\": 11, \"made\": 1},\n"
                             "    {\"leave\": \"5-6\", \"chances\": 1, \"made\": 0}\n  ]",
                             "{\"pin\": 10, \"chances\": 3, \"made\": 2}", "{\"pin\": 7, \"left\": 12}",
                             "\"leave_games\": 2", "\"leave_first_balls\": 23"})
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    // A range without the games that have leaves has no leave figures.
    EXPECT_EQ(compute_report({date_key_of(2030, 1, 1), std::nullopt}).leaves.games, 0);
}

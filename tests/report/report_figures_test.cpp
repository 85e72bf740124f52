#include <gtest/gtest.h>

#include "report/report_figures.h"
#include "report/report_writer.h"
#include "report_helpers.h"
#include "../game/game_helpers.h"

namespace {

ReportPage page_of(const char* player, ReportRange range = {}) { return ReportPage{player, range, HandicapRule{220, 90}}; }

// Expected and actual JSON compared a line (one field, or one list entry) at a time.
void expect_same_fields(const std::string& expected, const std::string& actual) {
    const auto want = lines_of(expected), got = lines_of(actual);
    for (std::size_t k = 0; k < std::max(want.size(), got.size()); ++k)
        EXPECT_EQ(k < got.size() ? got[k] : "(none)", k < want.size() ? want[k] : "(none)") << "line " << k + 1;
}

}  // namespace

// The fixture's six games, every figure worked out by hand:
//  0 1996-03-02 300  twelve strikes: 12 racks, 12 strikes, run 12, clean
//  1 1996-03-02 150  5/ ten times, fill 5: 11 racks, 10 spares of 10, clean
//  2 1996-03-02 118  7/ split made, 8- split open, 9- single pin missed, X, 9/
//                    single pin made, 81 x4, 72: 10 racks, 7 open frames
//  3 1996-03-09 101  9- nine times, X 7/: 11 racks, single pins 0 of 9
//  4 1996-03-09  24  -- nine times, X X and a lone split 4 (no spare chance)
//  5 1997-01-05 161  X X X 9/ -/ 63 x4 5/X: 11 racks, run 3
// Racks 67 (strikes 20), spare chances 45 (spares 16), single pins 2 of 12,
// splits 1 of 2, open frames 29, first-ball pins 457, high series 568 (the
// three games of 1996-03-02), handicap (220 - 142) * 90 / 100 = 70.
TEST(ReportFigures, EveryFieldOfTheFixtureByHand) {
    TempHome home;
    load_fixture_games(home, "R1.kwz", "R1");
    const ReportPage page = page_of("R1");
    expect_same_fields(report_fixture("R1.json"), report_json(compute_report(page.range), page));
}

TEST(ReportFigures, DateRangeCountsOnlyItsGames) {
    TempHome home;
    load_fixture_games(home, "R1.kwz", "R1");
    ReportRange range{date_key_of(1996, 3, 3), date_key_of(1996, 12, 31)};
    const ReportFigures r = compute_report(range);
    EXPECT_EQ(r.games, 2);
    EXPECT_EQ(r.total, 125);
    EXPECT_EQ(r.high_game, 101);
    EXPECT_EQ(r.low_game, 24);
    EXPECT_EQ(r.strikes.made, 3);
    EXPECT_EQ(r.strikes.chances, 23);
    EXPECT_EQ(r.best_strike_run, 2);
    EXPECT_FALSE(r.high_series.has_value());
    ASSERT_EQ(r.series.size(), 1u);
    EXPECT_EQ(r.series[0].key, date_key_of(1996, 3, 9));
    EXPECT_EQ(handicap_of(r, {220, 90}), 142);  // (220 - 62) * 90 / 100 = 142.2
    // Inclusive at both ends: the one date alone.
    EXPECT_EQ(compute_report({date_key_of(1997, 1, 5), date_key_of(1997, 1, 5)}).games, 1);
}

TEST(ReportFigures, NoGamesGiveNullsAndDashes) {
    TempHome home;
    const ReportPage page = page_of("NONE");
    const ReportFigures r = compute_report(page.range);
    const std::string json = report_json(r, page);
    for (const char* field : {"\"average\": null", "\"high_game\": null", "\"strike_percent\": null",
                              "\"first_ball_average\": null", "\"high_series\": null", "\"handicap\": null",
                              "\"series\": []", "\"months\": []"})
        EXPECT_NE(json.find(field), std::string::npos) << field;
    const std::string text = report_text(r, page);
    EXPECT_NE(text.find("No games"), std::string::npos);
    EXPECT_NE(text.find("Average             -"), std::string::npos) << text;
}

TEST(ReportFigures, HandicapNeverBelowZero) {
    ReportFigures r;
    r.games = 2;
    r.total = 461;  // average 230.5, whole 230
    EXPECT_EQ(handicap_of(r, {220, 90}), 0);
    r.total = 399;  // whole average 199: 21 * 80 / 100 = 16.8
    EXPECT_EQ(handicap_of(r, {220, 80}), 16);
}

TEST(ReportFigures, LastTenAndThirtyAreTheTablesLastGames) {
    TempHome home;
    choose_player("L");
    for (int g = 0; g < 40; ++g) {
        const int i = game_count();
        current_game_list().slot[i] = game_alloc();
        game_init_blank(i);
        DateStamp d{};
        d.year = 1996, d.month = 1, d.day = static_cast<std::int16_t>(1 + g % 28);
        game_set_date(i, d);
        set_first_ball(i, 1, static_cast<std::int16_t>(g < 30 ? 0 : 9));  // the last ten games score 9, the rest 0
        current_game_list().count = static_cast<std::int16_t>(i + 1);
    }
    compute_statistics();
    const ReportFigures r = compute_report({});
    EXPECT_EQ(r.last_10_games, 10);
    EXPECT_EQ(r.last_10_total, 90);
    EXPECT_EQ(r.last_30_games, 30);
    EXPECT_EQ(r.last_30_total, 90);
}

// From the fixture's racks above: first balls 0 ten times (games 4 and 5), 4
// once, 5 twelve times, 6 four times, 7 three times, 8 five times, 9 twelve
// times, 10 twenty times; by month, the single pins and splits of 1996-03
// (games 0 to 4) and 1997-01 (game 5).
TEST(ReportFigures, FirstBallsAndMonthConversions) {
    TempHome home;
    load_fixture_games(home, "R1.kwz", "R1");
    const ReportFigures r = compute_report({});
    const std::int64_t first_balls[11] = {10, 0, 0, 0, 1, 12, 4, 3, 5, 12, 20};
    for (int pins = 0; pins <= 10; ++pins) EXPECT_EQ(r.first_balls[pins], first_balls[pins]) << pins << " pins";
    struct Case {
        DateKey month;
        Tally single_pins, splits;
    };
    const Case months[] = {{199603, {1, 11}, {1, 2}}, {199701, {1, 1}, {0, 0}}};
    ASSERT_EQ(r.months.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const PeriodFigures& p = r.months[k];
        EXPECT_EQ(p.key, months[k].month);
        EXPECT_EQ(p.single_pins.made, months[k].single_pins.made) << p.key;
        EXPECT_EQ(p.single_pins.chances, months[k].single_pins.chances) << p.key;
        EXPECT_EQ(p.splits.made, months[k].splits.made) << p.key;
        EXPECT_EQ(p.splits.chances, months[k].splits.chances) << p.key;
    }
    ASSERT_EQ(r.game_list.size(), 6u);
    const int scores[] = {300, 150, 118, 101, 24, 161};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(r.game_list[k].number, static_cast<int>(k));
        EXPECT_EQ(r.game_list[k].score, scores[k]);
    }
}

// Practice games are in no figure but their own list; fouls are counted
// per ball, and the first-ball chart says how many of its 0s were fouls.
TEST(ReportFigures, PracticeGamesApartAndFoulsCounted) {
    TempHome home;
    const int fouled = add_game(repeat({9, 0}, 10));  // 90
    set_first_ball(fouled, 1, 0);                     // 81, the first ball fouled
    set_foul(game_record(fouled), 1, 0, true);
    game_record(add_game(repeat({10, 0}, 12), 1996, 3, 9)).practice = true;
    add_game(repeat({9, 0}, 10), 1996, 3, 2);  // 90
    compute_statistics();
    const ReportFigures r = compute_report({});
    EXPECT_EQ(r.games, 2);
    EXPECT_EQ(r.total, 171);
    EXPECT_EQ(r.high_game, 90);
    EXPECT_EQ(r.strikes.made, 0);
    EXPECT_EQ(r.fouls, 1);
    EXPECT_EQ(r.first_ball_fouls, 1);
    EXPECT_EQ(r.last_date, date_key_of(1996, 3, 2));
    ASSERT_EQ(r.practice_list.size(), 1u);
    EXPECT_EQ(r.practice_list[0].number, 1);
    EXPECT_EQ(r.practice_total, 300);
    const ReportPage page{"P1", {}, std::nullopt};
    const std::string text = report_text(r, page);
    EXPECT_NE(text.find("  Fouls               1    Fouls/game       0.50"), std::string::npos) << text;
    EXPECT_NE(text.find("PRACTICE (in no other figure)\n  Games               1    Average        300.00    High game         300\n"
                        "  game 1     1996-03-09    300"),
              std::string::npos)
        << text;
    const std::string html = report_html(r, page);
    EXPECT_NE(html.find("Practice games (in no other figure)"), std::string::npos);
    EXPECT_NE(html.find("data-fouls=\"1\""), std::string::npos);
    const std::string json = report_json(r, page);
    EXPECT_NE(json.find("\"practice_games\": 1"), std::string::npos) << json;
    EXPECT_NE(json.find("\"fouls\": 1"), std::string::npos);
}

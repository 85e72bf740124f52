/*
 * Checks the figures drawn from scored games: counts of marks and racks, pin sums, running totals
 * and averages, and the per-game panel figures. Tests add games to a temporary home, set split,
 * foul or practice marks on the records, and only then call compute_statistics, which fills both
 * the records' running values and the player's stats. Expected values are either worked out by
 * hand or rebuilt from the rack list and frame predicates. The narrower passes, compute_scores and
 * compute_running_values, are held against the results of the full computation.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/racks.h"
#include "game/statistics.h"
#include "game_helpers.h"
#include "../temp_home.h"
#include "view/list_cursor.h"

namespace {

struct StatsCase {
    const char* name;
    std::vector<std::pair<int, int>> balls;
    // Flags to set after the game is added; the frame number is a ball entry, so 11 and 12 name
    // the tenth frame's later racks.
    std::vector<std::pair<int, int>> splits;  // (frame, 1)
    PlayerStats want;
};

// Expected figures of a player with a single game, which is why high and average are both the
// game's total. Fields without a parameter stay zero.
PlayerStats stats(int strikes, int spares, int splits, int gutters, int racks, int first_pins, int after_strike,
                  int after_strike_frames, int after_spare, int after_spare_frames, int total) {
    PlayerStats s{};
    s.strikes = strikes;
    s.spares = spares;
    s.splits = splits;
    s.gutters = gutters;
    s.racks = racks;
    s.first_ball_pins = first_pins;
    s.after_strike_pins = after_strike;
    s.after_strike_frames = after_strike_frames;
    s.after_spare_pins = after_spare;
    s.after_spare_frames = after_spare_frames;
    s.total_pins = total;
    s.high = static_cast<std::int16_t>(total);
    s.average = static_cast<std::int16_t>(total);
    return s;
}

// Compares field by field so a failure names the figure that differs. The games, foul and practice
// fields are not compared here; tests concerned with them check them directly.
void expect_stats(const PlayerStats& got, const PlayerStats& want) {
    EXPECT_EQ(got.strikes, want.strikes);
    EXPECT_EQ(got.spares, want.spares);
    EXPECT_EQ(got.splits, want.splits);
    EXPECT_EQ(got.gutters, want.gutters);
    EXPECT_EQ(got.racks, want.racks);
    EXPECT_EQ(got.first_ball_pins, want.first_ball_pins);
    EXPECT_EQ(got.after_strike_pins, want.after_strike_pins);
    EXPECT_EQ(got.after_strike_frames, want.after_strike_frames);
    EXPECT_EQ(got.after_spare_pins, want.after_spare_pins);
    EXPECT_EQ(got.after_spare_frames, want.after_spare_frames);
    EXPECT_EQ(got.total_pins, want.total_pins);
    EXPECT_EQ(got.high, want.high);
    EXPECT_EQ(got.average, want.average);
}

}  // namespace

// Twelve strikes show the counting: in frames 1..9 each strike is followed by 10 + 10 pins, giving
// 180 over 9 frames, while the tenth frame adds racks but no after-strike frame.
TEST(Statistics, OneGameCounts) {
    auto spares = repeat({5, 5}, 10);
    // The fill ball is a rack of its own: 11 racks and 55 first-ball pins. Only the spares of
    // frames 1..9 have a following frame, hence 45 pins over 9.
    spares.push_back({5, 0});
    // Every rack counts its first ball: pins, a gutter, a split, in every frame,
    // the tenth frame's fresh racks included, spared or not.
    const StatsCase cases[] = {
        {"twelve strikes", repeat({10, 0}, 12), {}, stats(12, 0, 0, 0, 12, 120, 180, 9, 0, 0, 300)},
        {"ten nines", repeat({9, 0}, 10), {}, stats(0, 0, 0, 0, 10, 90, 0, 0, 0, 0, 90)},
        {"ten spares", spares, {}, stats(0, 10, 0, 0, 11, 55, 0, 0, 45, 9, 150)},
        {"all zeros", {}, {}, stats(0, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0)},
        {"tenth 3 7 X", zeros_then(10, {{3, 7}, {10, 0}}), {}, stats(1, 1, 0, 9, 11, 13, 0, 0, 0, 0, 20)},
        {"split converted in frame 5", zeros_then(5, {{7, 3}}), {{5, 1}}, stats(0, 1, 1, 9, 10, 7, 0, 0, 0, 1, 10)},
        {"split converted in the tenth", zeros_then(10, {{7, 3}}), {{10, 1}}, stats(0, 1, 1, 10, 11, 7, 0, 0, 0, 0, 10)},
        {"open split in frame 3", zeros_then(3, {{8, 0}}), {{3, 1}}, stats(0, 0, 1, 9, 10, 8, 0, 0, 0, 0, 8)},
        {"g/ in frame 1", {{0, 10}}, {}, stats(0, 1, 0, 10, 10, 0, 0, 0, 0, 1, 10)},
        {"g/ in the tenth", zeros_then(10, {{0, 10}}), {}, stats(0, 1, 0, 11, 11, 0, 0, 0, 0, 0, 10)},
        {"tenth X 0 10", zeros_then(10, {{10, 0}, {0, 10}}), {}, stats(1, 1, 0, 10, 11, 10, 0, 0, 0, 0, 20)},
        {"tenth X X split 8", zeros_then(10, {{10, 0}, {10, 0}, {8, 0}}), {{12, 1}}, stats(2, 0, 1, 9, 12, 28, 0, 0, 0, 0, 28)},
        {"split flags on a strike and a gutter", zeros_then(9, {{10, 0}, {0, 0}}), {{9, 1}, {10, 1}}, stats(1, 0, 0, 9, 10, 10, 0, 1, 0, 0, 10)},
    };
    for (const StatsCase& c : cases) {
        // A new home for each case leaves its game alone in the table, so the player's stats are
        // that game's.
        TempHome home;
        int i = add_game(c.balls);
        for (auto [frame, flag] : c.splits) set_split_flag(i, frame, static_cast<std::int16_t>(flag));
        compute_statistics();
        SCOPED_TRACE(c.name);
        expect_stats(current_games().stats, c.want);
    }
}

TEST(Statistics, RunningValuesFollowTableOrder) {
    TempHome home;
    add_game(repeat({10, 0}, 12));
    add_game(repeat({9, 0}, 10));
    auto spares = repeat({5, 5}, 10);
    spares.push_back({5, 0});
    add_game(spares);
    compute_statistics();
    EXPECT_EQ(game_total(0), 300);
    EXPECT_EQ(game_total(1), 390);
    EXPECT_EQ(game_total(2), 540);
    EXPECT_EQ(game_average(0), 300);
    EXPECT_EQ(game_average(1), 195);
    EXPECT_EQ(game_average(2), 180);
    EXPECT_EQ(current_games().stats.average, 180);
    EXPECT_EQ(current_games().stats.high, 300);
    // 201 / 2 is 100.5, and the fraction is dropped.
    EXPECT_EQ(average_of(201, 2), 100);
    // A count of zero gives 0 instead of a division by zero.
    EXPECT_EQ(average_of(5, 0), 0);
}

TEST(Statistics, NoGamesAndResetLeaveTheTable) {
    TempHome home;
    compute_statistics();
    expect_stats(current_games().stats, PlayerStats{});
    // With zero games the per-game figures and the percentage must come out as 0, not as a
    // division by zero.
    StatsFigures f = stats_figures(current_games().stats, 0);
    EXPECT_EQ(f.strikes_per_game, 0.0);
    EXPECT_EQ(f.percent, 0);
    EXPECT_EQ(f.first_pin, 0.0);
}

TEST(Statistics, TenThousandGamesNeedWideFields) {
    TempHome home;
    for (int n = 0; n < kMaxGames; ++n) add_game(repeat({10, 0}, 12));
    compute_statistics();
    EXPECT_EQ(current_games().stats.racks, 120000);
    EXPECT_EQ(current_games().stats.strikes, 120000);
    // 180 pins per game over 10000 games; like the other sums here it is far beyond 16 bits.
    EXPECT_EQ(current_games().stats.after_strike_pins, 1800000);
    EXPECT_EQ(current_games().stats.first_ball_pins, 1200000);
    EXPECT_EQ(current_games().stats.total_pins, 3000000);
    EXPECT_EQ(current_games().stats.average, 300);
    EXPECT_EQ(game_average(kMaxGames - 1), 300);
    StatsFigures f = stats_figures(current_games().stats, kMaxGames);
    EXPECT_DOUBLE_EQ(f.strikes_per_game, 12.0);
    EXPECT_EQ(f.percent, 100);
    EXPECT_DOUBLE_EQ(f.after_strike, 20.0);
    EXPECT_DOUBLE_EQ(f.first_pin, 10.0);
}

TEST(Statistics, ExtremePinCountsNeverOverflowTheSums) {
    TempHome home;
    for (int n = 0; n < kMaxGames; ++n) add_game(repeat({32767, 32767}, 12));
    compute_statistics();  // under the sanitizers: no signed overflow, no access outside a record
    // Neither a strike nor a spare ends the tenth frame, so entries 11 and 12 are no racks and 10
    // first balls count per game. The sum is 3276700000, more than a signed 32-bit field holds;
    // the int64 operand comes first so that the expected product is computed wide too.
    EXPECT_EQ(current_games().stats.first_ball_pins, std::int64_t{32767} * 10 * kMaxGames);
}

TEST(Statistics, PanelFiguresCountEveryRack) {
    TempHome home;
    auto spares = repeat({5, 5}, 10);
    spares.push_back({5, 0});
    add_game(repeat({10, 0}, 12));
    compute_statistics();
    EXPECT_DOUBLE_EQ(stats_figures(current_games().stats, 1).first_pin, 10.0);  // a perfect game
    // Empties the table so that the next game is measured alone.
    games_free_all();
    add_game(spares);
    compute_statistics();
    EXPECT_DOUBLE_EQ(stats_figures(current_games().stats, 1).first_pin, 5.0);  // all 5-spares with a 5 fill

    // Three splits over five games: converted in frame 5, left open in frame 3,
    // converted in the tenth frame.
    games_free_all();
    set_split_flag(add_game(zeros_then(5, {{7, 3}})), 5, 1);
    set_split_flag(add_game(zeros_then(3, {{8, 0}})), 3, 1);
    set_split_flag(add_game(zeros_then(10, {{7, 3}})), 10, 1);
    add_game(repeat({9, 0}, 10));
    add_game(repeat({9, 0}, 10));
    compute_statistics();
    StatsFigures f = stats_figures(current_games().stats, 5);
    EXPECT_EQ(current_games().stats.splits, 3);
    EXPECT_DOUBLE_EQ(f.splits_per_game, 0.6);
    // The third game has nine empty frames and also an empty fill ball after its tenth-frame
    // spare, so 10 gutters against 9 in each of the first two.
    EXPECT_DOUBLE_EQ(f.gutters_per_game, (9.0 + 9 + 10) / 5);
    // The racks are 10 + 10 + 11 + 10 + 10 = 51, the extra one being that fill ball.
    EXPECT_DOUBLE_EQ(f.first_pin, (7.0 + 8 + 7 + 90 + 90) / 51);
}

// The statistics take each game's racks and marks in one pass over its
// record: over games of every kind, pin counts out of range and split flags
// anywhere included, they are what the game's list of racks (game_racks) and
// its marks of frames 1..9 make, counted one by one.
TEST(Statistics, OnePassCountsWhatTheRackListCounts) {
    TempHome home;
    std::uint32_t seed = 7;
    // A fixed seed makes the games the same on each run. The high half is used because the low
    // bits of such a generator repeat after short periods; unsigned wraparound is well defined.
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const int odd[] = {-1, 11, 300, -32768, 32767};
    for (int n = 0; n < 3000; ++n) {
        std::vector<std::pair<int, int>> balls;
        for (int f = 1; f < kBallEntries; ++f) {
            // Kind 0 is a strike, 1 a spare, 6 an odd second ball and 7 an odd first ball. The
            // others take a second ball of 0..10 whatever the first was, so a frame may hold more
            // than 10 pins.
            const int kind = static_cast<int>(next() % 8);
            const int first = kind == 0 ? 10 : kind == 7 ? odd[next() % 5] : static_cast<int>(next() % 10);
            const int second = kind == 0 ? 0 : kind == 1 ? 10 - first : static_cast<int>(next() % 11);
            balls.emplace_back(first, kind == 6 ? odd[next() % 5] : second);
        }
        const int i = add_game(balls);
        // About one entry in six gets a nonzero flag, 1 or 2, on strikes and gutters as well as on
        // plausible splits.
        for (int f = 1; f < kBallEntries; ++f) set_split_flag(i, f, static_cast<std::int16_t>(next() % 4 == 0 ? next() % 3 : 0));
    }
    compute_statistics();
    PlayerStats want{};
    for (int i = 0; i < game_count(); ++i) {
        Rack racks[kMaxRacks];
        // Fills the front of the array and returns how many racks the game has; entries past n
        // must not be read.
        const int n = game_racks(game_record(i), racks);
        want.racks += n;
        for (int k = 0; k < n; ++k) {
            const Rack& r = racks[k];
            want.first_ball_pins += r.first;
            // The order of the tests matters: a first ball of 0 is a gutter even when flagged as a
            // split, and a flag on a strike is ignored.
            if (r.first == 0) ++want.gutters;
            else if (r.first != 10 && r.split) ++want.splits;
            if (r.first == 10) ++want.strikes;
            else if (r.has_second && std::int32_t{r.first} + r.second == 10) ++want.spares;
        }
        // Stops at 9 because the entries after the tenth frame are its own fill balls, not a
        // following frame.
        for (int f = 1; f <= 9; ++f) {
            if (is_strike(i, f)) {
                want.after_strike_pins += frame_pins(i, f + 1);
                // Takes both balls of the second frame on, where the score's strike bonus takes
                // only the first. For X, X, 5 4 the first strike collects 10 + 9 = 19 here, but a
                // bonus of 15 in the score.
                if (is_strike(i, f + 1)) want.after_strike_pins += frame_pins(i, f + 2);
                ++want.after_strike_frames;
            } else if (is_spare(i, f)) {
                want.after_spare_pins += first_ball(i, f + 1);
                ++want.after_spare_frames;
            }
        }
        want.total_pins += frame_score(i, 10);
        EXPECT_EQ(game_total(i), want.total_pins);
        // The divisor i + 1 holds because no game here is a practice game.
        EXPECT_EQ(game_average(i), average_of(want.total_pins, i + 1));
        // The high game starts from 0, so a score that wrapped to a negative number does not
        // become the high.
        want.high = std::max(want.high, frame_score(i, 10));
    }
    want.average = average_of(want.total_pins, game_count());
    expect_stats(current_games().stats, want);
    // Guards against a hollow match: the random games must really have produced splits and spares
    // in number.
    EXPECT_GT(want.splits, 100);
    EXPECT_GT(want.spares, 1000);
}

// The scores alone (an export, the sheet): every game scored with its running
// values, the total, average and high game as compute_statistics has them,
// and no count made.
TEST(Statistics, ScoresAloneAreTheStatisticsScores) {
    TempHome home;
    for (int n = 0; n < 200; ++n) {
        std::vector<std::pair<int, int>> balls;
        for (int f = 1; f <= 10; ++f) balls.emplace_back(n % 3 == 0 ? std::pair{10, 0} : std::pair{(n + f) % 10, 0});
        add_game(balls);
    }
    compute_statistics();
    std::vector<std::vector<std::int32_t>> scores;
    std::vector<std::pair<std::int32_t, std::int16_t>> running;
    for (int i = 0; i < game_count(); ++i) {
        scores.emplace_back();
        for (int f = 0; f < kScoreEntries; ++f) scores.back().push_back(frame_score(i, f));
        running.emplace_back(game_total(i), game_average(i));
        // Overwrites the stored scores so that any the next pass failed to write would show up as
        // -1.
        for (int f = 0; f < kScoreEntries; ++f) set_frame_score(i, f, -1);  // to be scored again
    }
    // A copy, not a reference, because compute_scores writes to the same stats.
    const PlayerStats all = current_games().stats;
    compute_scores(current_games());
    for (int i = 0; i < game_count(); ++i) {
        SCOPED_TRACE(i);
        for (int f = 0; f < kScoreEntries; ++f) EXPECT_EQ(frame_score(i, f), scores[i][f]);
        EXPECT_EQ(std::pair(game_total(i), game_average(i)), running[i]);
    }
    // The counts stay zero in the expectation: strikes, racks and the rest must be cleared, not
    // left over from the earlier full computation.
    PlayerStats want{};
    want.total_pins = all.total_pins;
    want.average = all.average;
    want.high = all.high;
    expect_stats(current_games().stats, want);
}

// Games put in another order (a sort): the running values again are what the
// whole statistics give in that order, and no figure moves.
TEST(Statistics, ANewOrderOnlyMovesTheRunningValues) {
    TempHome home;
    // Varied scores and ten strikes in every eleventh game make the running values depend on the
    // order.
    for (int n = 0; n < 120; ++n) add_game(repeat({n % 11 == 0 ? 10 : n % 7, 0}, 10), 1996, 3, 1 + n % 28);
    compute_statistics();
    const PlayerStats before = current_games().stats;
    GameList& games = current_games().games;
    // Swaps the owning slots only, so each record keeps its stored scores and just its place
    // changes.
    std::reverse(games.slot, games.slot + games.count);
    compute_running_values(current_games());
    expect_stats(current_games().stats, before);
    std::vector<std::pair<std::int32_t, std::int16_t>> running;
    // Saved before the full computation below overwrites the values being checked.
    for (int i = 0; i < game_count(); ++i) running.emplace_back(game_total(i), game_average(i));
    compute_statistics();
    expect_stats(current_games().stats, before);
    for (int i = 0; i < game_count(); ++i) EXPECT_EQ(std::pair(game_total(i), game_average(i)), running[i]) << i;
}

// A practice game is scored and in the original's figures (every game), but
// in no running value and no statistic; its running values are those of the
// counted games before it, before and after a new order.
TEST(Statistics, PracticeGamesCountApart) {
    TempHome home;
    add_game(repeat({9, 0}, 10), 1996, 3, 5);   // 90
    add_game(repeat({10, 0}, 12), 1996, 3, 2);  // 300, practice
    game_record(1).practice = true;
    add_game(repeat({5, 0}, 10), 1996, 3, 1);   // 50
    compute_statistics();
    const PlayerStats& s = current_games().stats;
    // The practice game in the middle repeats the 90 and 90 of the game before it; the third then
    // gives 140 over two counted games, 70.
    const int totals[] = {90, 90, 140}, averages[] = {90, 90, 70};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game_total(i), totals[i]) << i;
        EXPECT_EQ(game_average(i), averages[i]) << i;
    }
    EXPECT_EQ(s.games, 2);
    EXPECT_EQ(s.average, 70);
    EXPECT_EQ(s.high, 90);
    EXPECT_EQ(s.strikes, 0);
    // Ten racks from each of the two counted games; the twelve of the practice game are left out.
    EXPECT_EQ(s.racks, 20);
    EXPECT_EQ(s.practice_games, 1);
    EXPECT_EQ(s.practice_pins, 300);
    // The practice game is included here: (90 + 300 + 50) / 3 = 146.67, cut to 146.
    EXPECT_EQ(every_game_average(s), 146);
    EXPECT_EQ(every_game_high(s), 300);
    // Reversed: 50, the practice game, 90.
    std::swap(current_game_list().slot[0], current_game_list().slot[2]);
    // The stored running values are stale after the swap until this call. The practice game, still
    // in the middle, now follows the 50.
    compute_running_values(current_games());
    const int totals_after[] = {50, 50, 140}, averages_after[] = {50, 50, 70};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game_total(i), totals_after[i]) << i;
        EXPECT_EQ(game_average(i), averages_after[i]) << i;
    }
    EXPECT_TRUE(game_record(1).practice);
}

// A foul is counted per ball and is no gutter ball.
TEST(Statistics, FoulsAreNoGutters) {
    TempHome home;
    // Without fouls this game would have 10 gutters: frames 1..9 and the rack after the tenth's
    // strike.
    const int i = add_game(zeros_then(10, {{10, 0}, {0, 0}}));  // every first ball 0 but the tenth's strike
    set_foul(game_record(i), 1, 0, true);
    set_foul(game_record(i), 1, 1, true);
    set_foul(game_record(i), 11, 0, true);
    set_foul(game_record(i), 11, 1, true);
    compute_statistics();
    const PlayerStats& s = current_games().stats;
    EXPECT_EQ(s.fouls, 4);
    // Two of the four fouls are first balls, which takes 10 down to 8. The other two are second
    // balls, which count as fouls but were no gutters to begin with.
    EXPECT_EQ(s.gutters, 8 + 0);  // frames 2..9; frame 1's and the tenth's second ball are fouls
    EXPECT_DOUBLE_EQ(stats_figures(s, s.games).fouls_per_game, 4.0);
}

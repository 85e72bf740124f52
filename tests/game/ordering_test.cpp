/*
 * Checks the record sort through its driver: a compare and a move callback are installed with
 * set_sort_callbacks, then sort_records orders the table they work on, be it games or roster
 * entries. Each test that sorts installs its own pair first. Games with equal dates are told apart
 * by a marker ball or a comment, so that stability can be seen as well as order.
 */
#include <gtest/gtest.h>

#include <random>

#include "files/roster_file.h"
#include "game/ordering.h"
#include "game_helpers.h"
#include "../temp_home.h"

namespace {

std::vector<std::tuple<int, int, int, int>> table_content() {
    std::vector<std::tuple<int, int, int, int>> v;  // y, m, d, marker ball
    for (int i = 0; i < game_count(); ++i) {
        DateStamp d{};
        game_date(i, d);
        v.emplace_back(d.year, d.month, d.day, first_ball(i, 1));
    }
    return v;
}

int moves = 0;
// Forwards to move_record so the sort still does its work; the count is file-wide because the
// callback carries no context, and must be zeroed before the sort.
void counting_move(int i, int j) {
    ++moves;
    move_record(i, j);
}

}  // namespace

TEST(Ordering, DateSortIsStable) {
    TempHome home;
    add_game({{1, 0}}, 1996, 3, 2);
    add_game({{2, 0}}, 1995, 12, 31);
    add_game({{3, 0}}, 1996, 3, 2);
    add_game({{4, 0}}, 0, 0, 0);
    set_sort_callbacks(compare_by_date, move_record);
    sort_records(game_count());
    using T = std::tuple<int, int, int, int>;
    // The undated game comes first, and the two games of 1996-03-02 keep the order they were added
    // in, 1 before 3.
    EXPECT_EQ(table_content(), (std::vector<T>{{0, 0, 0, 4}, {1995, 12, 31, 2}, {1996, 3, 2, 1}, {1996, 3, 2, 3}}));
}

TEST(Ordering, SortedTableMakesNoMoves) {
    TempHome home;
    for (int d = 1; d <= 5; ++d) add_game({{d, 0}}, 1996, 1, d);
    moves = 0;
    set_sort_callbacks(compare_by_date, counting_move);
    sort_records(game_count());
    EXPECT_EQ(moves, 0);
}

// The quick date sort and the insertion sort agree on every table.
TEST(Ordering, QuickDateSortMatchesInsertionSort) {
    std::mt19937 rng(42);
    for (int round = 0; round < 20; ++round) {
        TempHome home;
        int n = 1 + static_cast<int>(rng() % 300);
        for (int i = 0; i < n; ++i) {
            // Odd rounds draw from 3 years, 12 months and 3 days, 108 dates in all, so ties are
            // common; even rounds spread the years over -500 to 3499.
            int year = round % 2 ? 1990 + static_cast<int>(rng() % 3) : static_cast<int>(rng() % 4000) - 500;
            add_game({{i % 11, 0}}, year, 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 3));
        }
        // The comment holds the game's original index, which identifies it among equal dates and
        // lets the order be restored below.
        for (int i = 0; i < n; ++i) set_game_comment(i, std::to_string(i).c_str());
        set_sort_callbacks(compare_by_date, move_record);
        sort_records(n);
        std::vector<std::string> quick;
        for (int i = 0; i < n; ++i) quick.push_back(game_comment(i));
        // Back to the original order by the comments, then the insertion sort.
        std::vector<std::unique_ptr<GameRecord>> back(static_cast<std::size_t>(n));
        // The slots are left empty by the moves until the next loop refills them.
        for (int i = 0; i < n; ++i) back[std::stoul(game_comment(i))] = std::move(current_game_list().slot[i]);
        for (int i = 0; i < n; ++i) current_game_list().slot[i] = std::move(back[static_cast<std::size_t>(i)]);
        sort_records_insertion(n);
        for (int i = 0; i < n; ++i) ASSERT_EQ(quick[static_cast<std::size_t>(i)], game_comment(i)) << "round " << round << " game " << i;
    }
}

TEST(Ordering, DateKeysAndCalendar) {
    auto key = [](int y, int m, int d) {
        DateStamp s{};
        datestamp_make(s, y, m, d, 0, 0, 0);
        return date_key(s);
    };
    EXPECT_EQ(key(1996, 2, 1) - key(1996, 1, 31), 1);
    // A month takes 31 keys whatever its length, so the unused key of April 31 makes the step 2.
    EXPECT_EQ(key(1996, 5, 1) - key(1996, 4, 30), 2);
    EXPECT_LT(key(0, 0, 0), key(1975, 1, 1));
    // 32364 + 372 + 31 is 32767, the largest signed 16-bit value.
    EXPECT_EQ(key(2057, 12, 31), 87 * 372 + 12 * 31 + 31);
    const std::pair<int, int> february[] = {{1996, 29}, {2000, 29}, {1995, 28}, {1900, 28}};
    for (auto [year, days] : february) EXPECT_EQ(days_in_month(year, 2), days) << year;
    EXPECT_EQ(days_in_month(1997, 4), 30);
    EXPECT_EQ(days_in_month(1997, 13), 0);
    EXPECT_EQ(days_in_month(1997, 0), 0);
}

TEST(Ordering, RosterSortsByAverageThroughTheDriver) {
    TempHome home;
    const int averages[] = {150, 180, 150, 200};
    for (int i = 0; i < 4; ++i) {
        player_roster.entries[i] = entry_alloc();
        entry_clear(i);
        std::snprintf(player_roster.entries[i]->name, 15, "P%d", i);
        player_roster.entries[i]->average = static_cast<std::int16_t>(averages[i]);
    }
    player_roster.count = 4;
    set_sort_callbacks(compare_by_average, move_entry);
    sort_records(player_roster.count);
    // Highest average first; P0 and P2 tie at 150 and stay in roster order.
    const char* order[] = {"P3", "P1", "P0", "P2"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(player_roster.entries[i]->name, order[i]);
}

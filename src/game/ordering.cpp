/*
 * Puts records in order by two callbacks or by date, and supplies month lengths. sort_records
 * hands a date sort of the current games to an index sort that moves owners between slots; other
 * callback pairs go through the insertion sort. A date sort carries each game's running total and
 * average along, so they fit the new order only after compute_running_values.
 */
#include "game/ordering.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "game/current_games.h"

SortCompare sort_compare = nullptr;
SortMove sort_move = nullptr;

void set_sort_callbacks(SortCompare compare, SortMove move) {
    sort_compare = compare;
    sort_move = move;
}

void sort_records_insertion(int n) {
    if (!sort_compare || !sort_move) return;
    for (int i = 1; i < n; ++i) {
        for (int j = 0; j < i; ++j) {
            // Items 0..i-1 are already in order, so the first match lies after any equal items and
            // ties keep their order.
            if (sort_compare(i, j)) {
                sort_move(i, j);
                break;
            }
        }
    }
}

namespace {

// The insertion sort with compare_by_date moves a game only in front of a
// strictly later key, which is a stable sort by key. Sorting an index
// permutation and moving the slots' records gives the same table in
// n log n, each record still owned by one slot.
void sort_games_by_date(GameList& games, int n) {
    if (n < 2) return;
    std::vector<std::int32_t> key(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) key[static_cast<std::size_t>(i)] = date_key(games.slot[i]->date);
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
    });
    std::vector<std::unique_ptr<GameRecord>> sorted(static_cast<std::size_t>(n));
    // Every record moves out before one moves back; writing straight into games.slot would destroy
    // records not yet placed.
    for (int k = 0; k < n; ++k) sorted[static_cast<std::size_t>(k)] = std::move(games.slot[order[static_cast<std::size_t>(k)]]);
    for (int k = 0; k < n; ++k) games.slot[k] = std::move(sorted[static_cast<std::size_t>(k)]);
}

}  // namespace

void sort_by_date(GameList& games) { sort_games_by_date(games, games.count); }

void sort_records(int n) {
    if (sort_compare == compare_by_date && sort_move == move_record && n <= game_count()) {
        sort_games_by_date(current_game_list(), n);
        return;
    }
    sort_records_insertion(n);
}

// Years never overlap: 31 December 1970 gives 372 + 31 = 403, 1 January 1971 gives 372 + 31 + 1 =
// 404.
std::int32_t date_key(const DateStamp& date) {
    return (std::int32_t{date.year} - 1970) * 372 + std::int32_t{date.month} * 31 + date.day;
}

int compare_by_date(int i, int j) { return date_key(game_record(i).date) < date_key(game_record(j).date); }

void move_record(int i, int j) {
    GameRecord saved;
    game_copy(saved, game_record(i));
    // Runs downward so each game is copied before its slot is overwritten.
    for (int k = i; k > j; --k) game_copy(game_record(k), game_record(k - 1));
    game_copy(game_record(j), saved);
}

void month_lengths(int year, std::int16_t table[13]) {
    static const std::int16_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) table[m] = days[m - 1];
    if ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) table[2] = 29;
}

std::int16_t days_in_month(int year, int month) {
    if (month < 1 || month > 12) return 0;
    std::int16_t table[13] = {};
    month_lengths(year, table);
    return table[month];
}

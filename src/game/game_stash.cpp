/*
 * Sets the live games aside by swapping slot pointers with a fresh GameTable, and swaps them back
 * later; records change owner without being copied.
 */
#include "game/game_stash.h"

#include <utility>

#include "tui/dialogs.h"

namespace {

void swap_tables(GameTable& a, GameTable& b) {
    for (int i = 0; i < kMaxGames; ++i) a.slot[i].swap(b.slot[i]);
    std::swap(a.count, b.count);
    std::swap(a.selected, b.selected);
    std::swap(a.top, b.top);
    std::swap(a.page_size, b.page_size);
}

}  // namespace

StashedGames stash_games() {
    StashedGames s;
    s.table = alloc_or_fatal<GameTable>();
    if (!s.table) return s;
    swap_tables(*s.table, game_table);
    // The swap brought in the new table's default page size, so the live one is put back.
    game_table.page_size = s.table->page_size;
    s.stats = player_stats;
    reset_statistics();
    return s;
}

void restore_games(StashedGames& stash) {
    if (!stash.table) return;
    // Has to come before the statistics are restored, because it resets them.
    games_free_all();
    swap_tables(*stash.table, game_table);
    player_stats = stash.stats;
    stash.table.reset();
}

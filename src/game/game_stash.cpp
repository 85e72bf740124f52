/*
 * Sets the current games aside by swapping them into a fresh PlayerGames, and swaps them back.
 */
#include "game/game_stash.h"

#include "game/current_games.h"
#include "tui/dialogs.h"

StashedGames stash_games() {
    StashedGames s;
    s.games = alloc_or_fatal<PlayerGames>();
    if (!s.games) return s;
    swap_player_games(*s.games, current_games());
    return s;
}

void restore_games(StashedGames& stash) {
    if (!stash.games) return;
    free_player_games(current_games());
    swap_player_games(*stash.games, current_games());
    // The null left here makes a second restore do nothing.
    stash.games.reset();
}

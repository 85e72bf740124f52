/*
 * Clears, names and exchanges whole PlayerGames values.
 */
#include "game/player_games.h"

#include <cstring>
#include <utility>

void free_player_games(PlayerGames& player) {
    free_games(player.games);
    reset_statistics(player.stats);
}

void set_player_name(PlayerGames& player, const char* name) {
    const std::size_t n = name ? strnlen(name, kPlayerNameBytes) : 0;
    if (n) std::memcpy(player.name, name, n);
    player.name[n] = '\0';
}

void swap_player_games(PlayerGames& a, PlayerGames& b) {
    std::swap(a.name, b.name);
    // Slots past count are exchanged too, so a record standing there, such as a game being
    // entered, goes along with its player.
    for (int i = 0; i < kMaxGames; ++i) a.games.slot[i].swap(b.games.slot[i]);
    std::swap(a.games.count, b.games.count);
    std::swap(a.stats, b.stats);
}

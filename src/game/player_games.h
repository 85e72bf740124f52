#pragma once
// One player's games as a value: whose they are, the games, and the
// statistics over them. Several can be held at once; the screens keep one
// current value (game/current_games.h).
#include "game/game_list.h"
#include "game/statistics.h"

constexpr int kPlayerNameBytes = 14;  // Shift-JIS, as the current player's name holds it

struct PlayerGames {
    char name[kPlayerNameBytes + 1] = {};  // empty when the games are no one's yet
    GameList games;
    PlayerStats stats{};
};

// Releases every game and zeroes the statistics; the name stays.
void free_player_games(PlayerGames& player);
// Exchanges two players' games, names and statistics (record by record:
// no list is copied).
void swap_player_games(PlayerGames& a, PlayerGames& b);
// The name, cut to kPlayerNameBytes.
void set_player_name(PlayerGames& player, const char* name);

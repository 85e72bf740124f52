#pragma once
// A player's games in memory: one GameRecord per game, each allocated on its
// own and owned by its slot, in list order (the order of the game file's
// lines until the games are sorted).
#include <cstdint>
#include <memory>

#include "game/game_record.h"

struct GameList {
    std::unique_ptr<GameRecord> slot[kMaxGames];  // slots 0..count-1 hold the games
    std::int16_t count = 0;
};

// A new record, or null after "can't allocate memory" and CONT.
std::unique_ptr<GameRecord> game_alloc();

// Releases every record; count 0. Records stand only in slots 0..count-1
// and right after them (a game being entered): slots after the first empty
// one past count are never filled.
void free_games(GameList& games);
// The record already in slot `index` becomes a blank game dated like game
// index-1, or today for index 0 (see init_blank_game).
void game_init_blank(GameList& games, int index);
// The game at `index` leaves the list; the later ones move up one slot.
void remove_game(GameList& games, int index);
// The date of the last game (zeros with no games).
DateStamp last_game_date(const GameList& games);

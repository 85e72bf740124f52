/*
 * Owns the static storage of the current games and forwards calls by index to the functions on
 * values.
 */
#include "game/current_games.h"

#include "game/scoring.h"

namespace {

union LastingGames {
    PlayerGames games;
    constexpr LastingGames() : games() {}
    ~LastingGames() {}
};
// constinit sets it up before any dynamic initialiser can reach it.
constinit LastingGames lasting_games;

}  // namespace

constinit PlayerGames& current_player_games = lasting_games.games;

void game_init_blank(int index) { game_init_blank(current_games().games, index); }

void score_game(int index) { score_record(game_record(index)); }

void compute_statistics() { compute_statistics(current_games()); }

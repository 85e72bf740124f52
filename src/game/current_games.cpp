#include "game/current_games.h"

#include "game/scoring.h"

namespace {

union LastingGames {
    PlayerGames games;
    constexpr LastingGames() : games() {}
    ~LastingGames() {}
};
constinit LastingGames lasting_games;

}  // namespace

constinit PlayerGames& current_player_games = lasting_games.games;
ListCursor list_cursor;

void game_init_blank(int index) { game_init_blank(current_games().games, index); }

void games_free_all() {
    free_player_games(current_games());
    list_cursor.selected = 0;
}

void score_game(int index) { score_record(game_record(index)); }

void compute_statistics() { compute_statistics(current_games()); }

void select_last_game() {
    const int count = game_count();
    if (count <= 0) return;
    list_cursor.selected = static_cast<std::int16_t>(count - 1);
    const int top = count - list_cursor.page_size;
    list_cursor.top = static_cast<std::int16_t>(top > 0 ? top : 0);
}

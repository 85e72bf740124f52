/*
 * Keeps the one shared cursor of the game list in step with the number of games, adjusting the
 * highlighted game and the first row together.
 */
#include "view/list_cursor.h"

#include <algorithm>

#include "game/current_games.h"

ListCursor list_cursor;

void select_last_game() {
    const int count = game_count();
    if (count <= 0) return;
    list_cursor.selected = static_cast<std::int16_t>(count - 1);
    // With 20 games and 6 rows the list starts at game 14; with 4 games the difference is negative
    // and it starts at 0.
    const int top = count - list_cursor.page_size;
    list_cursor.top = static_cast<std::int16_t>(top > 0 ? top : 0);
}

void games_free_all() {
    free_player_games(current_games());
    list_cursor.selected = 0;
}

void select_loaded_games() {
    list_cursor.selected = 0;
    select_last_game();
}

void place_selection(int index) {
    ListCursor& t = list_cursor;
    const int count = game_count();
    if (count == 0) {
        t.selected = t.top = 0;
        return;
    }
    t.selected = static_cast<std::int16_t>(std::clamp(index, 0, count - 1));
    // Index 9 with top 0 and 6 rows gives top 4, which puts the game on the last row.
    if (t.selected < t.top || t.selected >= t.top + t.page_size || t.top > count - 1)
        t.top = static_cast<std::int16_t>(std::max(0, t.selected - t.page_size + 1));
}

void follow_saved_place(const SavedPlace& place) {
    if (place.from_disk) place_selection(place.index >= 0 ? place.index : list_cursor.selected);
}

/*
 * Recognises the practice key and flips the game's stored flag; the message is chosen from the
 * flag's new value.
 */
#include "entry/practice_key.h"

#include "game/current_games.h"
#include "tui/screen.h"
#include "view/game_list.h"

bool is_practice_key(KeyCode key) { return key == 'P' || key == 'p'; }

void toggle_practice(int index) {
    GameRecord& g = game_record(index);
    g.practice = !g.practice;
    draw_practice_mark(index);
    show_message(g.practice ? "practice game : in no average" : "the game counts");
}

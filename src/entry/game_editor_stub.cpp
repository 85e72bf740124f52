#include "entry/game_editor.h"

// Stand-ins until the game editor exists: the keys do nothing yet.
void change_game() {}
void new_game() {}
void delete_game() {}

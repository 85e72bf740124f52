#pragma once
// The game editor and the game screen's commands that change the games.

// Edits the selected game.
void change_game();
// Adds a game after the last one and edits it.
void new_game();
// Deletes the selected game after asking.
void delete_game();

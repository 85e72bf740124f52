#pragma once
// The game editor and the game screen's commands that change the games.

// Takes the user through game `index` in its row of the list: the date, every
// ball, the comment. 1 when the user went through to the end; 0 after ESC
// (the game is then as it was before, and "abort" is shown) or when no undo
// copy could be had (nothing was changed). The game must be in slot `index`
// and its row on the screen.
int edit_game(int index);

// Edits the selected game; on success statistics, save and redraw, "done".
void change_game();
// Adds a game after the last one and edits it; counted and saved only on success.
void new_game();
// Deletes the selected game after asking.
void delete_game();

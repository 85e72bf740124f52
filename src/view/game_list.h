#pragma once
// The game list of the game screen: its fixed grid and the two rows of each game.

// The fixed parts: title, background, grid of the list, header, statistics box.
// Clears the text of rows 1 to 22, so the rows and panels are drawn after it.
void draw_game_screen();

// Draws game `index` on its two rows, frames 1 to `frames` (13: the whole game
// with its comment and running average; the editor passes 1 to 12).
void draw_game_row(int index, int frames);

// The first-ball mark of `frame` at `column` of the game's mark row and, with
// balls 2, the second-ball mark at column + 3.
void draw_ball_marks(int index, int frame, int column, int balls);

// The game's number in the three cells of columns 0 to 2 of its two rows:
// "%3d" on the mark row up to 999; from 1000 its first two digits on the mark
// row over its last two on the score row. Cells it does not use are blank.
void draw_game_number(int index, int attr);

// The cells of the running average on game index's score row: " Ｐ" for a
// practice game (it is in no average), else blank until the row is drawn
// whole. For the editor, which draws the row's average only at its end.
void draw_practice_mark(int index);

// Clears the list area and draws the games top .. top + page_size - 1 in full.
void redraw_game_list();

// The text row of game `index`'s marks: 2 + 2 * (index - top).
int game_mark_row(int index);

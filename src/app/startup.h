#pragma once
// Start-up and shut-down of the screens: from the title to the end of the game screen.

// page_size, the two mark glyphs and their reset at exit, the empty table,
// the list area as the text scroll window.
void init_game_table();

// Runs the program's screens with `player` (null or empty: the configured
// or chosen player) until the user quits; the exit status.
int run_game_screen(const char* player);

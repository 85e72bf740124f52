#pragma once
// Start-up and shut-down of the screens: from the title to the end of the game screen.

// page_size, the two mark glyphs and their reset at exit, the empty table,
// the list area as the text scroll window.
void init_game_list();

// Runs the program's screens with `player` until the user quits; the exit
// status. Null: no PLAYER argument, the configured player or the chosen one;
// a blank name (empty or space-first): the player screen chooses.
int run_game_screen(const char* player);

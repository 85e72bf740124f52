#pragma once
// Start-up and shut-down of the screens: from the title to the end of the game screen.
#include <optional>

// page_size, the two mark glyphs and their reset at exit, the empty table,
// the list area as the text scroll window.
void init_game_list();

// Runs the program's screens with `player` until the user quits; the exit
// status. Null: no PLAYER argument, the configured player or the chosen one;
// a blank name (empty or space-first): the player screen chooses.
int run_game_screen(const char* player);

// The night screen of the league `league` (the file's name, upper case) on
// week `week` (see open_night_week), then the end; the exit status. A
// league file that is missing or refused ends it with status 1, the reason
// on standard error.
int run_night_screens(const char* league, std::optional<int> week);

// The league screen of the league `league` (the file's name, upper case),
// then the end; the exit status, as run_night_screens's.
int run_league_screens(const char* league);

#pragma once
// The game screen's commands that open the other screens.

// The player screen, then the game screen drawn again for the player chosen.
void run_player_command();
// The configuration screen, then the game screen drawn again in the colours
// set and the current player's games read again, from the new data directory
// when it was changed (the roster path follows it too).
void run_config_command();

// The game screen drawn anew for the current game file's games, read again:
// the keys, cursor, page and panels as a fresh start on those games gives.
void show_games_anew();
// After another program saved the current game file: the games read again,
// the cursor on the same game where it can be, the keys and panels for them.
void show_games_reloaded();

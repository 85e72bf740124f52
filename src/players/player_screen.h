#pragma once
// The player screen: choose, register, delete and sort players.

// Runs until the user chooses a player or leaves with one chosen; the
// current player's games are loaded afterwards.
void player_screen();

// What N on the player screen runs: a league night (set by the program,
// which holds the screens above this one); none: N does nothing. The
// player screen is drawn again when it returns.
using PlayerScreenNight = void (*)();
void set_player_screen_night(PlayerScreenNight night);

// What G on the player screen runs: a league's league screen (set as N's
// night); none: G does nothing. The player screen is drawn again after.
void set_player_screen_league(PlayerScreenNight league);

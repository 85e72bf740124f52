#pragma once
// The player screen: choose, register, delete and sort players.

// Runs until the user chooses a player or leaves with one chosen; the
// current player's games are loaded afterwards.
void player_screen();

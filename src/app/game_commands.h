#pragma once
// The game screen's commands that open the other screens.

// The player screen, then the game screen drawn again for the player chosen.
void run_player_command();
// The configuration screen, then the game screen drawn again in the colours
// set and the current player's games read again, from the new data directory
// when it was changed (the roster path follows it too).
void run_config_command();

#include "players/player_screen.h"

#include "tui/dialogs.h"

// Stand-in until the player screen exists: without a player there is nothing to show.
void player_screen() {
    fatal_message("No player chosen: start Kegwise with a player name");
}
